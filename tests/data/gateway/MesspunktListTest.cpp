// The in-memory lookups of the measuring-point list: search by running
// number with and without empty points, replacing, reading outside the list,
// the next running number of a sheet and the shift that frees a range.
#include "data/gateway/MesspunktList.h"

#include <gtest/gtest.h>

namespace {

// Builds a point of work item 7. The station is a tenth of the running number, so the two can't be
// confused in a search, and the thickness goes into layer 2 alone; at 0 the point counts as empty.
CMesspunkt Point(float lfdNr, LONG sheet, float thickness = 0.0f)
{
    CMesspunkt p;
    p.Bauleistung_ID = 7;
    p.LfdNr = lfdNr;
    p.Aufmassblatt_ID = sheet;
    p.Station = lfdNr / 10.0f;
    p.Dicke[2] = thickness;
    return p;
}

TEST(MesspunktListTest, FindStationMatchesTheRunningNumberAndSkipsEmptyPointsOnRequest)
{
    MesspunktList list;
    list.Add(Point(1.0f, 3, 4.0f));
    list.Add(Point(1.5f, 3, 0.0f));
    CMesspunkt out;
    EXPECT_TRUE(list.FindStation(1.0f, out, false));
    EXPECT_EQ(out.Dicke[2], 4.0f);
    // A marker value: a search that fails must leave the caller's point as it was, even when the
    // number matches and the point is only rejected for being empty.
    out.Station = 99.0f;
    EXPECT_FALSE(list.FindStation(1.5f, out, false));
    EXPECT_EQ(out.Station, 99.0f);
    EXPECT_TRUE(list.FindStation(1.5f, out, true));
    EXPECT_EQ(out.LfdNr, 1.5f);
    // 0.15 is the station of the second point (1.5 / 10), so this miss proves that the running
    // number is compared, not the station.
    EXPECT_FALSE(list.FindStation(0.15f, out, true));
}

TEST(MesspunktListTest, ReplacePointOverwritesTheEntryOfTheSameWorkItemAndNumber)
{
    MesspunktList list;
    list.Add(Point(1.0f, -1));
    // The sheet differs from the stored entry (5 instead of -1) and the entry is still found,
    // because work item and running number alone form the key. With work item 8 nothing matches,
    // and the point is not appended either.
    CMesspunkt changed = Point(1.0f, 5, 3.5f);
    EXPECT_TRUE(list.ReplacePoint(changed));
    EXPECT_EQ(list.GetAt(0).Aufmassblatt_ID, 5);
    changed.Bauleistung_ID = 8;
    EXPECT_FALSE(list.ReplacePoint(changed));
    EXPECT_EQ(list.GetSize(), 1);
}

TEST(MesspunktListTest, ReadingOutsideTheListGivesAClearedPoint)
{
    MesspunktList list;
    list.Add(Point(1.0f, 3, 4.0f));
    // One index before and one past the single entry. The target starts out filled, so fields left
    // uncleared would show; LageZurAchse is cleared to -99999999, not to 0.
    for (int index : {-1, 1}) {
        CMesspunkt out = Point(9.0f, 2, 2.0f);
        out.LZA = "li";
        list.GetAtOrEmpty(index, out);
        EXPECT_EQ(out.LfdNr, 0.0f) << index;
        EXPECT_EQ(out.Dicke[2], 0.0f);
        EXPECT_EQ(out.LZA, "");
        EXPECT_EQ(out.LageZurAchse, -99999999);
    }
    CMesspunkt first;
    list.GetAtOrEmpty(0, first);
    EXPECT_EQ(first.Dicke[2], 4.0f);
}

TEST(MesspunktListTest, NextRunningNumberFollowsTheOtherSheetsBeforeTheFirstFreeOrOwnPoint)
{
    struct Case {
        const char* name;
        std::vector<std::pair<float, LONG>> points;
        float expected;
    };
    // The walk ends at the first point with sheet -1 or the own sheet 9, and the result is the
    // last number before it plus 1, or 1 if nothing comes before. In the fourth case it passes 1.0
    // and 2.5, stops at 3.0 and gives 3.5; the point 4.0 behind the stop no longer counts.
    const Case cases[] = {
        {"empty list", {}, 1.0f},
        {"first point without measurement", {{1.0f, -1}, {2.0f, 4}}, 1.0f},
        {"first point of the sheet", {{1.0f, 9}, {2.0f, 4}}, 1.0f},
        {"after two points of other sheets", {{1.0f, 4}, {2.5f, 4}, {3.0f, -1}, {4.0f, 4}}, 3.5f},
        {"all points of other sheets", {{1.0f, 4}, {2.0f, 5}}, 3.0f},
        {"up to the own sheet", {{1.0f, 4}, {2.0f, 9}, {3.0f, 4}}, 2.0f},
    };
    for (const Case& c : cases) {
        MesspunktList list;
        for (auto [lfdNr, sheet] : c.points)
            list.Add(Point(lfdNr, sheet));
        EXPECT_EQ(list.GetNextLfdNr(9), c.expected) << c.name;
    }
}

TEST(MesspunktListTest, ShiftIsTheSmallestGapOfOtherSheetsRoundedAwayFromZeroFromPointSix)
{
    struct Case {
        const char* name;
        std::vector<std::pair<float, LONG>> points;
        float from;
        float bound;
        int expected;
    };
    // Only points of other sheets from `from` (inclusive) up to `bound` (exclusive) count; sheet
    // -1 and the own sheet 9 are ignored. The lowest such point minus the bound is the shift: 3 -
    // 5 = -2. Fractions round away from zero only from .6 on, so 2.5 - 5 = -2.5 gives -2, while
    // 2.25 - 5 = -2.75 gives -3.
    const Case cases[] = {
        {"no other sheet after from", {{1.0f, 9}, {2.0f, -1}, {3.0f, 9}}, 1.0f, 4.0f, 0},
        {"other sheets before from only", {{1.0f, 4}}, 2.0f, 5.0f, 0},
        {"all at or beyond the bound", {{5.0f, 4}, {6.0f, 4}}, 2.0f, 5.0f, 0},
        {"a point one after start of three", {{3.0f, 4}, {4.0f, 4}}, 2.0f, 5.0f, -2},
        {"minus two and a half", {{2.5f, 4}}, 2.0f, 5.0f, -2},
        {"minus two and three quarters", {{2.25f, 4}}, 2.0f, 5.0f, -3},
        {"exactly minus three", {{2.0f, 4}}, 2.0f, 5.0f, -3},
    };
    for (const Case& c : cases) {
        MesspunktList list;
        for (auto [lfdNr, sheet] : c.points)
            list.Add(Point(lfdNr, sheet));
        EXPECT_EQ(list.GetLfdNrShift(9, c.from, c.bound), c.expected) << c.name;
    }
}

} // namespace
