// Binding of table Version.
#include "data/tables/CTable_Version.h"

// Opens table Version as a table-type recordset and exchanges its current row with the members
// that KV_VERSION_COLUMNS declares, in list order.
IMPLEMENT_DYNAMIC(CTable_Version, CDaoRecordset)

CTable_Version::CTable_Version(CDaoDatabase* pDatabase) : CDaoRecordset(pDatabase)
{
    m_nFields = kColumnCount;
    m_nDefaultType = dbOpenTable;
}

CString CTable_Version::GetDefaultSQL() { return "[Version]"; }

void CTable_Version::DoFieldExchange(CDaoFieldExchange* pFX) { korvalin::ExchangeColumns(pFX, *this); }
