/*
 * Finds the declared text length of a column in the schema and sets it as the typing limit of an
 * edit; an unknown table, an unknown or non-text column or a missing control leaves the edit
 * unchanged.
 */
#include "dialogs/workitems/ColumnLimit.h"

#include "data/tables/Schema.h"

#include "platform/dao/DaoTypes.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/controls/CEdit.h"

int TextColumnSize(const char* table, const char* column)
{
    const DaoTableDecl* decl = korvalin::FindTableDecl(table);
    if (!decl)
        return 0;
    for (const CDaoFieldInfo& field : decl->m_fields)
        if (field.m_strName.CompareNoCase(column) == 0)
            return field.m_nType == dbText ? int(field.m_lSize) : 0;
    return 0;
}

void LimitToColumn(CWnd* dialog, int editId, const char* table, const char* column)
{
    auto* edit = static_cast<CEdit*>(dialog->GetDlgItem(editId));
    const int size = TextColumnSize(table, column);
    if (edit && size > 0)
        edit->LimitText(size);
}
