// Columns of table Standard, in binding order, as the one description of
// Standard_Data (see data/FieldList.h). The Baulos columns fill the member
// Baulos; here the first of them is spelled Grosses_Baulos.
#pragma once

// Lists the columns by calling macros that the user of the list passes in, so Standard_Data gets
// its members, start values, comparison and column binding from a single place. A FIELD row gives
// type, member, start value, part in equality and column kind. GROUP declares the nested member
// Baulos as a whole, and the COLUMN rows after it bind its parts by member path, column name and
// kind. GROUP adds no column of its own: 31 FIELD rows and 3 COLUMN rows make the 34 that
// Standard_Data.h asserts. A new row belongs at its binding position, with that count raised.
#define KV_STANDARD_FIELDS(FIELD, ARRAY, GROUP, COLUMN)                                            \
    FIELD(SHORT, AG_ID, 0, KV_EQ, Short)                                                           \
    FIELD(SHORT, AN_ID, 0, KV_EQ, Short)                                                           \
    FIELD(SHORT, ZTVA_ID, 0, KV_EQ, Short)                                                         \
    FIELD(SHORT, ZTVT_ID, 0, KV_EQ, Short)                                                         \
    FIELD(SHORT, TPD_ID, 0, KV_EQ, Short)                                                          \
    FIELD(SHORT, Gegenpol_ID, 0, KV_EQ, Short)                                                     \
    FIELD(SHORT, Geraetetyp_ID, 0, KV_EQ, Short)                                                   \
    FIELD(SHORT, QSNr_ID, 0, KV_EQ, Short)                                                         \
    FIELD(BOOL, Ausgleich_nur1Schicht, 0, KV_EQ, Bool)                                             \
    FIELD(BOOL, DeckSchicht48, 0, KV_EQ, Bool)                                                     \
    FIELD(LONG, SpAuswertung, 0, KV_EQ, Long)                                                      \
    GROUP(BaulosDaten, Baulos, KV_EQ)                                                              \
    COLUMN(Baulos.GrossesBaulos, Grosses_Baulos, Bool)                                             \
    COLUMN(Baulos.BaulosTyp, BaulosTyp, Short)                                                     \
    COLUMN(Baulos.BaulosM2, BaulosM2, Single)                                                      \
    FIELD(LONG, Flags, 0, KV_EQ, Long)                                                             \
    FIELD(BOOL, Teilflaeche_berechnen, 0, KV_EQ, Bool)                                             \
    FIELD(BYTE, Waehrungs_ID, 0, KV_EQ, Byte)                                                      \
    FIELD(BOOL, Einzel_BS, 0, KV_EQ, Bool)                                                         \
    FIELD(BOOL, Einzel_Decke, 0, KV_EQ, Bool)                                                      \
    FIELD(BOOL, Einzel_DS, 0, KV_EQ, Bool)                                                         \
    FIELD(BOOL, Einzel_Gesamt, 0, KV_EQ, Bool)                                                     \
    FIELD(BOOL, Einzel_TS, 0, KV_EQ, Bool)                                                         \
    FIELD(BOOL, Mittel_BS, 0, KV_EQ, Bool)                                                         \
    FIELD(BOOL, Mittel_Decke, 0, KV_EQ, Bool)                                                      \
    FIELD(BOOL, Mittel_DS, 0, KV_EQ, Bool)                                                         \
    FIELD(BOOL, Mittel_TS, 0, KV_EQ, Bool)                                                         \
    FIELD(BOOL, EP_berechnen, 0, KV_EQ, Bool)                                                      \
    FIELD(SHORT, Messmethode_ID, 0, KV_EQ, Short)                                                  \
    FIELD(SHORT, OrtAuswertung_ID, 0, KV_EQ, Short)                                                \
    FIELD(SHORT, OrtAufmassblatt_ID, 0, KV_EQ, Short)                                              \
    FIELD(BOOL, Aufm_AG, 0, KV_EQ, Bool)                                                           \
    FIELD(BOOL, Aufm_AN, 0, KV_EQ, Bool)                                                           \
    FIELD(BOOL, Ausw_AG, 0, KV_EQ, Bool)                                                           \
    FIELD(BOOL, Ausw_AN, 0, KV_EQ, Bool)
