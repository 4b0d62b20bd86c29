// Binding of table Bauleistung, from the field list of Bauleistung_Data.
#include "data/tables/CTable_Bauleistung.h"

#include "data/tables/RecordBinding.h"

// Binds table Bauleistung to the row buffer m_Data; the default SQL is a bare table name, not a
// SELECT, because dbOpenTable can open only a table itself.
IMPLEMENT_DYNAMIC(CTable_Bauleistung, CDaoRecordset)

CTable_Bauleistung::CTable_Bauleistung(CDaoDatabase* pDatabase) : CDaoRecordset(pDatabase)
{
    m_nFields = Bauleistung_Data::kColumnCount;
    m_nDefaultType = dbOpenTable;
}

CString CTable_Bauleistung::GetDefaultSQL() { return "[Bauleistung]"; }

void CTable_Bauleistung::DoFieldExchange(CDaoFieldExchange* pFX) { korvalin::ExchangeColumns(pFX, m_Data); }
