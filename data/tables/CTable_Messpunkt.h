// Recordset of table Messpunkt (the measuring points of the work items); the
// row buffer is a point row. "PrimaryKey" is (Bauleistung_ID, LfdNr), LfdNr
// a float compared exactly. The positioned helpers show a DAO error with
// ShowDaoError and return false; a missing row or a recordset that cannot be
// updated gives false without a message.
#pragma once

#include "data/records/CMesspunkt.h"

#include "platform/dao/CDaoRecordset.h"

class CTable_Messpunkt : public CDaoRecordset {
    DECLARE_DYNAMIC(CTable_Messpunkt)
public:
    explicit CTable_Messpunkt(CDaoDatabase* pDatabase = nullptr);

    CString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    template <typename V>
    void ForEachColumn(V&& visit)
    {
        m_Data.ForEachColumn(visit);
    }

    bool ReadByKey(int bauleistungId, float number, Messpunkt_Data& out);
    // Writes the row over the stored one of its key unless all eleven
    // columns are equal; changed becomes true only when it wrote.
    bool UpdateByKey(Messpunkt_Data& row, bool& changed);
    // Adds the row and makes it the current one.
    bool Append(Messpunkt_Data& row, bool& changed);
    bool DeleteByKey(int bauleistungId, float number);

    Messpunkt_Data m_Data;
};
