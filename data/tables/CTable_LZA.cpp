// Binding of table Lage_zur_Achse.
#include "data/tables/CTable_LZA.h"

// Binds table Lage_zur_Achse, whose name differs from the class name, to the object's own members;
// m_nFields must match their number.
IMPLEMENT_DYNAMIC(CTable_LZA, CDaoRecordset)

CTable_LZA::CTable_LZA(CDaoDatabase* pDatabase) : CDaoRecordset(pDatabase)
{
    m_nFields = kColumnCount;
    m_nDefaultType = dbOpenTable;
}

CString CTable_LZA::GetDefaultSQL() { return "[Lage_zur_Achse]"; }

void CTable_LZA::DoFieldExchange(CDaoFieldExchange* pFX) { korvalin::ExchangeColumns(pFX, *this); }
