// Columns of table ZTV_Asphalt, in binding order, as the one description of
// ZTVA_Data (see data/FieldList.h). "ED" limits concern single values, "AD"
// limits the mean (GR large, KL small Baulos), "CM" limits are centimetres,
// the others percent. The id takes no part in equality: rule sets are found
// by content.
#pragma once

// Lists the columns through macros passed in by the user of the list, so one row settles a
// member's type, start value, part in equality and column kind. The start values matter beyond
// construction, because SetDefaults assigns a fresh ZTVA_Data and so brings back exactly these
// numbers, for example 15 for ED_DS_PA, 25 for AD_GR_TDS2 and -1 for def_ZTVT_ID. Changing one
// here changes every newly made rule set. The limits count in equality, so two sets with the same
// Vorschrift and Fassung but one different limit are different. The 36 rows must agree with the
// assertion in ZTVA_Data.h.
#define KV_ZTVA_FIELDS(FIELD, ARRAY, GROUP, COLUMN)                                                \
    FIELD(SHORT, ZTV_Asphalt_ID, 0, KV_NOEQ, Short)                                                \
    FIELD(CString, Vorschrift, "", KV_EQ, Text)                                                    \
    FIELD(CString, Fassung, "", KV_EQ, Text)                                                       \
    FIELD(BOOL, eigene_Def, 0, KV_EQ, Bool)                                                        \
    FIELD(float, ED_DEBIATS, 0.0f, KV_EQ, Single)                                                  \
    FIELD(float, ED_DEATS, 0.0f, KV_EQ, Single)                                                    \
    FIELD(float, ED_DEBI, 0.0f, KV_EQ, Single)                                                     \
    FIELD(float, ED_DE, 0.0f, KV_EQ, Single)                                                       \
    FIELD(float, ED_TS, 0.0f, KV_EQ, Single)                                                       \
    FIELD(float, ED_DS_PA, 15.0f, KV_EQ, Single)                                                   \
    FIELD(float, ED_TDS, 0.0f, KV_EQ, Single)                                                      \
    FIELD(float, AD_GR_DEBIATS, 0.0f, KV_EQ, Single)                                               \
    FIELD(float, AD_GR_DEATS, 0.0f, KV_EQ, Single)                                                 \
    FIELD(float, AD_GR_DEBI, 0.0f, KV_EQ, Single)                                                  \
    FIELD(float, AD_GR_DE, 10.0f, KV_EQ, Single)                                                   \
    FIELD(float, AD_GR_DS_PA, 10.0f, KV_EQ, Single)                                                \
    FIELD(float, AD_GR_TDS, 0.0f, KV_EQ, Single)                                                   \
    FIELD(float, AD_GR_TS, 10.0f, KV_EQ, Single)                                                   \
    FIELD(float, AD_GR_TDS2, 25.0f, KV_EQ, Single)                                                 \
    FIELD(float, AD_KL_DEBIATS, 0.0f, KV_EQ, Single)                                               \
    FIELD(float, AD_KL_DEATS, 0.0f, KV_EQ, Single)                                                 \
    FIELD(float, AD_KL_DEBI, 0.0f, KV_EQ, Single)                                                  \
    FIELD(float, AD_KL_DE, 0.0f, KV_EQ, Single)                                                    \
    FIELD(float, AD_KL_DE3, 15.0f, KV_EQ, Single)                                                  \
    FIELD(float, AD_KL_DE4, 15.0f, KV_EQ, Single)                                                  \
    FIELD(float, AD_KL_DS_PA, 15.0f, KV_EQ, Single)                                                \
    FIELD(float, AD_KL_TDS, 0.0f, KV_EQ, Single)                                                   \
    FIELD(float, AD_KL_TS, 10.0f, KV_EQ, Single)                                                   \
    FIELD(float, CM_KL_DS_BS_TS, 0.0f, KV_EQ, Single)                                              \
    FIELD(float, CM_KL_DS_TS, 0.0f, KV_EQ, Single)                                                 \
    FIELD(float, CM_KL_TS, 0.0f, KV_EQ, Single)                                                    \
    FIELD(float, vergueteter_ME, 0.0f, KV_EQ, Single)                                              \
    FIELD(float, vergueteter_ME_R, 0.0f, KV_EQ, Single)                                            \
    FIELD(SHORT, def_ZTVT_ID, -1, KV_EQ, Short)                                                    \
    FIELD(LONG, OptZTVA_2026, 0, KV_EQ, Long)                                                      \
    FIELD(LONG, Option1, 0, KV_EQ, Long)
