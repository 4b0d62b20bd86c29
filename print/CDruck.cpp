// The page model of a report page: margins and lines from the printable
// rectangle, the three grids, ruling, tinted cells and bitmap boxes.
#include "print/CDruck.h"

#include "print/CDib.h"

#include "evaluation/CAuswertung.h"

#include "data/records/CAG.h"
#include "data/records/CAbrBereich.h"
#include "data/gateway/CDb.h"
#include "data/gateway/DbAccess.h"

#include "platform/core/CFile.h"

// Columns 0 to 3 give 4, columns 4 to 7 give 0 to 3, and the last two give 5 and 6. A column out
// of range also gives 4.
int ReportColumnToSchichtTyp(int column)
{
    static constexpr int kTyp[10] = {4, 4, 4, 4, 0, 1, 2, 3, 5, 6};
    return column >= 0 && column < 10 ? kTyp[column] : 4;
}

int GetAuswertungRowsOnPage(int page)
{
    return page == 1 ? 28 : 27;
}

CDruck::CDruck() = default;

CDruck::CDruck(CDC* pDC, RECT printable, int lines, bool fixed63)
{
    Init(pDC, printable, lines, fixed63);
}

CDruck::~CDruck()
{
    X.RemoveAll();
    Y.RemoveAll();
}

// Works out margins, pens and line height in the units of the device context. Y grows upwards
// here, so the top margin is subtracted and the bottom margin added. The grids and drawing methods
// rely on these values, so Init must run before them.
void CDruck::Init(CDC* pDC, RECT printable, int lines, bool fixed63)
{
    m_pDb = korvalin::GetDb();
    if (m_pDb != nullptr && m_pDb->IsOpen()) {
        m_Baumassnahme.Baumassnahme_ID = m_pDb->m_BM_ID;
        m_pDb->GetBaumassnahme(m_Baumassnahme);
        m_pDb->GetCurrentBauleistung(m_Bauleistung);
    }
    // The distances are in tenths of a millimetre; MM_HIMETRIC counts hundredths, so there 50
    // becomes 500.
    const int c = pDC->GetMapMode() == MM_HIMETRIC ? 10 : 1;
    m_nLeft = printable.left + 50 * c;
    m_nRight = printable.right - 10 * c;
    m_nTop = printable.top - 80 * c;
    m_nBottom = printable.bottom + 80 * c;
    m_nFixedColumn = m_nLeft + 1134 * c;
    m_nCenter = m_nLeft + (m_nRight - m_nLeft) / 2;
    m_nPenThick = 7 * c;
    m_nPenThin = 3 * c;
    m_nPenHair = 0;
    m_nLines = m_nGridLines = lines;
    const int n = fixed63 ? 63 : lines;
    // Without lines there is nothing to divide by; the line height keeps its previous value.
    if (lines <= 0)
        return;
    if (lines < n)
        m_nGridLines = n;
    // With fixed63 a page of 40 lines gets the line height of a 63-line page, and m_nGridLines is
    // 63. The bottom then moves up to 40 line heights below the top, which also absorbs the
    // rounding of the division.
    m_nLineHeight = (m_nTop - m_nBottom) / n;
    m_nBottom = m_nTop - lines * m_nLineHeight;
}

void CDruck::SetAuswertung(CAuswertung* auswertung)
{
    m_pAuswertung = auswertung;
    // Points into the caller's object, which must outlive its use here; passing null clears both
    // pointers.
    m_pAbzug = auswertung != nullptr ? &auswertung->Abzugsberechnung : nullptr;
    // Only the stored columns are reloaded; the single-value sums and the
    // mean-value flag of all layers live in memory and stay as they are.
    if (m_pAbzug != nullptr && m_pDb != nullptr && m_pDb->IsOpen())
        m_pDb->GetAbzugsberechnung(*m_pAbzug, m_pDb->m_BL_ID);
}

// Flag 1 is Ausw_AG and flag 2 is Ausw_AN; another number, or no database, reads as false.
bool CDruck::GetFlag(int n) const
{
    if (m_pDb == nullptr)
        return false;
    if (n == 1)
        return m_pDb->m_Standard.Ausw_AG != 0;
    if (n == 2)
        return m_pDb->m_Standard.Ausw_AN != 0;
    return false;
}

void CDruck::SetFlag(int n, int value)
{
    if (m_pDb == nullptr)
        return;
    if (n == 1)
        m_pDb->m_Standard.Ausw_AG = value;
    else if (n == 2)
        m_pDb->m_Standard.Ausw_AN = value;
}

