#include "app/CAboutDlg.h"

#include <gtest/gtest.h>

namespace {

TEST(FormatBuildDateTest, DayMonthYearFromTheCompilersDate)
{
    EXPECT_EQ(FormatBuildDate(), "18.11.2026");
    EXPECT_EQ(FormatBuildDate("Mar  4 2027"), "04.03.2027");
    EXPECT_EQ(FormatBuildDate("Foo 12 2026"), "12.00.2026");
}

} // namespace
