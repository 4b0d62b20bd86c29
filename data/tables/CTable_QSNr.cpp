// Binding of table QSNr.
#include "data/tables/CTable_QSNr.h"

// Binds table QSNr to the object's own members; IMPLEMENT_DYNAMIC must name the direct base class,
// which IsKindOf follows.
IMPLEMENT_DYNAMIC(CTable_QSNr, CDaoRecordset)

CTable_QSNr::CTable_QSNr(CDaoDatabase* pDatabase) : CDaoRecordset(pDatabase)
{
    m_nFields = kColumnCount;
    m_nDefaultType = dbOpenTable;
}

CString CTable_QSNr::GetDefaultSQL() { return "[QSNr]"; }

void CTable_QSNr::DoFieldExchange(CDaoFieldExchange* pFX) { korvalin::ExchangeColumns(pFX, *this); }
