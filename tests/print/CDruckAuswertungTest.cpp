// The evaluation pages: pagination at 28 and 27 rows with subtotal and
// carry-over, sums over a selected range, the station at a page start, cut
// remarks, the heads under both rule editions, the formula of column 9 and
// the tinting of problem values.
#include "print/CDruck.h"

#include "evaluation/CAuswertung.h"

#include "data/records/CGegenpol.h"
#include "data/records/CMessmethode.h"

#include "tests/print/ReportFixture.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace korvalin::test {
namespace {

// In tenths of a millimetre, as the DC here is in MM_LOMETRIC: 190 by 270 mm, with y negative
// downwards.
const RECT kPrintable{0, 0, 1900, -2700};

// The text drawn with its reference point at (x, y), or nullptr.
const DCTextRecord* TextAt(const CRecordingDC& dc, int x, int y)
{
    for (const DCTextRecord& r : dc.Texts()) {
        if (r.position == CPoint(x, y))
            return &r;
    }
    return nullptr;
}

// Computes the expected column total independently of the page. Both row bounds are inclusive and
// count from the start of the evaluation, not of the selected range. Zero and negative values are
// left out, so 4.1, -1 and 4.2 give "8,30".
CString Sum(const CAuswertung& a, int column, int from, int to)
{
    double sum = 0;
    for (int r = from; r <= to; ++r) {
        if (a.GetZeile(r).Wert[column] > 0)
            sum += a.GetZeile(r).Wert[column];
    }
    CString s;
    s.Format("%.2f", sum);
    s.Replace('.', ',');
    return s;
}

// The tests evaluate a given number of rows, adjust single rows or the range, print one page and
// compare the recorded texts with positions from the page's own grid. On a printed page the first
// row slot is Y(26) and the totals stand at Y(54), which leaves 28 slots; from the second page on,
// the carry-over uses up the first of them.
class EvaluationPageTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        AddWorkItem();
    }

    // Page n of count as the view prints it; the DC keeps what was drawn.
    void PrintPage(CAuswertung& a, int n, int count)
    {
        m_dc = LometricDC();
        m_druck = std::make_unique<CDruck>();
        // The last page gets 63 lines because it carries the closing block, the others 56. The
        // page count is not worked out here, so the caller must pass the one that fits the number
        // of rows.
        m_druck->Init(m_dc.get(), kPrintable, n == count ? 63 : 56, true);
        m_druck->PrintEvaluationPage(m_dc.get(), &a, n, count);
    }
    // Texts in the table stand a sixth of a line height below their grid line.
    int D6() const { return m_druck->m_nLineHeight / 6; }
    int Y(int i) const { return m_druck->Y[i]; }
    int Centre(int column) const { return m_druck->X.GetCenter(column, -1); }
    // Counts full-width rules at height y. Both ends and the direction must match, so a rule drawn
    // from right to left or in pieces is not counted.
    int LeftToRightLinesAt(int y) const
    {
        int n = 0;
        for (const DCLineRecord& l : m_dc->Lines())
            n += l.from == CPoint(m_druck->m_nLeft, y) && l.to == CPoint(m_druck->m_nRight, y);
        return n;
    }

    std::unique_ptr<CRecordingDC> m_dc;
    std::unique_ptr<CDruck> m_druck;
};

TEST_F(EvaluationPageTest, TwentyEightRowsFitOnOnePageWithTheClosingBlock)
{
    CAuswertung& a = Evaluate(28);
    PrintPage(a, 1, 1);
    ASSERT_NE(m_dc->FindText("Summe"), nullptr);
    EXPECT_EQ(m_dc->FindText("Summe")->position, CPoint(m_druck->X[2] - D6(), Y(54) - D6()));
    EXPECT_EQ(m_dc->FindText("Zwischensumme"), nullptr);
    // The row number stands a quarter of the way into column 2. Row 28 is in the last slot, 26 +
    // 27 = 53, directly above the sum.
    const DCTextRecord* last = TextAt(*m_dc, m_druck->X.GetAtPercent(2, 25, -1), Y(53) - D6());
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->text, "28");
    EXPECT_EQ(m_dc->FindText("Blatt-Nr.: 1 von 1")->position.y, m_druck->m_nTop - 3 * m_druck->m_nLineHeight);
}

