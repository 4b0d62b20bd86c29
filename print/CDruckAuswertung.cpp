// The evaluation report: its heading with the limits of every layer column,
// one table row per point or object, carry-over and subtotal rows of printed
// pages and the closing block with sums, means, billing thicknesses and the
// signature fields. Texts are centred unless stated otherwise.
#include "print/CDruck.h"

#include "evaluation/CAbzugTabelle.h"
#include "evaluation/CAuswertung.h"

#include "data/gateway/CDb.h"
#include "data/text/NumberText.h"

#include <algorithm>

namespace {

const COLORREF kBlack = RGB(0, 0, 0);

struct ColumnHead {
    int column;
    const char* lines[2];
};

// Heads of the columns that do not depend on the work item.
const ColumnHead kFixedHeads[] = {
    {1, {"Station bzw.", "Bau-km"}},
    {2, {"Messpunkt", "Nr. / Ort"}},
    {6, {"Binder-", "schicht"}},
    {7, {"Deck-", "schicht"}},
    {10, {"Bemerkungen", nullptr}},
};

} // namespace

void CDruck::DrawEvaluationPage(CDC* pDC, CAuswertung* auswertung)
{
    SetAuswertung(auswertung);
    m_nFontSize = 9;
    DrawAuswertungKopf(pDC);
    const int n = auswertung->LetzteZeile - auswertung->ErsteZeile + 1;
    DrawAuswertungZeilen(pDC, n, 0, auswertung->ErsteZeile, 25);
    DrawSummen(pDC, 25 + n);
}

// Draws one page of the split report. Page 1 holds up to 28 rows and later pages 27, because their
// first line goes to the carry-over. The last page ends with the closing block, the others with a
// subtotal.
void CDruck::PrintEvaluationPage(CDC* pDC, CAuswertung* auswertung, int page, int pageCount)
{
    SetAuswertung(auswertung);
    m_nFontSize = 8;
    const int total = auswertung->LetzteZeile - auswertung->ErsteZeile + 1;
    const int capacity = GetAuswertungRowsOnPage(page);
    int first = auswertung->ErsteZeile;
    int count = std::min(total, 28);
    if (page > 1) {
        // The + 1 accounts for the extra row on page 1: page 2 starts at offset 28, page 3 at 55.
        // With 60 rows the pages hold 28, 27 and 5.
        const int offset = (page - 1) * 27 + 1;
        first = auswertung->ErsteZeile + offset;
        count = std::min(total - offset, 27);
    }
    // A page beyond the data would give a negative count; it is drawn without data rows instead.
    count = std::max(count, 0);
    DrawBlattNummer(pDC, page, pageCount);
    int start = 25;
    if (page > 1) {
        DrawUebertrag(pDC, first, 26);
        start = 26;
    }
    const int end = DrawAuswertungZeilen(pDC, count, capacity - count, first, start);
    if (page < pageCount)
        DrawZwischensumme(pDC, first + count, end);
    else
        DrawSummen(pDC, 53);
}

