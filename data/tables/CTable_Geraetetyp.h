// Recordset of table Geraetetyp (gauge types); the row buffer is a gauge
// type. Lists show the type with its device name and calibration text.
#pragma once

#include "data/records/CGeraetetyp.h"
#include "data/tables/CSmallTableData.h"

class CTable_Geraetetyp : public CSmallTableData {
    DECLARE_DYNCREATE(CTable_Geraetetyp)
public:
    explicit CTable_Geraetetyp(CDaoDatabase* pDatabase = nullptr);

    CString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    // Geraetetyp, then ", <Geraetename>" and ", <Lastcalib>" for those not empty.
    CString GetText() override;
    int GetID() override { return m_Data.Geraetetyp_ID; }

    template <typename V>
    void ForEachColumn(V&& visit)
    {
        m_Data.ForEachColumn(visit);
    }

    CGeraetetyp m_Data;
};
