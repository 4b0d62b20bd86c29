// Recordset of table Abrechnungsbereich (billing areas), with one member per
// column; "PrimaryKey" is AbrBer_ID.
#pragma once

#include "data/tables/RecordBinding.h"

#include "platform/dao/CDaoRecordset.h"

// Lists the columns once as a macro, so that the members and their exchange with the table come
// from the same entries. Each entry gives the C++ type, the name, a default, the comparison and
// the DAO kind, and type and kind must agree: float goes with Single, SHORT with Short. The
// backslashes join the list into one line, so a // comment inside would swallow all entries after
// it.
#define KV_ABRBER_COLUMNS(FIELD, ARRAY, GROUP, COLUMN)                                             \
    FIELD(LONG, Bauleistung_ID, 0, KV_EQ, Long)                                                    \
    FIELD(SHORT, AbrBer_ID, 0, KV_EQ, Short)                                                       \
    FIELD(float, LfdNr_von, 0.0f, KV_EQ, Single)                                                   \
    FIELD(float, LfdNr_bis, 0.0f, KV_EQ, Single)                                                   \
    FIELD(SHORT, Auftraggeber_ID, 0, KV_EQ, Short)                                                 \
    FIELD(SHORT, Auftragnehmer_ID, 0, KV_EQ, Short)                                                \
    FIELD(CString, Kostenstelle, "", KV_EQ, Text)                                                  \
    FIELD(CString, OZ1, "", KV_EQ, Text)                                                           \
    FIELD(CString, OZ2, "", KV_EQ, Text)                                                           \
    FIELD(CString, OZ3, "", KV_EQ, Text)                                                           \
    FIELD(LONG, angelegt_am, 0, KV_EQ, Long)                                                       \
    FIELD(CString, Bemerkungen, "", KV_EQ, Text)                                                   \
    FIELD(LONG, geaendert_am, 0, KV_EQ, Long)                                                      \
    FIELD(float, Station_Anfang, 0.0f, KV_EQ, Single)                                              \
    FIELD(float, Station_Ende, 0.0f, KV_EQ, Single)

class CTable_AbrBer : public CDaoRecordset {
    DECLARE_DYNAMIC(CTable_AbrBer)
public:
    explicit CTable_AbrBer(CDaoDatabase* pDatabase = nullptr);

    CString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    // A column is added or removed in the list above, not here, which keeps the members,
    // kColumnCount and DoFieldExchange in step.
    KV_TABLE_COLUMNS(KV_ABRBER_COLUMNS)
};
