// A position-to-axis scheme (table Lage_zur_Achse): its labels separated by ";".
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

struct CLZA {
    SHORT LZA_ID = 0;
    CString LZA;
};