// Works with two grids. The title block uses the one in force after DrawSeitenkopf, the table head
// the one from SetupGrid10, so the same X index means different places before and after that call.
// The ten-column grid remains in force on return.
void CDruck::DrawAuswertungKopf(CDC* pDC)
{
    DrawSeitenkopf(pDC);
    const int lh = m_nLineHeight;
    CPen thick(PS_SOLID, m_nPenThick, kBlack);
    CPen thin(PS_SOLID, m_nPenThin, kBlack);
    CPen dotted(PS_DOT, 1, kBlack);
    CFormatText text(pDC);
    text.SetAlign(TA_CENTER);

    text.SetWeightAndSize(FW_BOLD, 14);
    text.TextOut("Auswertung der Dickenmessung", m_nCenter, Y[10]);
    text.SetWeightAndSize(FW_NORMAL, 10);
    text.TextOut(m_pAuswertung->Titel, m_nCenter, Y[11] - lh / 3);

    int w = m_nColumnWidth;
    text.SetWeightAndSize(FW_BOLD, m_nFontSize);
    text.TextOut("Messmethode:", X[1], Y[13]);
    text.TextOut("Bereich [km]:", X[3] + w / 2, Y[13]);
    text.TextOut("Gesamtlänge [m]:", X[6], Y[13]);
    text.TextOut("Anzahl der Messpunkte:", X[8], Y[13]);
    text.SetWeight(FW_NORMAL);
    text.TextOut(m_Bauleistung.GetMessmethodeName(), X[1], Y[14]);
    // Stations keep their own notation (" + " or a decimal comma).
    text.TextOut(m_pAuswertung->BereichText, X[3] + w / 2, Y[14]);
    text.TextOut(m_pAuswertung->LaengeText, X[6], Y[14]);
    CString anzahl;
    anzahl.Format("%d", m_pAuswertung->AnzahlMesspunkte);
    text.TextOut(anzahl, X[8], Y[14]);
    // The counter-pole name has a line of its own below the method.
    CString gegenpol = m_Bauleistung.GetGegenpolName();
    // Trim changes the local text itself, so a name of blanks is skipped and a real one is printed
    // without its outer blanks.
    if (!gegenpol.Trim().IsEmpty())
        text.TextOut(gegenpol, X[1], Y[15]);

    SetupGrid10();
    // Read again because the earlier value belonged to the grid used for the title block.
    w = m_nColumnWidth;
    const int d6 = lh / 6;
    const bool z2026 = IsZTVA2026();
    const bool bt4or11 = m_pAuswertung->IsBindertyp4or11();
    // Centres a text in a printed column, a sixth of a line below the given grid line.
    auto head = [&](int column, int line, const CString& s) { text.TextOut(s, X.GetCenter(column, -1), Y[line] - d6); };
    text.SetWeight(FW_BOLD);
    for (const ColumnHead& h : kFixedHeads) {
        for (int i = 0; i < 2; ++i) {
            if (h.lines[i] != nullptr)
                head(h.column, 16 + i, h.lines[i]);
        }
    }
    // Under the 2026 rules columns 3 and 8 get no head, and the unit loop below leaves out the
    // same two.
    if (!z2026) {
        head(3, 16, "Fundations-");
        head(3, 17, "schicht");
        head(8, 16, "Decke");
    }
    if (m_Bauleistung.Tragschicht_ID != 0) {
        head(4, 16, "Trag-");
        head(4, 17, "schicht");
        head(4, 18, m_Bauleistung.GetTragschicht1Suffix());
    }
    head(5, 16, "Trag-");
    head(5, 17, "schicht");
    head(5, 18, m_Bauleistung.GetTragschicht2Suffix());
    head(9, 16, "Deck- +");
    head(9, 17, bt4or11 ? "Binder- +" : "Trag-");
    head(9, 18, bt4or11 ? "Tragsch." : "schicht");

    if (!z2026 && bt4or11)
        head(8, 19, "6+7");
    // Builds the line that tells which columns make up column 9. Under the 2026 rules, work with
    // base, binder and surface layers but no second base layer gives "4+6+7+", trimmed to "4+6+7".
    // Under the older rules, both base layers without a binder give "4+5+7". With binder types 4
    // or 11 the sum in column 8 stands for binder and surface, giving "4+5+8".
    CString formel;
    const bool ts = m_Bauleistung.Tragschicht_ID != 0;
    const bool ts2 = m_Bauleistung.Tragschicht2_ID != 0;
    const bool bs = m_Bauleistung.Binderschicht_ID != 0;
    if (ts)
        formel += "4+";
    if (ts2)
        formel += "5+";
    if (z2026) {
        if (bs)
            formel += "6+";
        if (m_Bauleistung.Deckschicht_ID != 0)
            formel += "7+";
    } else if (!bs) {
        formel += "7";
    } else if (bt4or11) {
        if (!formel.IsEmpty())
            formel += "8";
    } else {
        formel += "6";
    }
    // The 2026 branch ends each term with a plus sign, so the last one has to go.
    formel.TrimRight('+');
    head(9, 19, formel);
    if (m_Bauleistung.RautiefeOK) {
        CString rautiefe;
        // Format takes variable arguments without type checks, and %.1f reads a double, hence the
        // cast.
        rautiefe.Format("Rautiefe: %.1f mm", double(m_Bauleistung.Rautiefe));
        text.TextOut(LocalizeDecimalPoint(rautiefe), X.GetCenter(10, -1), Y[19]);
    }

    text.SetWeight(FW_NORMAL);
    head(1, 20, "[km]");
    head(2, 20, "[-]");
    for (int c = 3; c <= 9; ++c) {
        if (!z2026 || (c != 3 && c != 8))
            head(c, 20, "[cm]");
    }

    text.SetWeight(FW_BOLD);
    head(1, 22, "Grenzdicke");
    head(1, 23, "der");
    head(1, 24, "Einzeldicke");
    head(2, 21, "Solldicke (SD)");
    head(2, 22, "Formel");
    head(2, 23, "maximal");
    head(2, 24, "Ergebnis");

    for (int c = 3; c <= 9; ++c) {
        if (z2026 && c == 8)
            continue;
        CAbzugSchicht schicht;
        m_pAuswertung->SetAbzugSchicht(ReportColumnToSchichtTyp(c), schicht);
        const CAuswSpalte& s = schicht.Spalte;
        // A column without a target thickness or a sum keeps its limit cells blank.
        if (s.Solldicke.IsEmpty() || s.Summe.IsEmpty())
            continue;
        text.SetWeight(FW_BOLD);
        head(c, 21, LocalizeDecimalPointNumber(s.Solldicke));
        // The weight of the two limit texts follows their flags: a clear flag prints the text
        // bold, a set one normal. The result below them is bold in either case.
        text.SetWeight((s.GrenzwertFlags & GRENZWERT_CM) == 0 ? FW_BOLD : FW_NORMAL);
        head(c, 22, LocalizeDecimalPoint(s.EinzelGrenzText1));
        text.SetWeight((s.GrenzwertFlags & GRENZWERT_PROZENT) == 0 ? FW_BOLD : FW_NORMAL);
        head(c, 23, LocalizeDecimalPointNumber(s.EinzelGrenzText2));
        text.SetWeight(FW_BOLD);
        head(c, 24, LocalizeDecimalPointNumber(s.EinzelGrenzwert));
    }

    text.SetWeight(FW_BOLD);
    for (int c = 1; c <= 10; ++c) {
        CString number;
        number.Format("%d", c);
        head(c, 25, number);
    }

    CPen* oldPen = pDC->SelectObject(&thick);
    for (int line : {16, 21, 22, 25, 26})
        DrawHLine(pDC, Y[line]);
    for (int i = 1; i <= 9; ++i) {
        DrawVLine(pDC, X[i], Y[16], Y[21]);
        DrawVLine(pDC, X[i], Y[25], Y[26]);
    }
    pDC->SelectObject(&thin);
    for (int i = 1; i <= 9; ++i)
        DrawVLine(pDC, X[i], Y[21], Y[25]);
    pDC->SelectObject(&dotted);
    DrawHLine(pDC, Y[24], X[2], X[9]);
    pDC->SelectObject(oldPen);
}

