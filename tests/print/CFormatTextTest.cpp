// The report text writer: heights by mapping mode, the MM_TEXT conversion,
// localised numbers, the split at "+" signs, the suffix and the imprint.
#include "print/CFormatText.h"

#include "platform/gdi/CRecordingDC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Heights are negative because Windows then takes them as character height, without the internal
// leading of the cell.
struct HeightCase {
    int mode;
    int points;
    int height;
};

TEST(CFormatTextTest, PointSizeGivesTheCharacterHeightOfTheMappingMode)
{
    // A point counts 3 units in MM_LOMETRIC and 36 in MM_HIMETRIC, so 9 points give 27 and 324.
    // The same size is therefore a little smaller in MM_LOMETRIC, 2.7 mm against 3.24 mm.
    const HeightCase cases[] = {
        {MM_LOMETRIC, 9, -27}, {MM_HIMETRIC, 9, -324}, {MM_LOMETRIC, 10, -30}, {MM_HIMETRIC, 8, -288},
        // 10 pt = 360 hundredths of a millimetre = 85 pixels at 600 dpi.
        {MM_TEXT, 10, -85},
    };
    for (const HeightCase& c : cases) {
        CRecordingDC dc;
        dc.SetMapMode(c.mode);
        CFormatText text(&dc);
        text.SetPointSize(c.points);
        EXPECT_EQ(text.GetHeight(), c.height) << c.mode << " " << c.points;
    }
}

// TextOutRight replaces the writer's centred alignment for its own text. Afterwards the DC has its
// former alignment back, while the character spacing stays set on it.
TEST(CFormatTextTest, DrawsWithItsOwnFontAlignmentAndSpacing)
{
    CRecordingDC dc;
    dc.SetMapMode(MM_LOMETRIC);
    CFormatText text(&dc);
    text.SetFont(12, FW_BOLD, TA_CENTER);
    text.SetCharExtra(5);
    text.TextOut("Abc", 100, -200);
    text.TextOutRight("Def", 300, -200);
    ASSERT_EQ(dc.Texts().size(), 2u);
    const DCTextRecord& a = dc.Texts()[0];
    EXPECT_EQ(a.position, CPoint(100, -200));
    EXPECT_EQ(a.align, TA_CENTER);
    EXPECT_EQ(a.height, -36);
    EXPECT_EQ(a.weight, FW_BOLD);
    EXPECT_EQ(a.face, "Arial");
    EXPECT_EQ(a.charExtra, 5);
    EXPECT_EQ(dc.Texts()[1].align, TA_RIGHT);
    EXPECT_EQ(dc.GetTextCharacterExtra(), 5);
    EXPECT_EQ(dc.GetTextAlign(), TA_LEFT | TA_TOP);
}

// The DC starts in MM_TEXT, where callers still pass hundredths of a millimetre: 2540 of them are
// one inch, 600 pixels at 600 dpi.
TEST(CFormatTextTest, MmTextScalesHundredthsOfAMillimetreToPixels)
{
    CRecordingDC dc;
    CFormatText text(&dc);
    text.TextOut("x", 2540, 1270);
    EXPECT_EQ(dc.Texts().at(0).position, CPoint(600, 300));
}

TEST(CFormatTextTest, NumbersAndTextsShowTheUsersDecimalSeparator)
{
    CRecordingDC dc;
    dc.SetMapMode(MM_LOMETRIC);
    CFormatText text(&dc);
    // 3.25 and -0.125 are exact in binary, so these are true ties. They round away from zero,
    // where rounding to even would give 3,2 and -0,12.
    text.TextOutNumber(0, 0, 3.25, 1);
    // A point in the text becomes the separator and a comma already there is kept.
    text.TextOutLocalized("1.50 / 2,75", 0, 0);
    text.TextOutNumber(0, 0, -0.125, 2);
    EXPECT_EQ(dc.Texts().at(0).text, "3,3");
    EXPECT_EQ(dc.Texts().at(1).text, "1,50 / 2,75");
    EXPECT_EQ(dc.Texts().at(2).text, "-0,13");
}

struct SplitCase {
    const char* text;
    std::vector<std::string> parts; // drawn texts
    std::vector<int> ys;            // at these y
    std::vector<int> heights;
};

