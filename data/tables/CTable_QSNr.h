// Recordset of table QSNr (quality-assurance numbers), with one member per
// column; "PrimaryKey" is QSNr_ID.
#pragma once

#include "data/tables/RecordBinding.h"

#include "platform/dao/CDaoRecordset.h"

#define KV_QSNR_COLUMNS(FIELD, ARRAY, GROUP, COLUMN)                                               \
    FIELD(SHORT, QSNr_ID, 0, KV_EQ, Short)                                                         \
    FIELD(CString, QSNr, "", KV_EQ, Text)

class CTable_QSNr : public CDaoRecordset {
    DECLARE_DYNAMIC(CTable_QSNr)
public:
    explicit CTable_QSNr(CDaoDatabase* pDatabase = nullptr);

    CString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    KV_TABLE_COLUMNS(KV_QSNR_COLUMNS)
};
