// Recordset of table Standard (the one row of program defaults); the row buffer is Standard_Data.
#pragma once

#include "data/records/Standard_Data.h"

#include "platform/dao/CDaoRecordset.h"

class CTable_Standard : public CDaoRecordset {
    DECLARE_DYNAMIC(CTable_Standard)
public:
    explicit CTable_Standard(CDaoDatabase* pDatabase = nullptr);

    CString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    template <typename V>
    void ForEachColumn(V&& visit)
    {
        m_Data.ForEachColumn(visit);
    }

    Standard_Data m_Data;
};
