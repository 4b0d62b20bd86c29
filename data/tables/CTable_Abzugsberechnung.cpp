// Binding of table Abzugsberechnung, from the field list of Abzugsberechnung_Data.
#include "data/tables/CTable_Abzugsberechnung.h"

#include "data/tables/RecordBinding.h"

// Binds table Abzugsberechnung to the row buffer m_Data, not to single members: moving to a record
// fills m_Data, and Update stores what was changed in it after Edit or AddNew.
IMPLEMENT_DYNAMIC(CTable_Abzugsberechnung, CDaoRecordset)

CTable_Abzugsberechnung::CTable_Abzugsberechnung(CDaoDatabase* pDatabase) : CDaoRecordset(pDatabase)
{
    m_nFields = Abzugsberechnung_Data::kColumnCount;
    m_nDefaultType = dbOpenTable;
}

CString CTable_Abzugsberechnung::GetDefaultSQL() { return "[Abzugsberechnung]"; }

void CTable_Abzugsberechnung::DoFieldExchange(CDaoFieldExchange* pFX) { korvalin::ExchangeColumns(pFX, m_Data); }
