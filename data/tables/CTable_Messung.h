// Recordset of table Messung (the measurements of the sheets); the row buffer
// is a measurement row. "PrimaryKey" is (Aufmassblatt_ID, LfdNr), LfdNr a
// float compared exactly. The positioned helpers show a DAO error with
// ShowDaoError and return false; a missing row or a recordset that cannot be
// updated gives false without a message.
#pragma once

#include "data/records/CMessung.h"

#include "platform/dao/CDaoRecordset.h"

class CTable_Messung : public CDaoRecordset {
    DECLARE_DYNAMIC(CTable_Messung)
public:
    explicit CTable_Messung(CDaoDatabase* pDatabase = nullptr);

    CString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    template <typename V>
    void ForEachColumn(V&& visit)
    {
        m_Data.ForEachColumn(visit);
    }

    // Writes the whole row over the stored one of its key, unless the five
    // readings, the remark and the five heights are already equal; changed
    // becomes true only when it wrote.
    bool UpdateByKey(Messung_Data& row, bool& changed);
    bool DeleteByKey(int sheetId, float number);

    Messung_Data m_Data;
};
