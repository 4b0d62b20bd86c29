// The deduction report's dispatcher and its first page: the billing unit
// prices per layer, the deduction from the mean values and the total per
// layer as the larger of the single-value and the mean-value deduction.
// Layers appear in the report order TS1, TS2, BS, DS, Decke, Decke + TS.
#include "print/CDruck.h"

#include "evaluation/CAbzugTabelle.h"
#include "evaluation/CAuswertung.h"

#include "data/records/CAbzugsberechnung.h"
#include "data/gateway/CDb.h"
#include "data/records/CWaehrung.h"
#include "data/text/NumberText.h"

namespace {

// Sets up a page of the deduction report and draws its first page; later pages go to the
// single-value tables. The first page runs downward from Y[14] through three tables, and the tops
// y0m and y0t are taken from the bottom of the table above, so a changed height moves what
// follows. The mean-value amounts found while drawing the second table are kept as text in
// mittelBetrag and meet the single-value sums in the third. Arrays follow either the report row or
// the billing index, and kReiheIndex leads from the first to the second.
const COLORREF kBlack = RGB(0, 0, 0);

// Billing index of each report row.
constexpr int kReiheIndex[6] = {ABR_TS, ABR_TS2, ABR_BS, ABR_DS, ABR_DECKE, ABR_GESAMT};

// line2 and unit may be null, and the heading lambda tests both; line1 is drawn without a test and
// must be set.
struct Heading {
    int stop; // 0 = the layer column's centre, else the stop number
    const char* line1;
    const char* line2;
    const char* unit; // "$" = the currency in brackets
};

// Read from left to right, the headings spell out the calculation of a row: a billing thickness of
// 3.6, a nominal thickness of 4.0 and an offered price of 10.00 give 3.6 ÷ 4.0 * 10.00 = 9.00. Odd
// stops carry the figures, even stops the operators.
const Heading kPreisKopf[] = {
    {0, "Schicht", nullptr, nullptr},
    {1, "Abrechnungs-", "dicke", "[cm]"},
    {2, "÷", nullptr, nullptr},
    {3, "Solldicke", nullptr, "[cm]"},
    {4, "*", nullptr, nullptr},
    {5, "Angebots-", "einheitspreis", "$"},
    {6, "=", nullptr, nullptr},
    {7, "Abrechnungs-", "einheitspreis", "$"},
};

// The stop numbers index d[] in PrintAbzugUebersicht, which ends at 11, so a further column needs
// a longer array there. Figures again sit at odd stops and operators at even ones.
const Heading kMittelKopf[] = {
    {0, "Schicht", nullptr, nullptr},
    {1, "Unterschreit.", "d. Grenzd.", "[cm]"},
    {2, "÷", nullptr, nullptr},
    {3, "Solldicke", nullptr, "[cm]"},
    {4, "*", nullptr, nullptr},
    {5, "Faktor", nullptr, nullptr},
    {6, "*", nullptr, nullptr},
    {7, "Einh.-Preis", nullptr, "$"},
    {8, "*", nullptr, nullptr},
    {9, "Fläche", nullptr, "[m²]"},
    {10, "=", nullptr, nullptr},
    {11, "Abzug", nullptr, "$"},
};

} // namespace

// SetAuswertung has to run first, because PrintAbzugUebersicht dereferences m_pAuswertung and
// m_pAbzug without a test. SetupGrid11 must also precede both page routines, since they place
// their text by the stops in X and Y. rowsPerPage must be the value that GetAbzugPageCount was
// given, or the page numbers no longer fit the layout.
void CDruck::PrintDeduction(CDC* pDC, CAuswertung* auswertung, int page, int pages, int rowsPerPage)
{
    SetAuswertung(auswertung);
    m_nFontSize = 9;
    SetupGrid11();
    DrawSeitenkopf(pDC);
    if (page == 1)
        PrintAbzugUebersicht(pDC, pages);
    else
        PrintAbzugEinzelwerte(pDC, page, pages, rowsPerPage);
}

// The result is empty when the database is absent or closed or the lookup fails; the callers put
// it in brackets, so the unit then prints as "[]". Without a deduction record the lookup is tried
// with WAEHRUNG_NONE.
CString CDruck::GetWaehrungText() const
{
    CWaehrung waehrung;
    waehrung.Waehrungs_ID = m_pAbzug != nullptr ? m_pAbzug->Waehrungs_ID : WAEHRUNG_NONE;
    if (m_pDb == nullptr || !m_pDb->IsOpen() || !m_pDb->GetWaehrung(waehrung))
        return CString();
    return waehrung.Waehrung;
}

