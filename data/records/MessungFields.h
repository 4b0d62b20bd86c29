// Columns of table Messung, in binding order, as the one description of
// Messung_Data (see data/FieldList.h). Schicht1..5 are the readings of the
// five sheet slots; the heights fill the member Hoehen.
#pragma once

inline constexpr int LAGE_ZUR_ACHSE_NONE = -99999999;

#define KV_MESSUNG_FIELDS(FIELD, ARRAY, GROUP, COLUMN)                                             \
    FIELD(LONG, Aufmassblatt_ID, 0, KV_EQ, Long)                                                   \
    FIELD(float, LfdNr, 0.0f, KV_EQ, Single)                                                       \
    FIELD(CString, Bemerkungen, "", KV_EQ, Text)                                                   \
    ARRAY(float, Schicht, 5, (0.0f), KV_EQ, Single)                                                \
    GROUP(Hoehen_Data, Hoehen, KV_EQ)                                                              \
    COLUMN(Hoehen.HoeheDecke, HoeheDecke, Double)                                                  \
    COLUMN(Hoehen.HoeheDeckbuch, HoeheDeckbuch, Double)                                            \
    COLUMN(Hoehen.Hoehe3, Hoehe3, Double)                                                          \
    COLUMN(Hoehen.Hoehe4, Hoehe4, Double)                                                          \
    COLUMN(Hoehen.Hoehe5, Hoehe5, Double)                                                          \
    FIELD(LONG, LageZurAchse, LAGE_ZUR_ACHSE_NONE, KV_EQ, Long)
