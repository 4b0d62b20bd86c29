// Binding of table ZTVT, from the field list of ZTVT_Data.
#include "data/tables/CTable_ZTVT.h"

#include "data/tables/RecordBinding.h"

IMPLEMENT_DYNAMIC(CTable_ZTVT, CDaoRecordset)

CTable_ZTVT::CTable_ZTVT(CDaoDatabase* pDatabase) : CDaoRecordset(pDatabase)
{
    m_nFields = ZTVT_Data::kColumnCount;
    m_nDefaultType = dbOpenTable;
}

CString CTable_ZTVT::GetDefaultSQL() { return "[ZTVT]"; }

void CTable_ZTVT::DoFieldExchange(CDaoFieldExchange* pFX) { korvalin::ExchangeColumns(pFX, m_Data); }
