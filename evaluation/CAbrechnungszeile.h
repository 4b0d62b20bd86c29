// The billing row of one measuring point for the single-value deduction:
// the six layer and package values by billing index (0 TS1, 1 BS, 2 DS,
// 3 "Decke", 4 all layers, 5 TS2), their partial areas, below-limit and
// compensated flags, the values before compensation and the amounts moved.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

// Slots of Uebertrag: the pairs giver -> receiver.
enum : int {
    UEBERTRAG_DS_BS = 0,
    UEBERTRAG_BS_TS2 = 1,
    UEBERTRAG_TS2_TS1 = 2,
    UEBERTRAG_DS_TS2 = 3,
    UEBERTRAG_DS_TS1 = 4,
    UEBERTRAG_BS_TS1 = 5,
    UEBERTRAG_ANZAHL = 6,
};

class CAbrechnungszeile {
public:
    CAbrechnungszeile() { Clear(); }

    CString LfdNr;
    CString Station;
    float Wert[6];
    CString Teilflaeche[6];
    BYTE Ausgeglichen[6];
    float WertVorAusgleich[6];
    BYTE UnterGrenzwert[6];
    float Uebertrag[UEBERTRAG_ANZAHL];

    void Clear();
    // Flags cleared, the values kept as the values before compensation,
    // no amounts moved.
    void ResetAusgleich();
};

// trunc(x * 100 + 0.5) / 100 in place.
void Runde2Float(float& x);
void Runde2Double(double& x);
void ClearTexte7(CString texts[7]);
