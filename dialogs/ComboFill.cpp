/*
 * Loads reference tables into combo boxes, with each row's id as item data so that callers can
 * select and read back by id. The small tables share one path: a runtime class is turned into a
 * table object, which is then read row by row. The two rule-set lists have their own loops, which
 * also report the title for a given id and accept a null combo when only that is wanted.
 */
#include "dialogs/ComboFill.h"

#include "dialogs/JCComboBox.h"

#include "data/gateway/CDb.h"
#include "data/gateway/DbAccess.h"
#include "data/tables/CSmallTableData.h"
#include "data/tables/CTable_Gegenpol.h"
#include "data/tables/CTable_Geraetetyp.h"
#include "data/tables/CTable_Messmethode.h"
#include "data/tables/CTable_ZTVA.h"
#include "data/tables/CTable_ZTVT.h"

#include <memory>
#include <utility>

void FillComboFromTable(CRuntimeClass* tableClass, CComboBox* combo)
{
    if (!tableClass || !tableClass->IsDerivedFrom(RUNTIME_CLASS(CSmallTableData)))
        return;
    // The pointer frees the table object on return. If creation yields null, the cast does too and
    // the combo is left untouched.
    std::unique_ptr<CObject> object(tableClass->CreateObject());
    if (auto* table = dynamic_cast<CSmallTableData*>(object.get()))
        FillComboFromRecordset(table, combo);
}

void FillComboFromRecordset(CSmallTableData* table, CComboBox* combo)
{
    if (!combo || !table)
        return;
    combo->ResetContent();
    CDb* db = korvalin::GetDb();
    if (!db)
        return;
    // An object made from its runtime class has no database yet, so it is set before Open.
    table->m_pDatabase = &db->m_Database;
    table->Open(dbOpenDynaset);
    for (; !table->IsEOF(); table->MoveNext())
        ComboAddStringWithData(*combo, table->GetText(), table->GetID());
    table->Close();
}

void FillComboGeraetetyp(CComboBox* combo) { FillComboFromTable(RUNTIME_CLASS(CTable_Geraetetyp), combo); }
void FillComboGegenpol(CComboBox* combo) { FillComboFromTable(RUNTIME_CLASS(CTable_Gegenpol), combo); }
void FillComboMessmethode(CComboBox* combo) { FillComboFromTable(RUNTIME_CLASS(CTable_Messmethode), combo); }

void SortZtvaForDisplay(std::vector<ZTVA_Data>& list)
{
    static const int kOrder[] = {11, 12, 13, 0, 8, 10, 4, 6, 5, 1, 2};
    size_t front = 0;
    for (int id : kOrder) {
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].ZTV_Asphalt_ID == id) {
                // Records are swapped, not shifted, so unlisted ones can change their order: ids
                // 20, 21, 11 become 11, 21, 20.
                if (front < list.size())
                    std::swap(list[i], list[front]);
                ++front;
                break;
            }
        }
    }
}

void FillZtvaCombo(CDb* db, CString& text, CComboBox* combo, int id, int& linked)
{
    linked = -1;
    text.Empty();
    if (combo)
        combo->ResetContent();
    std::vector<ZTVA_Data> list;
    CTable_ZTVA table(&db->m_Database);
    table.Open(dbOpenDynaset);
    for (; !table.IsEOF(); table.MoveNext())
        list.push_back(table.m_Data);
    table.Close();
    SortZtvaForDisplay(list);
    for (const ZTVA_Data& record : list) {
        if (record.ZTV_Asphalt_ID < 0)
            continue;
        if (combo)
            ComboAddStringWithData(*combo, record.GetTitle(), record.ZTV_Asphalt_ID);
        if (record.ZTV_Asphalt_ID == id) {
            text = record.GetTitle();
            if (!record.IsAltFassung() && record.def_ZTVT_ID > 0)
                linked = record.def_ZTVT_ID;
        }
    }
    // Selecting waits until the loop has added the entries, since the id is searched among them.
    if (combo)
        ComboSelectItemData(*combo, id);
}

void FillZtvtCombo(CDb* db, CString& text, CComboBox* combo, int id)
{
    text.Empty();
    if (combo) {
        combo->ResetContent();
        ComboAddStringWithData(*combo, "", -1);
    }
    CTable_ZTVT table(&db->m_Database);
    table.Open(dbOpenDynaset);
    for (; !table.IsEOF(); table.MoveNext()) {
        const CString title = table.m_Data.GetTitle();
        if (combo)
            ComboAddStringWithData(*combo, title, table.m_Data.ZTVT_ID);
        // An id that no row has, such as -1 for no choice, leaves text empty.
        if (table.m_Data.ZTVT_ID == id)
            text = title;
    }
    table.Close();
}
