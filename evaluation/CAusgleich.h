// The mean-thickness compensation ("Ausgleich"): the shortfall of a layer's
// mean is made good by the surplus of the layers above it in a fixed order
// of pairs, then the remaining surplus is capped so that only its paid part
// counts. Every move and cap becomes a German remark line (at most twelve).
// Under the 2026 rules the surface course never gives and the caps round
// through three-decimal texts.
//
// Column codes of the transfers: 0 TS1, 1 BS, 3 DS, 6 TS2, 7 FS.
#pragma once

#include "data/records/CBauleistung.h"

#include "platform/core/CString.h"
#include "platform/core/Types.h"

class IAuswertungDaten;

class CAusgleichSchicht {
public:
    CAusgleichSchicht() { Clear(); }

    double Solldicke;
    double Istdicke;
    double Minderdicke;
    double Mehrdicke;
    double Abrechnungsdicke;
    BYTE vorhanden;
    BYTE geaendert;

    void Clear();
    void ResetAbrechnung();
    void BerechneMehrMinder();
    // The shortfall not yet made good.
    double GetRestMinderdicke() const;
    // The surplus not yet given away.
    double GetRestMehrdicke() const;
};

// An extra layer entered by hand: no transfer, no cap.
struct CAusgleichZusatz {
    double Solldicke = 0.0;
    double Istdicke = 0.0;
    double Minderdicke = 0.0;
    double Mehrdicke = 0.0;
    double Abrechnungsdicke = 0.0;

    void Clear() { *this = CAusgleichZusatz(); }
    void BerechneMehrMinder();
};

inline constexpr int AUSGLEICH_BEMERKUNGEN = 12;

class CAusgleich {
public:
    CAusgleich();
    CAusgleich(const CAusgleich&) = default;
    CAusgleich& operator=(const CAusgleich&) = default;
    ~CAusgleich() = default;

    CAusgleichSchicht Deckschicht;
    CAusgleichSchicht Binderschicht;
    CAusgleichSchicht Tragschicht1;
    CAusgleichSchicht Tragschicht2;
    CAusgleichSchicht Fundschicht;
    CAusgleichZusatz OB2;
    CAusgleichZusatz OB1;
    CString NameOB2;
    CString NameOB1;
    CString Bemerkung[AUSGLEICH_BEMERKUNGEN];
    int AnzahlBemerkungen = 0;
    CString Ort;
    LONG Datum = 0;
    double FaktorME = 1.0;
    double FaktorME_R = 1.0;
    CBauleistung Bauleistung;

    void Reset();
    void BerechneMehrMinder();
    // The current work item from the source (the gateway when null), then
    // the computation in automatic mode or the stored values in manual mode.
    void LoadFromBauleistung(IAuswertungDaten* source = nullptr);
    // The same from a work item already read.
    void LoadFromBauleistung(const CBauleistung& current);
    void Berechne();
    void Berechne2026();
    void ResetAbrechnung();
    void Uebertrage(int geber, int empfaenger);
    void KappeMehreinbau(CAusgleichSchicht& schicht, const char* prefix, double faktor, double maxCm);
    void ClearBemerkungen();
    void AddBemerkung(const CString& text);

private:
    CAusgleichSchicht& Geber(int code, const char*& name);
    CAusgleichSchicht& Empfaenger(int code, const char*& name);
    void KappeLegacy(CAusgleichSchicht& schicht, const char* prefix, double cap, bool paidRemark);
};

// "%.3f", or "%.2f" when the three-decimal text ends in 0.
CString FormatAusgleichZahl(double value);
// x through its "%.*f" text with n decimals and back.
double RundeUeberText(double x, int n);
