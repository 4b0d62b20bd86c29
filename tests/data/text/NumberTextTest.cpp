/*
 * Checks the conversions between typed text and numbers: reading doubles and 32-bit integers,
 * unifying separators, and writing values with point, comma or the "12 + 345" notation. Tables
 * pair an input with its expected result, and functions that rewrite a CString in place get a
 * fresh copy for each row. Reading ends quietly at the first character that does not fit and gives
 * 0 if no number was found, so bad input shows up as a value and not as an error. Expected texts
 * with a localized separator rely on the pinned environment.
 */
#include "data/text/NumberText.h"

#include "platform/core/CrtNumbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>

namespace {

struct DoubleCase {
    std::string text;
    double expected;
};

TEST(NumberTextTest, StrToDoubleReadsCommaOrPointAndStopsAtTabOrLetter)
{
    // The exponent in "1,5e2" is read although a letter ends the separator walk, because the comma
    // was already passed. "inf" and "0x1A", which the C function strtod would accept, give 0. The
    // 5000-character rows show that long texts are not cut short: "6," followed by fives is
    // 6.555..., written as 6.5 + 5/90.
    const DoubleCase cases[] = {
        {"12,5", 12.5},
        {"12.5", 12.5},
        {"", 0.0},
        {"3,5 cm", 3.5},
        {"1,5\t2,5", 1.5},
        {"-2,25", -2.25},
        {"+4,75", 4.75},
        {"  7,25", 7.25},
        {"abc", 0.0},
        {"4,2x,9", 4.2},
        {"1,5e2", 150.0},
        {"0,125", 0.125},
        {"inf", 0.0},
        {"0x1A", 0.0},
        {std::string(5000, ' ') + "2,5", 2.5},
        {"2,5" + std::string(5000, 'x'), 2.5},
        {"6," + std::string(5000, '5'), 6.5 + 5.0 / 90.0},
        {"\t1,5", 1.0}, // the tab ends the separator walk before the comma
        {" \t2.5", 2.5},
        {"-", 0.0},
        {",5", 0.5},
        {"1,2,3", 1.2},
        {"1234567890123456,5", 1234567890123456.5},
    };
    for (const DoubleCase& c : cases) {
        // Shortened so that a failure does not print thousands of characters.
        SCOPED_TRACE(c.text.substr(0, 40));
        EXPECT_DOUBLE_EQ(StrToDouble(c.text.c_str()), c.expected);
    }
}

// Short plain texts take a quicker path than the general conversion; both
// must give the same double.
TEST(NumberTextTest, StrToDoubleAgreesWithTheGeneralConversionOnManyTexts)
{
    // The fixed seed repeats the same texts on each run, so a failure can be reproduced.
    std::mt19937 random(1221);
    // A length of 0 also yields texts without digits before or after the separator. Up to 18
    // digits on each side go beyond what a double holds exactly, where a shortcut would first
    // differ.
    std::uniform_int_distribution<int> digit(0, 9), length(0, 18), pick(0, 9);
    for (int i = 0; i < 20000; ++i) {
        std::string text = pick(random) == 0 ? "  " : "";
        if (pick(random) < 3)
            text += pick(random) < 5 ? '-' : '+';
        for (int n = length(random); n > 0; --n)
            text += char('0' + digit(random));
        if (pick(random) < 7) {
            text += pick(random) < 5 ? ',' : '.';
            for (int n = length(random); n > 0; --n)
                text += char('0' + digit(random));
        }
        if (pick(random) == 0)
            text += " cm";
        // AfxAtof gets points only, so commas are replaced before comparing.
        std::string pointed = text;
        for (char& c : pointed)
            if (c == ',')
                c = '.';
        // Exact comparison on purpose: EXPECT_DOUBLE_EQ would let differences in the last bits
        // pass. Being fatal, it stops at the first text that differs.
        ASSERT_EQ(StrToDouble(text.c_str()), AfxAtof(pointed.c_str())) << text;
    }
}

TEST(NumberTextTest, StrToDoubleOfNullIsZero) { EXPECT_EQ(StrToDouble(nullptr), 0.0); }

struct IntCase {
    std::string text;
    int expected;
};

TEST(NumberTextTest, StrToIntReadsSignAndDigitsAndWrapsIn32Bits)
{
    // Too large numbers keep their low 32 bits instead of stopping at the limit: 4294967297 is
    // 2^32 + 1 and gives 1, 2147483648 becomes INT_MIN. 5000 nines are 10^5000 - 1, and 10^5000 is
    // a multiple of 2^32, so -1 remains. A blank after the sign ends the number, and leading zeros
    // do not mean octal.
    const IntCase cases[] = {
        {"  -42x", -42},
        {"abc", 0},
        {"", 0},
        {"+17", 17},
        {"\t\n 9", 9},
        {"- 5", 0},
        {"12,9", 12},
        {"007", 7},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", INT_MIN},
        {"4294967297", 1},
        {"99999999999", 1215752191},
        {"99999999999999999999", 1661992959},
        {"-" + std::string(30, '9'), -1073741823},
        {std::string(5000, '1'), -954437177},
        {std::string(5000, '9'), -1},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        EXPECT_EQ(StrToInt(c.text.c_str()), c.expected);
    }
}

struct TextCase {
    const char* in;
    const char* out;
};

TEST(NumberTextTest, NormalizeNumberTextReadsTwoDigitPartAsMetres)
{
    // Exactly two digits after a single separator get a leading zero, so "12+34" becomes "12.034"
    // and "12,50" becomes "12.050". One, three or four digits stay, and so does a text with two
    // separators. Brackets and blanks are dropped.
    const TextCase cases[] = {
        {"12+34", "12.034"},
        {"(0 + 5)", "0.5"},
        {".25", ".25"},
        {"12,5", "12.5"},
        {"12+345", "12.345"},
        {"(12+345)", "12.345"},
        {"12 + 34", "12.034"},
        {"12,50", "12.050"},
        {"12.3456", "12.3456"},
        {"12", "12"},
        {"1.2.34", "1.2.34"},
        {"", ""},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.in);
        CString text(c.in);
        NormalizeNumberText(text);
        EXPECT_EQ(text, c.out);
    }
}

