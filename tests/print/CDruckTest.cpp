// The page model: margins and lines from the printable rectangle, the three
// grids, bitmap boxes, tinted cells and the evaluation page head.
#include "print/CDruck.h"

#include "evaluation/CAuswertung.h"

#include "data/records/CAbrBereich.h"
#include "tests/data/TempFolder.h"
#include "tests/print/BmpBuilder.h"
#include "tests/print/ReportFixture.h"
#include "tests/support/MessageBoxQueue.h"

#include <gtest/gtest.h>

#include <fstream>

namespace korvalin::test {
namespace {

// One constructor call and the members it has to yield. Lengths are in units of the mapping mode,
// 0.1 mm in MM_LOMETRIC and 0.01 mm in MM_HIMETRIC, so the margins and the pen of the third row
// are ten times those of the first.
struct GeometryCase {
    int mode;
    RECT printable;
    int lines;
    bool fixed63;
    int left, right, top, centre, fixedColumn, lineHeight, gridLines, bottom, thick;
};

TEST(CDruckGeometryTest, PageModelFromThePrintableRectangle)
{
    // First row: left is 0 + 50, right 1900 - 10, centre (50 + 1890) / 2 = 970. The height from
    // -80 to -2700 + 80 is 2540, which over 63 lines truncates to 40, and the bottom is then -80 -
    // 63 * 40 = -2600. With 56 lines and fixed63 set the height is still divided by 63, so lines
    // stay 40 high and the page ends earlier, at -80 - 56 * 40 = -2320.
    const GeometryCase cases[] = {
        {MM_LOMETRIC, {0, 0, 1900, -2700}, 63, true, 50, 1890, -80, 970, 1184, 40, 63, -2600, 7},
        {MM_LOMETRIC, {0, 0, 1900, -2700}, 56, true, 50, 1890, -80, 970, 1184, 40, 63, -2320, 7},
        {MM_HIMETRIC, {0, 0, 19000, -27000}, 47, false, 500, 18900, -800, 9700, 11840, 540, 47, -26180, 70},
        // A screen page of 10 rows: 45 lines of 43 units.
        {MM_LOMETRIC, {0, 0, 1850, -1935}, 45, false, 50, 1840, -80, 945, 1184, 39, 45, -1835, 7},
    };
    for (const GeometryCase& c : cases) {
        // The mode has to be on the DC before the CDruck is built, because the constructor picks
        // its margins and pen width by it.
        auto dc = LometricDC(c.mode);
        CDruck d(dc.get(), c.printable, c.lines, c.fixed63);
        EXPECT_EQ(d.m_nLeft, c.left);
        EXPECT_EQ(d.m_nRight, c.right);
        EXPECT_EQ(d.m_nTop, c.top);
        EXPECT_EQ(d.m_nCenter, c.centre);
        EXPECT_EQ(d.m_nFixedColumn, c.fixedColumn);
        EXPECT_EQ(d.m_nLineHeight, c.lineHeight);
        EXPECT_EQ(d.m_nGridLines, c.gridLines);
        EXPECT_EQ(d.m_nBottom, c.bottom);
        EXPECT_EQ(d.m_nPenThick, c.thick);
    }
}

// A line count of 0 must not reach the division by the number of lines. The height stays 0 and the
// bottom keeps the plain margin, -2700 + 80 = -2620, since there are no whole lines to cut it down
// to.
TEST(CDruckGeometryTest, NoLinesSetsNoLineHeight)
{
    auto dc = LometricDC();
    CDruck d(dc.get(), RECT{0, 0, 1900, -2700}, 0, false);
    EXPECT_EQ(d.m_nLineHeight, 0);
    EXPECT_EQ(d.m_nBottom, -2620);
}

// The column width is 1840 / 11 truncated to 167, so the last stop is 50 + 11 * 167 = 1887, three
// units short of the right edge, which this grid leaves at 1890. The text offsets are a tenth of a
// column, 167 / 10 = 16.
TEST(CDruckGridTest, ElevenColumnsWithTheTwoUnitStepFromLineFive)
{
    auto dc = LometricDC();
    CDruck d(dc.get(), RECT{0, 0, 1900, -2700}, 63, true);
    d.SetupGrid11();
    EXPECT_EQ(d.m_nColumnWidth, 167);
    EXPECT_EQ(d.X[11], 1887);
    EXPECT_EQ(d.m_nRight, 1890);
    EXPECT_EQ(d.X.m_nLeftOffset, 16);
    EXPECT_EQ(d.X.m_nRightOffset, 16);
    EXPECT_EQ(d.Y[4], -80 - 4 * 40);
    // From stop 5 downwards the rows lie two units lower, so a row position has to be read from Y
    // rather than computed from the line height.
    EXPECT_EQ(d.Y[5], -80 - 5 * 40 - 2);
    EXPECT_EQ(d.Y[63], -80 - 63 * 40 - 2);
}

// Columns are 1840 / 10 = 184 wide up to X[2] = 418. The seven layer columns after it are 161
// wide, which gives X[9] = 418 + 7 * 161 = 1545, and the last column takes the rest up to 1890.
TEST(CDruckGridTest, TenColumnsNarrowTheLayerColumnsAndMoveTheRightEdge)
{
    auto dc = LometricDC();
    CDruck d(dc.get(), RECT{0, 0, 1900, -2700}, 56, true);
    d.SetupGrid11();
    // Run on top of the eleven-column grid on purpose: the stops this grid does not write keep
    // their old values, so code using the ten-column grid must not read past X[10] or Y[56].
    d.SetupGrid10();
    EXPECT_EQ(d.m_nColumnWidth, 184);
    EXPECT_EQ(d.X[2], 50 + 368);
    EXPECT_EQ(d.X[3], 579);
    EXPECT_EQ(d.X[9], 1545);
    EXPECT_EQ(d.X[10], 1890);
    EXPECT_EQ(d.X[11], 1887); // left from the eleven-column grid
    EXPECT_EQ(d.X.m_nLeftOffset, 16);
    EXPECT_EQ(d.Y[56], -80 - 56 * 40 - 2);
    EXPECT_EQ(d.Y[63], -80 - 63 * 40 - 2); // also from the eleven-column grid

    // Here the right margin starts at 1905 - 10 = 1895 and the width is 1845 / 10 = 184. The grid
    // pulls the right edge in to 50 + 10 * 184 = 1890, so that the frame ends on a column.
    CDruck narrow(dc.get(), RECT{0, 0, 1905, -2700}, 56, true);
    narrow.SetupGrid10();
    EXPECT_EQ(narrow.m_nRight, 50 + 1840);
}

// The widths are multiples of a thirtieth of the sheet, truncated column by column: 1, 2.5 and 2
// units, then six columns of 1.7 and four of 1.5. With 613 per unit, 2.5 gives 1532, 1.7 gives
// 1042 and 1.5 gives 919. The last stop halves what remains before the right edge.
TEST(CDruckGridTest, MeasurementSheetColumns)
{
    auto dc = LometricDC(MM_HIMETRIC);
    CDruck d(dc.get(), RECT{0, 0, 19000, -27000}, 47, false);
    d.SetupGridAufmassblatt();
    const int w = 18400 / 30; // 613
    EXPECT_EQ(d.m_nColumnWidth, w);
    // The right edge moves from 18900 to 18890, the end of 30 whole units, and the last stop is
    // computed from the moved edge.
    EXPECT_EQ(d.m_nRight, 500 + 30 * w);
    const long expected[] = {500, 1113, 2645, 3871, 4913, 5955, 6997, 8039, 9081, 10123, 11042, 11961, 12880, 13799,
                             13799 + (18890 - 13799) / 2};
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(d.X[i], expected[i]) << i;
    // The 47 row stops run from 0 to 46, so there is none at the page bottom, and this grid has no
    // two-unit step.
    EXPECT_EQ(d.Y.GetSize(), 47);
    EXPECT_EQ(d.Y[46], -800 - 46 * 540);
}

// Columns 4 to 9 map to a type of their own, not in numeric order: type 4 is skipped between
// columns 7 and 8. Columns 3 and 10 give 4, and so do numbers outside the layer columns such as 1
// and -1, so a result of 4 does not identify a column.
TEST(CDruckTest, ReportColumnsShowTheirLayerTypes)
{
    const int expected[][2] = {{3, 4}, {4, 0}, {5, 1}, {6, 2}, {7, 3}, {8, 5}, {9, 6}, {10, 4}, {1, 4}, {-1, 4}};
    for (const auto& c : expected)
        EXPECT_EQ(ReportColumnToSchichtTyp(c[0]), c[1]) << c[0];
}

// The first page holds one row more than the pages after it, so a running row number cannot be
// turned into a page by a single division.
TEST(CDruckTest, RowsPerPrintedEvaluationPage)
{
    EXPECT_EQ(GetAuswertungRowsOnPage(1), 28);
    EXPECT_EQ(GetAuswertungRowsOnPage(2), 27);
    EXPECT_EQ(GetAuswertungRowsOnPage(9), 27);
}

// The frame is recorded as four lines forming a closed path that starts and ends at its left top
// corner. The horizontal line spans the page from left to right edge and the vertical one from top
// to bottom, which makes 4 + 1 + 1 records.
TEST(CDruckTest, FrameAndLinesUseTheSelectedPen)
{
    auto dc = LometricDC();
    CDruck d(dc.get(), RECT{0, 0, 1900, -2700}, 63, true);
    d.DrawFrame(dc.get(), 50, -80, 1890, -2600);
    d.DrawHLine(dc.get(), -300);
    d.DrawVLine(dc.get(), 400);
    const auto& lines = dc->Lines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].from, CPoint(50, -80));
    EXPECT_EQ(lines[3].to, CPoint(50, -80));
    EXPECT_EQ(lines[4].from, CPoint(50, -300));
    EXPECT_EQ(lines[4].to, CPoint(1890, -300));
    EXPECT_EQ(lines[5].from, CPoint(400, -80));
    EXPECT_EQ(lines[5].to, CPoint(400, -2600));
}

