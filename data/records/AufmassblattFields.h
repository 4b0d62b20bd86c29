// Columns of table Aufmassblatt, in binding order, as the one description of
// Aufmassblatt_Data (see data/FieldList.h). MessType1..5 and Gegenpol1..5 fill
// the five layer slots: 1 surface course, 2 binder course, 3 base course 2,
// 4 base course 1, 5 foundation layer. Equality ignores the id, the creation
// and change dates and the sub-item ids.
#pragma once

#define KV_AUFMASSBLATT_FIELDS(FIELD, ARRAY, GROUP, COLUMN)                                        \
    FIELD(LONG, Aufmassblatt_ID, 0, KV_NOEQ, Long)                                                 \
    FIELD(LONG, Bauleistung_ID, 0, KV_EQ, Long)                                                    \
    FIELD(SHORT, LfdNr, 0, KV_EQ, Short)                                                           \
    FIELD(float, Station_Anfang, 0.0f, KV_EQ, Single)                                              \
    FIELD(float, Station_Ende, 0.0f, KV_EQ, Single)                                                \
    FIELD(CString, Ort, "", KV_EQ, Text)                                                           \
    FIELD(LONG, aufgestellt_am, 0, KV_EQ, Long)                                                    \
    FIELD(LONG, angelegt_am, 0, KV_NOEQ, Long)                                                     \
    FIELD(LONG, geaendert_am, 0, KV_NOEQ, Long)                                                    \
    FIELD(CString, Bemerkungen, "", KV_EQ, Text)                                                   \
    FIELD(SHORT, Teilleistung1_ID, 0, KV_NOEQ, Short)                                              \
    FIELD(SHORT, Teilleistung2_ID, 0, KV_NOEQ, Short)                                              \
    FIELD(SHORT, Teilleistung3_ID, 0, KV_NOEQ, Short)                                              \
    FIELD(BOOL, PruefOK, 0, KV_EQ, Bool)                                                           \
    FIELD(LONG, LastKalDate, 0, KV_EQ, Long)                                                       \
    FIELD(CString, Teilleistung1, "", KV_EQ, Text)                                                 \
    FIELD(CString, Teilleistung2, "", KV_EQ, Text)                                                 \
    FIELD(CString, Teilleistung3, "", KV_EQ, Text)                                                 \
    ARRAY(BYTE, MessType, 5, (1, 3, 11, 15, 31), KV_EQ, Byte)                                      \
    FIELD(SHORT, GeraeteTyp_ID, 0, KV_EQ, Short)                                                   \
    ARRAY(SHORT, Gegenpol, 5, (0), KV_EQ, Short)
