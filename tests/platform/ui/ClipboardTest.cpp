/*
 * Checks that CF_TEXT data and the Qt clipboard show the same text in both directions. PutText and
 * GetText open and close the clipboard themselves, so a test must not hold it open when it calls
 * them.
 */
#include "platform/ui/Clipboard.h"

#include <QApplication>
#include <QClipboard>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

void PutText(const std::string& text)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_TRUE(EmptyClipboard());
    // One byte more than the text, for the ending zero by which GetText finds the end.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    auto* bytes = static_cast<char*>(GlobalLock(memory));
    std::memcpy(bytes, text.c_str(), text.size() + 1);
    GlobalUnlock(memory);
    EXPECT_NE(SetClipboardData(CF_TEXT, memory), nullptr);
    EXPECT_TRUE(CloseClipboard());
}

std::string GetText()
{
    if (!OpenClipboard(nullptr))
        return "<not open>";
    // Tells a clipboard without CF_TEXT from one that holds an empty text.
    std::string text = "<none>";
    if (HGLOBAL memory = GetClipboardData(CF_TEXT)) {
        text = static_cast<const char*>(GlobalLock(memory));
        GlobalUnlock(memory);
    }
    CloseClipboard();
    return text;
}

TEST(ClipboardTest, TextGoesOnAndComesBackWithItsLineEnds)
{
    PutText("Nr.\tStation\r\n1\t0 + 100,000\n");
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Nr.\tStation\r\n1\t0 + 100,000\n"));
    EXPECT_EQ(GetText(), "Nr.\tStation\r\n1\t0 + 100,000\n");
}

TEST(ClipboardTest, EmptyTextGivesAnEmptyClipboardText)
{
    PutText("");
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(GetText(), "");
}

TEST(ClipboardTest, CharactersOutsideWindows1252ComeBackAsQuestionMarks)
{
    // Windows-1252 has ö, ß and € but not ≤, so only that one is replaced.
    QApplication::clipboard()->setText(QStringLiteral("Größe ≤ 5 €"));
    EXPECT_EQ(GetText(), "Größe ? 5 €");
}

TEST(ClipboardTest, OpenTwiceFailsUntilClosed)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(OpenClipboard(nullptr));
    EXPECT_TRUE(CloseClipboard());
    // Closing and emptying both need an open clipboard.
    EXPECT_FALSE(CloseClipboard());
    EXPECT_FALSE(EmptyClipboard());
}

} // namespace