// The tint starts 6 units in from the left, 5 below the top and 2 short of the right, and reaches
// the bottom edge unchanged. Y falls down the page, so the top inset is subtracted.
TEST(CDruckTest, FilledCellIsInsetFromLeftTopAndRight)
{
    auto dc = LometricDC();
    CDruck d(dc.get(), RECT{0, 0, 1900, -2700}, 63, true);
    d.SetupGrid10();
    d.FillCellRed(dc.get(), 579, -1162, 740, -1202);
    ASSERT_EQ(dc->Rectangles().size(), 1u);
    const DCRectangleRecord& r = dc->Rectangles()[0];
    EXPECT_EQ(r.rect, CRect(579 + 6, -1162 - 5, 740 - 2, -1202));
    EXPECT_EQ(r.penStyle, PS_NULL);
    EXPECT_EQ(r.brushColor, RGB(255, 200, 200));
    // The fill works with a null pen. This line proves that the solid pen is back in the DC
    // afterwards; otherwise later grid lines would be invisible.
    d.DrawHLine(dc.get(), -1300);
    ASSERT_EQ(dc->Lines().size(), 1u);
    EXPECT_EQ(dc->Lines()[0].penStyle, PS_SOLID);
}

class CDruckBitmapTest : public ::testing::Test {
protected:
    std::string WriteBmp(const char* name, LONG width, LONG height)
    {
        BmpSpec s;
        s.width = width;
        s.height = height;
        s.bitCount = 24;
        // Rows of a BMP are padded to a multiple of four bytes: 200 pixels need exactly 600, while
        // 10 pixels need 30 and take 32.
        const size_t row = size_t((width * 3 + 3) / 4 * 4);
        s.pixels.assign(row * size_t(height), 0x80);
        const std::vector<BYTE> bytes = BuildBmp(s);
        const std::string path = (m_folder / name);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a test has it read.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }
    TempFolder m_folder;
};

