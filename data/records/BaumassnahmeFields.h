// Columns of table Baumassnahme, in binding order, as the one description of
// Baumassnahme_Data (see data/FieldList.h). Equality compares all of them.
#pragma once

// Describes the 13 columns of a construction project as one macro sequence, from which the row's
// members, binding and comparison can be generated. All entries are FIELD, so each is a single
// member named like its column. Many names also occur in the work-item list, but at other
// positions: Kostenstelle is last here and fifth there, so neither order can be copied to the
// other. Because geaendert_am is compared too, two rows that differ only in the change date are
// unequal.
#define KV_BAUMASSNAHME_FIELDS(FIELD, ARRAY, GROUP, COLUMN)                                        \
    FIELD(LONG, Baumassnahme_ID, 0, KV_EQ, Long)                                                   \
    FIELD(SHORT, Auftraggeber_ID, 0, KV_EQ, Short)                                                 \
    FIELD(SHORT, Auftragnehmer_ID, 0, KV_EQ, Short)                                                \
    FIELD(CString, OZ1, "", KV_EQ, Text)                                                           \
    FIELD(CString, OZ2, "", KV_EQ, Text)                                                           \
    FIELD(CString, OZ3, "", KV_EQ, Text)                                                           \
    FIELD(CString, OZ4, "", KV_EQ, Text)                                                           \
    FIELD(CString, OZ5, "", KV_EQ, Text)                                                           \
    FIELD(CString, Name, "", KV_EQ, Text)                                                          \
    FIELD(LONG, angelegt_am, 0, KV_EQ, Long)                                                       \
    FIELD(LONG, geaendert_am, 0, KV_EQ, Long)                                                      \
    FIELD(CString, Bemerkungen, "", KV_EQ, Text)                                                   \
    FIELD(CString, Kostenstelle, "", KV_EQ, Text)
