// Pages 2 and later of the deduction report: the single-value compensations
// and deductions of every layer chosen for single values, point by point,
// filled page after page with carry-over, subtotal and total lines.
//
// The fill is computed from the start for every page (AbzugEinzelLayout), so
// each page shows exactly the rows the fill assigns to it; the running sums
// of a deduction table run from its row 1 across all its parts.
#include "print/CDruck.h"

#include "evaluation/CAbzugTabelle.h"
#include "evaluation/CAuswertung.h"

#include "data/records/CAbzugsberechnung.h"
#include "data/text/NumberText.h"

namespace {

// Splits the single-value tables over the later report pages and draws one of them.
// BuildAbzugEinzelTabellen collects the tables, AbzugEinzelLayout cuts them into parts by a line
// budget, and PrintAbzugEinzelwerte repeats both steps and draws the parts at position page - 2.
// Page counting uses the same two functions, so count and drawing agree as long as rowsPerPage and
// the evaluation stay the same. The budget and the vertical steps of the drawing code describe the
// same heights and must be changed together.
const COLORREF kBlack = RGB(0, 0, 0);
constexpr int kReiheIndex[6] = {ABR_TS, ABR_TS2, ABR_BS, ABR_DS, ABR_DECKE, ABR_GESAMT};

} // namespace

// Compensation tables come first, for report rows 0 to 2, followed by the deduction tables for
// rows 0 to 5. Tables without rows are left out; the layout and the drawing code depend on that,
// as a part without rows would make the sum lookup read before the start of zeilen.
std::vector<AbzugEinzelTabelle> BuildAbzugEinzelTabellen(CAuswertung& auswertung)
{
    std::vector<AbzugEinzelTabelle> tables;
    const CAbzugsberechnung& abzug = auswertung.Abzugsberechnung;
    for (int r = 0; r < 3; ++r) {
        const int b = kReiheIndex[r];
        // zeilen stays empty here, since the texts of a compensation row are fetched with
        // GetAusgleichZeile when it is drawn.
        if (abzug.Einzel[b] && auswertung.CountAusgleichZeilen(b) > 0)
            tables.push_back({true, r, b, auswertung.CountAusgleichZeilen(b), {}, {}});
    }
    CAbzugTabelle tabelle;
    // Has to precede the loop, which hands tabelle.Schicht to BerechneZeile and reads the factor
    // text from it.
    tabelle.InitSchichten(auswertung);
    for (int r = 0; r < 6; ++r) {
        const int b = kReiheIndex[r];
        const int count = abzug.Einzel[b] ? auswertung.CountAbzugZeilen(b) : 0;
        if (count <= 0)
            continue;
        AbzugEinzelTabelle t{false, r, b, 0, {}, {}};
        CAbzugZeile zeile;
        // One zeile object serves the whole table and is reset just once, so its running sum
        // carries on from row to row; the copy stored for a row therefore holds the sum up to that
        // row.
        zeile.ResetSumme();
        for (int n = 1; n <= count; ++n) {
            if (CAbzugTabelle::BerechneZeile(zeile, auswertung, b, n, tabelle.Schicht))
                t.zeilen.push_back(zeile);
        }
        // Taken from the stored rows, not from count, because rows for which BerechneZeile returns
        // false are skipped.
        t.rows = int(t.zeilen.size());
        t.faktorText = tabelle.Schicht[b].FaktorText;
        if (t.rows > 0)
            tables.push_back(std::move(t));
    }
    return tables;
}

