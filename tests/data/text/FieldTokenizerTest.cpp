/*
 * Checks FieldTokenizer, which loads a string resource by id and hands out one field with each
 * Next. The text has to be registered under its id before the tokenizer is built or SetText is
 * called, so a test sets its resources first.
 */
#include "data/text/FieldTokenizer.h"

#include <gtest/gtest.h>

namespace {

// String resource ids of these tests only.
constexpr UINT kTabbedHeader = 64001;
constexpr UINT kSemicolonText = 64002;
// Never registered in these tests, so loading it finds no text.
constexpr UINT kMissing = 64999;

TEST(FieldTokenizerTest, GivesEachFieldThenEmptyTextForever)
{
    AfxSetStringResource(kTabbedHeader, "x\ty\t\tz");
    FieldTokenizer tokenizer(kTabbedHeader, '\t');
    EXPECT_EQ(tokenizer.Next(), "x");
    EXPECT_EQ(tokenizer.Next(), "y");
    // The empty field between the two tabs looks the same as the end of the text, so callers must
    // know how many fields to expect.
    EXPECT_EQ(tokenizer.Next(), "");
    EXPECT_EQ(tokenizer.Next(), "z");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(tokenizer.Next(), "");
}

TEST(FieldTokenizerTest, MissingResourceGivesEmptyText)
{
    FieldTokenizer tokenizer(kMissing, '\t');
    EXPECT_EQ(tokenizer.Next(), "");
    EXPECT_EQ(tokenizer.Next(), "");
}

TEST(FieldTokenizerTest, SetTextStartsAgainWithTheNewDelimiter)
{
    AfxSetStringResource(kTabbedHeader, "x\ty");
    AfxSetStringResource(kSemicolonText, "Länge;Breite;");
    FieldTokenizer tokenizer(kTabbedHeader, '\t');
    EXPECT_EQ(tokenizer.Next(), "x");
    // Called with "y" still unread: the rest of the old text is dropped.
    tokenizer.SetText(kSemicolonText, ';');
    EXPECT_EQ(tokenizer.Next(), "Länge");
    EXPECT_EQ(tokenizer.Next(), "Breite");
    EXPECT_EQ(tokenizer.Next(), "");
    EXPECT_EQ(tokenizer.Next(), "");
}

TEST(FieldTokenizerTest, NulDelimiterGivesTheWholeTextOnce)
{
    AfxSetStringResource(kTabbedHeader, "x\ty");
    // With NUL as delimiter the tab is ordinary text.
    FieldTokenizer tokenizer(kTabbedHeader, '\0');
    EXPECT_EQ(tokenizer.Next(), "x\ty");
    EXPECT_EQ(tokenizer.Next(), "");
}

} // namespace
