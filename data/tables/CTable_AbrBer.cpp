// Binding of table Abrechnungsbereich.
#include "data/tables/CTable_AbrBer.h"

// Binds table Abrechnungsbereich to the object's own members, which DoFieldExchange moves
// together; m_nFields must match the number of columns exchanged there.
IMPLEMENT_DYNAMIC(CTable_AbrBer, CDaoRecordset)

CTable_AbrBer::CTable_AbrBer(CDaoDatabase* pDatabase) : CDaoRecordset(pDatabase)
{
    m_nFields = kColumnCount;
    m_nDefaultType = dbOpenTable;
}

CString CTable_AbrBer::GetDefaultSQL() { return "[Abrechnungsbereich]"; }

void CTable_AbrBer::DoFieldExchange(CDaoFieldExchange* pFX) { korvalin::ExchangeColumns(pFX, *this); }
