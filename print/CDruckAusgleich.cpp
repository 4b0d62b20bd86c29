// The billing-thickness page: target, mean, surplus or shortfall and billing
// thickness of every layer present and of the two extra layers, the
// compensation remarks, the legend of the compensation mode and the
// signature fields. Texts are centred unless stated otherwise.
#include "print/CDruck.h"

#include "evaluation/CAusgleich.h"
#include "evaluation/CAuswertung.h"

#include "data/text/DateText.h"
#include "data/text/NumberText.h"

namespace {

const COLORREF kBlack = RGB(0, 0, 0);

// Printed when nur1 is set, otherwise the second array is used. The drawing loop reads exactly
// three lines from either, so both need the same length.
const char* const kLegendeNur1[3] = {
    "Zum Ausgleich von Minderdicken einer Schicht wird an den Messstellen im Rahmen",
    "der Abzugsberechnung die Mehreinbaudicke der unmittelbar darüberliegenden Schicht",
    "unbegrenzt berücksichtigt.",
};
const char* const kLegendeAlle[3] = {
    "Zum Ausgleich von Minderdicken einer Schicht werden an den Messstellen im Rahmen",
    "der Abzugsberechnung die Mehreinbaudicken aller darüberliegenden Schichten",
    "unbegrenzt berücksichtigt.",
};

// The five texts of a table row.
struct RowTexts {
    // The texts are ready to print. A caller may blank or replace single ones before the row is
    // drawn, as the two lowest layers do.
    CString soll, ist, mehr, minder, abrechnung;
};

// The target has one decimal, the other values two. Surplus and shortfall go through
// FormatPositive, the rest through FormatFixedText.
RowTexts LayerTexts(const CAusgleichSchicht& s)
{
    return {FormatFixedText(s.Solldicke, 1), FormatFixedText(s.Istdicke, 2), FormatPositive(s.Mehrdicke, 2),
            FormatPositive(s.Minderdicke, 2), FormatFixedText(s.Abrechnungsdicke, 2)};
}

// An extra layer: every value formatted, a zero shown empty.
RowTexts ExtraTexts(const CAusgleichZusatz& s)
{
    // The test is made on the rounded text, so 0.004 with two decimals becomes "0.00" and is left
    // blank just like a true zero.
    auto nonZero = [](double v, int decimals) {
        CString t = FormatFixedText(v, decimals);
        return t == (decimals == 1 ? "0.0" : "0.00") ? CString() : t;
    };
    return {nonZero(s.Solldicke, 1), nonZero(s.Istdicke, 2), nonZero(s.Mehrdicke, 2), nonZero(s.Minderdicke, 2),
            nonZero(s.Abrechnungsdicke, 2)};
}

} // namespace

// Draws the five values but not the label. It sets no alignment, so the caller must have centring
// in force, and its x positions must stay equal to those of the heads and the "[cm]" line. base +
// k is the grid line at the top of the row; the text starts half a line below it.
void CDruck::DrawSchichtZeile(CFormatText& text, const CString& soll, const CString& ist, const CString& mehr,
                              const CString& minder, const CString& abrechnung, int k, int w, int lh, int base)
{
    const int y = Y[base + k] - lh / 2;
    text.TextOutLocalized(soll, X[2] + 5 * w / 8, y);
    text.TextOutLocalized(ist, X[3] + 7 * w / 8, y);
    text.TextOutLocalized(mehr, X[5] + w / 8, y);
    text.TextOutLocalized(minder, X[6] + 3 * w / 8, y);
    text.TextOutLocalized(abrechnung, X[8], y);
}

