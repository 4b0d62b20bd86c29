// A billing area of a work item (table Abrechnungsbereich): a range of
// measuring-point numbers (which may be fractional) or of stations, with its
// own client, contractor and cost centre. AbrBer_ID -1: not yet stored.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

struct CAG;
struct CAN;

class CAbrBereich {
public:
    CAbrBereich() = default;
    CAbrBereich(const CAbrBereich&) = default;
    CAbrBereich& operator=(const CAbrBereich&) = default;
    virtual ~CAbrBereich();

    LONG Bauleistung_ID = -1;
    SHORT AbrBer_ID = -1;
    float LfdNr_von = 0.0f;
    float LfdNr_bis = 0.0f;
    CString Kostenstelle;
    CString OZ1;
    CString OZ2;
    CString OZ3;
    SHORT Auftraggeber_ID = 0;
    SHORT Auftragnehmer_ID = 0;
    CString Bemerkungen;
    LONG angelegt_am = 0;
    LONG geaendert_am = 0;
    float Station_Anfang = 0.0f;
    float Station_Ende = 0.0f;

    // The area's client (contractor) through the gateway.
    void GetAG(CAG& out) const;
    void GetAN(CAN& out) const;
};
