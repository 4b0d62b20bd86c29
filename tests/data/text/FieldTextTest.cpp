/*
 * Table-driven checks of helpers that treat a text as fields between delimiters, and of helpers
 * that replace, delete, insert and search by position. Fields and positions count from 0, and an
 * umlaut counts as one position. Numbers outside the text are legal input with a defined result.
 * The changing helpers work in place on a CString, so each row starts from its own copy.
 */
#include "data/text/FieldText.h"

#include <gtest/gtest.h>

namespace {

TEST(FieldTextTest, StrCountCountsNonOverlappingDelimitersPlusOne)
{
    // Empty fields count, so "a;;b" has 3. Matches do not overlap: in ";;;" the delimiter ";;"
    // fits once and one ";" is left over, giving 2. An empty or null delimiter makes the whole
    // text one field.
    const struct {
        const char* text;
        const char* delimiter;
        int count;
    } cases[] = {
        {"", ";", 1},
        {"a;b", ";", 2},
        {"a;;b", ";", 3},
        {"a;;b", ";;", 2},
        {";;;", ";;", 2},
        {"abc", "", 1},
        {"abc", nullptr, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StrCount(c.text, c.delimiter), c.count);
    }
    EXPECT_EQ(StrCountChar("a\tb\t", '\t'), 3);
    EXPECT_EQ(StrCountChar("a\tb", '\0'), 1);
}

TEST(FieldTextTest, StrGetFieldGivesFieldNOrEmptyBeyondTheLast)
{
    // Empty text can mean an empty field or no such field: "a;b;" really has a field 2, "a;b" has
    // no field 5, and both give "". A caller that must tell them apart needs StrCount.
    const struct {
        const char* text;
        const char* delimiter;
        int n;
        const char* field;
    } cases[] = {
        {"a;;b", ";", 1, ""},
        {"a;b", ";", 5, ""},
        {"a;b;c", ";", 2, "c"},
        {"a;b", ";", 0, "a"},
        {"a;b", ";", -1, ""},
        {"a;b;", ";", 2, ""},
        {"", ";", 0, ""},
        {"a::b::c", "::", 1, "b"},
        {"abc", "", 0, "abc"},
        {"abc", "", 1, ""},
        {"ä;ö;ü", ";", 1, "ö"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StrGetField(c.text, c.delimiter, c.n), c.field);
    }
    EXPECT_EQ(StrGetFieldChar("x\ty", '\t', 1), "y");
    EXPECT_EQ(StrGetFieldChar("x\ty", '\0', 0), "x\ty");
}

TEST(FieldTextTest, StrSetFieldReplacesOrAppendsUntilTheFieldExists)
{
    // Missing delimiters are appended until field n exists: "a;b" has fields 0 and 1, so setting
    // field 3 adds two delimiters and gives "a;b;;X". A negative n leaves the text alone.
    const struct {
        const char* text;
        int n;
        const char* value;
        const char* result;
    } cases[] = {
        {"", 2, "x", ";;x"},
        {"a;b", 3, "X", "a;b;;X"},
        {"a;b;c", 1, "Z", "a;Z;c"},
        {"a;b", 0, "Q", "Q;b"},
        {"a;b;", 2, "c", "a;b;c"},
        {"a;bb;c", 1, "", "a;;c"},
        {"a", 0, "", ""},
        {"a;b", -1, "x", "a;b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CString text(c.text);
        StrSetField(text, ';', c.n, c.value);
        EXPECT_EQ(text, c.result);
    }
}

TEST(FieldTextTest, StrSetFieldIntAndDoubleWriteShortNumbers)
{
    CString text("a;b");
    StrSetFieldInt(text, ';', 1, -5);
    EXPECT_EQ(text, "a;-5");

    // Numbers come without exponent or trailing zeros: 1e-7 vanishes at six decimals and becomes
    // "0". The rows 10 and 100 guard the zeros before the decimal point, which must not be
    // stripped.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0"}, {10.0, "10"}, {100.0, "100"}, {1.5, "1.5"}, {2.0, "2"}, {-0.25, "-0.25"}, {1e-7, "0"}, {0.1234567, "0.123457"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CString line("x;y");
        StrSetFieldDouble(line, ';', 1, c.value);
        EXPECT_EQ(line, CString("x;") + c.text);
    }
}

TEST(FieldTextTest, StrReplaceFirstOrAllWithoutReplacingInsertedText)
{
    // The search goes on behind the inserted text, so "aa" with "a" replaced by "aa" ends after
    // two replacements instead of running on. An empty search text matches nothing.
    const struct {
        const char* text;
        const char* from;
        const char* to;
        BOOL all;
        const char* result;
        int count;
    } cases[] = {
        {"1.5.6", ".", " + ", TRUE, "1 + 5 + 6", 2},
        {"1.5.6", ".", " + ", FALSE, "1 + 5.6", 1},
        {"aa", "a", "aa", TRUE, "aaaa", 2},
        {"abc", "x", "y", TRUE, "abc", 0},
        {"abc", "", "y", TRUE, "abc", 0},
        {"abab", "ab", "", TRUE, "", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CString text(c.text);
        EXPECT_EQ(StrReplace(text, c.from, c.to, c.all), c.count);
        EXPECT_EQ(text, c.result);
    }
}

TEST(FieldTextTest, StrDeleteAtClampsToTheText)
{
    // A count of -1 deletes through to the end, and a count that is too large is cut there: from
    // position 4, ten characters take only "ef". A position at or behind the end changes nothing.
    const struct {
        const char* text;
        int position;
        int count;
        const char* result;
    } cases[] = {
        {"abcdef", 2, 2, "abef"},
        {"abcdef", 6, 1, "abcdef"},
        {"abcdef", 10, 1, "abcdef"},
        {"abcdef", 2, -1, "ab"},
        {"abcdef", 4, 10, "abcd"},
        {"abcdef", 0, 0, "abcdef"},
        {"äöü", 1, 1, "äü"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CString text(c.text);
        StrDeleteAt(text, c.position, c.count);
        EXPECT_EQ(text, c.result);
    }
}

TEST(FieldTextTest, StrInsertAtPadsBeyondTheEnd)
{
    // Blanks fill the gap when the position lies behind the end: 5 in "abc" gives two blanks, then
    // the value. An empty value adds no padding either.
    const struct {
        const char* text;
        int position;
        const char* value;
        const char* result;
    } cases[] = {
        {"abc", 1, "X", "aXbc"},
        {"abc", 3, "d", "abcd"},
        {"abc", 5, "X", "abc  X"},
        {"abc", 5, "", "abc"},
        {"äb", 1, "X", "äXb"},
        {"", 2, "ö", "  ö"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CString text(c.text);
        StrInsertAt(text, c.position, c.value);
        EXPECT_EQ(text, c.result);
    }
}

TEST(FieldTextTest, StrReplaceRangeDeletesThenInserts)
{
    CString text("abcdef");
    StrReplaceRange(text, 1, 2, "XY");
    EXPECT_EQ(text, "aXYdef");
    CString shortText("abc");
    // Nothing can be deleted at position 5 of "abc", but the insertion still takes place and pads
    // with two blanks.
    StrReplaceRange(shortText, 5, 1, "X");
    EXPECT_EQ(shortText, "abc  X");
}

TEST(FieldTextTest, StrFindCharFromAStartPosition)
{
    // The start position itself is searched, so starting at 1 finds the delimiter at 1. The result
    // counts from the beginning of the text, not from the start position, and -1 means not found.
    EXPECT_EQ(StrFindChar("a;b;c", ';', 0), 1);
    EXPECT_EQ(StrFindChar("a;b;c", ';', 1), 1);
    EXPECT_EQ(StrFindChar("a;b;c", ';', 2), 3);
    EXPECT_EQ(StrFindChar("a;b;c", ';', 4), -1);
    EXPECT_EQ(StrFindChar("a;b;c", ';', 99), -1);
    EXPECT_EQ(StrFindChar("äb;", ';', 0), 2);
}

} // namespace
