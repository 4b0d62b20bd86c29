// Recordset of table TPD (the measurement-sheet rules), with one member per
// column; "PrimaryKey" is TPD_ID.
#pragma once

#include "data/tables/RecordBinding.h"

#include "platform/dao/CDaoRecordset.h"

#define KV_TPD_COLUMNS(FIELD, ARRAY, GROUP, COLUMN)                                                \
    FIELD(SHORT, TPD_ID, 0, KV_EQ, Short)                                                          \
    FIELD(CString, Vorschrift, "", KV_EQ, Text)                                                    \
    FIELD(CString, Fassung, "", KV_EQ, Text)                                                       \
    FIELD(BOOL, eigene_Def, 0, KV_EQ, Bool)

class CTable_TPD : public CDaoRecordset {
    DECLARE_DYNAMIC(CTable_TPD)
public:
    explicit CTable_TPD(CDaoDatabase* pDatabase = nullptr);

    CString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    // Vorschrift of the current row, then " (Fassung <Fassung>)" when there is an edition.
    CString GetTitle() const;

    KV_TABLE_COLUMNS(KV_TPD_COLUMNS)
};
