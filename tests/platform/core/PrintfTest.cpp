/*
 * Checks the texts made by CString::Format and korvalin::FormatFixed. Two tables of cases cover
 * fixed decimals and integers, and single tests cover carries, widths and %g. The last test
 * compares FormatFixed with a slow reference that works on the digits of the exact value, so an
 * error in the fast arithmetic cannot hide in both.
 */
#include "platform/core/CString.h"

#include "platform/core/Printf.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

struct FixedCase {
    const char* format;
    double value;
    const char* expected;
};

// GoogleTest finds PrintTo by the namespace of its argument, so it must stay beside the struct;
// otherwise a failing case is shown as raw bytes.
void PrintTo(const FixedCase& c, std::ostream* os) { *os << c.format << " of " << c.value; }

class PrintfFixedTest : public ::testing::TestWithParam<FixedCase> {};

// Only a value whose stored binary form lies exactly halfway is a tie. 3.25 is exact and gives
// 3.3, and 2.5 without decimals gives 3, where rounding to even would give 3.2 and 2.
TEST_P(PrintfFixedTest, RoundsExactTiesAwayFromZero)
{
    const FixedCase& c = GetParam();
    CString s;
    s.Format(c.format, c.value);
    EXPECT_EQ(s.Str(), c.expected) << c.format << " of " << c.value;
}

INSTANTIATE_TEST_SUITE_P(Ties, PrintfFixedTest,
    ::testing::Values(
        FixedCase{"%.1f", 3.25, "3.3"},
        FixedCase{"%.1f", 4.25, "4.3"},
        FixedCase{"%.1f", 0.25, "0.3"},
        FixedCase{"%.2f", 0.125, "0.13"},
        FixedCase{"%.2f", 3.125, "3.13"},
        FixedCase{"%.2f", 2.675, "2.67"},   // stored as 2.67499..., not a tie
        FixedCase{"%.1f", -3.25, "-3.3"},
        FixedCase{"%.2f", -0.125, "-0.13"},
        FixedCase{"%.1f", 0.05, "0.1"},     // 0.05000000000000000277
        FixedCase{"%.1f", 9.95, "9.9"},     // 9.949999999999999289
        FixedCase{"%.1f", 9.75, "9.8"},
        FixedCase{"%.0f", 0.5, "1"},
        FixedCase{"%.0f", 2.5, "3"},
        FixedCase{"%.3f", 1.0005, "1.000"}, // 1.000499999...
        FixedCase{"%.3f", 12.0625, "12.063"},
        FixedCase{"%.2f", 99.995, "100.00"}, // 99.99499999... would be 99.99; check carry below
        FixedCase{"%.1f", 99.95, "100.0"},  // 99.9500000000000028
        FixedCase{"%.1f", -0.04, "-0.0"},   // the sign stays, as the legacy runtime printed it
        FixedCase{"%.2f", 0.0, "0.00"},
        FixedCase{"%f", 1.5, "1.500000"},
        FixedCase{"%.6f", 1e-7, "0.000000"},
        FixedCase{"%5.1f", 3.25, "  3.3"},
        FixedCase{"%.3lf", 2.0005, "2.001"}, // 2.000500000000000078
        FixedCase{"%.1f", 123456789.25, "123456789.3"}));

TEST(PrintfTest, CarriesIntoNewLeadingDigit)
{
    CString s;
    s.Format("%.2f", 9.999);
    EXPECT_EQ(s.Str(), "10.00");
    s.Format("%.0f", 9.5);
    EXPECT_EQ(s.Str(), "10");
}

struct IntCase {
    const char* format;
    long long value;
    const char* expected;
};

void PrintTo(const IntCase& c, std::ostream* os) { *os << c.format << " of " << c.value; }

class PrintfIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(PrintfIntTest, FormatsLikeTheLegacyRuntime)
{
    const IntCase& c = GetParam();
    CString s;
    // Arguments are passed as 32 bits, for %ld too. So -1 prints as ffffffff with %x and as
    // 4294967295 with %u.
    s.Format(c.format, int32_t(c.value));
    EXPECT_EQ(s.Str(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Integers, PrintfIntTest,
    ::testing::Values(
        IntCase{"%d", -42, "-42"},
        IntCase{"%ld", 2147483647, "2147483647"},
        IntCase{"%3d", 7, "  7"},
        IntCase{"%02d", 5, "05"},
        IntCase{"%03d", -5, "-05"},
        IntCase{"%04d", 12, "0012"},
        IntCase{"%x", 255, "ff"},
        IntCase{"%x", -1, "ffffffff"},
        IntCase{"%u", -1, "4294967295"},
        IntCase{"%d%%", 50, "50%"}));

TEST(PrintfTest, TextAndWidthsCountCharacters)
{
    CString s;
    // Widths count characters, not UTF-8 bytes: "Größe" has 5 characters in 7 bytes and gets 5
    // blanks to fill 10, not 3.
    s.Format("%4s|%10s|%-4s|", "ab", CString("Größe"), "ä");
    EXPECT_EQ(s.Str(), "  ab|     Größe|ä   |");
    s.Format("%.*f", 2, 1.005);   // 1.00499999999999989
    EXPECT_EQ(s.Str(), "1.00");
}

TEST(PrintfTest, GeneralDropsTrailingZeros)
{
    CString s;
    s.Format("%g", 2.5);
    EXPECT_EQ(s.Str(), "2.5");
    s.Format("%g", 100.0);
    EXPECT_EQ(s.Str(), "100");
    // Six significant digits round 99999999 up to 1e8, which is too large for plain notation at
    // that precision. The exponent is written with three digits.
    s.Format("%g", -99999999.0);
    EXPECT_EQ(s.Str(), "-1e+008");
    s.Format("%g", 0.0);
    EXPECT_EQ(s.Str(), "0");
    s.Format("%g", 1.25);
    EXPECT_EQ(s.Str(), "1.25");
}

// Reference: the exact decimal expansion (100 decimals are exact for every
// value tried here), cut at `decimals` and rounded half away from zero.
std::string ExactHalfAwayFromZero(double value, int decimals)
{
    // The longest value here needs 16 digits, a point and 100 decimals, well within the buffer.
    // The sign is left out and put back at the end.
    char buf[512];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed, 100);
    const std::string exact(buf, r.ptr);
    const size_t point = exact.find('.');
    std::string kept = exact.substr(0, decimals == 0 ? point : point + 1 + size_t(decimals));
    // The first dropped digit decides alone, because the expansion is exact: 5 or more means at
    // least half. For 2.5 without decimals, "2" is kept, the next digit is 5, and the result is
    // "3".
    if (exact[point + 1 + size_t(decimals)] >= '5') {
        int i = int(kept.size()) - 1;
        // Carries from the right and steps over the point. 99.95 with one decimal keeps "99.9";
        // the nines all turn to 0, i ends at -1, and the inserted 1 gives "100.0".
        for (; i >= 0; --i) {
            if (kept[size_t(i)] == '.')
                continue;
            if (kept[size_t(i)] != '9') {
                ++kept[size_t(i)];
                break;
            }
            kept[size_t(i)] = '0';
        }
        if (i < 0)
            kept.insert(kept.begin(), '1');
    }
    // signbit rather than a comparison with 0, so that -0.0, which the negated draws below can
    // produce, keeps its minus.
    return (std::signbit(value) ? "-" : "") + kept;
}

TEST(PrintfTest, FixedAgreesWithTheExactExpansionOnManyValues)
{
    // The fixed seed repeats the same sequence, so a failing value can be found again. 1e15 + 0.5
    // is still an exact tie, while 4503599627370496.5 is 2^52 + 0.5, whose half a double can no
    // longer hold.
    std::mt19937_64 random(20261221);
    std::vector<double> values = {1e14, std::nextafter(1e14, 0.0), 99999999999999.99, 1e15 + 0.5, 4503599627370496.5,
                                  0.00005, 0.00015, 0.0625, 0.03125, 2.675, 1.005, 1e-6};
    std::uniform_real_distribution<double> wide(0.0, 1e6);
    std::uniform_int_distribution<int> hundredths(0, 2000000);
    std::uniform_int_distribution<int> eighths(0, 80000);
    for (int i = 0; i < 4000; ++i) {
        values.push_back(wide(random));
        values.push_back(hundredths(random) / 100.0);     // texts read back: 12.34
        values.push_back(eighths(random) / 8.0);          // exact binary ties
        values.push_back(-(hundredths(random) / 1000.0)); // negatives
    }
    for (double v : values)
        for (int decimals = 0; decimals <= 6; ++decimals)
            ASSERT_EQ(korvalin::FormatFixed(v, decimals), ExactHalfAwayFromZero(v, decimals))
                << v << " with " << decimals << " decimals";
}

} // namespace
