// A place (table Ort); the text comes first in this record.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

struct COrt {
    CString Ort;
    SHORT Ort_ID = 0;
};
