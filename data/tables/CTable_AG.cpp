// Binding of the tables Auftraggeber and Auftragnehmer.
#include "data/tables/CTable_AG.h"

// Binds two recordsets to their tables in the same way: the constructor sets what Open needs,
// GetDefaultSQL names the table, and DoFieldExchange moves the columns.
IMPLEMENT_DYNCREATE(CTable_AG, CSmallTableData)

CTable_AG::CTable_AG(CDaoDatabase* pDatabase) : CSmallTableData(pDatabase)
{
    // DAO needs this to match the number of fields that DoFieldExchange transfers.
    m_nFields = kColumnCount;
    // Applies when Open gets no explicit type; only table-type recordsets can select an index for
    // Seek.
    m_nDefaultType = dbOpenTable;
}

CString CTable_AG::GetDefaultSQL() { return "[Auftraggeber]"; }

void CTable_AG::DoFieldExchange(CDaoFieldExchange* pFX) { korvalin::ExchangeColumns(pFX, *this); }

IMPLEMENT_DYNCREATE(CTable_AN, CSmallTableData)

CTable_AN::CTable_AN(CDaoDatabase* pDatabase) : CSmallTableData(pDatabase)
{
    m_nFields = kColumnCount;
    m_nDefaultType = dbOpenTable;
}

CString CTable_AN::GetDefaultSQL() { return "[Auftragnehmer]"; }

void CTable_AN::DoFieldExchange(CDaoFieldExchange* pFX) { korvalin::ExchangeColumns(pFX, *this); }
