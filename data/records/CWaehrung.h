// A currency (table Waehrung); id 255 means none.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

inline constexpr BYTE WAEHRUNG_NONE = 255;

struct CWaehrung {
    BYTE Waehrungs_ID = WAEHRUNG_NONE;
    CString Waehrung;
};