TEST_F(EvaluationPageTest, TwentyNineRowsGoOnTwoPagesWithSubtotalAndCarryOver)
{
    CAuswertung& a = Evaluate(29);
    PrintPage(a, 1, 2);
    // Seven lines fewer than on the last page put the bottom 280 units higher than the -2600
    // below, which is 40 units per line.
    EXPECT_EQ(m_druck->m_nBottom, -2320);
    ASSERT_NE(m_dc->FindText("Zwischensumme"), nullptr);
    EXPECT_EQ(m_dc->FindText("Zwischensumme")->position.y, Y(54) - D6());
    EXPECT_EQ(m_dc->FindText("Istdicke (arithm. Mittel)")->position.y, Y(55) - D6());
    EXPECT_EQ(m_dc->FindText("Summe"), nullptr);
    EXPECT_EQ(TextAt(*m_dc, m_druck->X.GetAtPercent(2, 25, -1), Y(53) - D6())->text, "28");
    const DCTextRecord* subtotal = TextAt(*m_dc, Centre(7), Y(54) - D6());
    ASSERT_NE(subtotal, nullptr);
    // The subtotal covers rows 0 to 27, exactly the 28 rows on this page.
    EXPECT_EQ(subtotal->text, Sum(a, SPALTE_DS, 0, 27));

    PrintPage(a, 2, 2);
    EXPECT_EQ(m_druck->m_nBottom, -2600);
    ASSERT_NE(m_dc->FindText("Übertrag"), nullptr);
    EXPECT_EQ(m_dc->FindText("Übertrag")->position, CPoint(m_druck->X[2] - D6(), Y(26) - D6()));
    const DCTextRecord* carried = TextAt(*m_dc, Centre(7), Y(26) - D6());
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(carried->text, Sum(a, SPALTE_DS, 0, 27));
    // The carry-over occupies slot 26, so the only remaining row starts at 27.
    EXPECT_EQ(TextAt(*m_dc, m_druck->X.GetAtPercent(2, 25, -1), Y(27) - D6())->text, "29");
    EXPECT_EQ(TextAt(*m_dc, m_druck->X.GetAtPercent(2, 25, -1), Y(28) - D6()), nullptr);
    // One row, then 26 empty ruled rows down to the closing block.
    int ruled = 0;
    for (int line = 29; line <= 54; ++line)
        ruled += LeftToRightLinesAt(Y(line)) > 0;
    EXPECT_EQ(ruled, 26);
    EXPECT_EQ(LeftToRightLinesAt(Y(28)), 1);
    ASSERT_NE(m_dc->FindText("Summe"), nullptr);
    EXPECT_EQ(m_dc->FindText("Summe")->position.y, Y(54) - D6());
}

TEST_F(EvaluationPageTest, CarryOverAndSubtotalSumOnlyTheSelectedRange)
{
    CAuswertung& a = Evaluate(130);
    // The 90 selected rows split into 28, 27, 27 and 8, hence four pages. Page 1 shows rows 40 to
    // 67 and page 2 rows 68 to 94.
    a.SetRange(40, 129);
    PrintPage(a, 2, 4);
    const DCTextRecord* carried = TextAt(*m_dc, Centre(7), Y(26) - D6());
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(carried->text, Sum(a, SPALTE_DS, 40, 67));
    const DCTextRecord* subtotal = TextAt(*m_dc, Centre(7), Y(54) - D6());
    ASSERT_NE(subtotal, nullptr);
    // The subtotal includes what was carried over, so it starts at row 40 and not at the first row
    // of the page.
    EXPECT_EQ(subtotal->text, Sum(a, SPALTE_DS, 40, 94));
    const DCTextRecord* base = TextAt(*m_dc, Centre(4), Y(26) - D6());
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->text, Sum(a, SPALTE_TS1, 40, 67));
}

