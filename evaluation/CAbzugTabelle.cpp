// Single-value deduction amounts, the 2026 choice per point and the sums.
#include "evaluation/CAbzugTabelle.h"

#include "evaluation/CAuswertung.h"

#include "data/records/CAbzugsberechnung.h"
#include "data/text/NumberText.h"

#include <cstring>

namespace {

struct SchichtZuordnung {
    int schichtTyp;
    int index;
};
const SchichtZuordnung kTabellenSchichten[] = {
    {0, ABR_TS}, {1, ABR_TS2}, {2, ABR_BS}, {3, ABR_DS}, {5, ABR_DECKE}, {6, ABR_GESAMT},
};
const int kBerechnungsReihenfolge[] = {ABR_TS, ABR_TS2, ABR_BS, ABR_DS, ABR_DECKE, ABR_GESAMT};

void Bracket(CAbzugZeile& zeile) { zeile.BetragText.Format("(%.2f)", zeile.Betrag); }

// The limit, target, factor and price of a layer are the same for every row
// of the table: read or formatted again only when the input differs.
class ParsedOnce {
public:
    double Of(const CString& text)
    {
        if (!m_set || text != m_text) {
            m_text = text;
            m_value = StrToDouble(text);
            m_set = true;
        }
        return m_value;
    }

private:
    CString m_text;
    double m_value = 0.0;
    bool m_set = false;
};

class FormattedOnce {
public:
    const CString& Of(double value, int decimals)
    {
        if (!m_set || std::memcmp(&value, &m_value, sizeof value) != 0 || decimals != m_decimals) {
            m_value = value;
            m_decimals = decimals;
            m_text = FormatFixedText(value, decimals);
            m_set = true;
        }
        return m_text;
    }

private:
    double m_value = 0.0;
    int m_decimals = 0;
    CString m_text;
    bool m_set = false;
};

// The inputs of the amounts of one layer: the same for every row.
struct Eingaben {
    double limit = 0.0;
    double sd = 0.0;
    double faktor = 0.0;
    double ep = 0.0;
};

Eingaben EingabenVon(CAuswertung& auswertung, int index, const CAbzugSchicht schichten[6])
{
    thread_local ParsedOnce limits[6];
    thread_local ParsedOnce targets[6];
    const CAbzugSchicht& s = schichten[index];
    return {limits[index].Of(s.Spalte.EinzelGrenzwert), targets[index].Of(s.Spalte.Solldicke), s.Faktor,
            auswertung.GetEinheitspreis(index)};
}

// The amount of one value in numbers, as its texts read: a value not below
// the limit has none (and empty texts).
struct Betrag {
    bool unter = false;
    double value = 0.0;
    double area = 0.0;
    double amount = 0.0;    // before rounding
    double betrag = 0.0;    // what the amount text reads as; 0 without one
    bool hatBetrag = false; // the amount text is shown (not empty, not "0.00")
};

Betrag RechneBetrag(const Eingaben& e, double value, double area)
{
    Betrag b;
    if (!(e.limit > value))
        return b;
    b.unter = true;
    b.value = value;
    b.area = area;
    // A target that reads 0 gives no amount rather than inf or nan.
    if (e.sd > 0) {
        b.amount = (e.limit - value) / e.sd * e.faktor * e.ep * area;
        bool zero = false;
        b.betrag = FixedTextValue(b.amount, 2, &zero);
        b.hatBetrag = !zero;
    }
    return b;
}

Betrag RechneNachLfdNr(CAuswertung& auswertung, int index, const CString& lfdNr, const Eingaben& e)
{
    double value = 0.0;
    double area = 0.0;
    auswertung.FindAbzugWert(index, lfdNr, value, area);
    return RechneBetrag(e, value, area);
}

// Two amounts of a point count together only on the same shown area.
bool SameArea(const Betrag& a, const Betrag& b) { return a.unter && b.unter && SameFixedText(a.area, b.area, 2); }

// Under the 2026 rules a point deducts either both base courses or the whole
// build-up: the smaller choice shows in brackets and adds nothing.
bool IsGeklammert2026(CAuswertung& auswertung, int index, const CString& lfdNr, const Betrag& b,
                      const Eingaben e[6])
{
    if (index == ABR_TS || index == ABR_TS2) {
        const Betrag paket = RechneNachLfdNr(auswertung, ABR_GESAMT, lfdNr, e[ABR_GESAMT]);
        if (!paket.hatBetrag || !SameArea(paket, b))
            return false;
        const int other = index == ABR_TS ? ABR_TS2 : ABR_TS;
        const Betrag andere = RechneNachLfdNr(auswertung, other, lfdNr, e[other]);
        double sum = b.betrag;
        if (SameArea(andere, b))
            sum += andere.betrag;
        return paket.betrag > sum;
    }
    if (index == ABR_GESAMT && b.hatBetrag) {
        double sum = 0.0;
        for (int base : {ABR_TS2, ABR_TS}) {
            const Betrag basis = RechneNachLfdNr(auswertung, base, lfdNr, e[base]);
            if (SameArea(basis, b))
                sum += basis.betrag;
        }
        return sum >= b.betrag;
    }
    return false;
}

bool Uses2026Choice(CAuswertung& auswertung, int index)
{
    return auswertung.IsZtva2026() && (index == ABR_TS || index == ABR_TS2 || index == ABR_GESAMT);
}

void SchreibeBetrag(CAbzugZeile& zeile, int index, const Eingaben& e, const Betrag& b)
{
    thread_local FormattedOnce factorTexts[6];
    thread_local FormattedOnce targetTexts[6];
    thread_local FormattedOnce priceTexts[6];
    if (!b.unter) {
        zeile.LfdNr.Empty();
        zeile.SollText.Empty();
        zeile.EPText.Empty();
        zeile.FlaecheText.Empty();
        zeile.BetragText.Empty();
        zeile.DifferenzText.Empty();
        zeile.FaktorText.Empty();
        zeile.Betrag = 0.0;
        return;
    }
    zeile.DifferenzText = FormatFixedText(e.limit - b.value, 2);
    zeile.FaktorText = factorTexts[index].Of(e.faktor, 2);
    zeile.SollText = targetTexts[index].Of(e.sd, 1);
    zeile.EPText = priceTexts[index].Of(e.ep, 2);
    zeile.FlaecheText = FormatFixedText(b.area, 2);
    zeile.BetragText.Empty();
    if (b.hatBetrag)
        zeile.BetragText = FormatFixedText(b.amount, 2);
    zeile.Betrag = b.betrag;
}

// Adds a computed line to the layer's count and sum; a bracketed line adds nothing.
void Zaehle(CAbzugZeile& zeile, const Betrag& b, bool geklammert)
{
    if (geklammert)
        zeile.Geklammert = 1;
    else
        zeile.Summe += b.betrag;
    zeile.Anzahl += 1;
}

void SchreibeSumme(CAbzugZeile& zeile)
{
    zeile.SummeText.Empty();
    if (zeile.Summe != 0)
        zeile.SummeText = FormatFixedText(zeile.Summe, 2);
}

} // namespace