// Draws the whole evaluation head first and then switches to the other grid to place the sheet
// number. That grid stays in force, so what is drawn next has to set up its own, as the carry-over
// and the rows do.
void CDruck::DrawBlattNummer(CDC* pDC, int page, int pageCount)
{
    DrawAuswertungKopf(pDC);
    SetupGrid11();
    CFormatText text(pDC);
    text.SetFont(8, FW_NORMAL, TA_CENTER);
    CString s;
    s.Format("Blatt-Nr.: %d von %d", page, pageCount);
    text.TextOut(s, X[8], Y[3]);
}

// startLine is the line before the first row. When the requested rows exist, the result is the
// first line after the rows and the empty rows: from 25, three rows take 26 to 28, two empty ones
// 29 and 30, and 31 is returned.
int CDruck::DrawAuswertungZeilen(CDC* pDC, int rowCount, int emptyRows, int firstRow, int startLine)
{
    CPen thin(PS_SOLID, m_nPenThin, kBlack);
    CPen* oldPen = pDC->SelectObject(&thin);
    pDC->SetBkMode(TRANSPARENT);
    SetupGrid10();
    CFormatText text(pDC);
    text.SetWeightAndSize(FW_NORMAL, m_nFontSize);
    const int dy = m_nLineHeight / 6;
    const bool z2026 = IsZTVA2026();
    const bool mark = Markierung();
    // A repaint of part of a long screen page draws only the rows it exposes.
    CRect clip;
    pDC->GetClipBox(&clip);
    // The box may come with top above or below bottom, depending on the direction of the y axis,
    // so both limits are ordered before comparing.
    const int clipHigh = std::max(clip.top, clip.bottom);
    const int clipLow = std::min(clip.top, clip.bottom);

    int line = startLine;
    for (int i = firstRow; i < firstRow + rowCount; ++i) {
        text.SetAlign(TA_CENTER);
        // Advanced before the tests below, so a row skipped by clipping still keeps its place and
        // the following ones do not move up.
        line = line + 1;
        if (i < 0 || i >= m_pAuswertung->GetZeilenCount())
            break;
        const int yT = Y[line];
        const int yB = Y[line + 1];
        if (std::min(yT, yB) > clipHigh || std::max(yT, yB) < clipLow)
            continue;
        const CAuswertungszeile& row = m_pAuswertung->GetZeile(i);
        if (!row.IstObjektzeile) {
            // The first row drawn takes its station from the row that FindStationRow names for it;
            // later rows show their own text.
            const CString station =
                i == firstRow ? m_pAuswertung->GetZeile(m_pAuswertung->FindStationRow(i)).Station : row.Station;
            text.TextOut(station, X.GetCenter(1, -1), yT - dy);
            text.TextOut(row.LfdNr, X.GetAtPercent(2, 25, -1), yT - dy);
            text.TextOut(row.LZA, X.GetAtPercent(2, 75, -1), yT - dy);
            for (int k = 3; k <= 9; ++k) {
                if (z2026 && k == 8)
                    continue;
                const int typ = ReportColumnToSchichtTyp(k);
                // Cells are filled before the text and the column lines, which would otherwise be
                // covered. Of the values reported below the limit, a missing one is yellow, a zero
                // blue and the rest red; missing is tested first.
                if (mark && row.IsUnterGrenzwert(typ)) {
                    if (row.IsWertFehlt(typ))
                        FillCellYellow(pDC, X[k - 1], yT, X[k], yB);
                    else if (row.IsWertNull(typ))
                        FillCellBlue(pDC, X[k - 1], yT, X[k], yB);
                    else
                        FillCellRed(pDC, X[k - 1], yT, X[k], yB);
                }
                text.TextOutLocalized(row.GetColumnText(typ), X.GetCenter(k, -1), yT - dy);
            }
            CString remark = row.Bemerkung;
            const int room = (m_nRight - X[9]) - 25;
            // Cuts the remark one character at a time until it fits the last column with a margin
            // of 25. The empty-text test ends the loop even if the column has no room at all.
            while (!remark.IsEmpty() && text.GetTextExtent(remark).cx > room)
                remark = remark.Left(remark.GetLength() - 1);
            text.SetAlign(TA_LEFT);
            text.TextOut(remark, X.GetLeft(9), yT - dy);
            for (int k = 1; k <= 9; ++k)
                DrawVLine(pDC, X[k], yT, yB);
        } else {
            // An object row has its name spread across the page and gets no column lines, just the
            // rule below it.
            text.SetCharExtra(5);
            text.TextOut(row.Objekt, m_nCenter, yT - dy);
            text.SetCharExtra(0);
        }
        DrawHLine(pDC, yB);
    }
    line = line + 1;
    // Empty rows carry the ruling down to the page's capacity. A negative number draws nothing.
    for (int e = 0; e < emptyRows; ++e) {
        for (int k = 1; k <= 9; ++k)
            DrawVLine(pDC, X[k], Y[line], Y[line + 1]);
        DrawHLine(pDC, Y[line + 1]);
        line = line + 1;
    }
    pDC->SelectObject(oldPen);
    return line;
}

