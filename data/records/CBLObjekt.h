// An object along the road of a work item (table Objekt): its station range,
// the position-to-axis labels for which it records measured values, its name.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

struct CBLObjekt {
    LONG Bauleistung_ID = 0;
    // Position in station order, 1..n.
    SHORT LfdNr = 0;
    float Station_Anfang = 0.0f;
    float Station_Ende = 0.0f;
    CString LZA;
    BOOL Messwerte_erfassen = 0;
    CString Name;
};
