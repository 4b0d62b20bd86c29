// Recordset of table Ort (places), with one member per column; "PrimaryKey" is
// Ort_ID.
#pragma once

#include "data/tables/RecordBinding.h"

#include "platform/dao/CDaoRecordset.h"

#define KV_ORT_COLUMNS(FIELD, ARRAY, GROUP, COLUMN)                                                \
    FIELD(SHORT, Ort_ID, 0, KV_EQ, Short)                                                          \
    FIELD(CString, Ort, "", KV_EQ, Text)

class CTable_Ort : public CDaoRecordset {
    DECLARE_DYNAMIC(CTable_Ort)
public:
    explicit CTable_Ort(CDaoDatabase* pDatabase = nullptr);

    CString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    KV_TABLE_COLUMNS(KV_ORT_COLUMNS)
};
