// Recordset of table ZTV_Asphalt (the ZTV Asphalt rule sets); the row buffer
// is a rule set. Every new row starts from the rule-set defaults, both at
// construction and at AddNew.
#pragma once

#include "data/records/ZTVA_Data.h"

#include "platform/dao/CDaoRecordset.h"

class CTable_ZTVA : public CDaoRecordset {
    DECLARE_DYNAMIC(CTable_ZTVA)
public:
    explicit CTable_ZTVA(CDaoDatabase* pDatabase = nullptr);

    CString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    void AddNew() override;

    template <typename V>
    void ForEachColumn(V&& visit)
    {
        m_Data.ForEachColumn(visit);
    }

    // Deletes the rule set of the id; a DAO error is shown only with report.
    bool DeleteById(int ztvaId, BOOL report);

    ZTVA_Data m_Data;
};
