// ZTV T rule set: equality without the id, same rule by name and edition.
#include "data/records/ZTVT_Data.h"

#include <gtest/gtest.h>

namespace {

// Two ids, 1 and 7, make no difference, but a single changed limit does.
TEST(ZTVT_DataTest, RuleSetsDifferingOnlyInIdAreEqual)
{
    ZTVT_Data a;
    ZTVT_Data b;
    a.ZTVT_ID = 1;
    b.ZTVT_ID = 7;
    EXPECT_TRUE(a == b);
    b.AD_ATS = 10;
    EXPECT_FALSE(a == b);
}

// The copy gets another limit and another origin on purpose; neither counts. The edition is
// compared as a whole, so "95/02" is not the same rule as "95".
TEST(ZTVT_DataTest, SameRuleComparesNameAndEditionOnly)
{
    ZTVT_Data a;
    a.Vorschrift = "ZTV T-StB";
    a.Fassung = "95";
    ZTVT_Data b = a;
    b.ED_ATS = 2;
    b.eigene_Def = 1;
    EXPECT_TRUE(a.IsSameRule(b));
    b.Fassung = "95/02";
    EXPECT_FALSE(a.IsSameRule(b));
}

// Unlike Clear of the gauge type, this one resets the id as well.
TEST(ZTVT_DataTest, ClearEmptiesEverything)
{
    ZTVT_Data r;
    r.ZTVT_ID = 3;
    r.Vorschrift = "ZTV T-StB";
    r.ED_ATS = 2;
    r.Clear();
    EXPECT_EQ(r.ZTVT_ID, 0);
    EXPECT_TRUE(r.Vorschrift.IsEmpty());
    EXPECT_EQ(r.ED_ATS, 0.0f);
}

TEST(ZTVT_DataTest, TitleAddsTheEditionInParentheses)
{
    ZTVT_Data r;
    r.Vorschrift = "ZTV T-StB";
    EXPECT_EQ(r.GetTitle(), "ZTV T-StB");
    r.Fassung = "95";
    EXPECT_EQ(r.GetTitle(), "ZTV T-StB (Fassung 95)");
}

} // namespace
