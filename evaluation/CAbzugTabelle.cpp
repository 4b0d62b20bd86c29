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
    for (int index : kBerechnungsReihenfolge) {
        if (!auswertung.Abzugsberechnung.Einzel[index])
            continue;
        const int n = auswertung.CountAbzugZeilen(index);
        if (n <= 0)
            continue;
        Zeile[index].ResetSumme();
        for (int k = 1; k <= n; ++k)
            BerechneZeile(Zeile[index], auswertung, index, k, Schicht);
    }
}

bool CAbzugTabelle::BerechneBetrag(CAbzugZeile& zeile, CAuswertung& auswertung, int index, double value,
                                   double area, const CAbzugSchicht schichten[6])
{
    thread_local ParsedOnce limits[6];
    thread_local ParsedOnce targets[6];
    thread_local FormattedOnce factorTexts[6];
    thread_local FormattedOnce targetTexts[6];
    thread_local FormattedOnce priceTexts[6];
    const CAbzugSchicht& s = schichten[index];
    const double limit = limits[index].Of(s.Spalte.EinzelGrenzwert);
    if (!(limit > value)) {
        zeile.LfdNr.Empty();
        zeile.SollText.Empty();
        zeile.EPText.Empty();
        zeile.FlaecheText.Empty();
        zeile.BetragText.Empty();
        zeile.DifferenzText.Empty();
        zeile.FaktorText.Empty();
        zeile.Betrag = 0.0;
        return false;
    }
    const double sd = targets[index].Of(s.Spalte.Solldicke);
    const double ep = auswertung.GetEinheitspreis(index);
    zeile.DifferenzText = FormatFixedText(limit - value, 2);
    zeile.FaktorText = factorTexts[index].Of(s.Faktor, 2);
    zeile.SollText = targetTexts[index].Of(sd, 1);
    zeile.EPText = priceTexts[index].Of(ep, 2);
    zeile.FlaecheText = FormatFixedText(area, 2);
    // A target that reads 0 gives no amount rather than inf or nan.
    zeile.BetragText.Empty();
    if (sd > 0)
        zeile.BetragText = FormatFixedText((limit - value) / sd * s.Faktor * ep * area, 2);
    zeile.Betrag = StrToDouble(zeile.BetragText);
    if (zeile.BetragText == "0.00")
        zeile.BetragText.Empty();
    return true;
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
    if (!BerechneBetrag(zeile, auswertung, index, value, area, schichten))
        return false;

    if (auswertung.IsZtva2026()) {
        const auto sameArea = [&zeile](const CAbzugZeile& other) { return other.FlaecheText == zeile.FlaecheText; };
        if (index == ABR_TS || index == ABR_TS2) {
            CAbzugZeile paket;
            BerechneZeileNachLfdNr(paket, auswertung, ABR_GESAMT, zeile.LfdNr, schichten);
            if (!paket.BetragText.IsEmpty() && sameArea(paket)) {
                CAbzugZeile andere;
                BerechneZeileNachLfdNr(andere, auswertung, index == ABR_TS ? ABR_TS2 : ABR_TS, zeile.LfdNr,
                                       schichten);
                double sum = zeile.Betrag;
                if (sameArea(andere))
                    sum += andere.Betrag;
                if (paket.Betrag > sum)
                    Bracket(zeile);
            }
        } else if (index == ABR_GESAMT && !zeile.BetragText.IsEmpty()) {
            double sum = 0.0;
            for (int base : {ABR_TS2, ABR_TS}) {
                CAbzugZeile basis;
                BerechneZeileNachLfdNr(basis, auswertung, base, zeile.LfdNr, schichten);
                if (sameArea(basis))
                    sum += basis.Betrag;
            }
            if (sum >= zeile.Betrag)
                Bracket(zeile);
        }
    }

    if (zeile.BetragText.Left(1) == "(")
        zeile.Geklammert = 1;
    zeile.Summe += StrToDouble(zeile.BetragText);
    zeile.SummeText.Empty();
    if (zeile.Summe != 0)
        zeile.SummeText = FormatFixedText(zeile.Summe, 2);
    zeile.Anzahl += 1;
    return true;
}
