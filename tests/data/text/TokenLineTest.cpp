/*
 * Checks how the fields of one semicolon-separated line are read as text, integer, bool and float.
 * Except for the empty-line test, the tests read a fresh copy of the same line, so results depend
 * on the field index alone. The Get functions return a value even for a missing field, while the
 * ReadField functions may leave their target as it was.
 */
#include "data/text/TokenLine.h"

#include <gtest/gtest.h>

namespace {

// Fields: 0 "abc", 1 " x ", 2 token, 3 "42", 4 "-7", 5 "  13 ", 6 "", 7 "1,5",
// 8 " 2,5 ", 9 "   ", 10 "99999999999", 11 "0", 12 "".
constexpr char kLine[] = "abc; x ;{#SK#}{#TAB#};42;-7;  13 ;;1,5; 2,5 ;   ;99999999999;0;";

TokenLine Line()
{
    TokenLine line;
    line.SetTokenLine(kLine);
    return line;
}

TEST(TokenLineTest, EmptyLineReadsEmptyFields)
{
    TokenLine line;
    EXPECT_EQ(line.GetFieldString(0), "");
    EXPECT_EQ(line.GetFieldInt(0), 0);
    EXPECT_FALSE(line.GetFieldBool(0));
}

TEST(TokenLineTest, GetFieldStringUnescapesAndKeepsBlanks)
{
    TokenLine line = Line();
    EXPECT_EQ(line.GetFieldString(0), "abc");
    EXPECT_EQ(line.GetFieldString(1), " x ");
    EXPECT_EQ(line.GetFieldString(2), ";\t");
    EXPECT_EQ(line.GetFieldString(6), "");
    EXPECT_EQ(line.GetFieldString(99), "");
}

TEST(TokenLineTest, IntegerReadersWrapAndReadNoDigitsAsZero)
{
    TokenLine line = Line();
    // Field 10 does not fit into 32 bits and wraps: 99999999999 - 23 * 4294967296 = 1215752191.
    // Field 7, "1,5", stops at the comma and gives 1.
    const struct {
        int field;
        int value;
    } cases[] = {{0, 0}, {3, 42}, {4, -7}, {5, 13}, {6, 0}, {7, 1}, {10, 1215752191}, {99, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(line.GetFieldInt(c.field), c.value);
        EXPECT_EQ(line.GetFieldIntRaw(c.field), c.value);
    }
}

TEST(TokenLineTest, GetFieldBoolIsNonZero)
{
    TokenLine line = Line();
    EXPECT_TRUE(line.GetFieldBool(3));
    EXPECT_TRUE(line.GetFieldBool(4));
    EXPECT_FALSE(line.GetFieldBool(0));
    EXPECT_FALSE(line.GetFieldBool(11));
    EXPECT_FALSE(line.GetFieldBool(99));
}

TEST(TokenLineTest, ReadFieldIntLeavesTheTargetForEmptyOrBlankFields)
{
    TokenLine line = Line();
    int value = 77;
    line.ReadFieldInt(9, value);
    EXPECT_EQ(value, 77);
    line.ReadFieldInt(6, value);
    EXPECT_EQ(value, 77);
    line.ReadFieldInt(99, value);
    EXPECT_EQ(value, 77);
    line.ReadFieldInt(5, value);
    EXPECT_EQ(value, 13);
    // "abc" is not blank, so the target is overwritten with 0 although the field has no digits.
    line.ReadFieldInt(0, value);
    EXPECT_EQ(value, 0);
}

TEST(TokenLineTest, ReadFieldFloatTrimsAndLeavesTheTargetForBlankFields)
{
    TokenLine line = Line();
    float value = 9.0f;
    line.ReadFieldFloat(9, value);
    EXPECT_EQ(value, 9.0f);
    line.ReadFieldFloat(8, value);
    EXPECT_EQ(value, 2.5f);
    line.ReadFieldFloat(7, value);
    EXPECT_EQ(value, 1.5f);
}

TEST(TokenLineTest, GetFieldFloatOrGivesTheDefaultOnlyForEmptyFields)
{
    TokenLine line = Line();
    EXPECT_EQ(line.GetFieldFloatOr(6, 4.0f), 4.0f);
    EXPECT_EQ(line.GetFieldFloatOr(99, 4.0f), 4.0f);
    // A field of blanks is not empty here: it reads as 0 instead of the default, whereas
    // ReadFieldFloat leaves its target for the same field.
    EXPECT_EQ(line.GetFieldFloatOr(9, 4.0f), 0.0f);
    EXPECT_EQ(line.GetFieldFloatOr(7, 4.0f), 1.5f);
    EXPECT_EQ(line.GetFieldFloatOr(8, 4.0f), 2.5f);
}

} // namespace
