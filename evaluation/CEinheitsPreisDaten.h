// Unit prices of the deduction: the offered prices (AEP) of the layers and
// packages and the billing prices (EP) derived from them by billing
// thickness over target, all as "%.2f" texts (empty: no price).
#pragma once

#include "platform/core/CString.h"

class CAbzugsberechnung;
class CAuswertung;

class CEinheitsPreisDaten {
public:
    CString AEP_TS;
    CString AEP_TS2;
    CString AEP_BS;
    CString AEP_DS;
    CString AEP_Decke;
    CString AEP_DeckeTS;
    CString EP_BS;
    CString EP_Decke;
    CString EP_DS;
    CString EP_DeckeTS;
    CString EP_TS;
    CString EP_TS2;

    // All twelve texts from the evaluation's deduction settings and columns;
    // nothing for a null evaluation.
    void Berechne(const CAuswertung* auswertung);
    void Clear() { *this = CEinheitsPreisDaten(); }
};

// The prices of one evaluation as the deduction wizard's result page holds
// them; both pointers are set by the owner.
class CEinheitsPreise : public CEinheitsPreisDaten {
public:
    CAbzugsberechnung* Abzugsberechnung = nullptr;
    const CAuswertung* Auswertung = nullptr;

    void Berechne() { CEinheitsPreisDaten::Berechne(Auswertung); }
};
