// Binding of table ZTV_Asphalt, its defaulted AddNew and its delete helper.
#include "data/tables/CTable_ZTVA.h"

#include "data/tables/RecordBinding.h"
#include "data/tables/RecordsetHelpers.h"

#include "platform/dao/CDaoException.h"

// Exchanges the rows of ZTV_Asphalt with m_Data, whose own column list drives the binding and the
// field count.
IMPLEMENT_DYNAMIC(CTable_ZTVA, CDaoRecordset)

CTable_ZTVA::CTable_ZTVA(CDaoDatabase* pDatabase) : CDaoRecordset(pDatabase)
{
    m_nFields = ZTVA_Data::kColumnCount;
    m_nDefaultType = dbOpenTable;
    m_Data.SetDefaults();
}

CString CTable_ZTVA::GetDefaultSQL() { return "[ZTV_Asphalt]"; }

void CTable_ZTVA::DoFieldExchange(CDaoFieldExchange* pFX) { korvalin::ExchangeColumns(pFX, m_Data); }

void CTable_ZTVA::AddNew()
{
    CDaoRecordset::AddNew();
    // Set after the base call, so the new row holds the rule-set defaults whatever that call left
    // in the bound members.
    m_Data.SetDefaults();
}

bool CTable_ZTVA::DeleteById(int ztvaId, BOOL report)
{
    COleVariant key(static_cast<LONG>(ztvaId));
    return korvalin::DeleteAtKey(*this, &key, nullptr, report != FALSE);
}
