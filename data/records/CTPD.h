// A TPD rule, the measurement-sheet rule (table TPD).
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

struct CTPD {
    SHORT TPD_ID = -1;
    CString Vorschrift;
    CString Fassung;
    // Defined by the user.
    BOOL eigene_Def = 0;
};
