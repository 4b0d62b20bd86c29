/*
 * Checks the decimal separator as GetLocaleInfoA and AfxGetUserDecimalSeparator report it, and the
 * reset of LC_NUMERIC. The override outlives a single call, so the fixture saves the separator
 * before a test and sets it again afterwards.
 */
#include "platform/core/Locale.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>

namespace {

// Restores whatever separator was in force (the test environment pins one).
class LocaleTest : public ::testing::Test {
protected:
    void SetUp() override { m_saved = AfxGetUserDecimalSeparator().Str(); }
    void TearDown() override { AfxOverrideUserDecimalSeparator(m_saved.c_str()); }

private:
    std::string m_saved;
};

TEST_F(LocaleTest, DecimalSeparatorComesBackWithItsLength)
{
    AfxOverrideUserDecimalSeparator(",");
    char buf[8] = "xxxxxxx";
    // The count includes the closing NUL: one byte for the comma and one more. The buffer starts
    // full of x, so the comparison below holds only if the call wrote that NUL.
    EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buf, sizeof buf), 2);
    EXPECT_STREQ(buf, ",");
    EXPECT_EQ(AfxGetUserDecimalSeparator(), ",");
}

TEST_F(LocaleTest, ZeroBufferSizeAsksForTheLengthNeeded)
{
    AfxOverrideUserDecimalSeparator("\xd9\xab");   // U+066B, two bytes in UTF-8
    char buf[4] = "abc";
    // Size 0 only asks: two bytes plus NUL make 3, and the buffer keeps "abc". Size 2 would hold
    // the character but not its NUL, so it fails with 0.
    EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buf, 0), 3);
    EXPECT_STREQ(buf, "abc");
    EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buf, 2), 0);   // too small
    EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buf, 3), 3);
    EXPECT_STREQ(buf, "\xd9\xab");
}

TEST_F(LocaleTest, UnknownItemsAndLocalesGiveZero)
{
    char buf[8];
    EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, 0x0F, buf, sizeof buf), 0);
    EXPECT_EQ(GetLocaleInfoA(0x0407, LOCALE_SDECIMAL, buf, sizeof buf), 0);
    // The flag does not make the item unknown; the separator in force still answers.
    EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL | LOCALE_NOUSEROVERRIDE, buf, sizeof buf),
        AfxGetUserDecimalSeparator().ByteLength() + 1);
}

TEST_F(LocaleTest, WithoutOverrideTheUsersLocaleAnswers)
{
    AfxOverrideUserDecimalSeparator(",");
    AfxOverrideUserDecimalSeparator(nullptr);
    EXPECT_EQ(AfxGetUserDecimalSeparator().Str(), QLocale::system().decimalPoint().toStdString());
}

TEST(NumericLocaleTest, ResetPutsLcNumericBackToC)
{
    std::setlocale(LC_NUMERIC, "C.UTF-8");
    AfxResetNumericLocale();
    // With nullptr, setlocale only queries the name.
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
}

} // namespace