// Fills the member arrays m_dSumme and m_nAnzahl, replacing the previous result, so callers read
// them before the next call. toRow is exclusive, and both ends are clamped to the existing rows.
void CDruck::SumColumns(int fromRow, int toRow)
{
    for (int c = 0; c < 8; ++c) {
        m_dSumme[c] = 0.0;
        m_nAnzahl[c] = 0;
    }
    for (int r = std::max(fromRow, 0); r < toRow && r < m_pAuswertung->GetZeilenCount(); ++r) {
        const CAuswertungszeile& row = m_pAuswertung->GetZeile(r);
        for (int c = 0; c < 8; ++c) {
            // Zero and negative values count neither in the sum nor in the number, so they do not
            // pull the mean down: 4.0, 0 and 5.0 give 9.0 from two values, a mean of 4.5. Object
            // rows are not tested for separately.
            if (row.Wert[c] > 0) {
                m_dSumme[c] += row.Wert[c];
                ++m_nAnzahl[c];
            }
        }
    }
}

void CDruck::DrawUebertrag(CDC* pDC, int firstRowOfPage, int line)
{
    pDC->SetBkMode(TRANSPARENT);
    SetupGrid10();
    // Sums the rows before this page, the same range the previous page's subtotal covered. Page 2
    // starts at offset 28 and page 1 ended before it, so the two printed lines agree.
    SumColumns(m_pAuswertung->ErsteZeile, firstRowOfPage);
    CPen thin(PS_SOLID, m_nPenThin, kBlack);
    CPen* oldPen = pDC->SelectObject(&thin);
    const int d6 = m_nLineHeight / 6;
    CFormatText text(pDC);
    text.SetFont(m_nFontSize, FW_BOLD, TA_RIGHT);
    text.TextOut("Übertrag", X[2] - d6, Y[line] - d6);
    text.SetWeight(FW_NORMAL);
    text.SetAlign(TA_CENTER);
    for (int k = 3; k <= 9; ++k) {
        // Two steps lead from the printed column to its sum: first to the layer type, then to the
        // index in the arrays that SumColumns filled.
        const double sum = m_dSumme[SchichtTypToColumn(ReportColumnToSchichtTyp(k))];
        CString s;
        // A column with no sum prints an empty cell instead of 0.00.
        if (sum > 0)
            s.Format("%.2f", sum);
        text.TextOutLocalized(s, X.GetCenter(k, -1), Y[line] - d6);
    }
    DrawHLine(pDC, Y[line + 1]);
    for (int k = 3; k <= 8; ++k)
        DrawVLine(pDC, X[k], Y[line], Y[line + 1]);
    pDC->SelectObject(oldPen);
}

