// Columns of table Messpunkt, in binding order, as the one description of
// Messpunkt_Data (see data/FieldList.h): a measuring point of a work item
// with its station, position-to-axis label and the areas assigned to it.
#pragma once

#define KV_MESSPUNKT_FIELDS(FIELD, ARRAY, GROUP, COLUMN)                                           \
    FIELD(LONG, Bauleistung_ID, 0, KV_EQ, Long)                                                    \
    FIELD(float, LfdNr, 0.0f, KV_EQ, Single)                                                       \
    FIELD(float, Station, 0.0f, KV_EQ, Single)                                                     \
    FIELD(CString, LZA, "", KV_EQ, Text)                                                           \
    FIELD(float, Flaeche_BS, 0.0f, KV_EQ, Single)                                                  \
    FIELD(float, Flaeche_Decke, 0.0f, KV_EQ, Single)                                               \
    FIELD(float, Flaeche_DS, 0.0f, KV_EQ, Single)                                                  \
    FIELD(float, Flaeche_Gesamt, 0.0f, KV_EQ, Single)                                              \
    FIELD(float, Flaeche_TS, 0.0f, KV_EQ, Single)                                                  \
    FIELD(float, Flaeche_TS2, 0.0f, KV_EQ, Single)                                                 \
    FIELD(CString, Bemerkungen, "", KV_EQ, Text)
