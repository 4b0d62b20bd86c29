/*
 * Checks the conversions between member values and stored column values in both directions.
 * Storing rounds or narrows a value to the column type and fails when it does not fit; reading
 * checks it against the range of the member. Search keys take the same way as stored values, so
 * that both compare equal, but a key out of range gives no value instead of an error.
 */
#include "platform/dao/DaoConvert.h"

#include "platform/dao/COleVariant.h"
#include "platform/dao/DaoTypes.h"
#include "tests/platform/dao/DaoTestTables.h"

#include <gtest/gtest.h>

using namespace korvalin::dao;
using korvalin::test::DaoErrorOf;

// A single comma or point may separate the decimals. Blanks, hex, inf, nan and an exponent without
// digits give no value, though strtod would accept several of them.
TEST(DaoConvertTest, NumberTextsAcceptCommaOrPointAndNothingElse)
{
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"12", 12.0},       {"-3", -3.0},         {"12,500000", 12.5}, {"12.25", 12.25}, {"+1", 1.0},
        {"1e+06", 1e6},     {".5", 0.5},          {"", std::nullopt},  {"-", std::nullopt},
        {"inf", std::nullopt}, {"nan", std::nullopt}, {"0x10", std::nullopt}, {" 1", std::nullopt},
        {"1 ", std::nullopt}, {"1,2,3", std::nullopt}, {"e5", std::nullopt}, {"1e", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseNumberText(c.text), c.value) << c.text;
}

TEST(DaoConvertTest, RoundHalfEvenBreaksExactTiesToEven)
{
    // Exact halves go to the even neighbour, 1.5 and 2.5 both to 2; 2.5000001 is past the half and
    // goes to 3.
    const double cases[][2] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-1.5, -2}, {-2.5, -2}, {2.5000001, 3}, {7.49, 7}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfEven(c[0]), c[1]) << c[0];
}

TEST(DaoConvertTest, StoredFormsFollowTheColumnType)
{
    // A true Boolean is stored as -1, whatever nonzero form the member has.
    EXPECT_EQ(StoreInteger(dbBoolean, 0, 1, "t"), DaoValue(int64_t(-1)));
    EXPECT_EQ(StoreInteger(dbBoolean, 0, 0, "t"), DaoValue(int64_t(0)));
    // Narrowed to float and widened again, so the stored number differs from the double 0.1 of the
    // next line.
    EXPECT_EQ(StoreReal(dbSingle, 0, 0.1, "t"), DaoValue(double(0.1f)));
    EXPECT_EQ(StoreReal(dbDouble, 0, 0.1, "t"), DaoValue(0.1));
    EXPECT_EQ(StoreReal(dbInteger, 0, 2.5, "t"), DaoValue(int64_t(2)));
    EXPECT_EQ(StoreDefaultText(dbBoolean, 0, "FALSE", "t"), DaoValue(int64_t(0)));
    EXPECT_EQ(StoreDefaultText(dbBoolean, 0, "True", "t"), DaoValue(int64_t(-1)));
    EXPECT_EQ(StoreDefaultText(dbLong, 0, "-99999999", "t"), DaoValue(int64_t(-99999999)));
    EXPECT_EQ(StoreDefaultText(dbText, 10, "\"abc\"", "t"), DaoValue(std::string("abc")));
    EXPECT_EQ(StoreDefaultText(dbDouble, 0, "", "t"), DaoValue(0.0));
    EXPECT_EQ(DaoErrorOf([] { StoreDefaultText(dbLong, 0, "0,5", "t"); }), 3464);
    EXPECT_EQ(DaoErrorOf([] { StoreText(dbText, 3, "abcd", "t"); }), 3163);
    EXPECT_EQ(DaoErrorOf([] { StoreText(dbLong, 0, "1", "t"); }), 3464);
    EXPECT_EQ(DaoErrorOf([] { StoreReal(dbLong, 0, 1e10, "t"); }), 3349);
}

TEST(DaoConvertTest, ReadsCheckTheMembersRange)
{
    EXPECT_EQ(ReadInteger(DaoValue(int64_t(255)), 0, 255, "t"), 255);
    EXPECT_EQ(DaoErrorOf([] { ReadInteger(DaoValue(int64_t(256)), 0, 255, "t"); }), 3349);
    // Rounds half to even as storing does, so 3.5 reads as 4; Null reads as 0.
    EXPECT_EQ(ReadInteger(DaoValue(3.5), -10, 10, "t"), 4);
    EXPECT_EQ(ReadInteger(DaoValue(), -10, 10, "t"), 0);
    EXPECT_EQ(ReadText(DaoValue(), "t"), "");
    EXPECT_EQ(DaoErrorOf([] { ReadText(DaoValue(int64_t(1)), "t"); }), 3464);
}

TEST(DaoConvertTest, SeekKeysOutOfTheColumnRangeMatchNothing)
{
    // No row can hold 300 in a Byte column, so the search finds nothing. Text that is no number,
    // as "eins" below, is an error instead.
    EXPECT_FALSE(StoreKey(dbByte, 0, COleVariant(LONG(300)), "t").has_value());
    EXPECT_FALSE(StoreKey(dbText, 2, COleVariant("abc"), "t").has_value());
    EXPECT_EQ(StoreKey(dbSingle, 0, COleVariant("0,1"), "t"), std::optional<DaoValue>(DaoValue(double(0.1f))));
    EXPECT_EQ(DaoErrorOf([] { StoreKey(dbLong, 0, COleVariant("eins"), "t"); }), 3464);
}
