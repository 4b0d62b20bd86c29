// Billing rows of the single-value deduction and their rounding.
#include "evaluation/CAbrechnungszeile.h"

#include <cmath>

void CAbrechnungszeile::Clear()
{
    LfdNr.Empty();
    Station.Empty();
    for (int i = 0; i < 6; ++i) {
        Teilflaeche[i].Empty();
        Wert[i] = 0.0f;
        UnterGrenzwert[i] = 0;
    }
    // Comes last because it copies Wert, zeroed above, into WertVorAusgleich.
    ResetAusgleich();
}

void CAbrechnungszeile::ResetAusgleich()
{
    for (int i = 0; i < 6; ++i) {
        Ausgeglichen[i] = 0;
        WertVorAusgleich[i] = Wert[i];
    }
    for (float& amount : Uebertrag)
        amount = 0.0f;
}

void Runde2Float(float& x) { x = float(std::trunc(double(x) * 100.0 + 0.5) / 100.0); }

void Runde2Double(double& x) { x = std::trunc(x * 100.0 + 0.5) / 100.0; }

void ClearTexte7(CString texts[7])
{
    for (int i = 0; i < 7; ++i)
        texts[i].Empty();
}