TEST_F(EvaluationPageTest, APageStartingWithADittoShowsTheEarlierRealStation)
{
    CAuswertung& a = Evaluate(40);
    // Makes sure the test data really has a ditto mark where the range is about to start;
    // otherwise the test would prove nothing.
    ASSERT_EQ(a.GetZeile(6).Station, "\"");
    a.SetRange(6, 39);
    PrintPage(a, 1, 2);
    const DCTextRecord* first = TextAt(*m_dc, Centre(1), Y(26) - D6());
    ASSERT_NE(first, nullptr);
    // Row 5 is outside the selected range, yet its station is the one the ditto of row 6 refers
    // to.
    EXPECT_EQ(first->text, a.GetZeile(5).Station);
    // Only the first row of the page is replaced: slot 7 holds row 13, which keeps its ditto mark.
    EXPECT_EQ(TextAt(*m_dc, Centre(1), Y(26 + 7) - D6())->text, "\"");
}

TEST_F(EvaluationPageTest, LongRemarkIsCutFromItsEndUntilItFits)
{
    CAuswertung& a = Evaluate(3);
    const CString remark = "Messung neben dem Schachtdeckel, Wiederholung am Folgetag vorgesehen";
    a.GetZeile(1).Bemerkung = remark;
    PrintPage(a, 1, 1);
    const DCTextRecord* drawn = TextAt(*m_dc, m_druck->X.GetLeft(9), Y(27) - D6());
    ASSERT_NE(drawn, nullptr);
    // The width available to the remark runs from X[9] to the right margin, less 2.5 mm.
    const int room = (m_druck->m_nRight - m_druck->X[9]) - 25;
    EXPECT_LT(drawn->text.GetLength(), remark.GetLength());
    EXPECT_EQ(remark.Left(drawn->text.GetLength()), drawn->text);
    EXPECT_LE(drawn->extent.cx, room);
    EXPECT_EQ(drawn->align, TA_LEFT);
    CFormatText text(m_dc.get());
    text.SetPointSize(8);
    // One character more would no longer fit, so the text is cut no shorter than necessary. The
    // measurement needs the same 8 point size as the page.
    EXPECT_GT(text.GetTextExtent(remark.Left(drawn->text.GetLength() + 1)).cx, room);
}

TEST_F(EvaluationPageTest, ProblemValuesAreTintedByKind)
{
    CAuswertung& a = Evaluate(4);
    for (int r = 0; r < 3; ++r)
        a.GetZeile(r).UnterGrenzwert[SPALTE_DS] = TRUE;
    // Rows 0 and 1 carry two flags each, to show which one decides the colour: missing and zero
    // both take precedence over below the limit. Row 2 has only the limit flag, row 3 none.
    a.GetZeile(0).WertFehlt[SPALTE_DS] = TRUE;
    a.GetZeile(1).WertNull[SPALTE_DS] = TRUE;
    m_db.m_bProblemwerte = true;
    // The marking strength becomes the value of the dimmed colour channels, as in the expected
    // colours below.
    m_db.m_nMarkierung = 150;
    PrintPage(a, 1, 1);
    std::vector<COLORREF> rows;
    for (const DCRectangleRecord& r : m_dc->Rectangles()) {
        // Y(26) to Y(30) spans the four rows. As y is negative downwards, the comparison keeps
        // what lies above Y(30) and drops rectangles further down the page.
        if (r.rect.bottom >= Y(30))
            rows.push_back(r.brushColor);
    }
    const std::vector<COLORREF> expected = {RGB(255, 255, 150), RGB(150, 150, 255), RGB(255, 150, 150)};
    EXPECT_EQ(rows, expected);

    m_db.m_bProblemwerte = false;
    PrintPage(a, 1, 1);
    EXPECT_TRUE(m_dc->Rectangles().empty());
}