// Uses the grid already in force, so it has to follow the row drawing, which sets up the ten
// columns.
void CDruck::DrawZwischensumme(CDC* pDC, int endRow, int line)
{
    pDC->SetBkMode(TRANSPARENT);
    CPen thick(PS_SOLID, m_nPenThick, kBlack);
    CPen* oldPen = pDC->SelectObject(&thick);
    const int d6 = m_nLineHeight / 6;
    CFormatText text(pDC);
    text.SetFont(m_nFontSize, FW_BOLD, TA_RIGHT);
    text.TextOut("Zwischensumme", X[2] - d6, Y[line] - d6);
    text.TextOut("Istdicke (arithm. Mittel)", X[2] - d6, Y[line + 1] - d6);
    text.SetAlign(TA_CENTER);
    // The subtotal runs from the first row of the report, not of the page, so it grows from page
    // to page.
    SumColumns(m_pAuswertung->ErsteZeile, endRow);
    for (int k = 3; k <= 9; ++k) {
        const int col = SchichtTypToColumn(ReportColumnToSchichtTyp(k));
        // Leaves a column without counted values blank and also keeps the division below from
        // dividing by zero.
        if (m_nAnzahl[col] <= 0)
            continue;
        const double mean = m_dSumme[col] / m_nAnzahl[col];
        CString s;
        s.Format("%.2f", m_dSumme[col]);
        text.TextOutLocalized(s, X.GetCenter(k, -1), Y[line] - d6);
        // Green marks a mean above the limit for single values. The fill starts below the sum and
        // is drawn before the mean, so neither text is covered.
        if (Markierung() && mean > StrToDouble(m_pAuswertung->Spalten[col].EinzelGrenzwert))
            FillCellGreen(pDC, X[k - 1], Y[line + 1], X[k], Y[m_nLines]);
        s.Format("%.2f", mean);
        text.TextOutLocalized(s, X.GetCenter(k, -1), Y[line + 1] - d6);
    }
    DrawHLine(pDC, Y[line]);
    DrawHLine(pDC, Y[line + 1], X[2], m_nRight);
    for (int k = 3; k <= 8; ++k)
        DrawVLine(pDC, X[k], Y[line], m_nBottom);
    pDC->SelectObject(oldPen);
}