bool CDruck::Markierung() const
{
    return m_pDb != nullptr && m_pDb->m_bProblemwerte;
}

// Strength of the cell tints: the value fills the weaker colour channels, so a higher one gives a
// paler cell. Without a database it is 200.
int CDruck::Tint() const
{
    return m_pDb != nullptr ? int(m_pDb->m_nMarkierung) : 200;
}

// Eleven equal columns, hence twelve boundaries. From row 5 on, the horizontal lines sit 2 units
// lower than the plain line grid.
void CDruck::SetupGrid11()
{
    const int w = (m_nRight - m_nLeft) / 11;
    m_nColumnWidth = w;
    X.m_nLeftOffset = X.m_nRightOffset = w / 10;
    for (int i = 0; i <= 11; ++i)
        X.SetAtGrow(i, m_nLeft + i * w);
    for (int i = 0; i <= m_nGridLines; ++i)
        Y.SetAtGrow(i, i < 5 ? m_nTop - i * m_nLineHeight : m_nTop - i * m_nLineHeight - 2);
}

void CDruck::SetupGrid10()
{
    const int w = (m_nRight - m_nLeft) / 10;
    m_nColumnWidth = w;
    // The right margin is pulled in to the last boundary, so the remainder of the division does
    // not leave a gap beside the table.
    m_nRight = m_nLeft + 10 * w;
    for (int i = 0; i <= 10; ++i) {
        // Boundaries 3 to 9 shift left by a growing share of w. With w = 80 the shifts run from 10
        // to 70, so columns 2 to 8 are 70 wide and the last one gets 150.
        const int s = i >= 3 && i <= 9 ? (i - 2) * w / 8 : 0;
        X.SetAtGrow(i, m_nLeft + i * w - s);
    }
    for (int i = 0; i <= m_nLines; ++i)
        Y.SetAtGrow(i, i < 5 ? m_nTop - i * m_nLineHeight : m_nTop - i * m_nLineHeight - 2);
}

// Columns of unequal width, measured in thirtieths of the page. With w = 100 and the left margin
// at 0 the boundaries start 0, 100, 350, 550, then go in steps of 170 to 1570 and of 150 to 2170.
void CDruck::SetupGridAufmassblatt()
{
    const int w = (m_nRight - m_nLeft) / 30;
    m_nColumnWidth = w;
    m_nRight = m_nLeft + 30 * w;
    long x = m_nLeft;
    X.SetAtGrow(0, x);
    x += w;
    X.SetAtGrow(1, x);
    x += long(2.5 * w);
    X.SetAtGrow(2, x);
    x += 2 * w;
    X.SetAtGrow(3, x);
    for (int i = 4; i <= 9; ++i) {
        x += long(1.7 * w);
        X.SetAtGrow(i, x);
    }
    for (int i = 10; i <= 13; ++i) {
        x += long(1.5 * w);
        X.SetAtGrow(i, x);
    }
    // The last boundary halves what is left: from 2170 to 3000 it falls at 2585. The outer edge is
    // m_nRight and has no entry in X.
    X.SetAtGrow(14, x + (m_nRight - x) / 2);
    for (int i = 0; i < m_nLines; ++i)
        Y.SetAtGrow(i, m_nTop - i * m_nLineHeight);
}

void CDruck::DrawFrame(CDC* pDC, int x1, int y1, int x2, int y2)
{
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y1);
    pDC->LineTo(x2, y2);
    pDC->LineTo(x1, y2);
    pDC->LineTo(x1, y1);
}

void CDruck::DrawHLine(CDC* pDC, int y, int x1, int x2)
{
    // Only -1 for both ends means the full width between the margins; a single -1 is taken as a
    // coordinate.
    if (x1 == -1 && x2 == -1) {
        x1 = m_nLeft;
        x2 = m_nRight;
    }
    pDC->MoveTo(x1, y);
    pDC->LineTo(x2, y);
}

void CDruck::DrawVLine(CDC* pDC, int x, int y1, int y2)
{
    if (y1 == -1 && y2 == -1) {
        y1 = m_nTop;
        y2 = m_nBottom;
    }
    pDC->MoveTo(x, y1);
    pDC->LineTo(x, y2);
}

