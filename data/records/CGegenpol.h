// A counter-pole of the thickness gauge (table Gegenpol).
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

struct CGegenpol {
    SHORT Gegenpol_ID = 0;
    CString Gegenpol;
};