void CAbzugZeile::ResetSumme()
{
    Anzahl = 0;
    Summe = 0.0;
    Geklammert = 0;
    SummeText.Empty();
}

void CAbzugTabelle::InitSchichten(CAuswertung& auswertung)
{
    auswertung.EinheitsPreise.Berechne(&auswertung);
    for (const SchichtZuordnung& z : kTabellenSchichten)
        auswertung.SetAbzugSchicht(z.schichtTyp, Schicht[z.index]);
}

void CAbzugTabelle::Berechne(CAuswertung& auswertung)
{
    InitSchichten(auswertung);
    Eingaben e[6];
    for (int index = 0; index < 6; ++index)
        e[index] = EingabenVon(auswertung, index, Schicht);
    CString lfdNr;
    for (int index : kBerechnungsReihenfolge) {
        if (!auswertung.Abzugsberechnung.Einzel[index])
            continue;
        const int n = auswertung.CountAbzugZeilen(index);
        if (n <= 0)
            continue;
        CAbzugZeile& zeile = Zeile[index];
        zeile.ResetSumme();
        const bool choice = Uses2026Choice(auswertung, index);
        // Every line but the last only adds to the sum: the table shows the
        // texts of the last line and the sum.
        for (int k = 1; k < n; ++k) {
            double value = 0.0;
            double area = 0.0;
            auswertung.GetAbzugZeile(index, k, value, area, lfdNr);
            const Betrag b = RechneBetrag(e[index], value, area);
            if (b.unter)
                Zaehle(zeile, b, choice && IsGeklammert2026(auswertung, index, lfdNr, b, e));
        }
        BerechneZeile(zeile, auswertung, index, n, Schicht);
        SchreibeSumme(zeile);
    }
}

bool CAbzugTabelle::BerechneBetrag(CAbzugZeile& zeile, CAuswertung& auswertung, int index, double value,
                                   double area, const CAbzugSchicht schichten[6])
{
    const Eingaben e = EingabenVon(auswertung, index, schichten);
    const Betrag b = RechneBetrag(e, value, area);
    SchreibeBetrag(zeile, index, e, b);
    return b.unter;
}

bool CAbzugTabelle::BerechneZeileNachLfdNr(CAbzugZeile& zeile, CAuswertung& auswertung, int index,
                                           const CString& lfdNr, const CAbzugSchicht schichten[6])
{
    zeile.LfdNr = lfdNr;
    double value = 0.0;
    double area = 0.0;
    auswertung.FindAbzugWert(index, lfdNr, value, area);
    return BerechneBetrag(zeile, auswertung, index, value, area, schichten);
}

bool CAbzugTabelle::BerechneZeile(CAbzugZeile& zeile, CAuswertung& auswertung, int index, int n,
                                  const CAbzugSchicht schichten[6])
{
    double value = 0.0;
    double area = 0.0;
    auswertung.GetAbzugZeile(index, n, value, area, zeile.LfdNr);
    Eingaben e[6];
    e[index] = EingabenVon(auswertung, index, schichten);
    const Betrag b = RechneBetrag(e[index], value, area);
    SchreibeBetrag(zeile, index, e[index], b);
    if (!b.unter)
        return false;
    bool geklammert = false;
    if (Uses2026Choice(auswertung, index)) {
        for (int other : {ABR_TS, ABR_TS2, ABR_GESAMT})
            if (other != index)
                e[other] = EingabenVon(auswertung, other, schichten);
        geklammert = IsGeklammert2026(auswertung, index, zeile.LfdNr, b, e);
    }
    if (geklammert)
        Bracket(zeile);
    Zaehle(zeile, b, geklammert);
    SchreibeSumme(zeile);
    return true;
}