// The box is 334 wide, and a third of a line, 40 / 3 = 13, comes off, leaving 321. At 2:1 the
// height is 160, which fits. Centred on x = 217 and y = -181 this gives 217 - 160 = 57 to 378 and
// -181 + 80 = -101 to -261.
TEST_F(CDruckBitmapTest, BitmapKeepsItsAspectInsideTheBoxLessAThirdLine)
{
    auto dc = LometricDC();
    CDruck d(dc.get(), RECT{0, 0, 1900, -2700}, 63, true);
    ASSERT_EQ(d.m_nLineHeight, 40);
    RECT drawn{};
    d.DrawBitmapFile(dc.get(), 50, -80, 384, -282, &drawn, WriteBmp("a.bmp", 200, 100).c_str(), true, true);
    EXPECT_EQ(CRect(drawn), CRect(57, -101, 378, -261));
    ASSERT_EQ(dc->Bitmaps().size(), 1u);
    EXPECT_EQ(dc->Bitmaps()[0].dest, CRect(57, -101, 378, -261));

    // An odd negative sum halves toward zero: (-80 - 283) / 2 = -181.
    d.DrawBitmapFile(dc.get(), 50, -80, 384, -283, &drawn, WriteBmp("b.bmp", 200, 100).c_str(), true, false);
    EXPECT_EQ(drawn.left, 50);
    EXPECT_EQ(drawn.top, -181 + 80);
}

