// Offered and billing unit prices of the layers and packages.
#include "evaluation/CEinheitsPreisDaten.h"

#include "evaluation/CAuswertung.h"

#include "data/text/NumberText.h"

namespace {

// AD / SD of the column times the price; no figure for a target that is
// empty or reads 0.
void BillingPrice(const CAuswSpalte& spalte, double aep, CString& out)
{
    const double sd = StrToDouble(spalte.Solldicke);
    out.Empty();
    // A billing thickness of 3.8 on a target of 4.0 at a price of 10 gives 9.50. Testing sd also
    // keeps the division away from 0.
    if (!spalte.Solldicke.IsEmpty() && sd > 0)
        out = FormatFixedText(StrToDouble(spalte.Abrechnungsdicke) / sd * aep, 2);
}

} // namespace

// A null evaluation leaves the earlier prices untouched, since Clear runs only after the check.
void CEinheitsPreisDaten::Berechne(const CAuswertung* auswertung)
{
    if (auswertung == nullptr)
        return;
    Clear();
    const CAbzugsberechnung& s = auswertung->Abzugsberechnung;
    const CAuswSpalte* spalten = auswertung->Spalten;

    AEP_TS = FormatPositive(s.AEP_TS, 2);
    AEP_TS2 = FormatPositive(s.AEP_TS2, 2);
    AEP_BS = FormatPositive(s.AEP_BS, 2);
    AEP_DS = FormatPositive(s.AEP_DS, 2);
    const float deckeAep = s.AEP_BS + s.AEP_DS;
    const float gesamtAep = s.AEP_BS + s.AEP_DS + s.AEP_TS + s.AEP_TS2;
    // The package price needs a binder price and at least one of the two deductions switched on
    // for the package.
    if (s.AEP_BS > 0 && (s.Einzel[ABR_DECKE] || s.Mittel[ABR_DECKE]))
        AEP_Decke = FormatFixedText(deckeAep, 2);
    if ((s.AEP_TS > 0 || s.AEP_TS2 > 0) && deckeAep > 0)
        AEP_DeckeTS = FormatFixedText(gesamtAep, 2);
    // A sum that rounds to 0.00 counts as no price, and the empty text then suppresses the billing
    // price below.
    if (AEP_Decke == "0.00")
        AEP_Decke.Empty();
    if (AEP_DeckeTS == "0.00")
        AEP_DeckeTS.Empty();

    // Each billing price depends on its offered price text being filled. The layers come first
    // because the packages may add up their results.
    if (!AEP_TS.IsEmpty())
        BillingPrice(spalten[SPALTE_TS1], s.AEP_TS, EP_TS);
    if (!AEP_TS2.IsEmpty())
        BillingPrice(spalten[SPALTE_TS2], s.AEP_TS2, EP_TS2);
    if (!AEP_BS.IsEmpty())
        BillingPrice(spalten[SPALTE_BS], s.AEP_BS, EP_BS);
    if (!AEP_DS.IsEmpty())
        BillingPrice(spalten[SPALTE_DS], s.AEP_DS, EP_DS);
    if (!AEP_Decke.IsEmpty()) {
        // Either the package's own thickness ratio scales the summed price, or the layer prices
        // are added as already rounded, 9.50 and 14.25 giving 23.75.
        if (s.EP_berechnen)
            BillingPrice(spalten[SPALTE_DECKE], deckeAep, EP_Decke);
        else
            EP_Decke = FormatFixedText(StrToDouble(EP_BS) + StrToDouble(EP_DS), 2);
    }
    if (!AEP_DeckeTS.IsEmpty()) {
        if (s.EP_berechnen)
            BillingPrice(spalten[SPALTE_GESAMT], double(s.AEP_TS) + s.AEP_TS2 + s.AEP_BS + s.AEP_DS, EP_DeckeTS);
        else
            EP_DeckeTS = FormatFixedText(StrToDouble(EP_TS) + StrToDouble(EP_TS2) + StrToDouble(EP_BS) + StrToDouble(EP_DS), 2);
    }
}