// One combination of layers and the column 9 formula expected for it; an empty formula means that
// an empty text is drawn, not that the text is missing.
struct FormulaCase {
    bool tragschicht;
    LONG bindertyp;
    const char* formula;
};

TEST_F(EvaluationPageTest, ColumnNineFormulaFollowsTheLayersPresent)
{
    const FormulaCase cases[] = {{true, 11, "4+8"}, {false, 11, ""}, {true, 0, "4+6"}, {false, 0, "6"}};
    for (const FormulaCase& c : cases) {
        m_work.Tragschicht_ID = c.tragschicht ? 3 : 0;
        // Stored before Evaluate so that the evaluation sees the changed base course, whereas
        // Bindertyp is set on the finished evaluation.
        ASSERT_TRUE(m_db.UpdateBauleistung(m_work));
        CAuswertung& a = Evaluate(3);
        a.Bindertyp = c.bindertyp;
        PrintPage(a, 1, 1);
        const DCTextRecord* formula = TextAt(*m_dc, Centre(9), Y(19) - D6());
        ASSERT_NE(formula, nullptr) << c.formula;
        EXPECT_EQ(formula->text, c.formula);
        // The formula 6+7 appears only with binder type 11, whether or not there is a base course.
        EXPECT_EQ(m_dc->FindText("6+7") != nullptr, c.bindertyp == 11);
    }
}

TEST_F(EvaluationPageTest, ScreenPageDrawsAllRowsAndTheClosingBlockBelowThem)
{
    CAuswertung& a = Evaluate(12);
    auto dc = LometricDC();
    // The screen shows a single page as long as needed: one line per row plus 35 for head and
    // closing block, 43 units each. Twelve rows give 47 lines or 2021 units.
    const int lines = 12 + 35;
    CDruck d(dc.get(), RECT{0, 0, 1850, -43 * lines}, lines, false);
    d.DrawEvaluationPage(dc.get(), &a);
    const int d6 = d.m_nLineHeight / 6;
    // Row 12 stands at 26 + 11 = 37 and the sum directly below it, without empty slots in between
    // and without a page number.
    EXPECT_EQ(TextAt(*dc, d.X.GetAtPercent(2, 25, -1), d.Y[37] - d6)->text, "12");
    EXPECT_EQ(dc->FindText("Summe")->position.y, d.Y[38] - d6);
    EXPECT_EQ(dc->FindText("Summe")->height, -27);
    EXPECT_EQ(dc->FindText("Blatt-Nr.: 1 von 1"), nullptr);
}

TEST_F(EvaluationPageTest, ScreenPageRepaintDrawsOnlyTheRowsInTheClipBox)
{
    CAuswertung& a = Evaluate(40);
    // The canvas is high enough for all 75 lines: 1400 pixels are about 370 mm, the page needs
    // 322.5 mm. Rows 35 and 38 are therefore left out because of the clip box, not because the
    // canvas ends.
    QImage canvas(800, 1400, QImage::Format_RGB32);
    CRecordingDC dc(&canvas);
    dc.SetMapMode(MM_LOMETRIC);
    // The upper 800 pixels: about 211 mm, down to row 23.
    dc.GetPainter()->setClipRect(QRect(0, 0, 800, 800));
    const int lines = 40 + 35;
    CDruck d(&dc, RECT{0, 0, 1850, -43 * lines}, lines, false);
    d.DrawEvaluationPage(&dc, &a);
    EXPECT_NE(dc.FindText("20"), nullptr);
    EXPECT_EQ(dc.FindText("35"), nullptr);
    EXPECT_EQ(dc.FindText("38"), nullptr);
}

