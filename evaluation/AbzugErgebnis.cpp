/*
 * Builds the deduction figures as texts: first the sums of the single-value tables, then a
 * deduction from each layer's mean value, then per column the larger of the two and the total. The
 * last step parses the texts of the first two, so it must run after them and adds the rounded
 * amounts that are shown.
 */
#include "evaluation/AbzugErgebnis.h"

#include "evaluation/CAbzugTabelle.h"
#include "evaluation/CAuswertung.h"
#include "evaluation/CEinheitsPreisDaten.h"

#include "data/text/NumberText.h"

namespace {

// The billing price of a result column.
const CString& EPText(const CEinheitsPreisDaten& p, int column)
{
    const CString* ep[6] = {&p.EP_TS, &p.EP_TS2, &p.EP_BS, &p.EP_DS, &p.EP_Decke, &p.EP_DeckeTS};
    return *ep[column];
}

// The total area of a layer from page 2; "Decke + TS" has none.
float LayerArea(const CAbzugsberechnung& r, int column)
{
    const float f[6] = {r.Flaeche_TS, r.Flaeche_TS2, r.Flaeche_BS, r.Flaeche_DS, r.Flaeche_Decke, 0.0f};
    return f[column];
}

} // namespace

void AbzugErgebnis::Berechne(CAuswertung& auswertung, const CEinheitsPreisDaten& preise)
{
    BerechneEinzelwertAbzug(auswertung);
    BerechneMittelwertAbzug(auswertung, preise);
    BerechneMaxima();
}

void AbzugErgebnis::BerechneEinzelwertAbzug(CAuswertung& auswertung)
{
    CAbzugTabelle tabelle;
    tabelle.Berechne(auswertung);
    CAbzugsberechnung& r = auswertung.Abzugsberechnung;
    for (int c = 0; c < 6; ++c) {
        const int index = ERGEBNIS_INDEX[c];
        // An index not chosen for single values yields an empty text, which also overwrites any
        // earlier sum in the record.
        Einzel[c] = r.Einzel[index] ? tabelle.Zeile[index].SummeText : CString();
        r.EinzelSummen[c] = Einzel[c];
    }
}

void AbzugErgebnis::BerechneMittelwertAbzug(const CAuswertung& auswertung, const CEinheitsPreisDaten& preise)
{
    const CAbzugsberechnung& r = auswertung.Abzugsberechnung;
    for (int c = 0; c < 6; ++c) {
        Mittel[c].Empty();
        const int index = ERGEBNIS_INDEX[c];
        // The whole build-up has no mean-value deduction, so its column stays empty and its
        // placeholder area of 0 is not used.
        if (index == ABR_GESAMT || !r.Mittel[index])
            continue;
        const CAuswSpalte& spalte = auswertung.Spalten[AbrIndexToColumn(index)];
        const double s = StrToDouble(spalte.Solldicke);
        const double g = StrToDouble(spalte.MittelGrenzwert);
        const double a = StrToDouble(spalte.Abrechnungsdicke);
        const double f = LayerArea(r, c);
        const double p = StrToDouble(EPText(preise, c));
        const double k = index == ABR_DECKE && auswertung.IsZtva2026() ? 4.5 : 3.75;
        // A target that reads 0 gives no figure.
        if (!(g > a) || !(s > 0.0))
            continue;
        // With limit 4.0, billed 3.8, target 4.0, factor 3.75, price 10 and area 1000 this is 0.05
        // * 3.75 * 10 * 1000 = 1875.00.
        Mittel[c] = FormatFixedText((g - a) / s * k * p * f, 2);
        // A shortfall too small to reach a cent shows as no deduction.
        if (Mittel[c] == "0.00")
            Mittel[c].Empty();
    }
}

void AbzugErgebnis::BerechneMaxima()
{
    double total = 0.0;
    for (int c = 0; c < 6; ++c) {
        const double e = StrToDouble(Einzel[c]);
        const double m = StrToDouble(Mittel[c]);
        const double x = e > m ? e : m;
        Maximum[c] = x > 0.0 ? FormatFixedText(x, 2) : CString();
        total += x;
    }
    Summe = total > 0.0 ? FormatFixedText(total, 2) : CString();
}
