// Recordset of table Waehrung (currencies), with one member per column;
// "PrimaryKey" is the byte Waehrungs_ID, 255 meaning none.
#pragma once

#include "data/tables/RecordBinding.h"

#include "platform/dao/CDaoRecordset.h"

#define KV_WAEHRUNG_COLUMNS(FIELD, ARRAY, GROUP, COLUMN)                                           \
    FIELD(BYTE, Waehrungs_ID, 0, KV_EQ, Byte)                                                      \
    FIELD(CString, Waehrung, "", KV_EQ, Text)

class CTable_Waehrung : public CDaoRecordset {
    DECLARE_DYNAMIC(CTable_Waehrung)
public:
    explicit CTable_Waehrung(CDaoDatabase* pDatabase = nullptr);

    CString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    KV_TABLE_COLUMNS(KV_WAEHRUNG_COLUMNS)
};
