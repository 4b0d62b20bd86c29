/*
 * Creates a table object from its runtime class, opens it on the current database and copies its
 * records into the combo.
 */
#include "app/sheet/SheetHeadCombos.h"

#include "data/gateway/CDb.h"
#include "data/gateway/DbAccess.h"
#include "data/tables/CSmallTableData.h"
#include "platform/ui/controls/CComboBox.h"

#include <memory>

void FillHeadCombo(CRuntimeClass* tableClass, CComboBox* combo)
{
    if (!combo || !tableClass || !tableClass->IsDerivedFrom(RUNTIME_CLASS(CSmallTableData)))
        return;
    // Emptied before the database check, so old entries never outlive a closed database.
    combo->ResetContent();
    CDb* db = korvalin::GetDb();
    if (!db || !db->IsOpen())
        return;
    std::unique_ptr<CObject> object(tableClass->CreateObject());
    auto* table = dynamic_cast<CSmallTableData*>(object.get());
    if (!table)
        return;
    table->m_pDatabase = &db->m_Database;
    table->Open(dbOpenDynaset);
    for (; !table->IsEOF(); table->MoveNext()) {
        const int index = combo->AddString(table->GetText());
        // AddString returns the actual position, which in a sorted combo need not be the end.
        if (index >= 0)
            combo->SetItemData(index, DWORD_PTR(intptr_t(table->GetID())));
    }
    table->Close();
}
