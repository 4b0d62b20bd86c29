// Binding of table TPD and the title of its current row.
#include "data/tables/CTable_TPD.h"

IMPLEMENT_DYNAMIC(CTable_TPD, CDaoRecordset)

CTable_TPD::CTable_TPD(CDaoDatabase* pDatabase) : CDaoRecordset(pDatabase)
{
    m_nFields = kColumnCount;
    m_nDefaultType = dbOpenTable;
}

CString CTable_TPD::GetDefaultSQL() { return "[TPD]"; }

void CTable_TPD::DoFieldExchange(CDaoFieldExchange* pFX) { korvalin::ExchangeColumns(pFX, *this); }

CString CTable_TPD::GetTitle() const
{
    CString title = Vorschrift;
    if (!Fassung.IsEmpty())
        title += " (Fassung " + Fassung + ")";
    return title;
}
