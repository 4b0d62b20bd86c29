// Recordset of table Version: the schema version text, its date (a Date/Time
// column, the only one of the file) and remarks; read at its first row, no
// index.
#pragma once

#include "data/tables/RecordBinding.h"

#include "platform/dao/CDaoRecordset.h"

#define KV_VERSION_COLUMNS(FIELD, ARRAY, GROUP, COLUMN)                                            \
    FIELD(CString, VersNr, "", KV_EQ, Text)                                                        \
    FIELD(COleDateTime, Datum, COleDateTime(), KV_EQ, DateTime)                                    \
    FIELD(CString, Bemerkungen, "", KV_EQ, Text)

class CTable_Version : public CDaoRecordset {
    DECLARE_DYNAMIC(CTable_Version)
public:
    explicit CTable_Version(CDaoDatabase* pDatabase = nullptr);

    CString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    KV_TABLE_COLUMNS(KV_VERSION_COLUMNS)
};