TEST(NumberTextTest, CommaToPointAndNormalizeDecimalSeparators)
{
    CString text("1,5;2,5");
    CommaToPoint(text);
    EXPECT_EQ(text, "1.5;2.5");
    // Unlike CommaToPoint, this also turns the semicolon into a point, so it must not be used on
    // text whose fields are split by semicolons.
    EXPECT_EQ(NormalizeDecimalSeparators("1,5;2,5"), "1.5.2.5");
}

struct NumberTextCase {
    const char* in;
    int type;
    int decimals;
    const char* out;
};

TEST(NumberTextTest, FormatNumberTextByTypeCodeWithClampedDecimals)
{
    // Types 0, 3 and 44 give the plus notation, 1 a decimal comma, and 2 the whole part cut toward
    // zero, so "-3,9" gives "-3". Decimals are held between 1 and 3: 0 and -4 act as 1, 5 acts as
    // 3. The two-digit rule of NormalizeNumberText applies here too, so "12+34" ends as "12 +
    // 034".
    const NumberTextCase cases[] = {
        {"12+34", 0, 3, "12 + 034"},
        {"12+345", 3, 3, "12 + 345"},
        {"(12+345)", 44, 3, "12 + 345"},
        {"3,456", 1, 2, "3,46"},
        {"7,9", 2, 3, "7"},
        {"-3,9", 2, 3, "-3"},
        {"abc", 2, 1, "0"},
        {"", 1, 1, "0,0"},
        {"abc", 1, 2, "0,00"},
        {"12,5", 1, 0, "12,5"},
        {"12,5", 1, -4, "12,5"},
        {"12,5", 1, 5, "12,500"},
        {"12.345", 0, 1, "12 + 3"},
    };
    for (const NumberTextCase& c : cases) {
        SCOPED_TRACE(c.in);
        CString text(c.in);
        FormatNumberText(text, c.type, c.decimals);
        EXPECT_EQ(text, c.out);
    }
}

