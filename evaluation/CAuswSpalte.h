// The statistics of one evaluation column: limits and their description
// texts, target, billing thickness, sum and mean, all as formatted texts that
// later steps read back with StrToDouble.
#pragma once

#include "platform/core/CString.h"

enum : int {
    GRENZWERT_CM = 1,      // the cm rule set the single-value limit
    GRENZWERT_PROZENT = 2, // the percentage rule set it
};

class CAuswSpalte {
public:
    CString EinzelGrenzwert;
    CString EinzelGrenzText1;
    CString EinzelGrenzText2;
    CString Solldicke;
    CString Abrechnungsdicke;
    CString MittelGrenzwert;
    CString Summe;
    CString Mittelwert;
    CString MittelGrenzText;
    int GrenzwertFlags = 0;

    // The nine texts emptied, the flags 0.
    void Clear() { *this = CAuswSpalte(); }
};
