// Columns of table Geraetetyp, in binding order (the text before the id), as
// the one description of CGeraetetyp (see data/FieldList.h). Equality
// ignores the id.
#pragma once

#define KV_GERAETETYP_FIELDS(FIELD, ARRAY, GROUP, COLUMN)                                          \
    FIELD(CString, Geraetetyp, "", KV_EQ, Text)                                                    \
    FIELD(SHORT, Geraetetyp_ID, 0, KV_NOEQ, Short)                                                 \
    FIELD(CString, Geraetename, "", KV_EQ, Text)                                                   \
    FIELD(CString, Lastcalib, "", KV_EQ, Text)                                                     \
    FIELD(CString, Info, "", KV_EQ, Text)
