#include "app/JAutoResize.h"
#include "app/VAAutoResize.h"

#include "res/resource.h"

#include <gtest/gtest.h>

namespace {

TEST(JAutoResizeTest, EachFlagMovesItsEdgesFromTheRecordedRectangle)
{
    struct Case {
        int flags;
        CRect expected;
    };
    // Recorded 10,20,110,70; the client grew by dx 40, dy 30 (negative: shrank).
    const Case grow[] = {
        {JAR_MOVE_RIGHT, CRect(50, 20, 150, 70)},      {JAR_MOVE_DOWN, CRect(10, 50, 110, 100)},
        {JAR_STRETCH_RIGHT, CRect(10, 20, 150, 70)},   {JAR_STRETCH_DOWN, CRect(10, 20, 110, 100)},
        {JAR_TOP_DOWN, CRect(10, 50, 110, 70)},        {JAR_TOP_HALF, CRect(10, 35, 110, 70)},
        {JAR_TOP_THIRD, CRect(10, 30, 110, 70)},       {JAR_BOTTOM_HALF, CRect(10, 20, 110, 85)},
        {JAR_LEFT_RIGHT, CRect(50, 20, 110, 70)},      {JAR_RIGHT_RIGHT, CRect(10, 20, 150, 70)},
        {JAR_TOP_HALF | JAR_STRETCH_DOWN | JAR_STRETCH_RIGHT, CRect(10, 35, 150, 100)},
    };
    for (const Case& c : grow) {
        ResizeItem item;
        item.flags = c.flags;
        item.left = 10;
        item.top = 20;
        item.right = 110;
        item.bottom = 70;
        CRect r = JAutoResize::Place(item, 40, 30);
        EXPECT_EQ(r.left, c.expected.left) << c.flags;
        EXPECT_EQ(r.top, c.expected.top) << c.flags;
        EXPECT_EQ(r.right, c.expected.right) << c.flags;
        EXPECT_EQ(r.bottom, c.expected.bottom) << c.flags;
    }
    ResizeItem shrink;
    shrink.flags = JAR_TOP_HALF | JAR_MOVE_RIGHT;
    shrink.left = 100;
    shrink.top = 100;
    shrink.right = 150;
    shrink.bottom = 120;
    CRect r = JAutoResize::Place(shrink, -20, -31);
    EXPECT_EQ(r.left, 80);
    EXPECT_EQ(r.top, 100 - 15);
}

TEST(VAAutoResizeTest, SelectionFormTableGivesTheFlagsOfEachControl)
{
    const struct {
        int id;
        int flags;
    } cases[] = {
        {IDC_LIST_AUFMASSBLAETTER, 76}, {IDC_GRUPPE_AUFMASSBLATT, 76}, {IDC_LIST_BAUMASSNAHMEN, 260},
        {IDC_BM_LOESCHEN, 1},           {IDC_ALLE_AUSDRUCKEN, 321},    {IDC_COMBO_BAULEISTUNG, 320},
        {IDC_BL_INFO, 324},             {IDC_BM_INFO, 257},            {-1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VAAutoResize::FlagsOf(c.id), c.flags) << c.id;
}

} // namespace