struct FloatTextCase {
    float value;
    int type;
    int decimals;
    const char* out;
};

TEST(NumberTextTest, FormatFloatTextByTypeCodeWithClampedDecimals)
{
    // Exact halves round away from zero: 0.25 gives "0,3" and -0.25 gives "-0,3", where rounding
    // to even would give 2. Type 2 cuts instead of rounding.
    const FloatTextCase cases[] = {
        {1.5f, 0, 3, "1 + 500"},
        {12.345f, 3, 3, "12 + 345"},
        {1.5f, 1, 2, "1,50"},
        {0.25f, 1, 1, "0,3"},
        {-0.25f, 1, 1, "-0,3"},
        {7.9f, 2, 0, "7"},
        {-7.9f, 2, 0, "-7"},
        {12.345f, 1, 0, "12,3"},
        {12.3456f, 1, 9, "12,346"},
        // Beyond the int range: what the original platform's conversion gave.
        {3e9f, 2, 0, "-2147483648"},
    };
    for (const FloatTextCase& c : cases) {
        SCOPED_TRACE(c.out);
        EXPECT_EQ(FormatFloatText(c.value, c.type, c.decimals), c.out);
    }
}

TEST(NumberTextTest, FormatHelpersGiveEmptyTextForValuesNotPositive)
{
    EXPECT_EQ(FormatTenth(0.0f), "");
    EXPECT_EQ(FormatTenth(-1.0f), "");
    EXPECT_EQ(FormatTenth(2.5f), "2.5");
    EXPECT_EQ(FormatTenth(3.25f), "3.3");
    EXPECT_EQ(FormatThousandth(0.0), "");
    EXPECT_EQ(FormatThousandth(-0.5), "");
    EXPECT_EQ(FormatThousandth(12.5), "12.500");
    EXPECT_EQ(FormatThousandth(0.0625), "0.063");
    EXPECT_EQ(FormatPositive(0.0, 2), "");
    EXPECT_EQ(FormatPositive(-3.0, 2), "");
    // The double nearest to 2.675 lies slightly below it, so it rounds down. 0.125 is exact in
    // binary, a true half, and rounds up.
    EXPECT_EQ(FormatPositive(2.675, 2), "2.67");
    EXPECT_EQ(FormatPositive(0.125, 2), "0.13");
    EXPECT_EQ(FormatPositive(5.0, 0), "5");
    EXPECT_EQ(FormatSDMinus(0.0), "");
    EXPECT_EQ(FormatSDMinus(-1.0), "");
    EXPECT_EQ(FormatSDMinus(2.25), "SD - 2.3");
}

TEST(NumberTextTest, FormatFactorSDOnlyBelowOne)
{
    // The limit itself already gives empty text.
    EXPECT_EQ(FormatFactorSD(1.0), "");
    EXPECT_EQ(FormatFactorSD(1.5), "");
    EXPECT_EQ(FormatFactorSD(0.5), "0.50 x SD");
    EXPECT_EQ(FormatFactorSD(0.875), "0.88 x SD");
}

TEST(NumberTextTest, PercentToFactor)
{
    // Computes 1 - percent / 100, so a negative percentage gives a factor above 1.
    EXPECT_DOUBLE_EQ(PercentToFactor(10.0), 0.9);
    EXPECT_DOUBLE_EQ(PercentToFactor(0.0), 1.0);
    EXPECT_DOUBLE_EQ(PercentToFactor(-5.0), 1.05);
}

