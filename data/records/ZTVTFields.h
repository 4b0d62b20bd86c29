// Columns of table ZTVT, in binding order (edition before name here), as the
// one description of ZTVT_Data (see data/FieldList.h). Equality ignores the id.
#pragma once

#define KV_ZTVT_FIELDS(FIELD, ARRAY, GROUP, COLUMN)                                                \
    FIELD(SHORT, ZTVT_ID, 0, KV_NOEQ, Short)                                                       \
    FIELD(CString, Fassung, "", KV_EQ, Text)                                                       \
    FIELD(CString, Vorschrift, "", KV_EQ, Text)                                                    \
    FIELD(BOOL, eigene_Def, 0, KV_EQ, Bool)                                                        \
    FIELD(float, ED_ATS, 0.0f, KV_EQ, Single)                                                      \
    FIELD(float, AD_ATS, 0.0f, KV_EQ, Single)