// An absent file is an ordinary case and no message is expected. The rectangle starts zeroed, so
// the comparison shows that the call itself reports the full box, which callers use to place what
// follows.
TEST_F(CDruckBitmapTest, MissingFileLeavesTheBoxAndDrawsNothing)
{
    auto dc = LometricDC();
    CDruck d(dc.get(), RECT{0, 0, 1900, -2700}, 63, true);
    RECT drawn{};
    d.DrawBitmapFile(dc.get(), 50, -80, 384, -282, &drawn, (m_folder / "none.bmp").c_str(), true, true);
    EXPECT_EQ(CRect(drawn), CRect(50, -80, 384, -282));
    EXPECT_TRUE(dc->Bitmaps().empty());
}

TEST_F(CDruckBitmapTest, UnreadableFileShowsLesefehlerAndLeavesTheBox)
{
    const std::string path = m_folder / "bad.bmp";
    // BMP files begin with "BM", so this content fails at the signature.
    std::ofstream(path, std::ios::binary) << "XX not a bitmap at all";
    auto dc = LometricDC();
    CDruck d(dc.get(), RECT{0, 0, 1900, -2700}, 63, true);
    RECT drawn{};
    // The answer has to be queued before the call that shows the box.
    ExpectMessageBox("Lesefehler", IDOK);
    d.DrawBitmapFile(dc.get(), 50, -80, 384, -282, &drawn, path.c_str(), true, true);
    EXPECT_EQ(CRect(drawn), CRect(50, -80, 384, -282));
    EXPECT_TRUE(dc->Bitmaps().empty());
}

