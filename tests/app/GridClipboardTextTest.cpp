// The splitter of pasted grid rows on malformed clipboard texts.
#include "app/sheet/GridClipboardText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds a row of tab-separated fields of which only the first has text: Line(3, "a") is "a" and
// two tabs, so 13 fields mean 12 tabs.
std::string Line(int fields, const char* first = "x")
{
    std::string line = first;
    for (int i = 1; i < fields; ++i)
        line += "\t";
    return line;
}

// name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct PasteCase {
    const char* name;
    std::string text;
    std::vector<std::string> rows;
};

class SplitPastedRowsTest : public testing::TestWithParam<PasteCase> {};

TEST_P(SplitPastedRowsTest, GivesTheCompleteRowsAfterTheHeader)
{
    std::vector<std::string> rows;
    for (const CString& row : SplitPastedRows(CString(GetParam().text), 13))
        rows.push_back(row.Str());
    EXPECT_EQ(rows, GetParam().rows);
}

const std::string kHeader = Line(13, "Station") + "\n";

// Header and rows alike need at least 13 fields. In ShortLineEndsThePaste row a has 13 and is
// kept, b has 12 and ends the paste, and c is not given although it has 13; an empty line ends it
// the same way. A row of 15 keeps its extra fields. The last case holds characters that
// Windows-1252 lacks and expects them back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Texts, SplitPastedRowsTest,
    testing::Values(PasteCase{"TwoRows", kHeader + Line(13, "a") + "\n" + Line(13, "b") + "\n",
                              {Line(13, "a"), Line(13, "b")}},
                    PasteCase{"CarriageReturnsAreCut", kHeader + Line(13, "a") + "\r\n" + Line(13, "b") + "\r\n",
                              {Line(13, "a"), Line(13, "b")}},
                    PasteCase{"NoFinalLineFeed", kHeader + Line(13, "a"), {Line(13, "a")}},
                    PasteCase{"ShortHeaderPastesNothing", Line(12, "Station") + "\n" + Line(13, "a") + "\n", {}},
                    PasteCase{"ShortLineEndsThePaste", kHeader + Line(13, "a") + "\n" + Line(12, "b") + "\n" +
                                                           Line(13, "c") + "\n",
                              {Line(13, "a")}},
                    PasteCase{"EmptyLineEndsThePaste", kHeader + Line(13, "a") + "\n\n" + Line(13, "c") + "\n",
                              {Line(13, "a")}},
                    PasteCase{"MoreFieldsAreKept", kHeader + Line(15, "a") + "\n", {Line(15, "a")}},
                    PasteCase{"Empty", "", {}},
                    PasteCase{"HeaderOnly", kHeader, {}},
                    PasteCase{"NotWindows1252", kHeader + Line(13, "Straße ✓ 東") + "\n",
                              {Line(13, "Straße ✓ 東")}}),
    [](const testing::TestParamInfo<PasteCase>& info) { return std::string(info.param.name); });

TEST(SplitPastedRowsLongTest, TenThousandLinesAllArrive)
{
    std::string text = kHeader;
    for (int i = 0; i < 10000; ++i)
        text += Line(13, std::to_string(i).c_str()) + "\n";
    const std::vector<CString> rows = SplitPastedRows(CString(text), 13);
    // Asserted rather than expected, because back() on an empty vector is undefined. The rows run
    // from 0 to 9999, so a size of 10000 also shows that the header was left out.
    ASSERT_EQ(rows.size(), 10000u);
    EXPECT_EQ(rows.back().Str(), Line(13, "9999"));
}

} // namespace
