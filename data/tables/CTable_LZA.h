// Recordset of table Lage_zur_Achse (position-to-axis schemes), with one
// member per column; "PrimaryKey" is LZA_ID.
#pragma once

#include "data/tables/RecordBinding.h"

#include "platform/dao/CDaoRecordset.h"

#define KV_LZA_COLUMNS(FIELD, ARRAY, GROUP, COLUMN)                                                \
    FIELD(SHORT, LZA_ID, 0, KV_EQ, Short)                                                          \
    FIELD(CString, LZA, "", KV_EQ, Text)

class CTable_LZA : public CDaoRecordset {
    DECLARE_DYNAMIC(CTable_LZA)
public:
    explicit CTable_LZA(CDaoDatabase* pDatabase = nullptr);

    CString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    KV_TABLE_COLUMNS(KV_LZA_COLUMNS)
};