// The dotted signature lines of the evaluation and billing-thickness pages;
// width is that of the place-and-date text.
void CDruck::DrawUnterschriften(CDC* pDC, int width)
{
    // Sets neither pen nor grid: line style and X positions are those the caller has in force.
    const int lh = m_nLineHeight;
    const int ysig = m_nBottom + int(lh / 1.8);
    if (!GetFlag(2))
        DrawHLine(pDC, ysig, m_nLeft + lh / 2, X[2]);
    const int a = int((X[3] + X[4]) / 2.0);
    const int b = int((X[6] + X[7]) / 2.0);
    // The middle line runs from a to b, or further if the text is wider. With a at 6000, b at 9000
    // and a width of 3500 it ends at 9500.
    if ((X[6] + X[7]) / 2.0 - (X[3] + X[4]) / 2.0 < width)
        DrawHLine(pDC, ysig, a, int((X[3] + X[4]) / 2.0 + width));
    else
        DrawHLine(pDC, ysig, a, b);
    if (!GetFlag(1))
        DrawHLine(pDC, ysig, X[7], m_nRight - lh / 2);
}

// Draws the closing block from grid line L = line + 1 down to L + 5 and the signature fields below
// it. It expects the ten-column grid from the row drawing to be in force.
void CDruck::DrawSummen(CDC* pDC, int line)
{
    const int L = line + 1;
    const int lh = m_nLineHeight;
    const int d6 = lh / 6;
    const int w = m_nColumnWidth;
    pDC->SetBkMode(TRANSPARENT);
    CPen thick(PS_SOLID, m_nPenThick, kBlack);
    CPen thin(PS_SOLID, m_nPenThin, kBlack);
    CPen dotted(PS_DOT, 1, kBlack);
    CPen* oldPen = pDC->SelectObject(&thin);
    CFormatText text(pDC);
    text.SetFont(m_nFontSize, FW_BOLD, TA_RIGHT);
    static const char* const kLabels[5] = {"Summe", "Istdicke (arith. Mittel)", "Abrechnungsdicke", "Grenzdicke der",
                                           "Abrechnungsdicke"};
    // The last two labels form one text over two lines. For that reason the solid rules below skip
    // L + 4, and the value columns have a dotted line there instead.
    for (int i = 0; i < 5; ++i)
        text.TextOut(kLabels[i], X[2] - d6, Y[L + i] - d6);
    text.SetAlign(TA_CENTER);

    const bool z2026 = IsZTVA2026();
    // k counts the printed layers from zero and c is the matching report column, 3 to 9.
    for (int k = 0; k <= 6; ++k) {
        const int c = k + 3;
        if (z2026 && c == 8)
            continue;
        CAbzugSchicht schicht;
        m_pAuswertung->SetAbzugSchichtByDruckTyp(k, schicht);
        const CAuswSpalte& s = schicht.Spalte;
        if (s.Summe.IsEmpty())
            continue;
        const int xc = X.GetCenter(c, -1);
        text.TextOutLocalized(s.Summe, xc, Y[L] - d6);
        // The fill has to come before the mean is written into the same cell.
        if (Markierung() && StrToDouble(s.Mittelwert) > StrToDouble(s.EinzelGrenzwert))
            FillCellGreen(pDC, X[c - 1], Y[L + 1], X[c], Y[L + 2]);
        text.TextOutLocalized(s.Mittelwert, xc, Y[L + 1] - d6);
        text.TextOutLocalized(s.Abrechnungsdicke, xc, Y[L + 2] - d6);
        text.TextOutLocalized(s.MittelGrenzText, xc, Y[L + 3] - d6);
        text.TextOutLocalized(s.MittelGrenzwert, xc, Y[L + 4] - d6);
        pDC->SelectObject(&dotted);
        DrawHLine(pDC, Y[L + 4], X[c - 1], X[c]);
        pDC->SelectObject(&thick);
        // Only columns with a sum reach this point, so these get a thick frame. The thin lines
        // drawn after the loop complete the grid for the empty ones.
        for (int i : {1, 2, 3, 5})
            DrawHLine(pDC, Y[L + i], X[c - 1], X[c]);
        DrawVLine(pDC, X[c - 1], Y[L], Y[L + 5]);
        DrawVLine(pDC, X[c], Y[L], Y[L + 5]);
        pDC->SelectObject(&thin);
    }

    pDC->SelectObject(&thick);
    DrawHLine(pDC, Y[L]);
    for (int i : {1, 2, 3, 5})
        DrawHLine(pDC, Y[L + i], m_nLeft, X[2]);
    DrawVLine(pDC, X[2], Y[L], Y[L + 5]);
    pDC->SelectObject(&thin);
    for (int i : {1, 2, 3})
        DrawHLine(pDC, Y[L + i], X[2], X[8]);
    DrawHLine(pDC, Y[L + 5], X[2], m_nRight);
    for (int k = 3; k <= 8; ++k)
        DrawVLine(pDC, X[k], Y[L], Y[L + 5]);

    text.SetAlign(TA_LEFT);
    int ys = Y[L + 5] - lh / 2;
    const int yd = Y[L + 7] - lh / 2;
    const CString note = m_Bauleistung.SonderregelText("* = ", TRUE);
    if (!note.IsEmpty()) {
        text.SetWeight(FW_NORMAL);
        // The note goes a little above the normal label position and pushes the labels down. With
        // a line height of 400 the note is 80 higher and the labels end up 280 lower than without
        // it. yd was computed beforehand and does not move.
        ys = ys + int(0.2 * lh);
        text.TextOut(note, m_nLeft + lh / 2, ys);
        ys = ys - int(0.9 * lh);
        text.SetWeight(FW_BOLD);
    }
    if (!GetFlag(2))
        text.TextOut("Aufgestellt AN:", m_nLeft + lh / 2, ys);
    text.TextOut("Ort/Datum:", X[4], ys);
    if (!GetFlag(1))
        text.TextOut("Geprüft AG:", X[7], ys);

    text.SetWeight(FW_NORMAL);
    text.SetAlign(TA_CENTER);
    const CString ortDatum = m_pAuswertung->OrtText + ", den " + m_pAuswertung->DatumText;
    text.TextOut(ortDatum, X[4] + w / 2, yd);
    // Measured right after drawing, in the same font, because DrawUnterschriften lengthens its
    // middle line to this width.
    const int width = text.GetTextExtent(ortDatum).cx;
    pDC->SelectObject(&dotted);
    DrawUnterschriften(pDC, width);
    // Puts the caller's pen back before the three local pens are destroyed.
    pDC->SelectObject(oldPen);
}
