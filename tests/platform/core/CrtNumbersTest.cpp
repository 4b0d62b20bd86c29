/*
 * Pins down number reading, MulDiv and AfxSscanf independently of the C library's own habits.
 * Reals accept plain decimal notation only, integers wrap around in 32 bits, and MulDiv rounds
 * halves away from zero. Most cases sit in tables whose rows run through one parameterised test
 * each. The scan tests preset their outputs, so that an output left untouched can be told from one
 * that was written.
 */
#include "platform/core/CrtNumbers.h"
#include "tests/platform/core/ExpectInvalidArg.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

namespace {

struct RealCase {
    const char* text;
    double value;
    int consumed;   // bytes AfxStrtod reads; 0 = no number
};

void PrintTo(const RealCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class AfxAtofTest : public ::testing::TestWithParam<RealCase> {};

TEST_P(AfxAtofTest, ReadsOnlyPlainDecimalNumbers)
{
    const RealCase& c = GetParam();
    EXPECT_EQ(AfxAtof(c.text), c.value);
    const char* end = nullptr;
    EXPECT_EQ(AfxStrtod(c.text, &end), c.value);
    // The end pointer counts skipped blanks too: "  -3.5e2x" gives 2 + 6 = 8. When no number is
    // found it stays at the start of the text, blanks or not.
    EXPECT_EQ(end - c.text, c.consumed);
}

// An exponent without digits is not part of the number, so "1e+" stops after the 1. "0x10" reads
// as the 0 before the x. Overflow gives HUGE_VAL with the sign kept, yet all digits are consumed.
// A zero mantissa stays zero whatever the exponent, as in "0.000e99999".
INSTANTIATE_TEST_SUITE_P(Texts, AfxAtofTest,
    ::testing::Values(
        RealCase{"12.5", 12.5, 4},
        RealCase{"  -3.5e2x", -350.0, 8},
        RealCase{"+4.25", 4.25, 5},
        RealCase{"inf", 0.0, 0},
        RealCase{"-infinity", 0.0, 0},
        RealCase{"nan", 0.0, 0},
        RealCase{"0x10", 0.0, 1},
        RealCase{"", 0.0, 0},
        RealCase{".5", 0.5, 2},
        RealCase{"5.", 5.0, 2},
        RealCase{".", 0.0, 0},
        RealCase{"-", 0.0, 0},
        RealCase{"12,5", 12.0, 2},   // ',' is never a decimal point here
        RealCase{"3.5 cm", 3.5, 3},
        RealCase{"1e", 1.0, 1},
        RealCase{"1e+", 1.0, 1},
        RealCase{"2E-3", 0.002, 4},
        RealCase{"\t\n 7", 7.0, 4},
        RealCase{"1e400", HUGE_VAL, 5},
        RealCase{"-1e400", -HUGE_VAL, 6},
        RealCase{"1e-400", 0.0, 6},
        RealCase{"0.000e99999", 0.0, 11},
        RealCase{"123456789012345678901234567890", 123456789012345678901234567890.0, 30}));

TEST(AfxAtofTest, NullTextReadsAsZero)
{
    EXPECT_EQ(AfxAtof(nullptr), 0.0);
}

struct IntCase {
    std::string text;
    int value;
};

// Cut to 40 characters, as some texts are a thousand digits long.
void PrintTo(const IntCase& c, std::ostream* os) { *os << '"' << c.text.substr(0, 40) << '"'; }

class AfxAtoiTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(AfxAtoiTest, WrapsAroundInThirtyTwoBits)
{
    EXPECT_EQ(AfxAtoi(GetParam().text.c_str()), GetParam().value);
}

// The result is the value modulo 2^32, read as signed: 12345678901 - 3 * 4294967296 = -539222987.
// This holds for any number of digits: 10^1000 is a multiple of 2^32, so a thousand nines give -1,
// and 10^40 gives 0.
INSTANTIATE_TEST_SUITE_P(Texts, AfxAtoiTest,
    ::testing::Values(
        IntCase{"42", 42},
        IntCase{"  -17abc", -17},
        IntCase{"+8", 8},
        IntCase{"", 0},
        IntCase{"x1", 0},
        IntCase{"- 1", 0},
        IntCase{"2147483647", INT_MAX},
        IntCase{"-2147483648", INT_MIN},
        IntCase{"2147483648", INT_MIN},
        IntCase{"-2147483649", INT_MAX},
        IntCase{"4294967296", 0},
        IntCase{"12345678901", -539222987},
        IntCase{"99999999999999999999", 1661992959},
        IntCase{std::string(1000, '9'), -1},
        IntCase{"-" + std::string(1000, '9'), 1},
        IntCase{"1" + std::string(40, '0'), 0}));

struct MulDivCase {
    int a, b, c, expected;
};

void PrintTo(const MulDivCase& m, std::ostream* os) { *os << m.a << " * " << m.b << " / " << m.c; }

class MulDivTest : public ::testing::TestWithParam<MulDivCase> {};

TEST_P(MulDivTest, RoundsHalvesAwayFromZero)
{
    const MulDivCase& m = GetParam();
    EXPECT_EQ(MulDiv(m.a, m.b, m.c), m.expected) << m.a << " * " << m.b << " / " << m.c;
}

// 5 * 1 / 2 is 2.5 and becomes 3, with a negative sign -3; 1000 * 96 / 2540 is 37.8 and becomes
// 38. A zero divisor or a result outside 32 bits gives -1, which includes INT_MIN * -1, as
// 2147483648 does not fit.
INSTANTIATE_TEST_SUITE_P(Cases, MulDivTest,
    ::testing::Values(
        MulDivCase{10, 10, 3, 33},
        MulDivCase{5, 1, 2, 3},
        MulDivCase{-5, 1, 2, -3},
        MulDivCase{5, -1, 2, -3},
        MulDivCase{5, 1, -2, -3},
        MulDivCase{-5, -1, -2, -3},
        MulDivCase{7, 1, 2, 4},
        MulDivCase{2, 1, 3, 1},
        MulDivCase{1, 1, 3, 0},
        MulDivCase{-1, 1, 3, 0},
        MulDivCase{2540, 96, 2540, 96},
        MulDivCase{1000, 96, 2540, 38},
        MulDivCase{INT_MAX, INT_MAX, INT_MAX, INT_MAX},   // needs the 64-bit product
        MulDivCase{INT_MIN, 1, 1, INT_MIN},
        MulDivCase{12, 34, 0, -1},
        MulDivCase{0, 0, 0, -1},
        MulDivCase{INT_MAX, 2, 1, -1},                    // result beyond 32 bits
        MulDivCase{INT_MIN, -1, 1, -1}));

TEST(AfxSscanfTest, ReadsKilometresAndMetres)
{
    int km = -1, m = -1;
    // The format has no blank before the second %d, because %d skips leading blanks itself.
    EXPECT_EQ(AfxSscanf("12 km 345 m", "%d km%d m", &km, &m), 2);
    EXPECT_EQ(km, 12);
    EXPECT_EQ(m, 345);
}

struct ScanCase {
    const char* text;
    int items;
    int km, m;
};

void PrintTo(const ScanCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class AfxSscanfPositionTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(AfxSscanfPositionTest, CountsTheItemsConverted)
{
    const ScanCase& c = GetParam();
    int km = -1, m = -1;
    // The result counts stored items and does not tell whether the literal text after the last one
    // matched.
    EXPECT_EQ(AfxSscanf(c.text, "%d km%d m", &km, &m), c.items) << c.text;
    EXPECT_EQ(km, c.km) << c.text;
    EXPECT_EQ(m, c.m) << c.text;
}

// "12 m" stores 12 and then fails at the k, so m keeps its -1. Text that ends before the first
// conversion gives -1, while a mismatch there, as in "km 5 m", gives 0. 99999999999 wraps to
// 1215752191, as AfxAtoi would read it.
INSTANTIATE_TEST_SUITE_P(Texts, AfxSscanfPositionTest,
    ::testing::Values(
        ScanCase{"12km345m", 2, 12, 345},                 // a blank also matches no blank
        ScanCase{"  7 \t  km   \t 8   m", 2, 7, 8},      // and any run of blanks
        ScanCase{"-1 km 50 m", 2, -1, 50},
        ScanCase{"12 km", 1, 12, -1},
        ScanCase{"12 m", 1, 12, -1},
        ScanCase{"km 5 m", 0, -1, -1},
        ScanCase{"", -1, -1, -1},
        ScanCase{"   ", -1, -1, -1},
        ScanCase{"99999999999 km 1 m", 2, 1215752191, 1}));

TEST(AfxSscanfTest, ConvertsRealsTextsAndCharacters)
{
    float f = 0;
    double d = 0;
    CString word;
    char buf[4] = {};
    char c = 0;
    // %3s stops after "abc", and %c takes the very next character, d, without skipping blanks. A
    // CString output needs no width.
    EXPECT_EQ(AfxSscanf("1.5 2.25e1 Asphalt abcdefg;", "%f %lf %s %3s%c", &f, &d, &word, buf, &c), 5);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(d, 22.5);
    EXPECT_EQ(word, "Asphalt");
    EXPECT_STREQ(buf, "abc");
    EXPECT_EQ(c, 'd');
}

TEST(AfxSscanfTest, SuppressedAndLiteralPercent)
{
    int a = 0;
    unsigned u = 0;
    // %*d reads the 5 but neither stores nor counts it, and %% only matches a percent sign, so two
    // items remain.
    EXPECT_EQ(AfxSscanf("5 6% 7", "%*d %d%% %u", &a, &u), 2);
    EXPECT_EQ(a, 6);
    EXPECT_EQ(u, 7u);
}

TEST(AfxSscanfTest, RealsIgnoreTheGlibcExtensions)
{
    double d = -1;
    EXPECT_EQ(AfxSscanf("inf", "%lf", &d), 0);
    EXPECT_EQ(d, -1);
    // Reads the 0 and stops at the x; with hexadecimal floats it would be 8.
    EXPECT_EQ(AfxSscanf("0x1p3", "%lf", &d), 1);
    EXPECT_EQ(d, 0.0);
}

// Output types are checked against the format: %d needs an int, %f a float and %lf a double. Too
// few outputs and unknown conversions are rejected as well.
TEST(AfxSscanfTest, MismatchedOrMissingOutputsThrow)
{
    int i = 0;
    float f = 0;
    double d = 0;
    char buf[8];
    EXPECT_TRUE(ThrowsInvalidArg([&] { AfxSscanf("1", "%d", &f); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { AfxSscanf("1", "%lf", &f); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { AfxSscanf("1", "%f", &d); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { AfxSscanf("1 2", "%d %d", &i); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { AfxSscanf("abc", "%s", buf); }));   // a char buffer needs a width
    EXPECT_TRUE(ThrowsInvalidArg([&] { AfxSscanf("1", "%q", &i); }));
}

} // namespace
