// Binding of table Objekt.
#include "data/tables/CTable_Objekt.h"

// Binds table Objekt to the object's own members; dbOpenTable is only the default type, used when
// Open is given none.
IMPLEMENT_DYNAMIC(CTable_Objekt, CDaoRecordset)

CTable_Objekt::CTable_Objekt(CDaoDatabase* pDatabase) : CDaoRecordset(pDatabase)
{
    m_nFields = kColumnCount;
    m_nDefaultType = dbOpenTable;
}

CString CTable_Objekt::GetDefaultSQL() { return "[Objekt]"; }

void CTable_Objekt::DoFieldExchange(CDaoFieldExchange* pFX) { korvalin::ExchangeColumns(pFX, *this); }
