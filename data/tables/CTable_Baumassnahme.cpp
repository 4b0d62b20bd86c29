// Binding of table Baumassnahme, from the project row's field list.
#include "data/tables/CTable_Baumassnahme.h"

#include "data/tables/RecordBinding.h"

// Binds table Baumassnahme to the row buffer m_Data; the column count comes from the same
// Baumassnahme_Data that is exchanged, and Open needs it set beforehand.
IMPLEMENT_DYNAMIC(CTable_Baumassnahme, CDaoRecordset)

CTable_Baumassnahme::CTable_Baumassnahme(CDaoDatabase* pDatabase) : CDaoRecordset(pDatabase)
{
    m_nFields = Baumassnahme_Data::kColumnCount;
    m_nDefaultType = dbOpenTable;
}

CString CTable_Baumassnahme::GetDefaultSQL() { return "[Baumassnahme]"; }

void CTable_Baumassnahme::DoFieldExchange(CDaoFieldExchange* pFX) { korvalin::ExchangeColumns(pFX, m_Data); }
