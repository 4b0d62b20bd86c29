// Binding of table Waehrung.
#include "data/tables/CTable_Waehrung.h"

// Opens table Waehrung as a table-type recordset; the members, their number in m_nFields and the
// exchange order all come from KV_WAEHRUNG_COLUMNS.
IMPLEMENT_DYNAMIC(CTable_Waehrung, CDaoRecordset)

CTable_Waehrung::CTable_Waehrung(CDaoDatabase* pDatabase) : CDaoRecordset(pDatabase)
{
    m_nFields = kColumnCount;
    m_nDefaultType = dbOpenTable;
}

CString CTable_Waehrung::GetDefaultSQL() { return "[Waehrung]"; }

void CTable_Waehrung::DoFieldExchange(CDaoFieldExchange* pFX) { korvalin::ExchangeColumns(pFX, *this); }
