// Row values, their flags and the two package columns of an evaluation row.
#include "evaluation/CAuswertungszeile.h"

#include "data/text/NumberText.h"

#include <charconv>
#include <cmath>

namespace {

// Stores the values of one evaluation row and derives the two package columns from them. The
// setters keep text, shown number and raw value in step, and SetSchichtWert also records why a
// value is unusable. BerechneDecke and BerechneGesamt work from those flags and shown numbers, so
// the layer columns must be filled first. The column flags are only set here, not cleared. Queries
// by layer type go through this table, so type 1 reads column 6.
const int kSchichtTypSpalte[] = {SPALTE_TS1, SPALTE_TS2, SPALTE_BS, SPALTE_DS,
                                 SPALTE_FS, SPALTE_DECKE, SPALTE_GESAMT};

bool InRange(int c) { return c >= 0 && c < SPALTEN_ANZAHL; }

} // namespace

int SchichtTypToColumn(int schichtTyp)
{
    if (schichtTyp < 0 || schichtTyp >= int(std::size(kSchichtTypSpalte)))
        return SPALTE_KEINE;
    return kSchichtTypSpalte[schichtTyp];
}

CAuswertungszeile::CAuswertungszeile(const CBauleistung* bauleistung) : Bauleistung(bauleistung) {}

void CAuswertungszeile::SetLfdNr(float x)
{
    if (double(x) > std::trunc(double(x))) {
        LfdNr.Empty();
        IstObjektzeile = 1;
    } else {
        char digits[16];
        const char* end = std::to_chars(digits, digits + sizeof digits, int(x)).ptr;
        // to_chars writes no terminating zero, so the length is passed along.
        LfdNr.SetString(digits, int(end - digits));
        IstObjektzeile = 0;
    }
}

void CAuswertungszeile::SetWert(int c, double x)
{
    // For 11.96 the text and m_shown become 12.0 while Wert keeps 11.96. NaN fails this test and
    // is cleared like 0.
    if (x > 0) {
        m_shown[c] = FormatFixedShown(Spalte[c], x, 1);
        Wert[c] = float(x);
    } else {
        Spalte[c].Empty();
        m_shown[c] = 0.0;
        Wert[c] = 0.0f;
    }
}

void CAuswertungszeile::SetSchichtWert(int c, SHORT layerId, float x, const CString& limitText)
{
    SetSchichtWert(c, layerId, x, StrToDouble(limitText));
}

void CAuswertungszeile::SetSchichtWert(int c, SHORT layerId, float x, double limit)
{
    SetWert(c, x);
    // Returning here leaves WertFehlt and WertNull unset, so an absent layer alone does not spoil
    // the sum in BerechneGesamt.
    if (layerId == 0) {
        SchichtFehlt[c] = TRUE;
        return;
    }
    // The marker -1 must be tested first, because the next branch takes everything else not above
    // 0, NaN included, as zero.
    if (x == -1.0f) {
        WertFehlt[c] = TRUE;
        SetWert(c, 0);
    } else if (!(x > 0)) {
        WertNull[c] = TRUE;
        SetWert(c, 0);
    } else if (m_shown[c] < limit) {
        // The shown number decides: 3.96 reads 4.0 and so meets a limit of 4.00.
        UnterGrenzwert[c] = TRUE;
    }
}

void CAuswertungszeile::SetWertMarkiert(int c, double x)
{
    m_shown[c] = FormatFixedShown(Spalte[c], x, 1, "* ");
    Wert[c] = float(x);
}

double CAuswertungszeile::GetWert(int c) const { return InRange(c) ? m_shown[c] : 0.0; }

bool CAuswertungszeile::IsSpalteGueltig(int c) const
{
    // The index is not range checked as in GetWert, so callers must pass 0 to 7.
    return !SchichtFehlt[c] && !WertFehlt[c] && !WertNull[c];
}

void CAuswertungszeile::BerechneDecke(const CString& limitText) { BerechneDecke(StrToDouble(limitText)); }

void CAuswertungszeile::BerechneDecke(double limit)
{
    if (WertNull[SPALTE_BS] || WertNull[SPALTE_DS] || Bauleistung == nullptr || Bauleistung->Deckschicht_ID == 0)
        WertNull[SPALTE_DECKE] = TRUE;
    if (WertFehlt[SPALTE_BS] || WertFehlt[SPALTE_DS])
        WertFehlt[SPALTE_DECKE] = TRUE;
    if (SchichtFehlt[SPALTE_BS] || SchichtFehlt[SPALTE_DS])
        SchichtFehlt[SPALTE_DECKE] = TRUE;
    // Adds the rounded numbers: 4.04 and 8.04 give 4.0 + 8.0 = 12.0, not 12.1.
    const double value = IsSpalteGueltig(SPALTE_DECKE) ? GetWert(SPALTE_BS) + GetWert(SPALTE_DS) : 0.0;
    SetWert(SPALTE_DECKE, value);
    // An invalid package holds 0 and is therefore flagged too when the limit is above 0.
    if (GetWert(SPALTE_DECKE) < limit)
        UnterGrenzwert[SPALTE_DECKE] = TRUE;
}

void CAuswertungszeile::BerechneGesamt()
{
    const int layers[] = {SPALTE_TS1, SPALTE_TS2, SPALTE_BS, SPALTE_DS};
    for (int c : layers) {
        if (WertNull[c])
            WertNull[SPALTE_GESAMT] = TRUE;
        if (WertFehlt[c])
            WertFehlt[SPALTE_GESAMT] = TRUE;
    }
    const bool ts1 = SchichtFehlt[SPALTE_TS1] != 0;
    const bool ts2 = SchichtFehlt[SPALTE_TS2] != 0;
    const bool bs = SchichtFehlt[SPALTE_BS] != 0;
    const bool ds = SchichtFehlt[SPALTE_DS] != 0;
    const bool rules2026 = Bauleistung != nullptr && Bauleistung->GetZtvaFlagBit0();
    // With the surface layer missing but the binder present, the total is still formed under the
    // 2026 flag, while without the flag it counts as absent.
    const bool absent = rules2026 ? ((ts1 || ts2) && bs && ds) : (ds || (ts1 && ts2));
    if (absent)
        SchichtFehlt[SPALTE_GESAMT] = TRUE;
    double value = 0.0;
    if (IsSpalteGueltig(SPALTE_GESAMT))
        value = float(GetWert(SPALTE_TS1) + GetWert(SPALTE_TS2) + GetWert(SPALTE_BS) + GetWert(SPALTE_DS));
    SetWert(SPALTE_GESAMT, value);
}

bool CAuswertungszeile::IsWertNull(int schichtTyp) const
{
    const int c = SchichtTypToColumn(schichtTyp);
    return InRange(c) && WertNull[c];
}

bool CAuswertungszeile::IsWertFehlt(int schichtTyp) const
{
    const int c = SchichtTypToColumn(schichtTyp);
    return InRange(c) && WertFehlt[c];
}

bool CAuswertungszeile::IsUnterGrenzwert(int schichtTyp) const
{
    const int c = SchichtTypToColumn(schichtTyp);
    return InRange(c) && UnterGrenzwert[c];
}

CString CAuswertungszeile::GetColumnText(int schichtTyp) const
{
    const int c = SchichtTypToColumn(schichtTyp);
    return InRange(c) ? Spalte[c] : CString();
}
