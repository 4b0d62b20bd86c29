// Binding of table Standard, from the field list of Standard_Data.
#include "data/tables/CTable_Standard.h"

#include "data/tables/RecordBinding.h"

IMPLEMENT_DYNAMIC(CTable_Standard, CDaoRecordset)

CTable_Standard::CTable_Standard(CDaoDatabase* pDatabase) : CDaoRecordset(pDatabase)
{
    m_nFields = Standard_Data::kColumnCount;
    m_nDefaultType = dbOpenTable;
}

CString CTable_Standard::GetDefaultSQL() { return "[Standard]"; }

void CTable_Standard::DoFieldExchange(CDaoFieldExchange* pFX) { korvalin::ExchangeColumns(pFX, m_Data); }
