// A number kept beside its text must be the number the text reads as: the
// functions that write a text and give its number without reading it back
// (FormatFixedShown, FixedTextValue, SameFixedText, FormatFloatText with its
// normalized value) are compared with writing the text and reading it with
// StrToDouble, on many values, every precision and the edges of the range
// where the integer rounding stops.
#include "data/text/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

// Ties, thresholds of the integer path (1e14, 1e15 digits), negatives, zero
// of both signs, subnormals, infinities and NaN.
std::vector<double> ManyValues()
{
    std::vector<double> values = {0.0,    -0.0,  0.05, 0.15, 0.25,   2.675, 1.005, -0.25, 1e-310, 99999999999999.9,
                                  1e14,   1e15,  -1e14, 123456789012.3456, 4503599627370496.5,
                                  std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
    std::mt19937_64 random(20261227);
    std::uniform_real_distribution<double> wide(-1e6, 1e6);
    std::uniform_int_distribution<int> tenths(0, 400000);
    std::uniform_int_distribution<int> eighths(-80000, 80000);
    for (int i = 0; i < 3000; ++i) {
        values.push_back(wide(random));
        values.push_back(float(tenths(random) / 10.0)); // thicknesses as stored
        values.push_back(eighths(random) / 8.0);        // exact binary ties
    }
    return values;
}

bool SameNumber(double a, double b) { return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b)); }

TEST(ShownNumberTest, TheKeptNumberIsWhatTheTextReadsAs)
{
    const std::vector<double> values = ManyValues();
    for (int decimals = -1; decimals <= 5; ++decimals) {
        for (double v : values) {
            SCOPED_TRACE(testing::Message() << v << " with " << decimals << " decimals");
            const CString text = FormatFixedText(v, decimals);
            const double read = StrToDouble(text);

            CString shown;
            ASSERT_TRUE(SameNumber(FormatFixedShown(shown, v, decimals), read));
            ASSERT_EQ(shown, text);
            CString marked;
            ASSERT_TRUE(SameNumber(FormatFixedShown(marked, v, decimals, "* "), read));
            ASSERT_EQ(marked, "* " + text);

            bool zero = false;
            ASSERT_TRUE(SameNumber(FixedTextValue(v, decimals, &zero), read));
            ASSERT_EQ(zero, text == FormatFixedText(0.0, decimals));
        }
    }
}

TEST(ShownNumberTest, SameFixedTextComparesTheTexts)
{
    const std::vector<double> values = ManyValues();
    for (int decimals = 0; decimals <= 5; ++decimals)
        for (size_t i = 0; i + 1 < values.size(); ++i) {
            const double a = values[i];
            // A neighbour that often rounds to the same text, and one that does not.
            for (double b : {std::nextafter(a, 0.0), a + 0.004, values[i + 1]}) {
                SCOPED_TRACE(testing::Message() << a << " and " << b << " with " << decimals << " decimals");
                ASSERT_EQ(SameFixedText(a, b, decimals), FormatFixedText(a, decimals) == FormatFixedText(b, decimals));
            }
        }
}

TEST(ShownNumberTest, StationTextComesWithItsNormalizedNumber)
{
    const std::vector<double> values = ManyValues();
    for (int type : {NUMBER_TEXT_STATION, NUMBER_TEXT_DECIMAL, NUMBER_TEXT_INTEGER})
        for (int decimals : {0, 1, 2, 3, 4})
            for (double v : values) {
                const float station = float(v / 1000.0);
                SCOPED_TRACE(testing::Message() << station << " type " << type << " with " << decimals);
                double number = -1.0;
                const CString text = FormatFloatText(station, type, decimals, number);
                ASSERT_EQ(text, FormatFloatText(station, type, decimals));
                CString normalized = text;
                NormalizeNumberText(normalized);
                ASSERT_TRUE(SameNumber(number, StrToDouble(normalized)));
            }
}

} // namespace