class SeitenkopfTest : public ReportTest {
protected:
    void SetUp() override
    {
        // The base class opens the database and makes the project current; the work item refers to
        // that project, so it has to come second.
        ReportTest::SetUp();
        AddWorkItem();
    }
    // Puts a file of these bytes into the program folder.
    void WriteProgramFile(const char* name, const std::vector<BYTE>& bytes)
    {
        std::ofstream(m_programFolder / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // A grey 24-bit bitmap of the given size.
    static std::vector<BYTE> GreyBmp(LONG width, LONG height)
    {
        BmpSpec s;
        s.width = width;
        s.height = height;
        // Three bytes per pixel are reckoned here while the bit count is left to BmpSpec, so the
        // two have to stay in step.
        s.pixels.assign(size_t((width * 3 + 3) / 4 * 4) * size_t(height), 0x80);
        return BuildBmp(s);
    }
    // The head of the evaluation pages on a fresh recording DC.
    std::unique_ptr<CRecordingDC> DrawHead(CAuswertung& a, std::unique_ptr<CDruck>& d)
    {
        auto dc = LometricDC();
        d = std::make_unique<CDruck>(dc.get(), RECT{0, 0, 1900, -2700}, 63, false);
        // The head takes its texts from the evaluation, so this has to come before DrawSeitenkopf.
        d->SetAuswertung(&a);
        d->DrawSeitenkopf(dc.get());
        return dc;
    }
};

TEST_F(SeitenkopfTest, LogosFromTheProgramFolderStandInTheirBoxes)
{
    WriteProgramFile("Logo.bmp", GreyBmp(200, 100));
    WriteProgramFile("Logor.bmp", GreyBmp(100, 100));
    CAuswertung& a = Evaluate(3);
    std::unique_ptr<CDruck> d;
    auto dc = DrawHead(a, d);
    ASSERT_EQ(dc->Bitmaps().size(), 2u);
    // Logor.bmp first, centred in (X[7], top) to (right, Y[5]); then Logo.bmp
    // in (left, top) to (X[2], Y[5]).
    const CRect right = dc->Bitmaps()[0].dest;
    const CRect left = dc->Bitmaps()[1].dest;
    EXPECT_EQ(dc->Bitmaps()[0].source, CSize(100, 100));
    EXPECT_EQ(dc->Bitmaps()[1].source, CSize(200, 100));
    EXPECT_GE(right.left, d->X[7]);
    EXPECT_LE(right.right, d->m_nRight);
    EXPECT_GE(left.left, d->m_nLeft);
    // Strictly less: the logo gives up a third of a line, so it ends before the stop and its
    // separator can be told apart from one at X[2].
    EXPECT_LT(left.right, d->X[2]);
    // Y falls down the page, so lying inside the box means a top not above m_nTop and a bottom not
    // below Y[5].
    EXPECT_LE(left.top, d->m_nTop);
    EXPECT_GE(left.bottom, d->Y[5]);
    // The separator after the left logo follows its drawn right edge.
    bool separator = false;
    for (const DCLineRecord& l : dc->Lines())
        separator |= l.from == CPoint(left.right, d->m_nTop) && l.to == CPoint(left.right, d->Y[5]);
    EXPECT_TRUE(separator);
}

// A malformed Logo.bmp shows "Lesefehler" once and changes nothing else on
// the page: the head is the same as without the file.
TEST_F(SeitenkopfTest, MalformedLogoShowsLesefehlerAndNothingElse)
{
    struct Malformed {
        const char* name;
        std::vector<BYTE> bytes;
    };
    std::vector<BYTE> truncated = GreyBmp(200, 100);
    // The headers survive intact and still announce the full picture; about half of the pixel rows
    // are gone.
    truncated.resize(truncated.size() / 2);
    BmpSpec huge;
    huge.width = 200;
    huge.height = 100;
    // Nearly 2 GB announced over 60000 bytes of pixels, so the declared size must not be taken for
    // an allocation or a read.
    huge.sizeImage = 0x7FFFFFF0;
    huge.pixels.assign(size_t(600) * 100, 0x80);
    BmpSpec hugeSides = huge;
    // A size of 0 forces the reader to compute it from the sides. At 24 bits a row has 0x40000000
    // * 24 bits, a multiple of 2^32, which wraps to 0 in 32-bit arithmetic and would then seem to
    // fit the file.
    hugeSides.sizeImage = 0;
    hugeSides.width = 0x40000000;
    hugeSides.height = 0x40000000;
    BmpSpec colours;
    colours.width = 4;
    colours.height = 2;
    colours.bitCount = 8;
    colours.clrUsed = 257;
    // The table really holds 257 entries and the eight pixel bytes are complete, so the colour
    // count is the one thing wrong.
    colours.colours.assign(257, RGBQUAD{});
    colours.pixels.assign(8, 1);
    BmpSpec tableMissing = colours;
    tableMissing.clrUsed = 0; // 256 entries announced, 4 there
    tableMissing.colours.assign(4, RGBQUAD{});
    const Malformed cases[] = {
        {"truncated", truncated},
        {"huge declared image size", BuildBmp(huge)},
        {"huge declared sides", BuildBmp(hugeSides)},
        {"more colours than eight bits hold", BuildBmp(colours)},
        {"colour table shorter than announced", BuildBmp(tableMissing)},
    };

    CAuswertung& a = Evaluate(3);
    std::unique_ptr<CDruck> d;
    // Drawn while the program folder is still empty, this is the page that the cases below are
    // compared with.
    auto plain = DrawHead(a, d);
    for (const Malformed& c : cases) {
        WriteProgramFile("Logo.bmp", c.bytes);
        ExpectMessageBox("Lesefehler", IDOK, MB_OK);
        auto dc = DrawHead(a, d);
        EXPECT_TRUE(dc->Bitmaps().empty()) << c.name;
        // The counts are asserted first because the loop indexes both records by the same number.
        ASSERT_EQ(dc->Texts().size(), plain->Texts().size()) << c.name;
        for (size_t i = 0; i < dc->Texts().size(); ++i) {
            EXPECT_EQ(dc->Texts()[i].text, plain->Texts()[i].text) << c.name;
            EXPECT_EQ(dc->Texts()[i].position, plain->Texts()[i].position) << c.name;
        }
        ASSERT_EQ(dc->Lines().size(), plain->Lines().size()) << c.name;
        for (size_t i = 0; i < dc->Lines().size(); ++i) {
            EXPECT_EQ(dc->Lines()[i].from, plain->Lines()[i].from) << c.name;
            EXPECT_EQ(dc->Lines()[i].to, plain->Lines()[i].to) << c.name;
        }
        EXPECT_TRUE(dc->Rectangles().empty()) << c.name;
    }
}

TEST_F(SeitenkopfTest, HeadShowsProjectWorkItemClientAndCostCentre)
{
    CAuswertung& a = Evaluate(3);
    auto dc = LometricDC();
    CDruck d(dc.get(), RECT{0, 0, 1900, -2700}, 63, false);
    d.SetAuswertung(&a);
    d.DrawSeitenkopf(dc.get());
    const int w = d.m_nColumnWidth;
    const DCTextRecord* project = dc->FindText("B 27 Ortsumgehung Musterstadt");
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->position, CPoint(d.m_nCenter, d.Y[7]));
    EXPECT_EQ(project->align, TA_CENTER);
    ASSERT_NE(dc->FindText("Deckenerneuerung km 12,000 bis 13,000"), nullptr);
    EXPECT_EQ(dc->FindText("Deckenerneuerung km 12,000 bis 13,000")->position.y, d.Y[8]);
    const DCTextRecord* client = dc->FindText("Niederlassung Süd");
    ASSERT_NE(client, nullptr);
    // One line below Y[7], as subtracting moves down the page.
    EXPECT_EQ(client->position, CPoint(d.X[1] + w / 2, d.Y[7] - d.m_nLineHeight));
    EXPECT_EQ(dc->FindText("KS 4711")->position, CPoint(d.X[8] + w / 2, d.Y[7]));
    const DCTextRecord* label = dc->FindText("Baumaßnahme:");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->weight, FW_BOLD);
    // 9 points at 3 units each in MM_LOMETRIC.
    EXPECT_EQ(label->height, -27);
    const DCTextRecord* imprint = dc->FindText("   Korvalin 2.6.47 ");
    ASSERT_NE(imprint, nullptr);
    EXPECT_EQ(imprint->position, CPoint(d.X[1], d.m_nBottom + 10));
}

