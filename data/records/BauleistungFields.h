// Columns of table Bauleistung, in binding order, as the one description of
// Bauleistung_Data (see data/FieldList.h). The remark lines are bound out of
// number order (AD_Bemerk9 after AD_Bemerk12); the three Baulos columns fill
// the member Baulos. AD_Fundchicht is the column's own spelling.
#pragma once

// Describes the 81 columns of a work item as one macro sequence, 78 as FIELD and three as COLUMN.
// GROUP adds the single member Baulos, compared as a whole, and the COLUMN entries after it bind
// its parts, each giving the member path and the column name separately. With FIELD one name
// serves for both, so renaming a member also changes the column asked for. Position is binding
// position, so a column must not be moved for tidiness. Adding one means raising the asserted
// count. PlusNotation is the one entry with a nonzero default. A // comment inside the list would
// swallow the lines continued after it.
#define KV_BAULEISTUNG_FIELDS(FIELD, ARRAY, GROUP, COLUMN)                                         \
    FIELD(LONG, Bauleistung_ID, 0, KV_EQ, Long)                                                    \
    FIELD(LONG, Baumassnahme_ID, 0, KV_EQ, Long)                                                   \
    FIELD(SHORT, Auftraggeber_ID, 0, KV_EQ, Short)                                                 \
    FIELD(SHORT, Auftragnehmer_ID, 0, KV_EQ, Short)                                                \
    FIELD(CString, Kostenstelle, "", KV_EQ, Text)                                                  \
    FIELD(CString, OZ1, "", KV_EQ, Text)                                                           \
    FIELD(CString, OZ2, "", KV_EQ, Text)                                                           \
    FIELD(CString, OZ3, "", KV_EQ, Text)                                                           \
    FIELD(CString, OZ4, "", KV_EQ, Text)                                                           \
    FIELD(CString, OZ5, "", KV_EQ, Text)                                                           \
    FIELD(SHORT, ZTVT_ID, 0, KV_EQ, Short)                                                         \
    FIELD(SHORT, ZTV_Asphalt_ID, 0, KV_EQ, Short)                                                  \
    FIELD(SHORT, TPD_ID, 0, KV_EQ, Short)                                                          \
    FIELD(SHORT, LZA_ID, 0, KV_EQ, Short)                                                          \
    FIELD(CString, Name, "", KV_EQ, Text)                                                          \
    FIELD(BOOL, ProfilNr, 0, KV_EQ, Bool)                                                          \
    FIELD(BOOL, PlusNotation, 1, KV_EQ, Bool)                                                      \
    FIELD(float, Station_Anfang, 0.0f, KV_EQ, Single)                                              \
    FIELD(float, Station_Ende, 0.0f, KV_EQ, Single)                                                \
    FIELD(float, Soll_Deckschicht, 0.0f, KV_EQ, Single)                                            \
    FIELD(float, Soll_Abi2, 0.0f, KV_EQ, Single)                                                   \
    FIELD(float, Soll_Abi1, 0.0f, KV_EQ, Single)                                                   \
    FIELD(float, Soll_Tragschicht, 0.0f, KV_EQ, Single)                                            \
    FIELD(CString, Auswertungsort, "", KV_EQ, Text)                                                \
    FIELD(LONG, Auswertungsdatum, 0, KV_EQ, Long)                                                  \
    FIELD(LONG, angelegt_am, 0, KV_EQ, Long)                                                       \
    FIELD(LONG, geaendert_am, 0, KV_EQ, Long)                                                      \
    FIELD(CString, Bemerkungen, "", KV_EQ, Text)                                                   \
    FIELD(SHORT, Binderschicht_ID, 0, KV_EQ, Short)                                                \
    FIELD(SHORT, Deckschicht_ID, 0, KV_EQ, Short)                                                  \
    FIELD(SHORT, Tragschicht_ID, 0, KV_EQ, Short)                                                  \
    FIELD(SHORT, QSNr_ID, 0, KV_EQ, Short)                                                         \
    FIELD(float, AD_Abi1, 0.0f, KV_EQ, Single)                                                     \
    FIELD(float, AD_Abi2, 0.0f, KV_EQ, Single)                                                     \
    FIELD(float, AD_Deckschicht, 0.0f, KV_EQ, Single)                                              \
    FIELD(float, AD_Tragschicht, 0.0f, KV_EQ, Single)                                              \
    FIELD(SHORT, Station_Abstand, 0, KV_EQ, Short)                                                 \
    GROUP(BaulosDaten, Baulos, KV_EQ)                                                              \
    COLUMN(Baulos.GrossesBaulos, GrossesBaulos, Bool)                                              \
    COLUMN(Baulos.BaulosTyp, BaulosTyp, Short)                                                     \
    COLUMN(Baulos.BaulosM2, BaulosM2, Single)                                                      \
    FIELD(BOOL, autom_Berechnung, 0, KV_EQ, Bool)                                                  \
    FIELD(SHORT, Gegenpol_ID, 0, KV_EQ, Short)                                                     \
    FIELD(SHORT, Geraetetyp_ID, 0, KV_EQ, Short)                                                   \
    FIELD(CString, AD_Bemerk1, "", KV_EQ, Text)                                                    \
    FIELD(CString, AD_Bemerk2, "", KV_EQ, Text)                                                    \
    FIELD(CString, AD_Bemerk3, "", KV_EQ, Text)                                                    \
    FIELD(CString, AD_Bemerk4, "", KV_EQ, Text)                                                    \
    FIELD(CString, AD_Bemerk5, "", KV_EQ, Text)                                                    \
    FIELD(CString, AD_Bemerk6, "", KV_EQ, Text)                                                    \
    FIELD(CString, AD_Bemerk7, "", KV_EQ, Text)                                                    \
    FIELD(CString, AD_Bemerk8, "", KV_EQ, Text)                                                    \
    FIELD(LONG, AD_Datum, 0, KV_EQ, Long)                                                          \
    FIELD(CString, AD_Ort, "", KV_EQ, Text)                                                        \
    FIELD(BOOL, AB_ohne_LfdNr, 0, KV_EQ, Bool)                                                     \
    FIELD(CString, AD_Bemerk10, "", KV_EQ, Text)                                                   \
    FIELD(CString, AD_Bemerk11, "", KV_EQ, Text)                                                   \
    FIELD(CString, AD_Bemerk12, "", KV_EQ, Text)                                                   \
    FIELD(CString, AD_Bemerk9, "", KV_EQ, Text)                                                    \
    FIELD(float, AD_OB1, 0.0f, KV_EQ, Single)                                                      \
    FIELD(float, AD_OB2, 0.0f, KV_EQ, Single)                                                      \
    FIELD(BOOL, Ausgleich_nur1Schicht, 0, KV_EQ, Bool)                                             \
    FIELD(BOOL, DeckSchicht48, 0, KV_EQ, Bool)                                                     \
    FIELD(LONG, SpAuswertung, 0, KV_EQ, Long)                                                      \
    FIELD(float, Ist_OB1, 0.0f, KV_EQ, Single)                                                     \
    FIELD(float, Ist_OB2, 0.0f, KV_EQ, Single)                                                     \
    FIELD(CString, Name_OB1, "", KV_EQ, Text)                                                      \
    FIELD(CString, Name_OB2, "", KV_EQ, Text)                                                      \
    FIELD(float, Soll_OB1, 0.0f, KV_EQ, Single)                                                    \
    FIELD(float, Soll_OB2, 0.0f, KV_EQ, Single)                                                    \
    FIELD(SHORT, Messmethode_ID, 0, KV_EQ, Short)                                                  \
    FIELD(float, Rautiefe, 0.0f, KV_EQ, Single)                                                    \
    FIELD(BOOL, RautiefeOK, 0, KV_EQ, Bool)                                                        \
    FIELD(SHORT, BlOld, 0, KV_EQ, Short)                                                           \
    FIELD(SHORT, Tragschicht2_ID, 0, KV_EQ, Short)                                                 \
    FIELD(SHORT, Fundschicht_ID, 0, KV_EQ, Short)                                                  \
    FIELD(float, AD_Tragschicht2, 0.0f, KV_EQ, Single)                                             \
    FIELD(float, AD_Fundchicht, 0.0f, KV_EQ, Single)                                               \
    FIELD(float, Soll_Tragschicht2, 0.0f, KV_EQ, Single)                                           \
    FIELD(float, Soll_Fundschicht, 0.0f, KV_EQ, Single)                                            \
    FIELD(SHORT, LZA_Typ, 0, KV_EQ, Short)                                                         \
    FIELD(LONG, Flags, 0, KV_EQ, Long)
