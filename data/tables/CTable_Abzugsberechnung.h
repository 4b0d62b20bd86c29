// Recordset of table Abzugsberechnung (deduction settings, one row per work item); the row buffer is Abzugsberechnung_Data.
#pragma once

#include "data/records/CAbzugsberechnung.h"

#include "platform/dao/CDaoRecordset.h"

class CTable_Abzugsberechnung : public CDaoRecordset {
    DECLARE_DYNAMIC(CTable_Abzugsberechnung)
public:
    explicit CTable_Abzugsberechnung(CDaoDatabase* pDatabase = nullptr);

    CString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    template <typename V>
    void ForEachColumn(V&& visit)
    {
        m_Data.ForEachColumn(visit);
    }

    Abzugsberechnung_Data m_Data;
};