// Budget rules of one page: a compensation part needs more than 9 lines to
// start, a deduction part more than 11; gap, title and heading cost 6, every
// row 1, the closing line 1 and a deduction's sum box 2 more. A part ends
// early when rows remain and fewer than 3 (compensation) or 5 (deduction)
// lines are left.
std::vector<std::vector<AbzugEinzelTeil>> AbzugEinzelLayout(const std::vector<AbzugEinzelTabelle>& tables,
                                                             int rowsPerPage)
{
    // With 40 lines, a deduction table of 50 rows starts with 40 - 6 = 34 and stops after 30 rows,
    // when 4 lines are left. The next page takes the other 20 rows and ends with 34 - 20 - 3 = 11
    // lines, which is too few for a further deduction part, so that one opens a new page.
    std::vector<std::vector<AbzugEinzelTeil>> pages;
    size_t t = 0;
    int next = 0;
    while (t < tables.size()) {
        std::vector<AbzugEinzelTeil> page;
        int budget = rowsPerPage;
        while (t < tables.size()) {
            const AbzugEinzelTabelle& table = tables[t];
            if (budget <= (table.ausgleich ? 9 : 11))
                break;
            budget -= 6;
            AbzugEinzelTeil part{int(t), next, 0, false};
            const int reserve = table.ausgleich ? 3 : 5;
            while (next < table.rows) {
                ++next;
                ++part.rowCount;
                --budget;
                // Tested after a row has been taken, so a part holds at least one row and the fill
                // moves forward. The last row of a table is exempt from the reserve, which avoids
                // a continuation part for it alone.
                if (next < table.rows && budget < reserve)
                    break;
            }
            budget -= table.ausgleich ? 1 : 3;
            part.closesTable = next == table.rows;
            page.push_back(part);
            // An unfinished table ends the page; t and next keep their values, so the next page
            // resumes at the following row.
            if (!part.closesTable)
                break;
            ++t;
            next = 0;
        }
        // Without this exit a rowsPerPage too small to start a part would repeat the outer loop
        // endlessly, as t would not advance.
        if (page.empty())
            break; // a page too small for any part
        pages.push_back(std::move(page));
    }
    return pages;
}

int CDruck::GetAbzugPageCount(CAuswertung& auswertung, int rowsPerPage)
{
    return 1 + int(AbzugEinzelLayout(BuildAbzugEinzelTabellen(auswertung), rowsPerPage).size());
}