struct ParseCase {
    const char* in;
    int decimals;
    double value;
    const char* out;
};

TEST(NumberTextTest, ParseZahlTrimsReadsAndRewrites)
{
    // The text is rewritten with the requested decimals while the returned value keeps its full
    // precision: "0,125" returns 0.125 and shows "0.13". Blank text stays empty, but "abc" turns
    // into "0.00". A semicolon is read as a decimal separator.
    const ParseCase cases[] = {
        {"  12,5 ", 2, 12.5, "12.50"},
        {"", 2, 0.0, ""},
        {"   ", 2, 0.0, ""},
        {"1;5", 1, 1.5, "1.5"},
        {"abc", 2, 0.0, "0.00"},
        {"0,125", 2, 0.125, "0.13"},
        {"-4", 1, -4.0, "-4.0"},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.in);
        CString text(c.in);
        EXPECT_DOUBLE_EQ(ParseZahl(text, c.decimals), c.value);
        EXPECT_EQ(text, c.out);
    }
}

struct ParseMinCase {
    const char* in;
    int decimals;
    BOOL valid;
    double minimum;
    double value;
    const char* out;
};

TEST(NumberTextTest, ParseZahlMinEmptiesInvalidAndTooSmallValues)
{
    // An invalid entry counts as 0 before the minimum is checked. With minimum 0 it therefore
    // shows "0.00", but with minimum 1 the 0 is too small, so the text is emptied and 1 is
    // returned. In the same way "3" with minimum 4 returns 4 and leaves no text.
    const ParseMinCase cases[] = {
        {"", 2, TRUE, 0.0, 0.0, ""},
        {"", 2, FALSE, 0.0, 0.0, ""},
        {"5,5", 2, FALSE, 0.0, 0.0, "0.00"},
        {"abc", 2, FALSE, 0.0, 0.0, "0.00"},
        {" 5,5 ", 2, TRUE, 0.0, 5.5, "5.50"},
        {"-1", 2, TRUE, 0.0, 0.0, ""},
        {"-1", 2, TRUE, -5.0, -1.0, "-1.00"},
        {"3", 1, TRUE, 4.0, 4.0, ""},
        {"5,5", 2, FALSE, 1.0, 1.0, ""},
    };
    for (const ParseMinCase& c : cases) {
        SCOPED_TRACE(c.in);
        CString text(c.in);
        EXPECT_DOUBLE_EQ(ParseZahlMin(text, c.decimals, c.valid, c.minimum), c.value);
        EXPECT_EQ(text, c.out);
    }
}

// The test environment pins the user's decimal separator to ",".
TEST(NumberTextTest, LocalizeDecimalPointUsesTheUsersSeparator)
{
    // Replaces each point, even in text that is no number.
    EXPECT_EQ(LocalizeDecimalPoint("1.5.6"), "1,5,6");
    EXPECT_EQ(LocalizeDecimalPoint("Abc 1.5"), "Abc 1,5");
    EXPECT_EQ(LocalizeDecimalPoint(""), "");
}

TEST(NumberTextTest, LocalizeDecimalPointNumberStopsAtTabOrLetterButNotAtUmlauts)
{
    // Only points before the first tab or letter change: in "12.5 cm." the last one stays, and
    // "Abc 1.5" is left as it is.
    EXPECT_EQ(LocalizeDecimalPointNumber("1.5\t2.5"), "1,5\t2.5");
    EXPECT_EQ(LocalizeDecimalPointNumber("12.5 cm."), "12,5 cm.");
    EXPECT_EQ(LocalizeDecimalPointNumber("Abc 1.5"), "Abc 1.5");
    // The bytes C3 A4 are "ä" in UTF-8; neither may count as a letter that ends the walk.
    EXPECT_EQ(LocalizeDecimalPointNumber("\xC3\xA4 1.5"), "\xC3\xA4 1,5");
}

} // namespace
