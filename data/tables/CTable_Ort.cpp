// Binding of table Ort.
#include "data/tables/CTable_Ort.h"

// Binds table Ort to the object's own members, so moving to another record overwrites their
// values.
IMPLEMENT_DYNAMIC(CTable_Ort, CDaoRecordset)

CTable_Ort::CTable_Ort(CDaoDatabase* pDatabase) : CDaoRecordset(pDatabase)
{
    m_nFields = kColumnCount;
    m_nDefaultType = dbOpenTable;
}

CString CTable_Ort::GetDefaultSQL() { return "[Ort]"; }

void CTable_Ort::DoFieldExchange(CDaoFieldExchange* pFX) { korvalin::ExchangeColumns(pFX, *this); }