void CDruck::FillCell(CDC* pDC, int x1, int y1, int x2, int y2, COLORREF color)
{
    CBrush brush(color);
    CGdiObject* oldPen = pDC->SelectStockObject(NULL_PEN);
    CBrush* oldBrush = pDC->SelectObject(&brush);
    // The tint stays slightly inside the cell at the left, top and right, so that ruling there is
    // not painted over. NULL_PEN keeps the rectangle without an outline.
    pDC->Rectangle(x1 + m_nColumnWidth / 30, y1 - m_nLineHeight / 8, x2 - m_nColumnWidth / 70, y2);
    pDC->SelectObject(oldPen);
    // The old brush goes back before DeleteObject, because GDI objects must not be deleted while
    // selected.
    pDC->SelectObject(oldBrush);
    brush.DeleteObject();
}

void CDruck::FillCellRed(CDC* pDC, int x1, int y1, int x2, int y2)
{
    const int v = Tint();
    FillCell(pDC, x1, y1, x2, y2, RGB(255, v, v));
}

void CDruck::FillCellGreen(CDC* pDC, int x1, int y1, int x2, int y2)
{
    const int v = Tint();
    FillCell(pDC, x1, y1, x2, y2, RGB(v, 255, v));
}

void CDruck::FillCellYellow(CDC* pDC, int x1, int y1, int x2, int y2)
{
    const int v = Tint();
    FillCell(pDC, x1, y1, x2, y2, RGB(255, 255, v));
}

void CDruck::FillCellBlue(CDC* pDC, int x1, int y1, int x2, int y2)
{
    const int v = Tint();
    FillCell(pDC, x1, y1, x2, y2, RGB(v, v, 255));
}

// The image keeps its aspect ratio inside the box less a third of a line;
// its top edge is y and its height negative (downwards).
void CDruck::DrawBitmapFile(CDC* pDC, int x1, int y1, int x2, int y2, RECT* drawn, const CString& name, bool fullPath,
                            bool centred)
{
    *drawn = RECT{x1, y1, x2, y2};
    const CString path = fullPath ? name : korvalin::GetDocumentProgramFolder() + name;
    CFile file;
    // On this and every later early return, drawn still holds the whole box.
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary))
        return;
    CDib dib;
    if (!dib.Read(file))
        return;
    dib.UsePalette(pDC, FALSE);
    const CSize size = dib.GetDimensions();
    if (size.cx <= 0 || size.cy <= 0)
        return;
    const double spaceW = double((x2 - x1) - m_nLineHeight / 3);
    const double spaceH = double((y1 - y2) - m_nLineHeight / 3);
    // The smaller ratio wins, so both sides fit. A space of 290 by 90 and an image of 580 by 90
    // give 0.5 and 1.0, hence a drawing of 290 by 45.
    double scale = spaceW / size.cx;
    if (spaceH / size.cy < scale)
        scale = spaceH / size.cy;
    // A box no larger than a third of a line leaves no space and a scale of zero or below.
    if (!(scale > 0.0))
        return;
    const int dw = int(size.cx * scale);
    const int dh = -int(size.cy * scale);
    const int x = centred ? (x1 + x2) / 2 - dw / 2 : x1;
    // dh is negative, so subtracting half of it raises y above the middle: -45 puts the top edge
    // 22 units higher. The image is centred vertically even when centred is false.
    const int y = (y1 + y2) / 2 - dh / 2;
    dib.Draw(pDC, x, y, dw, dh);
    *drawn = RECT{x, y, x + dw, y + dh};
}

// Each step is subtracted, as lower lines have smaller y values.
void CDruck::DrawThreeLines(const CString& l1, const CString& l2, const CString& l3, CFormatText& text, int x, int y,
                            int step)
{
    text.TextOut(l1, x, y);
    text.TextOut(l2, x, y - step);
    text.TextOut(l3, x, y - 2 * step);
}

// Takes the names from m_Bauleistung, which Init fills when the database is open.
void CDruck::DrawAuftraggeber(CFormatText& text, int x, int y, int step)
{
    CAG ag;
    m_Bauleistung.GetAG(ag);
    DrawThreeLines(ag.AG1, ag.AG2, ag.AG3, text, x, y, step);
}

void CDruck::DrawAuftragnehmer(CFormatText& text, int x, int y, int step)
{
    CAN an;
    m_Bauleistung.GetAN(an);
    DrawThreeLines(an.AN1, an.AN2, an.AN3, text, x, y, step);
}
