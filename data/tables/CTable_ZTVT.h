// Recordset of table ZTVT (ZTV T rule sets); the row buffer is ZTVT_Data.
#pragma once

#include "data/records/ZTVT_Data.h"

#include "platform/dao/CDaoRecordset.h"

class CTable_ZTVT : public CDaoRecordset {
    DECLARE_DYNAMIC(CTable_ZTVT)
public:
    explicit CTable_ZTVT(CDaoDatabase* pDatabase = nullptr);

    CString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    template <typename V>
    void ForEachColumn(V&& visit)
    {
        m_Data.ForEachColumn(visit);
    }

    ZTVT_Data m_Data;
};
