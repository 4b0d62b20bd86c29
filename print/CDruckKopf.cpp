// The page heads: letterhead lines or header bitmap, the two logos, the QS
// number, project, work item, client and cost centre, the frame and the
// imprint; and the head of the measurement sheet.
#include "print/CDruck.h"

#include "evaluation/CAuswertung.h"

#include "data/records/CAG.h"
#include "data/records/CAbrBereich.h"
#include "data/gateway/CDb.h"

namespace {

// Draws the head of a report page and the head of the measurement sheet: letterhead text, logos or
// a header bitmap, frame, dividing lines and imprint. Both take positions from the grid members X
// and Y and write through a local CFormatText whose settings last from one call to the next, so
// the order of setters and TextOut calls decides how a text looks. The page head sets up its own
// grid first; the sheet head uses the grid as it stands.
const COLORREF kBlack = RGB(0, 0, 0);

} // namespace

// The client of the evaluation's billing area when one is selected (ids
// start at 0), else the work item's.
void CDruck::KopfAuftraggeber(CAG& out) const
{
    // Clearing first means a failed lookup of the billing area hands back an empty client, not one
    // left over from the caller.
    out.Clear();
    if (m_pAuswertung != nullptr && m_pAuswertung->AbrBer_ID >= 0 && m_pDb != nullptr && m_pDb->IsOpen()) {
        CAbrBereich area;
        area.Bauleistung_ID = m_Bauleistung.Bauleistung_ID;
        area.AbrBer_ID = m_pAuswertung->AbrBer_ID;
        if (m_pDb->GetAbrBereich(area))
            area.GetAG(out);
        // The return stands outside the lookup's condition, so a selected area that cannot be read
        // leaves the client empty and does not fall back to the work item's.
        return;
    }
    m_Bauleistung.GetAG(out);
}

void CDruck::DrawSeitenkopf(CDC* pDC)
{
    SetupGrid11();
    const int w = m_nColumnWidth;
    CPen thick(PS_SOLID, m_nPenThick, kBlack);
    CPen thin(PS_SOLID, m_nPenThin, kBlack);
    pDC->SetBkMode(TRANSPARENT);
    CFormatText text(pDC);
    text.SetWeight(FW_BOLD);
    text.SetAlign(TA_CENTER);

    const CBriefkopf briefkopf = m_pDb != nullptr ? m_pDb->m_Briefkopf : CBriefkopf();
    const bool kopfBitmap = briefkopf.UseHeaderBitmap();
    // Middle of the field between the logos; with X[2] = 400 and X[7] = 1600 it is 400 + 1200 / 2
    // = 1000.
    const int m = X[2] + (X[7] - X[2]) / 2;
    text.SetPointSize(briefkopf.GetSize1());
    text.SetFaceName(briefkopf.GetFaceName());
    if (!kopfBitmap)
        text.TextOut(briefkopf.GetLine1(), m, Y[1]);
    // Only the first letterhead line uses the configured face. The setters run with a header
    // bitmap too, so the texts below look the same either way.
    text.SetFaceName("Arial");
    text.SetPointSize(briefkopf.GetSize2());
    text.SetWeight(FW_NORMAL);
    if (!kopfBitmap)
        text.TextOut(briefkopf.GetLine2(), m, Y[3]);

    RECT drawn{};
    if (!kopfBitmap) {
        DrawBitmapFile(pDC, X[7], m_nTop, m_nRight, Y[5], &drawn, "Logor.bmp", false, true);
        // Both logo calls share one rectangle, and its right edge places a vertical line further
        // down. The left logo comes last, so what its call writes there is what counts.
        DrawBitmapFile(pDC, m_nLeft, m_nTop, X[2], Y[5], &drawn, "Logo.bmp", false, true);
    } else {
        DrawBitmapFile(pDC, m_nLeft, Y[0], m_nFixedColumn, Y[5], &drawn, briefkopf.GetHeaderBitmapPath(), true, false);
    }

    text.SetPointSize(m_nFontSize);
    text.SetWeight(FW_NORMAL);
    text.TextOut(m_Bauleistung.GetQSNrName(), m_nFixedColumn + (m_nRight - m_nFixedColumn) / 2, Y[1]);

    text.SetWeight(FW_BOLD);
    text.TextOut("Auftraggeber:", X[1] + w / 2, Y[6]);
    text.TextOut("Baumaßnahme:", m_nCenter, Y[6]);
    text.TextOut("Kostenstelle:", X[8] + w / 2, Y[6]);

    text.SetWeight(FW_NORMAL);
    text.TextOut(m_Baumassnahme.Name, m_nCenter, Y[7]);
    text.TextOut(m_Bauleistung.Name, m_nCenter, Y[8]);
    CAG ag;
    KopfAuftraggeber(ag);
    DrawThreeLines(ag.AG1, ag.AG2, ag.AG3, text, X[1] + w / 2, Y[7], m_nLineHeight);
    text.TextOut(m_Bauleistung.Kostenstelle, X[8] + w / 2, Y[7]);

    CPen* oldPen = pDC->SelectObject(&thick);
    DrawFrame(pDC, m_nLeft, m_nTop, m_nRight, m_nBottom);
    pDC->SelectObject(&thin);
    DrawHLine(pDC, Y[5], m_nLeft, m_nRight);
    if (!kopfBitmap)
        DrawVLine(pDC, X[2], m_nTop, Y[5]);
    DrawVLine(pDC, drawn.right, m_nTop, Y[5]);

    text.DrawImprint(pDC, X[1], m_nBottom + 10, 0, 0);
    // The old pen goes back before thick and thin are destroyed at the end of the method, since
    // GDI cannot delete a pen that is still selected.
    pDC->SelectObject(oldPen);
}

