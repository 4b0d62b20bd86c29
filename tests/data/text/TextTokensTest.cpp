/*
 * Checks the escaping that turns semicolon, CR, LF and tab into {#..#} tokens and the way back.
 * One table of plain and escaped pairs drives both directions, so a new token needs a single row
 * there.
 */
#include "data/text/TextTokens.h"

#include <gtest/gtest.h>

namespace {

struct TokenCase {
    const char* plain;
    const char* escaped;
};

const TokenCase kTokenCases[] = {
    {"a;b", "a{#SK#}b"},
    {"a\rb", "a{#CR#}b"},
    {"a\nb", "a{#LF#}b"},
    {"a\tb", "a{#TAB#}b"},
    {"x;\r\n\ty", "x{#SK#}{#CR#}{#LF#}{#TAB#}y"},
    {";;", "{#SK#}{#SK#}"},
    {"Straße; Länge\r\n", "Straße{#SK#} Länge{#CR#}{#LF#}"},
    {"", ""},
    {"plain", "plain"},
};

TEST(TextTokensTest, EscapeReplacesEveryCharacterByItsToken)
{
    for (const TokenCase& c : kTokenCases) {
        SCOPED_TRACE(c.escaped);
        EXPECT_EQ(EscapeTokens(c.plain), c.escaped);
        CString inPlace(c.plain);
        EscapeTokensInPlace(inPlace);
        EXPECT_EQ(inPlace, c.escaped);
    }
}

TEST(TextTokensTest, UnescapeGivesTheFirstTextBack)
{
    for (const TokenCase& c : kTokenCases) {
        SCOPED_TRACE(c.escaped);
        CString text = EscapeTokens(c.plain);
        UnescapeTokens(text);
        EXPECT_EQ(text, c.plain);
    }
}

TEST(TextTokensTest, TokenAlreadyInUserTextComesBackAsItsCharacter)
{
    // This text holds no character to escape and passes unchanged, yet unescaping cannot tell its
    // token from a generated one.
    CString text = EscapeTokens("Preis {#SK#} netto");
    EXPECT_EQ(text, "Preis {#SK#} netto");
    UnescapeTokens(text);
    EXPECT_EQ(text, "Preis ; netto");
}

TEST(TextTokensTest, IncompleteTokensStayAsTheyAre)
{
    // A missing "#", an inner blank and lower case each keep a token from matching.
    CString text("{#SK} {#TAB #} {#cr#}");
    UnescapeTokens(text);
    EXPECT_EQ(text, "{#SK} {#TAB #} {#cr#}");
}

} // namespace
