// Columns of table Abzugsberechnung, in binding order, as the one
// description of Abzugsberechnung_Data (see data/FieldList.h). There is no
// mean-value column for all layers (Gesamt).
#pragma once

// Lists the 39 stored columns once, so that a struct, its binding and its comparison can come from
// one sequence. The user passes four macros. Each entry here is a FIELD giving member type, name,
// default, comparison mark and column kind. 22 entries are plain settings; the other 17 are the
// Mittel, Einzel and Anz columns, which kBillingColumns maps to array slots. A new column
// therefore also needs a line in CopyScalars or kBillingColumns and a higher asserted count;
// unmapped, it keeps its default in AssignFrom and can make equal settings compare as different.
// Every line but the last must end in a backslash.
#define KV_ABZUGSBERECHNUNG_FIELDS(FIELD, ARRAY, GROUP, COLUMN)                                    \
    FIELD(LONG, Bauleistung_ID, 0, KV_EQ, Long)                                                    \
    FIELD(BOOL, Ausgleich_nur1Schicht, 0, KV_EQ, Bool)                                             \
    FIELD(BOOL, Teilflaeche_berechnen, 0, KV_EQ, Bool)                                             \
    FIELD(float, AEP_TS, 0.0f, KV_EQ, Single)                                                      \
    FIELD(float, AEP_TS2, 0.0f, KV_EQ, Single)                                                     \
    FIELD(float, AEP_BS, 0.0f, KV_EQ, Single)                                                      \
    FIELD(float, AEP_DS, 0.0f, KV_EQ, Single)                                                      \
    FIELD(float, Flaeche_GesamtesLos, 0.0f, KV_EQ, Single)                                         \
    FIELD(float, Flaeche_TS, 0.0f, KV_EQ, Single)                                                  \
    FIELD(float, Flaeche_TS2, 0.0f, KV_EQ, Single)                                                 \
    FIELD(float, Flaeche_BS, 0.0f, KV_EQ, Single)                                                  \
    FIELD(float, Flaeche_DS, 0.0f, KV_EQ, Single)                                                  \
    FIELD(float, Flaeche_Decke, 0.0f, KV_EQ, Single)                                               \
    FIELD(float, Teilflaeche_GesamtesLos, 0.0f, KV_EQ, Single)                                     \
    FIELD(float, Teilflaeche_TS, 0.0f, KV_EQ, Single)                                              \
    FIELD(float, Teilflaeche_TS2, 0.0f, KV_EQ, Single)                                             \
    FIELD(float, Teilflaeche_BS, 0.0f, KV_EQ, Single)                                              \
    FIELD(float, Teilflaeche_DS, 0.0f, KV_EQ, Single)                                              \
    FIELD(float, Teilflaeche_Decke, 0.0f, KV_EQ, Single)                                           \
    FIELD(float, Teilflaeche_DeckePlusTS, 0.0f, KV_EQ, Single)                                     \
    FIELD(BYTE, Waehrungs_ID, 0, KV_EQ, Byte)                                                      \
    FIELD(BOOL, Einzel_BS, 0, KV_EQ, Bool)                                                         \
    FIELD(BOOL, Einzel_Decke, 0, KV_EQ, Bool)                                                      \
    FIELD(BOOL, Einzel_DS, 0, KV_EQ, Bool)                                                         \
    FIELD(BOOL, Einzel_Gesamt, 0, KV_EQ, Bool)                                                     \
    FIELD(BOOL, Einzel_TS, 0, KV_EQ, Bool)                                                         \
    FIELD(BOOL, Einzel_TS2, 0, KV_EQ, Bool)                                                        \
    FIELD(BOOL, Mittel_BS, 0, KV_EQ, Bool)                                                         \
    FIELD(BOOL, Mittel_Decke, 0, KV_EQ, Bool)                                                      \
    FIELD(BOOL, Mittel_DS, 0, KV_EQ, Bool)                                                         \
    FIELD(BOOL, Mittel_TS, 0, KV_EQ, Bool)                                                         \
    FIELD(BOOL, Mittel_TS2, 0, KV_EQ, Bool)                                                        \
    FIELD(SHORT, Anz_BS, 0, KV_EQ, Short)                                                          \
    FIELD(SHORT, Anz_Decke, 0, KV_EQ, Short)                                                       \
    FIELD(SHORT, Anz_DS, 0, KV_EQ, Short)                                                          \
    FIELD(SHORT, Anz_Gesamt, 0, KV_EQ, Short)                                                      \
    FIELD(SHORT, Anz_TS, 0, KV_EQ, Short)                                                          \
    FIELD(SHORT, Anz_TS2, 0, KV_EQ, Short)                                                         \
    FIELD(BOOL, EP_berechnen, 0, KV_EQ, Bool)