// Needs the grid from SetupGrid11 and the evaluation from SetAuswertung, both done by
// PrintDeduction. y is the lower edge of what has been drawn so far and moves down from part to
// part.
void CDruck::PrintAbzugEinzelwerte(CDC* pDC, int page, int pages, int rowsPerPage)
{
    CAuswertung& a = *m_pAuswertung;
    const int lh = m_nLineHeight;
    const int w = m_nColumnWidth;
    const int t = int(0.1 * lh);
    const int r = w / 24;
    const bool z2026 = IsZTVA2026();
    const CString currency = CString("[") + GetWaehrungText() + "]";
    CPen thin(PS_SOLID, m_nPenThin, kBlack);
    CFormatText text(pDC);
    pDC->SetBkMode(TRANSPARENT);

    CString blatt;
    blatt.Format("Blatt-Nr.: %d von %d", page, pages);
    text.SetFont(m_nFontSize, FW_NORMAL, TA_CENTER);
    text.TextOut(blatt, X[8], Y[3]);
    text.SetFont(16, FW_BOLD, TA_CENTER);
    text.TextOut("Ermittlung des Abzugs aufgrund der Einzelwerte", m_nCenter, Y[10]);
    text.SetFont(12, FW_NORMAL, TA_CENTER);
    text.TextOut(a.Titel, m_nCenter, Y[12] + lh / 3);
    CPen* oldPen = pDC->SelectObject(&thin);
    DrawHLine(pDC, Y[14]);
    int y = Y[14];

    a.EmptyHook();
    const std::vector<AbzugEinzelTabelle> tables = BuildAbzugEinzelTabellen(a);
    const auto layout = AbzugEinzelLayout(tables, rowsPerPage);
    const int index = page - 2;
    // Page 2 is layout[0]. A page number outside the layout leaves just the page title and the
    // rule beneath it, and the pen is put back before leaving.
    if (index < 0 || index >= int(layout.size())) {
        pDC->SelectObject(oldPen);
        return;
    }

    // Compensation stops.
    const int cxl = m_nLeft + w / 14;
    const int cxr = m_nRight - w / 14;
    // The width is split into 47 units. Even stops are column borders, at 5, 13, 19, 25, 31 and 39
    // units from cxl, and odd stops are where the text is centred, for example 9 between 5 and 13.
    const int cu = (cxr - cxl) / 47;
    int as[14] = {};
    as[1] = cxl + 2 * cu + cu / 2;
    as[2] = as[1] + 2 * cu + cu / 2;
    as[3] = as[2] + 4 * cu;
    as[4] = as[3] + 4 * cu;
    for (int k = 5; k <= 10; ++k)
        as[k] = as[k - 1] + 3 * cu;
    as[11] = as[10] + 4 * cu;
    as[12] = as[11] + 4 * cu;
    as[13] = as[12] + 4 * cu + cu / 2;
    // Deduction stops.
    const int dxl = m_nLeft + w / 6;
    const int dxr = m_nRight - w / 6;
    const int du = (dxr - dxl) / 56;
    // Half units keep the table in integers: step 9 is 4 * du + du / 2, so du = 100 gives 450. The
    // 13 steps add up to 52 units of the 56, and the rest is the right half of the last column.
    static constexpr int kStep2[14] = {0, 5, 6, 9, 10, 9, 10, 4, 4, 9, 10, 9, 10, 9}; // in u/2
    int bs[14] = {};
    bs[0] = dxl;
    for (int k = 1; k <= 13; ++k)
        bs[k] = bs[k - 1] + (kStep2[k] / 2) * du + (kStep2[k] % 2 ? du / 2 : 0);

    // Rows 4 and 5 have their own titles because GetReiheLabel returns an empty text for row 4
    // when IsZTVA2026 holds. The first index is that flag, the second the report row minus 4.
    static const char* const kDeckeTitel[2][2] = {{"Decke", "Decke + Tragschicht"},
                                                   {"Deckschicht + Binderschicht", "Deck- + Binder- + Tragschicht"}};
    bool bracketed = false;
    for (const AbzugEinzelTeil& part : layout[index]) {
        const AbzugEinzelTabelle& table = tables[part.table];
        const bool fortsetzung = part.firstRow > 0;
        // Three lines for gap and title; with the three of the heading below they make up the 6
        // that the layout charges for a part.
        y -= 3 * lh;
        const int top = y;
        CString label;
        if (table.reihe < 4)
            label = GetReiheLabel(table.reihe);
        else
            label = kDeckeTitel[z2026 ? 1 : 0][table.reihe - 4];
        const int xl = table.ausgleich ? cxl : dxl;
        const int xr = table.ausgleich ? cxr : dxr;
        text.SetFont(14, FW_BOLD, TA_LEFT);
        text.TextOut(CString(table.ausgleich ? "Ausgleich Einzelwerte " : "Abzüge Einzelwerte ") + label +
                         (fortsetzung ? " (Fortsetzung)" : ""),
                     xl, top + lh + lh / 3);
        text.SetFont(12, FW_NORMAL, TA_CENTER);
        if (table.ausgleich) {
            text.TextOut("LfdNr", as[1], top - t);
            text.TextOut("Messwert", as[3], top - t);
            text.TextOut("Ausgleich mit", as[7], top - t);
            text.TextOut("Messwert", as[11], top - t);
            text.TextOut("Unterschreitung", as[13], top - t);
            text.TextOut("vor Ausgleich", as[3], top - lh - t);
            text.TextOut("TS", as[5], top - lh - t);
            text.TextOut("BS", as[7], top - lh - t);
            text.TextOut("DS", as[9], top - lh - t);
            text.TextOut("nach Ausgleich", as[11], top - lh - t);
            text.TextOut("der Grenzdicke", as[13], top - lh - t);
            text.SetPointSize(10);
            for (int k : {3, 5, 7, 9, 11, 13})
                text.TextOut("[cm]", as[k], top - 2 * lh - t);
            DrawHLine(pDC, top, xl, xr);
            y = top - 3 * lh;
            // This rule lies 1.1 lines below the top and underlines "Ausgleich mit", which spans
            // the TS, BS and DS columns.
            DrawHLine(pDC, y + int(1.9 * lh), as[4], as[10]);
            DrawHLine(pDC, y, xl, xr);
            text.SetPointSize(12);
            // GetAusgleichZeile counts rows from 1 while firstRow counts from 0, hence the + 1. Of
            // the seven texts the first is the running number, and the other six go to the odd
            // stops 3 to 13.
            for (int n = part.firstRow + 1; n <= part.firstRow + part.rowCount; ++n) {
                CString texts[7];
                a.GetAusgleichZeile(table.index, n, texts);
                text.SetAlign(TA_RIGHT);
                text.TextOut(texts[0], as[1] + 3 * r, y - lh / 3);
                text.SetAlign(TA_CENTER);
                static constexpr int kStop[6] = {3, 5, 7, 9, 11, 13};
                for (int k = 0; k < 6; ++k)
                    text.TextOutLocalized(texts[k + 1], as[kStop[k]], y - lh / 3);
                y -= lh;
            }
            y -= lh;
            DrawHLine(pDC, y, xl, xr);
            for (int x : {xl, as[2], as[4], as[10], as[12], xr})
                DrawVLine(pDC, x, top, y);
            // The two borders inside the "Ausgleich mit" group start below its underline so that
            // they do not cut through the shared heading.
            for (int x : {as[6], as[8]})
                DrawVLine(pDC, x, top - int(1.2 * lh), y);
            continue;
        }

        static const char* const kKopf1[14] = {nullptr, "LfdNr", nullptr, "Unterschreitung", "÷", "Solldicke",
                                               "*",     nullptr, "*",     "Abrechnungs-",    "*", "zug. Fläche",
                                               "=",     "Abzug"};
        // Stop 7 takes its heading from the table, as the factor text depends on the layer. The
        // null entries of kKopf1 become empty texts.
        for (int k = 1; k <= 13; ++k)
            text.TextOut(k == 7 ? table.faktorText : CString(kKopf1[k] ? kKopf1[k] : ""), bs[k], top - t);
        text.TextOut("der Grenzdicke", bs[3], top - lh - t);
        text.TextOut("einheitspreis", bs[9], top - lh - t);
        text.SetPointSize(10);
        text.TextOut("[cm]", bs[3], top - 2 * lh - t);
        text.TextOut("[cm]", bs[5], top - 2 * lh - t);
        text.TextOut(currency, bs[9], top - 2 * lh - t);
        text.TextOut("[m²]", bs[11], top - 2 * lh - t);
        text.TextOut(currency, bs[13], top - 2 * lh - t);
        DrawHLine(pDC, top, xl, xr);
        y = top - 3 * lh;
        DrawHLine(pDC, y, xl, xr);
        text.SetPointSize(12);
        if (fortsetzung) {
            text.SetAlign(TA_RIGHT);
            text.TextOut("Übertrag", bs[2] - 2 * r, y - lh / 3);
            // The carry-over is the running sum of the last row on the page before: a part with
            // firstRow 30 reads zeilen[29].
            text.TextOutLocalized(FormatFixedText(table.zeilen[size_t(part.firstRow - 1)].Summe, 2), xr - 9 * r, y - lh / 3);
            y -= lh;
        }
        for (int n = part.firstRow; n < part.firstRow + part.rowCount; ++n) {
            const CAbzugZeile& z = table.zeilen[size_t(n)];
            bracketed |= z.Geklammert != 0;
            text.SetAlign(TA_RIGHT);
            text.TextOut(z.LfdNr, bs[1] + 3 * r, y - lh / 3);
            text.TextOutLocalized(z.EPText, bs[9] + 5 * r, y - lh / 3);
            text.TextOutLocalized(z.FlaecheText, bs[12] - 11 * r, y - lh / 3);
            text.TextOutLocalized(z.BetragText, xr - 9 * r, y - lh / 3);
            text.SetAlign(TA_CENTER);
            text.TextOutLocalized(z.DifferenzText, bs[3], y - lh / 3);
            text.TextOutLocalized(z.SollText, bs[5], y - lh / 3);
            text.TextOutLocalized(z.FaktorText, bs[7], y - lh / 3);
            y -= lh;
        }
        y -= lh;
        DrawHLine(pDC, y, xl, xr);
        text.SetAlign(TA_RIGHT);
        text.TextOut(part.closesTable ? "Summe" : "Zwischensumme", bs[12] - 5 * r, y - lh / 3);
        // The running sum of the last row shown serves as subtotal and as final total alike, since
        // it counts from row 1 of the table and not from the start of this part.
        const double sum = table.zeilen[size_t(part.firstRow + part.rowCount - 1)].Summe;
        text.TextOutLocalized(FormatFixedText(sum, 2), xr - 9 * r, y - lh / 3);
        for (int x : {xl, bs[2]})
            DrawVLine(pDC, x, top, y);
        for (int k : {4, 6, 8, 10})
            DrawVLine(pDC, bs[k], top - 2 * lh, y);
        // The sum box takes the two extra lines that the layout charges for a deduction part. The
        // border at bs[12] and the right edge are drawn after this step so that they reach down to
        // its bottom.
        y -= 2 * lh;
        DrawVLine(pDC, bs[12], top - 2 * lh, y);
        DrawVLine(pDC, xr, top, y);
        DrawHLine(pDC, y, bs[12], xr);
    }
    // The note is printed once, below the last part, if at least one deduction row on this page is
    // bracketed.
    if (bracketed) {
        text.SetFont(8, FW_NORMAL, TA_LEFT);
        text.TextOut("Spalte Abzug = In Klammern gesetzte Werte ergeben keinen Abzug aufgrund der angewendeten "
                     "Vorschrift.",
                     dxl + 52, y - lh / 3);
    }
    pDC->SelectObject(oldPen);
}
