// The column and statement helpers of the upgrade steps.
#include "data/upgrade/CDbUpdate.h"

#include "data/gateway/DaoError.h"

#include "platform/core/MessageBox.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoTableDef.h"

// Keeps the pointer without owning it, so the database must outlive the step.
CDbUpdate::CDbUpdate(CDaoDatabase* database) : m_pDatabase(database) {}

CString CDbUpdate::FieldErrorText(const CString& entries)
{
    return CString("Konnte folgende Felder nicht erstellen:") + entries;
}

bool CDbUpdate::HasColumn(const char* table, const char* column) const
{
    const korvalin::dao::TableDef* stored = m_pDatabase->GetCatalog().FindTable(table);
    // An unknown table gives false just as an unknown column does.
    return stored && stored->FindColumn(column);
}

bool CDbUpdate::ExecuteSQL(const char* sql, const char* context)
{
    try {
        m_pDatabase->Execute(sql, dbFailOnError);
    } catch (CDaoException* e) {
        // The text is built before Delete, after which e must not be used.
        AfxMessageBox(FormatDaoException(e, context), MB_OK);
        e->Delete();
        return false;
    }
    return true;
}

bool CDbUpdate::CreateFields(const char* table, const UpdateFieldSpec* columns, int count)
{
    for (int i = 0; i < count; ++i) {
        const UpdateFieldSpec& column = columns[i];
        // Sets type, name, size, zero length and default anew for each column. Attributes and the
        // required flag are left alone, so they keep what m_FieldInfo held before the call.
        m_FieldInfo.m_nType = column.type;
        m_FieldInfo.m_strName = column.name;
        m_FieldInfo.m_lSize = column.size;
        m_FieldInfo.m_bAllowZeroLength = column.type == dbText;
        // Cleared because the description is reused: a text column after a number column would
        // otherwise inherit its default. Integer types drop the fraction, so 2.7 gives "2", while
        // 2.5 for a dbSingle gives "2.5".
        m_FieldInfo.m_strDefaultValue.Empty();
        if (column.type == dbInteger || column.type == dbLong)
            m_FieldInfo.m_strDefaultValue.Format("%d", int(column.defaultValue));
        else if (column.type == dbSingle || column.type == dbDouble)
            m_FieldInfo.m_strDefaultValue.Format("%g", column.defaultValue);
        // The DAO error has already been shown when this gives false, so the user sees a second
        // message that names the column. Columns added before it are not taken back here.
        if (!AddFieldToTable(table)) {
            AfxMessageBox(FieldErrorText(CString(table) + ":" + column.name + ";"), MB_OK);
            return false;
        }
    }
    return true;
}

bool CDbUpdate::CreateField(const char* table)
{
    m_FieldInfo.m_lSize = 0;
    m_FieldInfo.m_bAllowZeroLength = FALSE;
    return AddFieldToTable(table);
}

bool CDbUpdate::AddField(const char* table, short type, const char* name)
{
    // The default 0.0 gives number columns the default "0"; text and boolean columns get none.
    const UpdateFieldSpec column{name, type, 0, 0.0};
    return CreateFields(table, &column, 1);
}

bool CDbUpdate::AddFieldToTable(const char* table)
{
    CDaoTableDef tableDef(m_pDatabase);
    try {
        tableDef.Open(table);
        const korvalin::dao::TableDef* stored = m_pDatabase->GetCatalog().FindTable(table);
        const korvalin::dao::ColumnDef* existing =
            stored ? stored->FindColumn(m_FieldInfo.m_strName.Str()) : nullptr;
        // Only name and type are compared, not the size. A column of the same name but another
        // type still goes to CreateField and is not passed over as present.
        if (!existing || existing->type != m_FieldInfo.m_nType)
            tableDef.CreateField(m_FieldInfo);
        tableDef.Close();
    } catch (CDaoException* e) {
        ShowDaoError(e);
        e->Delete();
        return false;
    }
    return true;
}