void CDruck::PrintBillingThickness(CDC* pDC, CAuswertung* auswertung, CAusgleich* ausgleich)
{
    SetAuswertung(auswertung);
    m_nFontSize = 9;
    SetupGrid11();
    DrawSeitenkopf(pDC);
    const int w = m_nColumnWidth;
    const int lh = m_nLineHeight;
    CPen thick(PS_SOLID, m_nPenThick, kBlack);
    CPen thin(PS_SOLID, m_nPenThin, kBlack);
    // GDI draws the dotted style only with pens of width 1 or less, so this one must not be
    // thickened.
    CPen dotted(PS_DOT, 1, kBlack);
    CFormatText text(pDC);
    text.SetAlign(TA_CENTER);
    const bool nur1 = m_Bauleistung.Ausgleich_nur1Schicht != 0;

    text.SetWeightAndSize(FW_BOLD, 16);
    text.TextOut("Ermittlung der Abrechnungsdicke", m_nCenter, Y[10]);
    text.SetWeightAndSize(FW_NORMAL, 12);
    text.TextOut(auswertung->Titel, m_nCenter, Y[12] + lh / 3);
    text.TextOut(nur1 ? "(Ausgleich der Minderdicke mit der Mehrdicke der unmittelbar darüberliegenden Schicht)"
                      : "(Ausgleich der Minderdicke mit der Mehrdicke aller darüberliegender Schichten)",
                 m_nCenter, Y[13]);

    const int head = Y[15] - lh / 2;
    text.TextOut("Mischgut", X[1], head);
    text.TextOut("Solldicke", X[2] + 5 * w / 8, head);
    text.TextOut("Istdicke", X[3] + 7 * w / 8, head);
    text.TextOut("Mehr- oder Minderdicke", X[5] + 3 * w / 4, head);
    text.TextOut("Abrechnungsdicke", X[8], head);
    // At 12 pt this line is wider than its column; it steps down until it fits.
    const int room = (X[4] + w / 2) - (X[3] + w / 4) - lh / 3;
    // The width is measured at the current size before each step, so a text that fits at 12 pt is
    // left alone. The steps end at 8 pt even if it is still too wide. With columns and w of 1600
    // and a line height of 400, room is 1600 + 400 - 133 = 1867.
    for (int points = 11; points >= 8 && text.GetTextExtent("(arithm. Mittel)").cx > room; --points)
        text.SetPointSize(points);
    text.TextOut("(arithm. Mittel)", X[3] + 7 * w / 8, Y[17] + 2 * (lh / 6));
    text.SetPointSize(12);
    for (long x : {X[2] + 5 * w / 8, X[3] + 7 * w / 8, X[5] + w / 8, X[6] + 3 * w / 8, X[8]})
        text.TextOut("[cm]", x, Y[18] + lh / 6);

    int k = 2;
    auto row = [&](const CString& label, const RowTexts& t) {
        k += 2;
        text.TextOut(label, X[1], Y[15 + k] - lh / 2);
        DrawSchichtZeile(text, t.soll, t.ist, t.mehr, t.minder, t.abrechnung, k, w, lh, 15);
    };
    if (ausgleich->Deckschicht.vorhanden)
        row("Deckschicht", LayerTexts(ausgleich->Deckschicht));
    if (ausgleich->Binderschicht.vorhanden)
        row("Binderschicht", LayerTexts(ausgleich->Binderschicht));
    if (ausgleich->Tragschicht2.vorhanden)
        row(m_Bauleistung.GetTragschicht2Label(), LayerTexts(ausgleich->Tragschicht2));
    if (ausgleich->Tragschicht1.vorhanden) {
        RowTexts t = LayerTexts(ausgleich->Tragschicht1);
        // On this row a surplus or shortfall that rounds to zero is left blank.
        if (t.mehr == "0.00")
            t.mehr.Empty();
        if (t.minder == "0.00")
            t.minder.Empty();
        row(m_Bauleistung.GetTragschicht1Label(), t);
    }
    if (ausgleich->Fundschicht.vorhanden) {
        RowTexts t = LayerTexts(ausgleich->Fundschicht);
        // The foundation layer shows both values as plain numbers, replacing what FormatPositive
        // returned.
        t.mehr = FormatFixedText(ausgleich->Fundschicht.Mehrdicke, 2);
        t.minder = FormatFixedText(ausgleich->Fundschicht.Minderdicke, 2);
        row("Fundationssch.", t);
    }
    // An extra layer gets a row when it has a name or at least one value that does not round to
    // zero. A name alone prints a row with empty cells.
    for (const auto& [zusatz, name] : {std::pair<const CAusgleichZusatz*, const CString*>{&ausgleich->OB1, &ausgleich->NameOB1},
                                       {&ausgleich->OB2, &ausgleich->NameOB2}}) {
        const RowTexts t = ExtraTexts(*zusatz);
        if (!name->IsEmpty() || !t.soll.IsEmpty() || !t.ist.IsEmpty() || !t.mehr.IsEmpty() || !t.minder.IsEmpty() ||
            !t.abrechnung.IsEmpty())
            row(*name, t);
    }

    text.TextOutRight("Bemerkungen:    ", X[2], Y[35]);
    text.SetAlign(TA_LEFT);
    // Twelve remarks in six pairs, each pair spread over three grid lines. The second text is one
    // and a half lines below the first, which spaces all twelve evenly and matches the dotted
    // lines drawn further down.
    for (int j = 0; j < 6; ++j) {
        text.TextOut(ausgleich->Bemerkung[2 * j], X[2] + w / 10, Y[35 + 3 * j] + lh / 6);
        text.TextOut(ausgleich->Bemerkung[2 * j + 1], X[2] + w / 10, Y[36 + 3 * j] + lh / 6 - lh / 2);
    }

    text.TextOutRight("Legende:    ", X[2], Y[54] + 20);
    text.SetPointSize(11);
    const char* const* legende = nur1 ? kLegendeNur1 : kLegendeAlle;
    for (int i = 0; i < 3; ++i)
        text.TextOut(legende[i], X[2], Y[54 + i] + 20);
    // Takes the fourth line of the legend, directly below the three lines at 54 to 56.
    if (IsZTVA2026())
        text.TextOut("Ausnahme: Mehreinbaudicken von Deckschichten werden nicht zum Ausgleich herangezogen.", X[2],
                     Y[57] + 20);

    text.SetPointSize(12);
    text.SetAlign(TA_CENTER);
    const int ySig = Y[m_nLines - 5];
    // Flag 2 drops the contractor's field and flag 1 the client's. DrawUnterschriften tests the
    // same flags, so label and line vanish together.
    if (!GetFlag(2))
        text.TextOut("Aufgestellt AN:", X[1], ySig);
    text.TextOut("Ort / Datum:", X[4] + w / 2, ySig);
    if (!GetFlag(1))
        text.TextOut("Geprüft AG:", X[8] - w / 4, ySig);
    text.SetWeight(FW_NORMAL);
    const CString ortDatum = ausgleich->Ort + ", den " + FormatDate(ausgleich->Datum);
    text.TextOut(ortDatum, X[4] + w / 2, m_nBottom + 2 * lh + 2);
    // Measured in the font the text was just drawn with, because the signature line has to be at
    // least this long.
    const int width = text.GetTextExtent(ortDatum).cx;

    CPen* oldPen = pDC->SelectObject(&thin);
    for (int line : {15, 19, 21, 23, 25, 27, 29, 31, 33})
        DrawHLine(pDC, Y[line]);
    // Splits the head of the surplus and shortfall column, which is the only one with two value
    // columns below it. The divider between them starts at this line for the same reason.
    DrawHLine(pDC, Y[17], X[4] + w / 2, X[7]);
    for (long x : {X[2], X[3] + w / 4, X[4] + w / 2, X[7]})
        DrawVLine(pDC, x, Y[15], Y[33]);
    DrawVLine(pDC, X[5] + 3 * w / 4, Y[17], Y[33]);
    pDC->SelectObject(&dotted);
    for (int j = 0; j < 6; ++j) {
        DrawHLine(pDC, Y[36 + 3 * j], X[2], X[9]);
        DrawHLine(pDC, Y[37 + 3 * j] - lh / 2, X[2], X[9]);
    }
    // DrawUnterschriften selects no pen of its own, so the dotted pen must still be selected here.
    DrawUnterschriften(pDC, width);
    pDC->SelectObject(oldPen);
}
