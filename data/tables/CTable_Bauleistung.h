// Recordset of table Bauleistung (work items); the row buffer is Bauleistung_Data.
#pragma once

#include "data/records/Bauleistung_Data.h"

#include "platform/dao/CDaoRecordset.h"

class CTable_Bauleistung : public CDaoRecordset {
    DECLARE_DYNAMIC(CTable_Bauleistung)
public:
    explicit CTable_Bauleistung(CDaoDatabase* pDatabase = nullptr);

    CString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    template <typename V>
    void ForEachColumn(V&& visit)
    {
        m_Data.ForEachColumn(visit);
    }

    Bauleistung_Data m_Data;
};
