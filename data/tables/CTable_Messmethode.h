// Recordset of table Messmethode (measuring methods), with one member per
// column, the text before the id; "PrimaryKey" is Messmethode_ID.
#pragma once

#include "data/tables/CSmallTableData.h"
#include "data/tables/RecordBinding.h"

#define KV_MESSMETHODE_COLUMNS(FIELD, ARRAY, GROUP, COLUMN)                                        \
    FIELD(CString, Messmethode, "", KV_EQ, Text)                                                   \
    FIELD(SHORT, Messmethode_ID, 0, KV_EQ, Short)

class CTable_Messmethode : public CSmallTableData {
    DECLARE_DYNCREATE(CTable_Messmethode)
public:
    explicit CTable_Messmethode(CDaoDatabase* pDatabase = nullptr);

    CString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    CString GetText() override { return Messmethode; }
    int GetID() override { return Messmethode_ID; }

    KV_TABLE_COLUMNS(KV_MESSMETHODE_COLUMNS)
};