TEST_F(SeitenkopfTest, LetterheadLinesStandBetweenTheLogosAtTheirSizes)
{
    CAuswertung& a = Evaluate(3);
    auto dc = LometricDC();
    CDruck d(dc.get(), RECT{0, 0, 1900, -2700}, 63, false);
    d.SetAuswertung(&a);
    d.DrawSeitenkopf(dc.get());
    // Midway between the two logo boxes. The letterhead lines are found by this position since
    // their wording comes from the stored defaults.
    const int m = d.X[2] + (d.X[7] - d.X[2]) / 2;
    const DCTextRecord* line1 = nullptr;
    const DCTextRecord* line2 = nullptr;
    for (const DCTextRecord& r : dc->Texts()) {
        if (r.position == CPoint(m, d.Y[1]))
            line1 = &r;
        if (r.position == CPoint(m, d.Y[3]))
            line2 = &r;
    }
    ASSERT_NE(line1, nullptr);
    ASSERT_NE(line2, nullptr);
    EXPECT_EQ(line1->height, -54); // 18 pt by default
    EXPECT_EQ(line1->weight, FW_BOLD);
    EXPECT_EQ(line2->face, "Arial");
    EXPECT_EQ(line2->weight, FW_NORMAL);
    EXPECT_EQ(line2->height, -54);
}

// A missing logo reports its whole box, so the separator that follows its right edge lands on
// X[2], where the other one stands already.
TEST_F(SeitenkopfTest, WithoutLogosBothSeparatorsFallTogetherAtTheSecondStop)
{
    CAuswertung& a = Evaluate(3);
    auto dc = LometricDC();
    CDruck d(dc.get(), RECT{0, 0, 1900, -2700}, 63, false);
    d.SetAuswertung(&a);
    d.DrawSeitenkopf(dc.get());
    int atX2 = 0;
    for (const DCLineRecord& l : dc->Lines()) {
        if (l.from == CPoint(d.X[2], d.m_nTop) && l.to == CPoint(d.X[2], d.Y[5]))
            ++atX2;
    }
    EXPECT_EQ(atX2, 2);
    EXPECT_TRUE(dc->Bitmaps().empty());
}

