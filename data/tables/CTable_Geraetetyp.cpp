// Binding of table Geraetetyp and its display text.
#include "data/tables/CTable_Geraetetyp.h"

#include "data/tables/RecordBinding.h"

// Binds table Geraetetyp to m_Data and builds a one-line display text from the current row.
IMPLEMENT_DYNCREATE(CTable_Geraetetyp, CSmallTableData)

CTable_Geraetetyp::CTable_Geraetetyp(CDaoDatabase* pDatabase) : CSmallTableData(pDatabase)
{
    m_nFields = CGeraetetyp::kColumnCount;
    m_nDefaultType = dbOpenTable;
}

CString CTable_Geraetetyp::GetDefaultSQL() { return "[Geraetetyp]"; }

void CTable_Geraetetyp::DoFieldExchange(CDaoFieldExchange* pFX) { korvalin::ExchangeColumns(pFX, m_Data); }

CString CTable_Geraetetyp::GetText()
{
    CString text = m_Data.Geraetetyp;
    CString part;
    // Each part brings its own leading comma, so an empty one leaves no gap: type "T1", no device
    // name and calibration "C5" give "T1, C5".
    if (!m_Data.Geraetename.IsEmpty()) {
        part.Format(", %s", m_Data.Geraetename);
        text += part;
    }
    if (!m_Data.Lastcalib.IsEmpty()) {
        part.Format(", %s", m_Data.Lastcalib);
        text += part;
    }
    return text;
}
