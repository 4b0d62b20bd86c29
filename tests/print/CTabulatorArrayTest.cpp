// Positions between the stops of a page grid.
#include "print/CTabulatorArray.h"

#include <gtest/gtest.h>

namespace {

TEST(CTabulatorArrayTest, PositionsBetweenStopsTruncateTowardZero)
{
    CTabulatorArray t;
    t.SetAtGrow(0, 100);
    t.SetAtGrow(1, 300);
    t.SetAtGrow(2, 500);
    // With -1 the share is counted from the stop before: 300 + 25% of 200. It is computed back
    // from the given stop, so truncation acts on the 75%.
    EXPECT_EQ(t.GetAtPercent(2, 25, -1), 350);
    EXPECT_EQ(t.GetCenter(2, -1), 400);
    // GetLeft adds the default offset of 100 to the stop, GetRight subtracts it.
    EXPECT_EQ(t.GetLeft(1), 400);
    EXPECT_EQ(t.GetRight(1), 200);

    // Row stops run downwards: -80, -121, -163.
    CTabulatorArray y;
    y.SetAtGrow(0, -80);
    y.SetAtGrow(1, -121);
    y.SetAtGrow(2, -163);
    EXPECT_EQ(y.GetCenter(0, 1), -100); // -80 - (41 / 2 = 20)
    EXPECT_EQ(y.GetAtPercent(2, 25, -1), -132); // -163 - (75 * -42 / 100 = -31)
}

TEST(CTabulatorArrayTest, StopsBeyondTheLastWrittenKeepTheirValues)
{
    CTabulatorArray t;
    for (int i = 0; i < 5; ++i)
        t.SetAtGrow(i, 10 * i);
    // Writing a lower stop does not shorten the array, so a smaller grid leaves older stops
    // behind.
    t.SetAtGrow(1, 7);
    EXPECT_EQ(t.GetSize(), 5);
    EXPECT_EQ(t[4], 40);
    EXPECT_EQ(t.m_nLeftOffset, 100);
    EXPECT_EQ(t.m_nRightOffset, 100);
}

} // namespace
