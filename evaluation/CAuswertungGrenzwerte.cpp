// Limits, their description texts and the heading texts of an evaluation,
// from the rule sets of the evaluation's work item.
#include "evaluation/CAuswertung.h"

#include "evaluation/IAuswertungDaten.h"

#include "data/text/DateText.h"
#include "data/text/NumberText.h"

#include <cmath>

namespace {

// Fills the result texts of an evaluation from its work item: title, target thicknesses, limits,
// and the range, length and date texts. Small tables tie variants and columns to their texts.
// Order matters for the limits: SetSollTexte writes Solldicke for the columns, and
// BerechneGrenzwerte reads those texts back as numbers, skips a column whose text is empty and
// writes its results as texts again. The range and length texts both get their stations from
// BereichStationen.
struct TitelZusatz {
    LONG variant;
    const char* text;
};
const TitelZusatz kTitelZusaetze[] = {
    {SP_AUSWERTUNG_LSA, " und Anforderungen gemäß LSA"},
    {SP_AUSWERTUNG_SH, " und Anforderungen gemäß SH"},
    {SP_AUSWERTUNG_AUTOBAHN, " und Anforderungen gemäß Autobahn GmbH"},
};

struct SollText {
    int spalte;
    CString (CBauleistung::*format)() const;
};
// SPALTE_LEER has no entry. SPALTE_FS gets a target here, but BerechneGrenzwerte works out no
// limit for it.
const SollText kSollTexte[] = {
    {SPALTE_TS1, &CBauleistung::FormatSollTragschicht},
    {SPALTE_BS, &CBauleistung::FormatSollBinderschicht},
    {SPALTE_DS, &CBauleistung::FormatSollDeckschicht},
    {SPALTE_DECKE, &CBauleistung::FormatSollDeckPlusBinder},
    {SPALTE_GESAMT, &CBauleistung::FormatSollGesamt},
    {SPALTE_TS2, &CBauleistung::FormatSollTragschicht2},
    {SPALTE_FS, &CBauleistung::FormatSollFundschicht},
};

} // namespace

void CAuswertung::SetTitel()
{
    // Assigning first drops the old title, so repeated calls do not pile up suffixes; a variant
    // outside the table adds none.
    Titel = m_Bauleistung.GetRuleSetText();
    for (const TitelZusatz& z : kTitelZusaetze)
        if (z.variant == m_Bauleistung.SpAuswertung)
            Titel += z.text;
}

void CAuswertung::SetSollTexte()
{
    // The member pointer is called on m_Bauleistung, so a further column needs only a table row
    // with a CBauleistung formatter of this signature.
    for (const SollText& s : kSollTexte)
        Spalten[s.spalte].Solldicke = (m_Bauleistung.*s.format)();
}

// Takes the stricter, that is the higher, of a percentage limit and a limit lying cm below the
// target, and flags which one won. With a target of 10.00, cm 1.0 and a percentage limit of 8.50,
// the difference 9.00 is higher, so 9.00 is written and GRENZWERT_CM set. A tie goes to the
// percentage. With cm at 0 or below the percentage limit stands and no flag is added.
void CAuswertung::SetEinzelGrenzwert(int column, double percent, double cm)
{
    CAuswSpalte& spalte = Spalten[column];
    const double s = StrToDouble(spalte.Solldicke);
    double limit = s * PercentToFactor(percent);
    if (cm > 0) {
        const double d = s - cm;
        // With percent 0 the cm limit is taken whatever the factor product is.
        if (percent == 0 || d > limit) {
            limit = d;
            spalte.GrenzwertFlags |= GRENZWERT_CM;
        } else {
            spalte.GrenzwertFlags |= GRENZWERT_PROZENT;
        }
    }
    spalte.EinzelGrenzwert = FormatFixedText(limit, 2);
}

