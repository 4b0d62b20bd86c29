// Defaults row: all zero when new, and its Flags accessors.
#include "data/records/Standard_Data.h"

#include <gtest/gtest.h>

namespace {

// Goes through the field list instead of naming members, so a newly bound column is checked too.
TEST(Standard_DataTest, NewRowIsAllZero)
{
    const Standard_Data row;
    bool allZero = true;
    row.ForEachColumn([&](const char*, korvalin::DaoType, const auto& value) {
        if (!(value == 0))
            allZero = false;
    });
    EXPECT_TRUE(allZero);
}

TEST(Standard_DataTest, FlagAccessorsWorkOnTheirBits)
{
    Standard_Data row;
    row.Flags = FLAG_KOMMUNALE_STRASSEN;
    row.SetZweistufigerAufbau(true);
    row.SetBk32(true);
    EXPECT_EQ(row.Flags, 1 + 8 + 32);
    EXPECT_TRUE(row.IsZweistufigerAufbau());
    EXPECT_TRUE(row.IsBk32());
    row.SetFlagBits(8 | 1, false);
    EXPECT_EQ(row.Flags, 32);
    // With Flags at 32, the mask 9 shares no bit and fails, while 33 passes through bit 32 alone:
    // one common bit is enough for TestFlags.
    EXPECT_FALSE(row.TestFlags(1 | 8));
    EXPECT_TRUE(row.TestFlags(32 | 1));
}

} // namespace
