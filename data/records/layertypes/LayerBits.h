// The layer bit set of sheets and measurements, and the five layer slots of
// a sheet (MessType, Gegenpol, the readings) in their fixed order.
#pragma once

#include "platform/core/Types.h"

enum : BYTE {
    LAYER_DS = 1,   // surface course
    LAYER_BS = 2,   // binder course
    LAYER_TS1 = 4,  // base course 1
    LAYER_TS2 = 8,  // base course 2
    LAYER_FS = 16,  // foundation layer
};

// Slot indexes 0..4 (slots 1..5).
enum : int {
    SLOT_DS = 0,
    SLOT_BS = 1,
    SLOT_TS2 = 2,
    SLOT_TS1 = 3,
    SLOT_FS = 4,
    SLOT_COUNT = 5,
};
