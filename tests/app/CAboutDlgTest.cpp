/*
 * Checks how the build date is formatted and that the about box shows it together with the
 * version.
 */
#include "app/CAboutDlg.h"

#include "tests/support/DialogDriver.h"
#include "platform/ui/rc/ResourceScript.h"
#include "res/resource.h"

#include <gtest/gtest.h>

namespace {

TEST(FormatBuildDateTest, DayMonthYearFromTheCompilersDate)
{
    EXPECT_EQ(FormatBuildDate(), "18.11.2026");
    // A one-digit day arrives padded with a blank and leaves with a zero. An unknown month name
    // gives month 00.
    EXPECT_EQ(FormatBuildDate("Mar  4 2027"), "04.03.2027");
    EXPECT_EQ(FormatBuildDate("Foo 12 2026"), "12.00.2026");
}

TEST(CAboutDlgTest, ShowsVersionAndBuildDate)
{
    CString error;
    ASSERT_TRUE(AfxLoadResourceScript(&error)) << error.GetString();
    DialogDriver::Start([](const CString& text) { ADD_FAILURE() << text.GetString(); });
    CString version;
    CString date;
    // Registered before DoModal, which returns only once the script has clicked OK.
    DialogDriver::Expect(IDD_ABOUTBOX, [&](DialogScript& ui) {
        version = ui.Text(IDC_ABOUT_VERSION);
        date = ui.Text(IDC_ABOUT_DATUM);
        ui.Click(IDOK);
    });
    CAboutDlg about;
    EXPECT_EQ(about.DoModal(), IDOK);
    DialogDriver::Stop();
    EXPECT_EQ(version, "Korvalin Version 2.6.47");
    EXPECT_EQ(date, "Versions-Datum:  18.11.2026");
}

} // namespace
