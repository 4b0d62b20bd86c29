/*
 * Checks FormatDate against one table that holds the expected date of each timestamp in four time
 * zones, first in the pinned zone and then after switching TZ. The zone is state of the whole
 * process, so the fixture saves it and puts it back for the tests that rely on the pinned one. A
 * separate test fixes the text of the window title.
 */
#include "data/text/DateText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// 0 gives the same dates as 946684800, midnight UTC on 1 January 2000, and not a date in 1970.
// Other rows lie near midnight: 1719873000 is 22:30 UTC on 1 July 2024, which is 00:30 on 2 July
// in Berlin only because of the two hours of summer time.
struct DateCase {
    LONG seconds;
    const char* berlin;
    const char* utc;
    const char* tokyo;
    const char* newYork;
};

// Seconds since 1970 and the date each time zone shows for them.
const DateCase kDates[] = {
    {0, "01.01.2000", "01.01.2000", "01.01.2000", "31.12.1999"},
    {946684800, "01.01.2000", "01.01.2000", "01.01.2000", "31.12.1999"},
    {1709769600, "07.03.2024", "07.03.2024", "07.03.2024", "06.03.2024"},
    {1719873000, "02.07.2024", "01.07.2024", "02.07.2024", "01.07.2024"},
    {1711841400, "31.03.2024", "30.03.2024", "31.03.2024", "30.03.2024"},
    {1735687800, "01.01.2025", "31.12.2024", "01.01.2025", "31.12.2024"},
    {-86400, "31.12.1969", "31.12.1969", "31.12.1969", "30.12.1969"},
};

// Switches the process time zone for one test and restores the pinned one.
class TimeZoneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* tz = std::getenv("TZ");
        m_hadTz = tz != nullptr;
        m_savedTz = tz ? tz : "";
    }
    void TearDown() override
    {
        if (m_hadTz)
            setenv("TZ", m_savedTz.c_str(), 1);
        else
            unsetenv("TZ");
        // The C library takes over a changed TZ only when it reads the variable again, which this
        // call forces.
        tzset();
    }
    static void Use(const char* zone)
    {
        setenv("TZ", zone, 1);
        tzset();
    }

private:
    bool m_hadTz = false;
    std::string m_savedTz;
};

// The test environment pins TZ=Europe/Berlin.
TEST(DateTextTest, FormatDateShowsTheLocalDateInThePinnedZone)
{
    for (const DateCase& c : kDates) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(FormatDate(c.seconds), c.berlin);
    }
}

TEST_F(TimeZoneTest, FormatDateFollowsTheTimeZone)
{
    const struct {
        const char* zone;
        // Pointer to member that selects the column of kDates for this zone; it is read below as
        // c.*z.expected.
        const char* DateCase::*expected;
    } zones[] = {
        {"UTC", &DateCase::utc},
        {"Asia/Tokyo", &DateCase::tokyo},
        {"America/New_York", &DateCase::newYork},
    };
    for (const auto& z : zones) {
        Use(z.zone);
        for (const DateCase& c : kDates) {
            SCOPED_TRACE(std::string(z.zone) + " " + std::to_string(c.seconds));
            EXPECT_EQ(FormatDate(c.seconds), c.*z.expected);
        }
    }
}

TEST(DateTextTest, FormatWindowTitleCarriesTheVersion)
{
    // The version is spelled out here, so a new version number needs a change in this test as
    // well.
    EXPECT_EQ(FormatWindowTitle("Auswertung"), "Korvalin 2.6.47 - Auswertung");
    EXPECT_EQ(FormatWindowTitle(""), "Korvalin 2.6.47 - ");
}

} // namespace
