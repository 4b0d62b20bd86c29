// Recordsets of the three sub-item lists Teilleistung1 .. Teilleistung3, with
// one member per column, the text before the id. Each table carries the
// index "PrimaryKey" on its id, which is selected but never sought.
#pragma once

#include "data/tables/RecordBinding.h"

#include "platform/dao/CDaoRecordset.h"

// Describes three tables with the same two columns each, a text and a SHORT id, whose names differ
// in the digit. Each list has its own macro name because macros know no class scope and stay
// defined in whatever includes them.
#define KV_TL1_COLUMNS(FIELD, ARRAY, GROUP, COLUMN)                                                \
    FIELD(CString, Teilleistung1, "", KV_EQ, Text)                                                 \
    FIELD(SHORT, Teilleistung1_ID, 0, KV_EQ, Short)
#define KV_TL2_COLUMNS(FIELD, ARRAY, GROUP, COLUMN)                                                \
    FIELD(CString, Teilleistung2, "", KV_EQ, Text)                                                 \
    FIELD(SHORT, Teilleistung2_ID, 0, KV_EQ, Short)
#define KV_TL3_COLUMNS(FIELD, ARRAY, GROUP, COLUMN)                                                \
    FIELD(CString, Teilleistung3, "", KV_EQ, Text)                                                 \
    FIELD(SHORT, Teilleistung3_ID, 0, KV_EQ, Short)

// The members are named after the table, Teilleistung1 and Teilleistung1_ID, so code written for
// one class does not compile for another by changing the type alone.
class CTable_TL1 : public CDaoRecordset {
    DECLARE_DYNAMIC(CTable_TL1)
public:
    explicit CTable_TL1(CDaoDatabase* pDatabase = nullptr);

    CString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    KV_TABLE_COLUMNS(KV_TL1_COLUMNS)
};

class CTable_TL2 : public CDaoRecordset {
    DECLARE_DYNAMIC(CTable_TL2)
public:
    explicit CTable_TL2(CDaoDatabase* pDatabase = nullptr);

    CString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    KV_TABLE_COLUMNS(KV_TL2_COLUMNS)
};

// Related to the other two only through CDaoRecordset: a pointer to that base can hold each of
// them, but gives no access to the text and id members.
class CTable_TL3 : public CDaoRecordset {
    DECLARE_DYNAMIC(CTable_TL3)
public:
    explicit CTable_TL3(CDaoDatabase* pDatabase = nullptr);

    CString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    KV_TABLE_COLUMNS(KV_TL3_COLUMNS)
};