TEST_F(EvaluationPageTest, CounterPoleNameHasALineOfItsOwnBelowTheMethod)
{
    CGegenpol gegenpol;
    // The numbers are fixed here because the work item refers to both records by them.
    gegenpol.Gegenpol_ID = 4;
    gegenpol.Gegenpol = "Alu-Folie";
    ASSERT_TRUE(m_db.AddGegenpol(gegenpol));
    CMessmethode methode;
    methode.Messmethode_ID = 2;
    methode.Messmethode = "Magnetpuls";
    ASSERT_TRUE(m_db.AddMessmethode(methode));
    m_work.Gegenpol_ID = 4;
    m_work.Messmethode_ID = 2;
    ASSERT_TRUE(m_db.UpdateBauleistung(m_work));
    CAuswertung& a = Evaluate(3);
    PrintPage(a, 1, 1);
    const DCTextRecord* method = m_dc->FindText("Magnetpuls");
    const DCTextRecord* pole = m_dc->FindText("Alu-Folie");
    ASSERT_NE(method, nullptr);
    ASSERT_NE(pole, nullptr);
    // X[1] of the eleven-column grid of the head: 50 + 1840 / 11.
    EXPECT_EQ(method->position, CPoint(217, m_druck->m_nTop - 14 * m_druck->m_nLineHeight - 2));
    EXPECT_EQ(pole->position.x, method->position.x);
    EXPECT_EQ(pole->position.y, method->position.y - m_druck->m_nLineHeight);
}

class EvaluationPage2026Test : public EvaluationPageTest {
protected:
    void SetUp() override
    {
        // Skips EvaluationPageTest::SetUp, which would add a work item under the other rule
        // edition first.
        ReportTest::SetUp();
        AddWorkItem(true);
    }
};

TEST_F(EvaluationPage2026Test, NeitherDeckeNorFoundationHeadsAppear)
{
    CAuswertung& a = Evaluate(5);
    PrintPage(a, 1, 1);
    EXPECT_EQ(m_dc->FindText("Decke"), nullptr);
    EXPECT_EQ(m_dc->FindText("Fundations-"), nullptr);
    EXPECT_NE(m_dc->FindText("Binder-"), nullptr);
    for (int line = 26; line < 31; ++line)
        EXPECT_EQ(TextAt(*m_dc, Centre(8), Y(line) - D6()), nullptr) << line;
    // In this line of the head column 3 is blank, while column 4, the first base course, still has
    // its text.
    EXPECT_EQ(TextAt(*m_dc, Centre(3), Y(20) - D6()), nullptr);
    EXPECT_NE(TextAt(*m_dc, Centre(4), Y(20) - D6()), nullptr);
}

// Under the 2026 rules the "Decke" column has no head and no row values,
// but the subtotal and the carry-over still print its sums.
TEST_F(EvaluationPage2026Test, SubtotalAndCarryOverStillPrintTheDeckeColumn)
{
    CAuswertung& a = Evaluate(29);
    // Guards against an empty test: if the column summed to zero, a page that ignored its values
    // could pass as well.
    ASSERT_NE(Sum(a, SPALTE_DECKE, 0, 27), "0,00");
    PrintPage(a, 1, 2);
    // The second row as a sample: its value is left out, although the subtotal below counts it.
    EXPECT_EQ(TextAt(*m_dc, Centre(8), Y(27) - D6()), nullptr);
    const DCTextRecord* subtotal = TextAt(*m_dc, Centre(8), Y(54) - D6());
    ASSERT_NE(subtotal, nullptr);
    EXPECT_EQ(subtotal->text, Sum(a, SPALTE_DECKE, 0, 27));
    PrintPage(a, 2, 2);
    const DCTextRecord* carried = TextAt(*m_dc, Centre(8), Y(26) - D6());
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(carried->text, Sum(a, SPALTE_DECKE, 0, 27));
}

} // namespace
} // namespace korvalin::test