// Within a column the text fields name the rule and the value fields hold its result. A field that
// the chosen branch does not write keeps its earlier content.
void CAuswertung::BerechneGrenzwerte()
{
    const CBauleistung& bl = m_Bauleistung;
    const ZTVA_Data& z = bl.m_ZTVA;
    const bool rules2026 = bl.GetZtvaFlagBit0();
    const bool onlyBase = bl.HasOnlyTragschichten();

    struct Basis {
        int spalte;
        bool asphalt;
        bool only;
    };
    // The second base layer can count as base-only just under the 2026 flag; otherwise it gets its
    // limit values through the asphalt branch or not at all.
    const Basis basen[] = {
        {SPALTE_TS1, bl.IsTragschicht1Asphalt(), onlyBase},
        {SPALTE_TS2, bl.IsTragschicht2Asphalt(), rules2026 && onlyBase},
    };
    for (const Basis& b : basen) {
        CAuswSpalte& sp = Spalten[b.spalte];
        if (sp.Solldicke.IsEmpty())
            continue;
        const double s = StrToDouble(sp.Solldicke);
        if (rules2026)
            sp.EinzelGrenzText2 = bl.FormatCM_KL_TS();
        // The base-only case is tested before asphalt, so an asphalt base takes the TDS factors
        // when the item has only base layers. A column that is neither gets no limit values.
        if (b.only) {
            sp.EinzelGrenzText1 = bl.FormatFaktorED_TDS();
            sp.MittelGrenzText = bl.FormatFaktorAD_TDS();
            SetEinzelGrenzwert(b.spalte, z.ED_TDS, z.CM_KL_TS);
            sp.MittelGrenzwert = FormatFixedText(s * bl.GetFaktorAD_TDS(), 2);
        } else if (b.asphalt) {
            sp.EinzelGrenzText1.Empty();
            // Under the 2026 flag the cm text set above must stay, so it is replaced only without
            // the flag.
            if (!rules2026)
                sp.EinzelGrenzText2 = bl.m_ZTVT.FormatED_ATS();
            sp.MittelGrenzText = bl.m_ZTVT.FormatFaktorAD_ATS();
            SetEinzelGrenzwert(b.spalte, z.ED_TS, z.CM_KL_TS);
            sp.MittelGrenzwert = FormatFixedText(s * bl.GetFaktorAD_TS(), 2);
        }
    }

    if (CAuswSpalte& sp = Spalten[SPALTE_BS]; !sp.Solldicke.IsEmpty()) {
        // Here the single limit is a flat share of the target, 8.00 giving 6.00. The mean fields
        // are emptied so that no mean limit remains from an earlier calculation.
        if (bl.UseBaustufenFaktor()) {
            sp.EinzelGrenzText2 = "0.75 x SD";
            sp.EinzelGrenzwert = FormatFixedText(StrToDouble(sp.Solldicke) * 0.75, 2);
            sp.MittelGrenzText.Empty();
            sp.MittelGrenzwert.Empty();
        } else {
            sp.EinzelGrenzText1 = bl.FormatFaktorED_DEBI2026();
            sp.EinzelGrenzwert = bl.FormatGrenzeED_DEBI2026(sp.Solldicke);
            sp.MittelGrenzText = bl.FormatFaktorAD_DEBI2026();
            sp.MittelGrenzwert = bl.FormatGrenzeAD_DEBI2026(sp.Solldicke);
        }
    }

    if (CAuswSpalte& sp = Spalten[SPALTE_DS]; !sp.Solldicke.IsEmpty()) {
        const double s = StrToDouble(sp.Solldicke);
        sp.EinzelGrenzText1 = bl.FormatFaktorED_Deckschicht();
        sp.EinzelGrenzwert = FormatFixedText(s * bl.GetFaktorED_Deckschicht(), 2);
        // Just one combination gets no mean limit: category 17 on a lot that is not small.
        if (bl.IsKleinesBaulos() || !bl.IsDeckschichtKategorie17()) {
            sp.MittelGrenzText = bl.FormatFaktorAD_Deckschicht();
            sp.MittelGrenzwert = FormatFixedText(s * bl.GetFaktorAD_Deckschicht(), 2);
        }
    }

    if (CAuswSpalte& sp = Spalten[SPALTE_DECKE]; !sp.Solldicke.IsEmpty()) {
        const double s = StrToDouble(sp.Solldicke);
        // The 2026 flag takes precedence. Without it, an empty surface layer name selects the
        // surface layer factors, and a name selects the DEBI ones.
        if (rules2026) {
            sp.EinzelGrenzText1 = bl.FormatFaktorED_DEATS();
            sp.MittelGrenzText = bl.FormatFaktorAD_DEATS();
            sp.EinzelGrenzwert = bl.FormatGrenzeED_DEATS(sp.Solldicke);
            sp.MittelGrenzwert = bl.FormatGrenzeAD_DEATS(sp.Solldicke);
        } else if (bl.GetDeckschichtName().IsEmpty()) {
            sp.EinzelGrenzText1 = bl.FormatFaktorED_Deckschicht();
            sp.MittelGrenzText = bl.FormatFaktorAD_Deckschicht();
            sp.EinzelGrenzwert = FormatFixedText(s * bl.GetFaktorED_Deckschicht(), 2);
            sp.MittelGrenzwert = FormatFixedText(s * bl.GetFaktorAD_Deckschicht(), 2);
        } else {
            sp.EinzelGrenzText1 = bl.FormatFaktorED_DEBI();
            sp.MittelGrenzText = bl.FormatFaktorAD_DEBI();
            sp.EinzelGrenzwert = bl.FormatGrenzeED_DEBI(sp.Solldicke);
            sp.MittelGrenzwert = bl.FormatGrenzeAD_DEBI(sp.Solldicke);
        }
    }

    if (CAuswSpalte& sp = Spalten[SPALTE_GESAMT]; !sp.Solldicke.IsEmpty()) {
        const double s = StrToDouble(sp.Solldicke);
        // Works like the binder column but with 0.85, so 20.00 gives 17.00.
        if (bl.UseBaustufenFaktor()) {
            sp.EinzelGrenzText1 = "0.85 x SD";
            sp.EinzelGrenzwert = FormatFixedText(s * 0.85, 2);
            sp.MittelGrenzText.Empty();
            sp.MittelGrenzwert.Empty();
        } else if (bl.Deckschicht_ID != 0 && bl.Binderschicht_ID != 0) {
            sp.EinzelGrenzText2 = bl.FormatCM_KL_DS_BS_TS();
            sp.EinzelGrenzText1 = bl.FormatFaktorED_DEBIATS();
            sp.MittelGrenzText = bl.FormatFaktorAD_DEBIATS();
            SetEinzelGrenzwert(SPALTE_GESAMT, z.ED_DEBIATS, z.CM_KL_DS_BS_TS);
            // The factor text decides here: when it is empty, no mean value is computed.
            if (!sp.MittelGrenzText.IsEmpty())
                sp.MittelGrenzwert = FormatFixedText(s * bl.GetFaktorAD_DEBIATS(), 2);
        } else {
            sp.EinzelGrenzText2 = bl.FormatCM_KL_DS_TS();
            sp.EinzelGrenzText1 = bl.FormatFaktorED_DEATS();
            SetEinzelGrenzwert(SPALTE_GESAMT, z.ED_DEATS, z.CM_KL_DS_TS);
            sp.MittelGrenzText = bl.FormatFaktorAD_DEATS();
            if (!sp.MittelGrenzText.IsEmpty())
                sp.MittelGrenzwert = FormatFixedText(s * bl.GetFaktorAD_DEATS(), 2);
        }
    }
}