TEST_F(SeitenkopfTest, HeaderBitmapReplacesLetterheadAndLogos)
{
    // Both logos are present so that a single recorded bitmap proves that they were passed over.
    WriteProgramFile("Logo.bmp", GreyBmp(20, 10));
    WriteProgramFile("Logor.bmp", GreyBmp(20, 10));
    TempFolder folder;
    BmpSpec s;
    s.width = 400;
    s.height = 50;
    s.pixels.assign(size_t(1200) * 50, 0xFF);
    const std::vector<BYTE> bytes = BuildBmp(s);
    const std::string path = folder / "kopf.bmp";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));

    CAuswertung& a = Evaluate(3);
    auto dc = LometricDC();
    CDruck d(dc.get(), RECT{0, 0, 1900, -2700}, 63, false);
    // Set after the constructor ran, so the head must not depend on a letterhead read at
    // construction.
    m_db.m_Briefkopf.SetHeaderBitmap(true, path.c_str());
    d.SetAuswertung(&a);
    d.DrawSeitenkopf(dc.get());
    ASSERT_EQ(dc->Bitmaps().size(), 1u);
    const CRect drawn = dc->Bitmaps()[0].dest;
    // The header bitmap is placed flush left, not centred, and its separator follows its drawn
    // right edge.
    EXPECT_EQ(drawn.left, d.m_nLeft);
    bool separator = false;
    bool atX2 = false;
    for (const DCLineRecord& l : dc->Lines()) {
        separator |= l.from == CPoint(drawn.right, d.m_nTop) && l.to == CPoint(drawn.right, d.Y[5]);
        atX2 |= l.from == CPoint(d.X[2], d.m_nTop) && l.to == CPoint(d.X[2], d.Y[5]);
    }
    EXPECT_TRUE(separator);
    EXPECT_FALSE(atX2);
    const int m = d.X[2] + (d.X[7] - d.X[2]) / 2;
    for (const DCTextRecord& r : dc->Texts())
        EXPECT_FALSE(r.position == CPoint(m, d.Y[1]) || r.position == CPoint(m, d.Y[3])) << r.text;
}

// Id 0 is a valid billing area and -1 stands for none. A test for "greater than 0" would print the
// work item's client for the first area.
TEST_F(SeitenkopfTest, FirstBillingAreaWithIdZeroPrintsItsOwnClient)
{
    CAG other;
    other.Auftraggeber_ID = 2;
    other.AG1 = "Stadt Musterstadt";
    other.AG2 = "Tiefbauamt";
    ASSERT_TRUE(m_db.AddAG(other));
    CAbrBereich area;
    area.Bauleistung_ID = m_work.Bauleistung_ID;
    area.AbrBer_ID = 0;
    area.Auftraggeber_ID = 2;
    ASSERT_TRUE(m_db.AddAbrBereich(area));

    CAuswertung& a = Evaluate(3);
    a.AbrBer_ID = 0;
    auto dc = LometricDC();
    CDruck d(dc.get(), RECT{0, 0, 1900, -2700}, 63, false);
    d.SetAuswertung(&a);
    d.DrawSeitenkopf(dc.get());
    EXPECT_NE(dc->FindText("Tiefbauamt"), nullptr);
    EXPECT_EQ(dc->FindText("Niederlassung Süd"), nullptr);

    // FindText searches whatever has been recorded, so the first head has to be cleared before the
    // second is checked.
    dc->ClearRecords();
    a.AbrBer_ID = -1;
    d.DrawSeitenkopf(dc.get());
    EXPECT_NE(dc->FindText("Niederlassung Süd"), nullptr);
}

// Flags 1 and 2 read back what was written, flag 1 through Ausw_AG in the gateway's defaults. Flag
// 3 is set to 1 and still reads false, so a number without a stored option is ignored. No
// evaluation is needed for this.
TEST_F(SeitenkopfTest, PrintOptionFlagsReadAndWriteTheDefaultsCopy)
{
    auto dc = LometricDC();
    CDruck d(dc.get(), RECT{0, 0, 1900, -2700}, 63, false);
    d.SetFlag(1, 1);
    d.SetFlag(2, 0);
    d.SetFlag(3, 1);
    EXPECT_TRUE(d.GetFlag(1));
    EXPECT_FALSE(d.GetFlag(2));
    EXPECT_FALSE(d.GetFlag(3));
    EXPECT_EQ(m_db.m_Standard.Ausw_AG, 1);
}

} // namespace
} // namespace korvalin::test
