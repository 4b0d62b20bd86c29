// Binding of table Messmethode.
#include "data/tables/CTable_Messmethode.h"

// Binds table Messmethode to the object's own members; run-time creation by class calls the
// constructor without arguments, so pDatabase must keep its default.
IMPLEMENT_DYNCREATE(CTable_Messmethode, CSmallTableData)

CTable_Messmethode::CTable_Messmethode(CDaoDatabase* pDatabase) : CSmallTableData(pDatabase)
{
    m_nFields = kColumnCount;
    m_nDefaultType = dbOpenTable;
}

CString CTable_Messmethode::GetDefaultSQL() { return "[Messmethode]"; }

void CTable_Messmethode::DoFieldExchange(CDaoFieldExchange* pFX) { korvalin::ExchangeColumns(pFX, *this); }
