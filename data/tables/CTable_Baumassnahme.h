// Recordset of table Baumassnahme (projects); the row buffer is the project row.
#pragma once

#include "data/records/CBaumassnahme.h"

#include "platform/dao/CDaoRecordset.h"

class CTable_Baumassnahme : public CDaoRecordset {
    DECLARE_DYNAMIC(CTable_Baumassnahme)
public:
    explicit CTable_Baumassnahme(CDaoDatabase* pDatabase = nullptr);

    CString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    template <typename V>
    void ForEachColumn(V&& visit)
    {
        m_Data.ForEachColumn(visit);
    }

    Baumassnahme_Data m_Data;
};
