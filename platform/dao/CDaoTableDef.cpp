/*
 * Describes one table by looking it up by name in the catalogue of an open database. Open ties the
 * object to that database and registers it there, and Close undoes both. The readers and
 * CreateField go through OpenDatabase, which throws while the object is closed. The readers then
 * fetch the TableDef afresh, so a catalogue change between two calls is seen.
 */
#include "platform/dao/CDaoTableDef.h"

#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/DaoSchemaChange.h"

using namespace korvalin::dao;

IMPLEMENT_DYNAMIC(CDaoTableDef, CObject)

namespace {

const char* const kSource = "DAO.TableDef";

void FillFieldInfo(const ColumnDef& column, int ordinal, CDaoFieldInfo& info)
{
    // Starts from a blank record, so nothing from an earlier use of the caller's object survives.
    info = CDaoFieldInfo();
    info.m_strName = column.name;
    info.m_nType = column.type;
    info.m_lSize = column.size;
    info.m_lAttributes = column.attributes;
    info.m_nOrdinalPosition = short(ordinal);
    info.m_bRequired = column.required ? TRUE : FALSE;
    info.m_bAllowZeroLength = column.allowZeroLength ? TRUE : FALSE;
    info.m_strDefaultValue = column.defaultValue;
}

} // namespace

CDaoTableDef::CDaoTableDef(CDaoDatabase* pDatabase) : m_pDatabase(pDatabase) {}

CDaoTableDef::~CDaoTableDef() { Close(); }

void CDaoTableDef::Open(LPCTSTR lpszName)
{
    // Closing first lets the object be reopened; if a check below throws, it stays closed.
    Close();
    if (!m_pDatabase)
        AfxThrowDaoException(AFX_DAO_ERROR_NOT_OPEN, kSource);
    m_pDatabase->RequireOpen(kSource);
    const TableDef* table = m_pDatabase->GetCatalog().FindTable(lpszName ? lpszName : "");
    if (!table)
        AfxThrowDaoException(AFX_DAO_ERROR_ITEM_NOT_FOUND, kSource, lpszName);
    // Takes the catalogue's spelling, which can differ from lpszName in case.
    m_strName = table->name;
    // m_pDatabase is public and may be changed later, so the database registered with is kept
    // apart for Close to unregister from.
    m_pOpenDatabase = m_pDatabase;
    m_pOpenDatabase->RegisterTableDef(this);
    m_bOpen = true;
}

void CDaoTableDef::Close()
{
    // Makes a second Close, or the destructor after a Close, do nothing.
    if (!m_bOpen)
        return;
    m_pOpenDatabase->UnregisterTableDef(this);
    m_pOpenDatabase = nullptr;
    m_bOpen = false;
}

CDaoDatabase* CDaoTableDef::OpenDatabase() const
{
    if (!m_bOpen)
        AfxThrowDaoException(AFX_DAO_ERROR_NOT_OPEN, kSource);
    return m_pOpenDatabase;
}

void CDaoTableDef::CreateField(CDaoFieldInfo& fieldinfo)
{
    CDaoDatabase* db = OpenDatabase();
    if (!db->CanUpdate())
        AfxThrowDaoException(AFX_DAO_ERROR_READ_ONLY, kSource);
    ColumnDef column;
    // ColumnDef has no ordinal, so m_nOrdinalPosition has no effect here.
    column.name = fieldinfo.m_strName.Str();
    column.type = fieldinfo.m_nType;
    column.size = fieldinfo.m_lSize;
    column.attributes = fieldinfo.m_lAttributes;
    column.required = fieldinfo.m_bRequired != FALSE;
    column.allowZeroLength = fieldinfo.m_bAllowZeroLength != FALSE;
    column.defaultValue = fieldinfo.m_strDefaultValue.Str();
    try {
        AddColumn(db->Handle(), db->MutableCatalog(), m_strName.Str(), column, kSource);
    } catch (CDaoException*) {
        // AddColumn was given the catalogue to change and may have failed midway, so it is
        // reloaded before the same exception goes on to the caller.
        db->ReloadCatalog();
        throw;
    }
}

void CDaoTableDef::CreateField(LPCTSTR lpszName, short nType, LONG lSize, LONG lAttributes)
{
    CDaoFieldInfo info;
    info.m_strName = lpszName;
    info.m_nType = nType;
    info.m_lSize = lSize;
    info.m_lAttributes = lAttributes;
    // Fields made through this form accept empty text; members not set here keep the defaults of
    // CDaoFieldInfo.
    info.m_bAllowZeroLength = TRUE;
    CreateField(info);
}

short CDaoTableDef::GetFieldCount() const
{
    const TableDef* table = OpenDatabase()->GetCatalog().FindTable(m_strName.Str());
    // Gives 0 if the table has left the catalogue since Open, where GetFieldInfo throws.
    return table ? short(table->columns.size()) : 0;
}

void CDaoTableDef::GetFieldInfo(int nIndex, CDaoFieldInfo& fieldinfo) const
{
    const TableDef* table = OpenDatabase()->GetCatalog().FindTable(m_strName.Str());
    if (!table || nIndex < 0 || size_t(nIndex) >= table->columns.size())
        AfxThrowDaoException(AFX_DAO_ERROR_ITEM_NOT_FOUND, kSource);
    FillFieldInfo(table->columns[size_t(nIndex)], nIndex, fieldinfo);
}

void CDaoTableDef::GetFieldInfo(LPCTSTR lpszName, CDaoFieldInfo& fieldinfo) const
{
    const TableDef* table = OpenDatabase()->GetCatalog().FindTable(m_strName.Str());
    // -1 stands for a missing table as well as a missing column, so one test covers both and
    // guards the use of table below.
    int index = table ? table->ColumnIndex(lpszName ? lpszName : "") : -1;
    if (index < 0)
        AfxThrowDaoException(AFX_DAO_ERROR_ITEM_NOT_FOUND, kSource, lpszName);
    FillFieldInfo(table->columns[size_t(index)], index, fieldinfo);
}

short CDaoTableDef::GetIndexCount() const
{
    const TableDef* table = OpenDatabase()->GetCatalog().FindTable(m_strName.Str());
    return table ? short(table->indexes.size()) : 0;
}

void CDaoTableDef::GetIndexInfo(int nIndex, CDaoIndexInfo& indexinfo) const
{
    const TableDef* table = OpenDatabase()->GetCatalog().FindTable(m_strName.Str());
    if (!table || nIndex < 0 || size_t(nIndex) >= table->indexes.size())
        AfxThrowDaoException(AFX_DAO_ERROR_ITEM_NOT_FOUND, kSource);
    const IndexDef& index = table->indexes[size_t(nIndex)];
    // The reset also drops old column names, as the loop below only appends.
    indexinfo = CDaoIndexInfo();
    indexinfo.m_strName = index.name;
    for (const std::string& column : index.columns)
        indexinfo.m_columns.push_back(column);
    indexinfo.m_bPrimary = index.primary ? TRUE : FALSE;
    indexinfo.m_bUnique = index.unique ? TRUE : FALSE;
}