TEST(CFormatTextTest, SplitPlusStacksLongSegmentsAndLeavesEightPoints)
{
    // A "+" splits once at least four characters stand before it in the current segment: "ABC" is
    // too short, "ABCD" is enough. In "AB+CD+E" the first sign stays in the text and counts, so
    // five characters precede the second. The splitting sign is dropped, the blanks around it
    // stay. Split parts shrink to 7 points, unsplit text keeps its 12.
    const SplitCase cases[] = {
        {"Deck- + Binder- + Tragsch.", {"Deck- ", " Binder- ", " Tragsch."}, {10, 20, 30}, {-21, -21, -21}},
        {"ABC+D", {"ABC+D"}, {10}, {-36}},
        {"ABCD+E", {"ABCD", "E"}, {10, 20}, {-21, -21}},
        {"AB+CD+E", {"AB+CD", "E"}, {10, 20}, {-21, -21}},
        {"Asphaltbinder", {"Asphaltbinder"}, {10}, {-36}},
    };
    for (const SplitCase& c : cases) {
        CRecordingDC dc;
        dc.SetMapMode(MM_LOMETRIC);
        CFormatText text(&dc);
        text.SetPointSize(12);
        text.TextOutSplitPlus(0, 10, 20, 30, c.text);
        ASSERT_EQ(dc.Texts().size(), c.parts.size()) << c.text;
        for (size_t i = 0; i < c.parts.size(); ++i) {
            EXPECT_EQ(dc.Texts()[i].text.Str(), c.parts[i]) << c.text;
            EXPECT_EQ(dc.Texts()[i].position.y, c.ys[i]) << c.text;
            EXPECT_EQ(dc.Texts()[i].height, c.heights[i]) << c.text;
        }
        // Left at 8 points whether or not the text was split, so a caller has to set its size
        // again.
        EXPECT_EQ(text.GetHeight(), -24) << c.text;
    }
}

TEST(CFormatTextTest, SuffixFollowsTheCentredTextAndLeavesTwelvePointsCentred)
{
    CRecordingDC dc;
    dc.SetMapMode(MM_LOMETRIC);
    CFormatText text(&dc);
    text.SetFont(12, FW_NORMAL, TA_CENTER);
    // Measured in the same 12-point font the text is drawn in; half of it leads from the centre to
    // the right edge, where the suffix starts.
    const int width = text.GetTextExtent("Deckschicht").cx;
    text.TextOutWithSuffix(500, -100, " 1)", "Deckschicht");
    ASSERT_EQ(dc.Texts().size(), 2u);
    const DCTextRecord& suffix = dc.Texts()[1];
    EXPECT_EQ(suffix.text, " 1)");
    EXPECT_EQ(suffix.position, CPoint(500 + width / 2, -100));
    EXPECT_EQ(suffix.align, TA_LEFT);
    EXPECT_EQ(suffix.height, -24);
    EXPECT_EQ(text.GetHeight(), -36);
    EXPECT_EQ(text.GetAlign(), int(TA_CENTER));

    // With an empty suffix nothing more is drawn and the font is left alone, here at 9 points
    // instead of the 12 above.
    text.SetFont(9, FW_NORMAL, TA_LEFT);
    text.TextOutWithSuffix(0, 0, "", "Binderschicht");
    EXPECT_EQ(dc.Texts().size(), 3u);
    EXPECT_EQ(text.GetHeight(), -27);
}

// Background mode and alignment are put back on the DC, but the writer itself stays at 6 points, 6
// * 3 = 18.
TEST(CFormatTextTest, ImprintIsBoldCourierAtSixPointsAndRestoresTheDC)
{
    CRecordingDC dc;
    dc.SetMapMode(MM_LOMETRIC);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextAlign(TA_CENTER);
    CFormatText text(&dc);
    text.DrawImprint(&dc, 217, -2590, 0, 0);
    ASSERT_EQ(dc.Texts().size(), 1u);
    const DCTextRecord& r = dc.Texts()[0];
    EXPECT_EQ(r.text, "   Korvalin 2.6.47 ");
    EXPECT_EQ(r.face, "Courier New");
    EXPECT_EQ(r.height, -18);
    EXPECT_EQ(r.weight, FW_BOLD);
    EXPECT_EQ(r.align, TA_LEFT);
    EXPECT_EQ(r.bkMode, OPAQUE);
    EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
    EXPECT_EQ(dc.GetTextAlign(), TA_CENTER);
    EXPECT_EQ(text.GetHeight(), -18);
}

// The text starts at the left top corner of the rectangle, and what exceeds it is cut off instead
// of running into the next cell.
TEST(CFormatTextTest, TextInRectIsClippedToTheRectangle)
{
    CRecordingDC dc;
    dc.SetMapMode(MM_HIMETRIC);
    CFormatText text(&dc);
    text.TextOutInRect("OZ 01.02.0030", RECT{1000, -500, 3000, -2500});
    ASSERT_EQ(dc.Texts().size(), 1u);
    EXPECT_TRUE(dc.Texts()[0].clipped);
    EXPECT_EQ(dc.Texts()[0].clipRect, CRect(1000, -500, 3000, -2500));
    EXPECT_EQ(dc.Texts()[0].position, CPoint(1000, -500));
}

} // namespace
