// Recordset of table Gegenpol (the counter-poles of the gauge), with one
// member per column, the name before the id; "PrimaryKey" is Gegenpol_ID.
// The stored name "<leer>" is shown as a single blank.
#pragma once

#include "data/tables/CSmallTableData.h"
#include "data/tables/RecordBinding.h"

#define KV_GEGENPOL_COLUMNS(FIELD, ARRAY, GROUP, COLUMN)                                           \
    FIELD(CString, Gegenpol, "", KV_EQ, Text)                                                      \
    FIELD(SHORT, Gegenpol_ID, 0, KV_EQ, Short)

class CTable_Gegenpol : public CSmallTableData {
    DECLARE_DYNCREATE(CTable_Gegenpol)
public:
    explicit CTable_Gegenpol(CDaoDatabase* pDatabase = nullptr);

    CString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    CString GetText() override;
    int GetID() override { return Gegenpol_ID; }

    // One of the ten counter-pole names that come with the program (exact comparison).
    static bool IsBuiltInName(const char* name);

    KV_TABLE_COLUMNS(KV_GEGENPOL_COLUMNS)
};
