// Binding of the tables Teilleistung1 .. Teilleistung3.
#include "data/tables/CTable_TL.h"

// Binds three tables of the same shape, each through a class of its own. The three blocks differ
// only in the digit, so a change to one belongs in the other two as well.
IMPLEMENT_DYNAMIC(CTable_TL1, CDaoRecordset)

CTable_TL1::CTable_TL1(CDaoDatabase* pDatabase) : CDaoRecordset(pDatabase)
{
    m_nFields = kColumnCount;
    m_nDefaultType = dbOpenTable;
}

CString CTable_TL1::GetDefaultSQL() { return "[Teilleistung1]"; }

void CTable_TL1::DoFieldExchange(CDaoFieldExchange* pFX) { korvalin::ExchangeColumns(pFX, *this); }

IMPLEMENT_DYNAMIC(CTable_TL2, CDaoRecordset)

CTable_TL2::CTable_TL2(CDaoDatabase* pDatabase) : CDaoRecordset(pDatabase)
{
    // The name is looked up in CTable_TL2, so each class takes the count of its own column list.
    m_nFields = kColumnCount;
    m_nDefaultType = dbOpenTable;
}

CString CTable_TL2::GetDefaultSQL() { return "[Teilleistung2]"; }

void CTable_TL2::DoFieldExchange(CDaoFieldExchange* pFX) { korvalin::ExchangeColumns(pFX, *this); }

IMPLEMENT_DYNAMIC(CTable_TL3, CDaoRecordset)

CTable_TL3::CTable_TL3(CDaoDatabase* pDatabase) : CDaoRecordset(pDatabase)
{
    m_nFields = kColumnCount;
    m_nDefaultType = dbOpenTable;
}

CString CTable_TL3::GetDefaultSQL() { return "[Teilleistung3]"; }

void CTable_TL3::DoFieldExchange(CDaoFieldExchange* pFX) { korvalin::ExchangeColumns(pFX, *this); }