// Row 4 has an empty label when IsZTVA2026 holds, so callers that append a footnote mark of their
// own test the label for emptiness first. Values outside 0 to 5 fall into the default and get the
// label of row 5.
CString CDruck::GetReiheLabel(int reihe) const
{
    switch (reihe) {
    case 0: return m_Bauleistung.GetTragschicht1Label();
    case 1: return m_Bauleistung.GetTragschicht2Label();
    case 2: return "Binderschicht";
    case 3: return "Deckschicht";
    case 4: return IsZTVA2026() ? CString() : CString("Decke");
    default: return IsZTVA2026() ? "DS+BS+TS" : "Decke + TS";
    }
}

void CDruck::PrintAbzugUebersicht(CDC* pDC, int pages)
{
    CAuswertung& a = *m_pAuswertung;
    const CAbzugsberechnung& abzug = *m_pAbzug;
    const int w = m_nColumnWidth;
    const int lh = m_nLineHeight;
    pDC->SetBkMode(TRANSPARENT);
    CPen thick(PS_SOLID, m_nPenThick, kBlack);
    CPen thin(PS_SOLID, m_nPenThin, kBlack);
    CFormatText text(pDC);
    const bool z2026 = IsZTVA2026();
    const CString currency = CString("[") + GetWaehrungText() + "]";

    CString blatt;
    blatt.Format("Blatt-Nr.: 1 von %d", pages);
    text.SetFont(m_nFontSize, FW_NORMAL, TA_CENTER);
    text.TextOut(blatt, X[8], Y[3]);
    text.SetFont(16, FW_BOLD, TA_CENTER);
    text.TextOut("Ermittlung des Abzugs bei Unterschreitung der Einbaudicke", m_nCenter, Y[10]);
    text.SetFont(12, FW_NORMAL, TA_CENTER);
    text.TextOut(a.Titel, m_nCenter, Y[12] + lh / 3);
    CPen* oldPen = pDC->SelectObject(&thin);
    DrawHLine(pDC, Y[14]);

    // s is the line step of this page, independent of m_nLineHeight. From Y[14] down to the bottom
    // of the total box the tables use 52 steps, and dividing by 54 and subtracting 1 leaves a
    // reserve: D = 5400 gives s = 99, t1 = 9, t4 = 39 and a used height of 5148. A D below 54
    // gives 0 rather than a negative step, which would make the tables grow upwards.
    const int D = Y[14] - Y[m_nLines];
    const int s = D < 54 ? 0 : D / 54 - 1;
    const int t1 = int(0.1 * s);
    const int t4 = int(0.4 * s);
    const int x1 = m_nLeft + w / 6;
    const int x2 = m_nRight - w / 6;
    const int X2 = X[2];
    const int xs = x1 + (X2 - x1) / 2;
    auto heading = [&](const Heading& h, int x, int y0) {
        text.SetFont(12, FW_NORMAL, TA_CENTER);
        text.TextOut(h.line1, x, y0 - t1);
        if (h.line2 != nullptr)
            text.TextOut(h.line2, x, y0 - s - t1);
        // A unit starting with "$" is replaced by the bracketed currency, which is known only at
        // run time and so cannot stand in the constant tables.
        if (h.unit != nullptr) {
            text.SetPointSize(10);
            text.TextOut(h.unit[0] == '$' ? currency : CString(h.unit), x, y0 - 2 * s - t1);
        }
    };
    auto title = [&](const char* t, int y0) {
        text.SetFont(14, FW_BOLD, TA_LEFT);
        text.TextOut(t, x1, y0 + s + t4);
    };
    auto rules = [&](std::initializer_list<int> ys) {
        for (int y : ys)
            DrawHLine(pDC, y, x1, x2);
    };

    // Filled by report row, so schicht[r], ep[r] and aep[r] belong together; the flags in
    // abzug.Einzel and abzug.Mittel need the billing index instead.
    CAbzugSchicht schicht[6];
    for (int r = 0; r < 6; ++r)
        a.SetAbzugSchichtByReihe(r, schicht[r]);
    // Must run before the price texts in p are copied into aep and ep below.
    a.EinheitsPreise.Berechne(&a);
    const CEinheitsPreisDaten& p = a.EinheitsPreise;

    // Table 1: billing unit prices.
    const int y0 = Y[14] - 2 * s;
    // 15 steps are 3 for the heading and 2 for each of the 6 rows; the list of horizontal rules
    // further down repeats this split and has to change with it.
    const int yB = y0 - 15 * s;
    const int c8 = (x2 - X2) / 8;
    auto c = [&](int k) { return X2 + k * c8; };
    title("Ermittlung der Abrechnungseinheitspreise", y0);
    for (const Heading& h : kPreisKopf)
        heading(h, h.stop == 0 ? xs : c(h.stop), y0);
    const CString aep[6] = {FormatFixedText(abzug.AEP_TS, 2), FormatFixedText(abzug.AEP_TS2, 2), FormatFixedText(abzug.AEP_BS, 2),
                            FormatFixedText(abzug.AEP_DS, 2), p.AEP_Decke, p.AEP_DeckeTS};
    const CString ep[6] = {p.EP_TS, p.EP_TS2, p.EP_BS, p.EP_DS, p.EP_Decke, p.EP_DeckeTS};
    for (int r = 0; r < 6; ++r) {
        const int y = y0 - 3 * s - t4 - 2 * r * s;
        const CString label = GetReiheLabel(r);
        text.SetFont(12, FW_NORMAL, TA_CENTER);
        text.TextOut(label, X[1], y);
        // The mark tells that the price of a combined row is a sum of layer prices. The label's
        // width is measured while the 12 point font is still selected; since the label is centred
        // on X[1], half that width leads to its right end.
        if (!abzug.EP_berechnen && r >= 4 && !label.IsEmpty()) {
            const int width = text.GetTextExtent(label).cx;
            text.SetFont(8, FW_NORMAL, TA_LEFT);
            text.TextOut(" 2)", X[1] + width / 2, y);
            text.SetFont(12, FW_NORMAL, TA_CENTER);
        }
        bool shown = schicht[r].Aktiv != 0;
        // The Decke row needs more than an active layer: single-value or mean-value deduction must
        // also be chosen for it.
        if (r == 4)
            shown = shown && (abzug.Einzel[ABR_DECKE] || abzug.Mittel[ABR_DECKE]);
        if (!shown)
            continue;
        // When the price of a combined row is summed from the single layers, thickness and offered
        // price have no part in it, so rows 4 and 5 then show the result alone.
        const bool layerFigures = r < 4 || abzug.EP_berechnen;
        text.SetAlign(TA_RIGHT);
        const int q = c8 / 4;
        if (layerFigures) {
            text.TextOutLocalized(schicht[r].Spalte.Abrechnungsdicke, c(1) + q, y);
            text.TextOutLocalized(schicht[r].Spalte.Solldicke, c(3) + q, y);
            text.TextOutLocalized(aep[r], c(5) + q, y);
        }
        text.TextOutLocalized(ep[r], c(7) + q, y);
    }
    rules({y0, y0 - 3 * s, y0 - 5 * s, y0 - 7 * s, y0 - 9 * s, y0 - 11 * s, y0 - 13 * s, yB});
    for (int x : {x1, X2, x2})
        DrawVLine(pDC, x, y0, yB);
    // The inner rules begin two steps below the top because the operators of the heading stand on
    // these same stops and would be struck through.
    for (int k : {2, 4, 6})
        DrawVLine(pDC, c(k), y0 - 2 * s, yB);

    // Is there anything to deduct?
    int n = 0;
    // n adds up the single-value rows of the chosen layers and one for each chosen mean value
    // whose limit exceeds the billing thickness. Its size does not matter, just whether it is 0,
    // in which case tables 2 and 3 are left out.
    for (int b = 0; b < ABR_COUNT; ++b) {
        if (abzug.Einzel[b])
            n += a.CountAbzugZeilen(b);
        const CAuswSpalte& col = a.Spalten[AbrIndexToColumn(b)];
        if (abzug.Mittel[b] && StrToDouble(col.MittelGrenzwert) > StrToDouble(col.Abrechnungsdicke))
            ++n;
    }
    const int u = (x2 - X2) / 50;
    if (n == 0) {
        text.SetFont(14, FW_BOLD, TA_LEFT);
        text.TextOut("Es gibt keinen Abzug durch Unterschreitung der Einbaudicke", x1, yB - 2 * s + t4);
        if (!abzug.EP_berechnen) {
            text.SetFont(8, FW_NORMAL, TA_LEFT);
            text.TextOut("2)  = Berechnung des EP durch Summierung der EP der Einzelschichten", x1 + u / 2, yB - s / 4);
        }
        // This early return must also put the old pen back, because thin is a local object and may
        // not be destroyed while it is selected into the DC.
        pDC->SelectObject(oldPen);
        return;
    }

    // Table 2: deduction from the mean values.
    const int y0m = yB - 2 * s;
    const int yBm = y0m - 13 * s;
    int d[12] = {};
    // The stops are spaced by what they hold: in units of u from X2 they lie at 4.5, 9.5, 14, 19,
    // 21, 23, 27.5, 32.5, 37, 42 and 46.5, which leaves the factor at stop 5 the narrowest column.
    // The right edge is near 50.
    d[1] = X2 + 4 * u + u / 2;
    for (int k = 2; k <= 11; ++k)
        d[k] = d[k - 1] + (k == 5 || k == 6 ? 2 * u : k % 2 == 0 ? 5 * u : 4 * u + u / 2);
    title("Ermittlung des Abzugs aufgrund der Mittelwerte", y0m);
    for (const Heading& h : kMittelKopf)
        heading(h, h.stop == 0 ? xs : d[h.stop], y0m);
    // The mark "1)" follows the choice made in the deduction record, not the outcome, so a chosen
    // layer carries it even if its amount stays empty. The two Tragschicht rows lose it when their
    // TDS flag is set.
    const bool mittelSuffix[5] = {!m_Bauleistung.IsTragschicht1TDS() && abzug.Mittel[ABR_TS] != 0,
                                  !m_Bauleistung.IsTragschicht2TDS() && abzug.Mittel[ABR_TS2] != 0,
                                  abzug.Mittel[ABR_BS] != 0, abzug.Mittel[ABR_DS] != 0, abzug.Mittel[ABR_DECKE] != 0};
    text.SetFont(12, FW_NORMAL, TA_CENTER);
    for (int r = 0; r < 5; ++r)
        text.TextOutWithSuffix(X[1], y0m - 3 * s - t4 - 2 * r * s, mittelSuffix[r] ? " 1)" : "", GetReiheLabel(r));
    const float flaeche[5] = {abzug.Flaeche_TS, abzug.Flaeche_TS2, abzug.Flaeche_BS, abzug.Flaeche_DS,
                              abzug.Flaeche_Decke};
    CString mittelBetrag[6];
    const int v = u / 4;
    for (int r = 0; r < 5; ++r) {
        const int b = kReiheIndex[r];
        if (b == ABR_BS && !z2026)
            continue;
        const CAuswSpalte& col = schicht[r].Spalte;
        const double M = StrToDouble(col.MittelGrenzwert);
        const double A = StrToDouble(col.Abrechnungsdicke);
        const double sd = StrToDouble(col.Solldicke);
        // A deduction arises only if the limit exceeds the billing thickness; equal values give
        // none. The test of sd also protects the division below from a nominal thickness of zero.
        if (!abzug.Mittel[b] || !(M > A) || !(sd > 0))
            continue;
        // The difference is rounded to the two decimals that are printed before it enters the
        // product, so the row can be recalculated from the paper: 0.30 / 4.0 * 1 * 10.00 * 100.00
        // gives 75.00.
        const double diff = StrToDouble(FormatFixedText(M - A, 2));
        const double epValue = StrToDouble(ep[r]);
        CString betrag = FormatFixedText(diff / sd * schicht[r].Faktor * epValue * flaeche[r], 2);
        // An amount that rounds to zero is blanked, here and for the total in table 3, so that no
        // 0.00 appears.
        if (betrag == "0.00")
            betrag.Empty();
        mittelBetrag[r] = betrag;
        const int y = y0m - 3 * s - t4 - 2 * r * s;
        text.SetFont(12, FW_NORMAL, TA_RIGHT);
        text.TextOutLocalized(FormatFixedText(diff, 2), d[1] + 7 * v, y);
        text.TextOutLocalized(FormatFixedText(sd, 1), d[3] + 9 * v, y);
        text.TextOutLocalized(FormatFixedText(epValue, 2), d[7] + 7 * v, y);
        text.TextOutLocalized(FormatFixedText(flaeche[r], 2), d[10] - 7 * v, y);
        text.TextOutLocalized(betrag, x2 - 8 * v, y);
        text.SetAlign(TA_CENTER);
        text.TextOutLocalized(schicht[r].FaktorText, d[5], y);
    }
    rules({y0m, y0m - 3 * s, y0m - 5 * s, y0m - 7 * s, y0m - 9 * s, y0m - 11 * s, yBm});
    for (int x : {x1, X2, x2})
        DrawVLine(pDC, x, y0m, yBm);
    for (int k : {2, 4, 6, 8, 10})
        DrawVLine(pDC, d[k], y0m - 2 * s, yBm);

    // Table 3: the total.
    const int y0t = yBm - 2 * s;
    // 16 steps are 3 for the heading, 1 for the column numbers and 2 for each of the 6 rows. The
    // total hangs 2 steps lower, under the last column pair alone.
    const int yBt = y0t - 16 * s;
    const int e6 = (x2 - X2) / 6;
    auto e = [&](int k) { return X2 + k * e6; };
    title("Ermittlung des Gesamtabzuges", y0t);
    text.SetFont(12, FW_NORMAL, TA_CENTER);
    text.TextOut("Schicht", xs, y0t - t1);
    text.TextOut("Abzug", e(1), y0t - t1);
    text.TextOut("Abzug", e(3), y0t - t1);
    text.TextOut("Maximum", e(5), y0t - t1);
    text.TextOut("Einzelwerte", e(1), y0t - s - t1);
    text.TextOut("Mittelwerte", e(3), y0t - s - t1);
    text.TextOut("(Spalte 2 oder 3)", e(5), y0t - s - t1);
    text.SetPointSize(10);
    for (int k : {1, 3, 5})
        text.TextOut(currency, e(k), y0t - 2 * s - t1);
    text.SetPointSize(12);
    text.TextOut("1", xs, y0t - 3 * s);
    text.TextOut("2", e(1), y0t - 3 * s);
    text.TextOut("3", e(3), y0t - 3 * s);
    text.TextOut("4", e(5), y0t - 3 * s);
    auto took = [&](int b) { return abzug.Mittel[b] || abzug.Einzel[b]; };
    const bool gesamtSuffix[6] = {!m_Bauleistung.IsTragschicht1TDS() && took(ABR_TS),
                                  !m_Bauleistung.IsTragschicht2TDS() && took(ABR_TS2),
                                  took(ABR_BS) != 0,
                                  took(ABR_DS) != 0,
                                  took(ABR_DECKE) != 0,
                                  abzug.Einzel[ABR_GESAMT] != 0};
    const int q3 = 3 * e6 / 8;
    double total = 0;
    for (int r = 0; r < 6; ++r) {
        const int y = y0t - 5 * s + t4 - 2 * r * s;
        text.SetFont(12, FW_NORMAL, TA_CENTER);
        const CString label = GetReiheLabel(r);
        text.TextOutWithSuffix(X[1], y, gesamtSuffix[r] && !label.IsEmpty() ? " 1)" : "", label);
        const CString einzel = abzug.EinzelSummen[r];
        const CString mittel = mittelBetrag[r];
        // Row 5 has no mean-value deduction, so its single-value sum is taken without comparison.
        // In the other rows the larger amount wins: 120.00 against 75.00 gives 120.00.
        const CString maximum = r == 5 || StrToDouble(einzel) > StrToDouble(mittel) ? einzel : mittel;
        // Adding up the rounded texts rather than raw products makes the total agree with the
        // printed column.
        total += StrToDouble(maximum);
        text.SetFont(12, FW_NORMAL, TA_RIGHT);
        text.TextOutLocalized(einzel, e(1) + q3, y);
        text.TextOutLocalized(mittel, e(3) + q3, y);
        text.TextOutLocalized(maximum, e(5) + q3, y);
    }
    // Relies on the 12 point, right-aligned font left selected by the last pass of the loop above.
    text.TextOut("Gesamtabzug", e(4) - w / 8, y0t - 17 * s + t4);
    const CString totalText = FormatFixedText(total, 2);
    if (totalText != "0.00")
        text.TextOutLocalized(totalText, e(5) + q3, y0t - 17 * s + t4);
    rules({y0t, y0t - 3 * s, y0t - 4 * s, y0t - 6 * s, y0t - 8 * s, y0t - 10 * s, y0t - 12 * s, y0t - 14 * s, yBt});
    DrawHLine(pDC, yBt - 2 * s, e(4), x2);
    for (int x : {x1, X2, e(2)})
        DrawVLine(pDC, x, y0t, yBt);
    for (int x : {e(4), x2})
        DrawVLine(pDC, x, y0t, yBt - 2 * s);
    // Crosses out the mean-value cell of row 5, the lowest row of the box, which has no amount to
    // show.
    pDC->MoveTo(e(2), yBt + 2 * s);
    pDC->LineTo(e(4), yBt);
    pDC->MoveTo(e(2), yBt);
    pDC->LineTo(e(4), yBt + 2 * s);

    text.SetFont(8, FW_NORMAL, TA_LEFT);
    const int xf = x1 + q3 / 2;
    text.TextOut("1)  = Schicht(enpaket) wurde in der Abzugsberechnung berücksichtigt", xf, yBt - s / 2);
    if (!abzug.EP_berechnen)
        text.TextOut("2)  = Berechnung des EP durch Summierung der EP der Einzelschichten", xf, yBt - s - s / 4);
    pDC->SelectObject(oldPen);
}
