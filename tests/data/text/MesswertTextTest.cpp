// Texts of measured values and stations.
#include "data/text/MesswertText.h"

#include "data/records/CBauleistung.h"

#include <gtest/gtest.h>

namespace {

TEST(MesswertTextTest, FormatShowsPositiveValuesHashAndOtherwiseNothing)
{
    // Only -1 is shown as "#"; zero and other negative values give empty text. Positive values are
    // rounded to one decimal.
    const struct {
        float value;
        const char* text;
    } cases[] = {{3.26f, "3.3"}, {0.05f, "0.1"}, {-1.0f, "#"}, {-0.5f, ""}, {0.0f, ""}, {-2.0f, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatMesswert(c.value), c.text) << c.value;
}

TEST(MesswertTextTest, ParseCutsToOneDecimalInDoublePrecision)
{
    // Decimals are cut, not rounded: "4,86" gives 4.8. As a float 4.2 is slightly below 4.2, so
    // cutting in float precision could end at 4.1. "#" reads as -1, the value that FormatMesswert
    // shows as "#".
    const struct {
        const char* text;
        float value;
    } cases[] = {
        {"4,2", 4.2f}, {"4.2", 4.2f},   {"4,86", 4.8f}, {"#", -1.0f}, {"-3", 0.0f},
        {"0,3", 0.3f}, {"12,99", 12.9f}, {"abc", 0.0f}, {"7", 7.0f},   {"1,15", 1.1f},
    };
    for (const auto& c : cases) {
        BYTE hasText = 0;
        EXPECT_EQ(ParseMesswert(c.text, hasText), c.value) << c.text;
        // The flag tells that something was typed, not that it was a number: "abc" sets it too.
        EXPECT_EQ(hasText, 1) << c.text;
    }
}

TEST(MesswertTextTest, EmptyTextReadsZeroAndLeavesTheFlag)
{
    BYTE hasText = 0;
    EXPECT_EQ(ParseMesswert("", hasText), 0.0f);
    EXPECT_EQ(hasText, 0);
    // Run with both start values, since a flag set by an earlier field must survive an empty one.
    hasText = 1;
    ParseMesswert("", hasText);
    EXPECT_EQ(hasText, 1);
}

TEST(MesswertTextTest, HugeNumbersReadWithoutOverflow)
{
    BYTE hasText = 0;
    // About 1e20 lies beyond the 64-bit integers, so the cut must not go through one.
    EXPECT_EQ(ParseMesswert("99999999999999999999", hasText), 1e20f);
}

TEST(MesswertTextTest, StationInTheWorkItemsNotation)
{
    CBauleistung work;
    EXPECT_EQ(FormatZahl(12.345f, work), "12 + 345");
    work.PlusNotation = 0;
    EXPECT_EQ(FormatZahl(12.345f, work), "12,345");
    // With this ProfilNr only the whole part is shown, although PlusNotation still asks for the
    // comma.
    work.ProfilNr = 1;
    EXPECT_EQ(FormatZahl(12.345f, work), "12");
}

} // namespace