CString CAuswertung::FormatStation(float value) const { return m_Bauleistung.FormatStation(value); }

void CAuswertung::BereichStationen(CString& from, CString& to) const
{
    float start = m_Bauleistung.Station_Anfang;
    float end = m_Bauleistung.Station_Ende;
    // A negative AbrBer_ID keeps the work item's own stations; 0 already counts as a billing area.
    if (AbrBer_ID >= 0) {
        CAbrBereich bereich;
        if (IAuswertungDaten* daten = Daten())
            daten->GetAbrBereich(AbrBer_ID, bereich);
        start = bereich.Station_Anfang;
        end = bereich.Station_Ende;
    }
    from = FormatStation(start);
    to = FormatStation(end);
}

void CAuswertung::SetBereichText()
{
    BereichText.Empty();
    if (m_Bauleistung.ProfilNr || GetZeilenCount() == 0)
        return;
    CString from;
    CString to;
    BereichStationen(from, to);
    // Spaces inside the stations go, so the only ones left in the range are those around the dash.
    from.Remove(' ');
    to.Remove(' ');
    BereichText = from + " - " + to;
}

// Measures between the formatted stations, not the raw floats, so the length agrees with the
// stations that SetBereichText prints.
void CAuswertung::SetLaengeText()
{
    LaengeText.Empty();
    if (m_Bauleistung.ProfilNr || GetZeilenCount() == 0)
        return;
    CString from;
    CString to;
    BereichStationen(from, to);
    NormalizeNumberText(from);
    NormalizeNumberText(to);
    // Descending ranges measure as long as ascending ones.
    const double km = std::fabs(StrToDouble(to) - StrToDouble(from));
    // Adding 0.5 before the cut rounds to the nearest whole number, which works because km is not
    // negative: 1.2499999 becomes 1250.4999 and prints 1250, where a plain cut would print 1249.
    LaengeText.Format("%d", int(km * 1000 + 0.5));
}

void CAuswertung::ZaehleMesspunkte()
{
    AnzahlMesspunkte = 0;
    // LetzteZeile is inclusive, and both ends are clamped to the existing rows: -1 to 4 with three
    // rows visits rows 0 to 2.
    for (int r = ErsteZeile < 0 ? 0 : ErsteZeile; r <= LetzteZeile && r < GetZeilenCount(); ++r)
        if (!Zeilen[r]->IstObjektzeile)
            ++AnzahlMesspunkte;
}

void CAuswertung::SetDatumText(LONG seconds) { DatumText = FormatDate(seconds); }
