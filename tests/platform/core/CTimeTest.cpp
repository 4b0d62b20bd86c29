/*
 * Checks CTime and CTimeSpan against fixed instants, given as seconds since 1970 and read in
 * German local time. The fixture sets the zone before a suite's first test, and the format table
 * and the field tests both rely on it. One test changes the zone and has to put it back, since TZ
 * belongs to the whole process. Spans are plain counts of seconds, so they ignore daylight saving.
 */
#include "platform/core/CTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// Local time is German time here, whatever the runner's default.
class CTimeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        setenv("TZ", "Europe/Berlin", 1);
        tzset();
    }
};

struct FormatCase {
    __time64_t t;
    const char* format;
    const char* expected;
};

// GoogleTest finds this through the argument's namespace; without it a failing case would be shown
// as raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.t << " as \"" << c.format << '"'; }

class CTimeFormatTest : public CTimeTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(CTimeFormatTest, FormatsInGermanLocalTime)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(CTime(c.t).Format(c.format).Str(), c.expected) << c.t;
}

// 1710000000 is 16:00 UTC, hence 17:00 in winter time. Each pair around a switch lies one second
// apart: in March the clock jumps from 01:59:59 to 03:00:00, in October it falls from 02:59:59 to
// 02:00:00.
INSTANTIATE_TEST_SUITE_P(Instants, CTimeFormatTest,
    ::testing::Values(
        FormatCase{1710000000, "%d.%m.%Y", "09.03.2024"},
        FormatCase{1710000000, "%Y%m%d", "20240309"},
        FormatCase{1710000000, "%H:%M", "17:00"},
        FormatCase{1711846799, "%d.%m.%Y %H:%M:%S", "31.03.2024 01:59:59"},   // last second of CET
        FormatCase{1711846800, "%d.%m.%Y %H:%M:%S", "31.03.2024 03:00:00"},   // first of CEST
        FormatCase{1729990799, "%H:%M:%S", "02:59:59"},                       // last second of CEST
        FormatCase{1729990800, "%H:%M:%S", "02:00:00"},                       // back to CET
        FormatCase{0, "%d.%m.%Y %H:%M", "01.01.1970 01:00"},
        FormatCase{946684800, "%d.%m.%Y", "01.01.2000"},
        FormatCase{4102444800LL, "%d.%m.%Y %H:%M", "01.01.2100 01:00"},       // beyond 32-bit seconds
        FormatCase{1710000000, "", ""},
        FormatCase{1710000000, "%%", "%"}));

TEST_F(CTimeTest, FieldsAreLocal)
{
    const CTime t(1711846800);   // 2024-03-31 03:00 CEST, a Sunday
    EXPECT_EQ(t.GetYear(), 2024);
    EXPECT_EQ(t.GetMonth(), 3);
    EXPECT_EQ(t.GetDay(), 31);
    EXPECT_EQ(t.GetHour(), 3);
    EXPECT_EQ(t.GetMinute(), 0);
    EXPECT_EQ(t.GetSecond(), 0);
    // Days of the week run from 1 for Sunday to 7 for Saturday.
    EXPECT_EQ(t.GetDayOfWeek(), 1);
    EXPECT_EQ(CTime(1710000000).GetDayOfWeek(), 7);   // Saturday
}

TEST_F(CTimeTest, FieldConstructorLetsTheZoneDecideDaylightSaving)
{
    EXPECT_EQ(CTime(2024, 7, 1, 12, 0, 0).GetTime(), 1719828000);   // 10:00 UTC in summer
    EXPECT_EQ(CTime(2024, 1, 1, 12, 0, 0).GetTime(), 1704106800);   // 11:00 UTC in winter
    EXPECT_EQ(CTime(2024, 3, 31, 3, 0, 0).GetTime(), 1711846800);
    EXPECT_EQ(CTime(2024, 1, 32, 0, 0, 0).Format("%d.%m.%Y").Str(), "01.02.2024");   // normalised as mktime does
}

TEST_F(CTimeTest, HonoursAChangedTimeZone)
{
    // No tzset follows, so Format itself must notice the new TZ.
    setenv("TZ", "UTC", 1);
    const std::string utc = CTime(1710000000).Format("%H:%M").Str();
    setenv("TZ", "Europe/Berlin", 1);
    EXPECT_EQ(utc, "16:00");
    EXPECT_EQ(CTime(1710000000).Format("%H:%M").Str(), "17:00");
    EXPECT_EQ(CTime(1710000000).FormatGmt("%H:%M").Str(), "16:00");
}

TEST_F(CTimeTest, CurrentTimeIsNow)
{
    // Reading the clock before and after brackets the value, so the test needs no tolerance.
    const __time64_t before = _time64(nullptr);
    const CTime now = CTime::GetCurrentTime();
    __time64_t after = 0;
    _time64(&after);
    EXPECT_LE(before, now.GetTime());
    EXPECT_LE(now.GetTime(), after);
}

TEST_F(CTimeTest, SpanArithmetic)
{
    const CTimeSpan span(1, 2, 3, 4);
    // 86400 + 2 * 3600 + 3 * 60 + 4 = 93784.
    EXPECT_EQ(span.GetTotalSeconds(), 93784);
    EXPECT_EQ(span.GetDays(), 1);
    EXPECT_EQ(span.GetHours(), 2);
    EXPECT_EQ(span.GetMinutes(), 3);
    EXPECT_EQ(span.GetSeconds(), 4);
    EXPECT_EQ(span.GetTotalHours(), 26);
    EXPECT_EQ(span.Format("%D Tage %H:%M:%S").Str(), "1 Tage 02:03:04");

    const CTime start(2024, 3, 30, 12, 0, 0);
    // Adds 86400 seconds, not a calendar day: 12:00 CET becomes 13:00 CEST.
    const CTime end = start + CTimeSpan(1, 0, 0, 0);
    EXPECT_EQ(end.Format("%d.%m. %H:%M").Str(), "31.03. 13:00");   // 24 hours across the switch
    EXPECT_EQ((end - start).GetTotalHours(), 24);
    CTime t = end;
    t -= CTimeSpan(0, 1, 0, 0);
    EXPECT_EQ(t - start, CTimeSpan(0, 23, 0, 0));
    EXPECT_TRUE(start < end);
    EXPECT_TRUE(CTimeSpan(-90) < CTimeSpan(0));
    // Negative spans split towards zero, so -90 seconds are -1 minute and -30 seconds.
    EXPECT_EQ(CTimeSpan(-90).GetMinutes(), -1);
    EXPECT_EQ(CTimeSpan(-90).GetSeconds(), -30);
}

} // namespace
