// Baulos: radio buttons, area text and the large/small decision.
#include "data/records/BaulosDaten.h"

#include <gtest/gtest.h>

namespace {

TEST(BaulosDatenTest, DialogChoiceSetsTypeAndSize)
{
    // Radio index 0, 1, 2 becomes type 1, 2, 3. Types 1 and 2 fix the size whatever the area, so
    // 9000 stays small with type 1. Type 3 decides by area, and only above 6000: 6000 is small,
    // 6000.5 large.
    const struct {
        int index;
        double area;
        SHORT typ;
        BOOL gross;
        int radio;
    } cases[] = {
        {0, 0.0, 1, 0, 0},
        {1, 0.0, 2, 1, 1},
        {2, 6000.0, 3, 0, 2},
        {2, 6000.5, 3, 1, 2},
        {0, 9000.0, 1, 0, 0},
    };
    for (const auto& c : cases) {
        BaulosDaten b;
        b.SetFromDialog(c.index, c.area);
        EXPECT_EQ(b.BaulosTyp, c.typ) << c.index << " " << c.area;
        EXPECT_EQ(b.GrossesBaulos != 0, c.gross != 0) << c.index << " " << c.area;
        EXPECT_EQ(b.BaulosM2, float(c.area));
        EXPECT_EQ(b.GetRadioIndex(), c.radio);
        EXPECT_EQ(b.IsTypNachFlaeche(), c.typ == 3);
    }
}

TEST(BaulosDatenTest, AreaTextOnlyAboveZero)
{
    BaulosDaten b;
    EXPECT_EQ(b.FormatM2(), "");
    // A float holds 6000.25 exactly, so this is a true tie, and the text rounds it up; rounding
    // half to even would give 6000.2.
    b.BaulosM2 = 6000.25f;
    EXPECT_EQ(b.FormatM2(), "6000.3");
}

TEST(BaulosDatenTest, IsEqualComparesTheThreeFields)
{
    BaulosDaten b;
    b.SetFromDialog(2, 7000.0);
    EXPECT_TRUE(b.IsEqual(1, 3, 7000.0f));
    EXPECT_FALSE(b.IsEqual(1, 3, 7000.5f));
    EXPECT_FALSE(b.IsEqual(0, 3, 7000.0f));
}

} // namespace
