/*
 * Checks the text that the evaluation export builds: the three title lines from CsvHeader and the
 * data lines from CsvLine. The header tests cut the text into lines and fields and compare single
 * columns by index. The line tests pass fields with a numeric flag and compare the whole result,
 * once with the separators of the file and once with those of the clipboard.
 */
#include "app/auswertung/AuswertungCsv.h"

#include "evaluation/CAuswertung.h"

#include "data/records/CBauleistung.h"

#include <gtest/gtest.h>

namespace {

using korvalin::CsvField;
using korvalin::CsvHeader;
using korvalin::CsvLine;

// Counts lines from 0 and drops one line per round. The index must name an existing line: without
// a line feed, npos + 1 wraps to 0 and the text stays as it was.
std::string Line(int index, const CString& header)
{
    std::string text = header.Str();
    for (int i = 0; i < index; ++i)
        text = text.substr(text.find('\n') + 1);
    return text.substr(0, text.find('\n'));
}

// The fields of one title line, each with its ";".
std::vector<std::string> Fields(const std::string& line)
{
    // Text behind the last ";" is dropped, so "a;b;c" gives "a;" and "b;". A count of 17 therefore
    // shows that the last title is closed by a separator too.
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t end; (end = line.find(';', start)) != std::string::npos; start = end + 1)
        fields.push_back(line.substr(start, end - start + 1));
    return fields;
}

TEST(CsvHeaderTest, BaseCourseAndPackageTitlesFollowTheWorkItem)
{
    CAuswertung evaluation;
    CBauleistung work;
    // With a base course id of 0 column 5, at index 4, keeps its place but has blank titles, so
    // the columns behind it do not shift.
    work.Tragschicht_ID = 0;
    work.Tragschicht2_ID = 3;
    evaluation.Bindertyp = 8;
    CString header = CsvHeader(evaluation, work, ';');
    auto title1 = Fields(Line(0, header));
    auto title2 = Fields(Line(1, header));
    ASSERT_EQ(title1.size(), 17u);
    ASSERT_EQ(title2.size(), 17u);
    EXPECT_EQ(title1[4], ";");
    EXPECT_EQ(title2[4], ";");
    EXPECT_EQ(title1[8], "Deck- + Binder-;");
    EXPECT_EQ(title2[8], "schicht [cm];");
    EXPECT_EQ(title1[9], "Deckschicht +;");
    EXPECT_EQ(Line(2, header), "1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17");

    // The same objects are changed and the header is built anew: a nonzero id fills the titles at
    // index 4, and the other Bindertyp changes those at 8 and 9.
    work.Tragschicht_ID = 2;
    evaluation.Bindertyp = 11;
    header = CsvHeader(evaluation, work, ';');
    title1 = Fields(Line(0, header));
    title2 = Fields(Line(1, header));
    EXPECT_EQ(title1[4], "Trag-;");
    EXPECT_EQ(title2[4], "schicht 1[cm];");
    EXPECT_EQ(title2[5], "schicht 2 [cm];");
    EXPECT_EQ(title1[8], "DS+BS;");
    EXPECT_EQ(title2[8], "6 + 7 [cm];");
    EXPECT_EQ(title1[9], "Deck- + Binder- +;");
    EXPECT_EQ(title2[0], "[km];");
    EXPECT_EQ(title2[1], " Nr.;");
}

// The input and its expected form with ";" and "\n" (file) and with tab and "\r\n" (clipboard).
struct TextCase {
    const char* text;
    const char* file;
    const char* clipboard;
};

class CsvTextFieldTest : public testing::TestWithParam<TextCase> {};

// A remark between a number and another number, in both forms of the export.
TEST_P(CsvTextFieldTest, TextStaysOneFieldAndNeverAFormula)
{
    const TextCase& c = GetParam();
    const std::vector<CsvField> fields = {{"1.250", true}, {c.text, false}, {"4.3", true}};
    EXPECT_EQ(CsvLine(fields, ';', "\n").Str(), std::string("1,250;") + c.file + ";4,3");
    EXPECT_EQ(CsvLine(fields, '\t', "\r\n").Str(), std::string("1,250\t") + c.clipboard + "\t4,3");
}

// Quotes appear only where the field holds the separator in use, a quote or a line break, so a tab
// matters only for the clipboard. A leading =, +, - or @ gets an apostrophe, which lands inside
// the quotes, as "=a;b" shows.
INSTANTIATE_TEST_SUITE_P(Remarks, CsvTextFieldTest,
                         testing::Values(TextCase {"a;b", "\"a;b\"", "a;b"},
                                         TextCase {"Zoll \"12\"", "\"Zoll \"\"12\"\"\"", "\"Zoll \"\"12\"\"\""},
                                         TextCase {"Zeile 1\r\nZeile 2", "\"Zeile 1\nZeile 2\"",
                                                   "\"Zeile 1\r\nZeile 2\""},
                                         TextCase {"a\tb", "a\tb", "\"a\tb\""},
                                         TextCase {"=1+1", "'=1+1", "'=1+1"}, TextCase {"+49", "'+49", "'+49"},
                                         TextCase {"-x", "'-x", "'-x"}, TextCase {"@a", "'@a", "'@a"},
                                         TextCase {"=a;b", "\"'=a;b\"", "'=a;b"},
                                         TextCase {"Abs. 3", "Abs. 3", "Abs. 3"},
                                         TextCase {"Straße Süd", "Straße Süd", "Straße Süd"},
                                         TextCase {"€", "€", "€"}, TextCase {"", "", ""}));

TEST(CsvLineTest, OnlyNumericFieldsGetDecimalCommas)
{
    // The flag decides, not the look of the text: "3.1" as text keeps its point, while "* 4.1" and
    // "-0.25" as numbers get a comma, and the minus gets no apostrophe.
    const std::vector<CsvField> fields = {{"0.150", true}, {"3.1", false}, {"li.", false}, {"* 4.1", true},
                                          {"-0.25", true}};
    EXPECT_EQ(CsvLine(fields, ';', "\n").Str(), "0,150;3.1;li.;* 4,1;-0,25");
}

} // namespace