void CDruck::DrawAufmassblattKopf(CDC* pDC)
{
    const int w = m_nColumnWidth;
    const int lh = m_nLineHeight;
    CPen thick(PS_SOLID, m_nPenThick, kBlack);
    CPen thin(PS_SOLID, m_nPenThin, kBlack);
    pDC->SetBkMode(TRANSPARENT);
    CFormatText text(pDC);
    text.SetWeight(FW_BOLD);
    text.SetAlign(TA_CENTER);
    // The left logo field is one column wider here than in the page head, and the centre of the
    // letterhead lines shifts with it.
    const int x2s = X[2] + w;
    const int m = x2s + (X[8] - x2s) / 2;

    const CBriefkopf briefkopf = m_pDb != nullptr ? m_pDb->m_Briefkopf : CBriefkopf();
    const bool kopfBitmap = briefkopf.UseHeaderBitmap();
    text.SetPointSize(briefkopf.GetSize1());
    text.SetFaceName(briefkopf.GetFaceName());
    if (!kopfBitmap)
        text.TextOut(briefkopf.GetLine1(), m, Y[1] + lh / 8);
    text.SetFaceName("Arial");
    text.SetPointSize(briefkopf.GetSize2());
    text.SetWeight(FW_NORMAL);
    if (!kopfBitmap)
        text.TextOut(briefkopf.GetLine2(), m, Y[3] + lh / 2);

    RECT drawn{};
    if (!kopfBitmap) {
        DrawBitmapFile(pDC, X[8], m_nTop, m_nRight, Y[4], &drawn, "Logor.bmp", false, true);
        DrawBitmapFile(pDC, m_nLeft, m_nTop, x2s, Y[4], &drawn, "Logo.bmp", false, true);
    } else {
        DrawBitmapFile(pDC, m_nLeft, Y[0], m_nFixedColumn, Y[4], &drawn, briefkopf.GetHeaderBitmapPath(), true, false);
    }

    text.SetPointSize(8);
    text.TextOut(m_Bauleistung.GetQSNrName(), m_nFixedColumn + (m_nRight - m_nFixedColumn) / 2, Y[1] - lh / 3);

    CPen* oldPen = pDC->SelectObject(&thick);
    DrawFrame(pDC, m_nLeft, m_nTop, m_nRight, m_nBottom);
    pDC->SelectObject(&thin);
    DrawHLine(pDC, Y[4], m_nLeft, m_nRight);
    if (!kopfBitmap)
        DrawVLine(pDC, x2s, m_nTop, Y[4]);
    DrawVLine(pDC, drawn.right, m_nTop, Y[4]);

    text.DrawImprint(pDC, X[1], m_nBottom + 100, 0, 0);
    pDC->SelectObject(oldPen);
}
