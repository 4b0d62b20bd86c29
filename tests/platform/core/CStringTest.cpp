/*
 * Exercises CString on UTF-8 text, where lengths, positions and cuts count characters and
 * comparisons work on bytes. Positions outside the string are clamped by the cutting and editing
 * calls but rejected by GetAt and SetAt. The tests share no strings, and the last one clears the
 * string resources it sets.
 */
#include "platform/core/CException.h"
#include "platform/core/CString.h"
#include "tests/platform/core/ExpectInvalidArg.h"

#include <gtest/gtest.h>

namespace {

TEST(CStringTest, CountsAndCutsByCharacter)
{
    CString s("Straße Ü1");
    // Nine characters in eleven bytes, as ß and Ü take two each. Ü is therefore found at 7, though
    // its byte offset is 8.
    EXPECT_EQ(s.GetLength(), 9);
    EXPECT_EQ(s.Left(5).Str(), "Straß");
    EXPECT_EQ(s.Mid(5, 2).Str(), "e ");
    EXPECT_EQ(s.Right(2).Str(), "Ü1");
    EXPECT_EQ(s.Find("Ü"), 7);
    EXPECT_EQ(s.GetAt(4), U'ß');
    EXPECT_EQ(s.ReverseFind('e'), 5);
}

TEST(CStringTest, MidLeftRightClampInsteadOfThrowing)
{
    CString s("abc");
    EXPECT_EQ(s.Mid(-3).Str(), "abc");
    EXPECT_EQ(s.Mid(5).Str(), "");
    EXPECT_EQ(s.Mid(1, 10).Str(), "bc");
    EXPECT_EQ(s.Left(-1).Str(), "");
    EXPECT_EQ(s.Right(7).Str(), "abc");
}

TEST(CStringTest, GetAtAtLengthIsZeroAndBeyondThrows)
{
    CString s("ab");
    // The position just past the end can be read as a zero but not written, so SetAt(2) throws
    // below.
    EXPECT_EQ(s.GetAt(2), 0u);
    EXPECT_TRUE(ThrowsInvalidArg([&] { s.GetAt(3); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { s.GetAt(-1); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { s.SetAt(2, 'x'); }));
}

TEST(CStringTest, FindFromStartBeyondLengthGivesMinusOne)
{
    CString s("a;b;c");
    EXPECT_EQ(s.Find(';', 2), 3);
    EXPECT_EQ(s.Find(';', 9), -1);
    EXPECT_EQ(s.Find("x"), -1);
}

TEST(CStringTest, ReplaceRemoveInsertDelete)
{
    CString s("1.5.6");
    EXPECT_EQ(s.Replace(".", " + "), 2);
    EXPECT_EQ(s.Str(), "1 + 5 + 6");
    EXPECT_EQ(s.Replace("", "x"), 0);
    CString t("aaa");
    // The search resumes behind the inserted text; rescanning it would find a new "a" each time
    // and never end.
    EXPECT_EQ(t.Replace("a", "aa"), 3);
    EXPECT_EQ(t.Str(), "aaaaaa");
    CString u("(12 + 3)");
    EXPECT_EQ(u.Remove(' '), 2);
    EXPECT_EQ(u.Str(), "(12+3)");
    u.Insert(99, "!");
    u.Insert(-4, "ä");
    EXPECT_EQ(u.Str(), "ä(12+3)!");
    // Two characters go, "ä(", which are three bytes.
    u.Delete(0, 2);
    EXPECT_EQ(u.Str(), "12+3)!");
    u.Delete(40, 2);
    EXPECT_EQ(u.Str(), "12+3)!");
}

TEST(CStringTest, TrimRemovesOnlyAsciiWhiteSpace)
{
    // C2 A0 is the no-break space in UTF-8. It stays, and the blanks behind it go.
    CString s(" \t\r\nx\xC2\xA0 \v\f");
    s.Trim();
    EXPECT_EQ(s.Str(), "x\xC2\xA0");
    CString t("xxabxx");
    t.Trim('x');
    EXPECT_EQ(t.Str(), "ab");
}

TEST(CStringTest, ComparisonsAreByteExactAndNoCaseFoldsAsciiOnly)
{
    EXPECT_TRUE(CString("abc") == "abc");
    EXPECT_FALSE(CString("abc") == "abc ");
    EXPECT_LT(CString("A").Compare("a"), 0);
    EXPECT_GT(CString("ä").Compare("z"), 0);   // unsigned bytes
    EXPECT_EQ(CString("Hallo").CompareNoCase("hALLO"), 0);
    EXPECT_NE(CString("Ä").CompareNoCase("ä"), 0);
}

TEST(CStringTest, CaseMappingCoversUmlauts)
{
    CString s("Größe ä");
    s.MakeUpper();
    EXPECT_EQ(s.Str(), "GRÖßE Ä");
    s.MakeLower();
    EXPECT_EQ(s.Str(), "größe ä");
}

TEST(CStringTest, BufferRoundTrip)
{
    CString s;
    char* p = s.GetBuffer(16);
    std::snprintf(p, 16, "%s", "abc");
    // The length comes from the terminating zero, giving 3 and not 16.
    s.ReleaseBuffer();
    EXPECT_EQ(s.Str(), "abc");
    EXPECT_EQ(s.GetLength(), 3);
}

TEST(CStringTest, ExtractSubStringAndResources)
{
    CString out;
    // Empty fields count: field 1 is the empty text between the two line breaks.
    EXPECT_TRUE(AfxExtractSubString(out, "Korvalin\n\nKorvalin", 2));
    EXPECT_EQ(out.Str(), "Korvalin");
    EXPECT_TRUE(AfxExtractSubString(out, "a\nb", 1));
    EXPECT_EQ(out.Str(), "b");
    EXPECT_FALSE(AfxExtractSubString(out, "a\nb", 2));

    AfxSetStringResource(57344, "Korvalin");
    CString title;
    EXPECT_TRUE(title.LoadString(57344));
    EXPECT_EQ(title.Str(), "Korvalin");
    // A failed load also empties the string, which held "Korvalin" until here.
    EXPECT_FALSE(title.LoadString(1));
    EXPECT_TRUE(title.IsEmpty());
    AfxClearStringResources();
}

} // namespace
