/*
 * Checks COleDateTime, which keeps a date as a double counting days from 30 December 1899, with
 * the time of day as the fraction. Parameterized tests convert fields to that number and back and
 * reject fields outside the calendar. Further tests cover rounding to seconds, comparison, default
 * formatting and conversion to and from CTime. The conversion tests rely on local time, so their
 * fixture sets the time zone before they run.
 */
#include "platform/core/COleDateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

TEST(COleDateTimeTest, ZeroValueIsTheThirtiethOfDecember1899)
{
    const COleDateTime zero;
    EXPECT_EQ(zero.m_dt, 0.0);
    EXPECT_EQ(zero.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(zero.GetYear(), 1899);
    EXPECT_EQ(zero.GetMonth(), 12);
    EXPECT_EQ(zero.GetDay(), 30);
    EXPECT_EQ(zero.GetHour(), 0);
    // Days of the week count from 1 for Sunday to 7 for Saturday.
    EXPECT_EQ(zero.GetDayOfWeek(), 7);   // a Saturday
    EXPECT_EQ(zero.Format("%d.%m.%Y %H:%M").Str(), "30.12.1899 00:00");
}

// One calendar moment and the day number it must convert to and from.
struct DateCase {
    int y, m, d, h, min, s;
    double dt;
};

// GoogleTest finds this overload by argument type and prints the date in failure messages instead
// of the raw bytes of the struct.
void PrintTo(const DateCase& c, std::ostream* os) { *os << c.y << '-' << c.m << '-' << c.d << ' ' << c.h << ':' << c.min << ':' << c.s; }

class COleDateTimeRoundTripTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(COleDateTimeRoundTripTest, FieldsGiveDaysSinceTheZeroDayAndBack)
{
    const DateCase& c = GetParam();
    COleDateTime t;
    EXPECT_EQ(t.SetDateTime(c.y, c.m, c.d, c.h, c.min, c.s), COleDateTime::valid);
    EXPECT_DOUBLE_EQ(t.m_dt, c.dt);
    // The way back starts from the expected number rather than from t, so an error in SetDateTime
    // cannot cancel out one in the getters.
    const COleDateTime back(c.dt);
    EXPECT_EQ(back.GetYear(), c.y);
    EXPECT_EQ(back.GetMonth(), c.m);
    EXPECT_EQ(back.GetDay(), c.d);
    EXPECT_EQ(back.GetHour(), c.h);
    EXPECT_EQ(back.GetMinute(), c.min);
    EXPECT_EQ(back.GetSecond(), c.s);
}

// The fraction is the share of the day, so 18:00 gives .75. Before the zero day its sign is
// ignored: -1.25 is day -1, 29 December, plus a quarter day, hence 06:00. The value 61 for 1 March
// 1900 shows that 1900 has no 29 February: 1 January is 2, 1 February is 33, and 28 days later
// comes 61. The first day of year 100 and the last of 9999 are the limits of the range.
INSTANTIATE_TEST_SUITE_P(Dates, COleDateTimeRoundTripTest,
    ::testing::Values(
        DateCase{2024, 3, 7, 0, 0, 0, 45358.0},
        DateCase{2024, 3, 7, 12, 0, 0, 45358.5},
        DateCase{2024, 3, 7, 18, 0, 0, 45358.75},
        DateCase{1899, 12, 31, 0, 0, 0, 1.0},
        DateCase{1900, 3, 1, 0, 0, 0, 61.0},
        DateCase{2000, 2, 29, 6, 0, 0, 36585.25},
        DateCase{1899, 12, 29, 6, 0, 0, -1.25},   // before the zero day the fraction counts forward
        DateCase{1800, 1, 1, 0, 0, 0, -36522.0},
        DateCase{100, 1, 1, 0, 0, 0, -657434.0},
        DateCase{9999, 12, 31, 0, 0, 0, 2958465.0}));

TEST(COleDateTimeTest, SetDateGivesMidnight)
{
    // Starting from a value with a time on the same day shows that SetDate discards the old
    // fraction.
    COleDateTime t(45358.7);
    EXPECT_EQ(t.SetDate(2024, 3, 7), 0);
    EXPECT_EQ(t.m_dt, 45358.0);
    EXPECT_EQ(t.GetHour(), 0);
    EXPECT_EQ(t.GetDayOfWeek(), 5);   // a Thursday
    // January has 31 days and February 29 in 2024, so 7 March is day 31 + 29 + 7 = 67.
    EXPECT_EQ(t.GetDayOfYear(), 67);
}

struct InvalidCase {
    int y, m, d, h, min, s;
};

void PrintTo(const InvalidCase& c, std::ostream* os) { *os << c.y << '-' << c.m << '-' << c.d << ' ' << c.h << ':' << c.min << ':' << c.s; }

class COleDateTimeInvalidTest : public ::testing::TestWithParam<InvalidCase> {};

TEST_P(COleDateTimeInvalidTest, OutOfRangeFieldsMakeTheValueInvalid)
{
    const InvalidCase& c = GetParam();
    COleDateTime t;
    EXPECT_EQ(t.SetDateTime(c.y, c.m, c.d, c.h, c.min, c.s), COleDateTime::invalid);
    EXPECT_EQ(t.GetStatus(), COleDateTime::invalid);
    // An invalid value gives the error constant from its getters and an empty string from Format,
    // so callers can notice it without checking the status first.
    EXPECT_EQ(t.GetYear(), AFX_OLE_DATETIME_ERROR);
    EXPECT_EQ(t.Format("%Y").Str(), "");
}

// Each row breaks one rule: 29 February outside a leap year, months 13 and 0, 31 April, years just
// outside 100 to 9999, and hour, minute and second one past their last value.
INSTANTIATE_TEST_SUITE_P(Fields, COleDateTimeInvalidTest,
    ::testing::Values(
        InvalidCase{2023, 2, 29, 0, 0, 0},
        InvalidCase{2024, 13, 1, 0, 0, 0},
        InvalidCase{2024, 0, 1, 0, 0, 0},
        InvalidCase{2024, 4, 31, 0, 0, 0},
        InvalidCase{99, 1, 1, 0, 0, 0},
        InvalidCase{10000, 1, 1, 0, 0, 0},
        InvalidCase{2024, 1, 1, 24, 0, 0},
        InvalidCase{2024, 1, 1, 0, 60, 0},
        InvalidCase{2024, 1, 1, 0, 0, 60}));

TEST(COleDateTimeTest, FieldsRoundToTheNearestSecond)
{
    EXPECT_EQ(COleDateTime(45358.5 + 0.4 / 86400).GetSecond(), 0);
    EXPECT_EQ(COleDateTime(45358.5 + 0.6 / 86400).GetSecond(), 1);
    // 86399.7 seconds is 23:59:59.7, which rounds up to a full day. The carry must reach the date,
    // giving 8 March at 00:00 and not 7 March at 24:00.
    const COleDateTime lateNight(45358.0 + 86399.7 / 86400);
    EXPECT_EQ(lateNight.GetDay(), 8);
    EXPECT_EQ(lateNight.GetHour(), 0);
}

TEST(COleDateTimeTest, ValuesOutsideTheCalendarHaveNoFields)
{
    // Both numbers lie outside the range from -657434 to 2958465, so there is no date to split
    // into fields.
    EXPECT_EQ(COleDateTime(1e7).GetYear(), AFX_OLE_DATETIME_ERROR);
    EXPECT_EQ(COleDateTime(-1e6).GetMonth(), AFX_OLE_DATETIME_ERROR);
    // The number itself is a valid date here; the null status alone blocks the getters.
    COleDateTime t(45358.0);
    t.SetStatus(COleDateTime::null);
    EXPECT_EQ(t.GetDay(), AFX_OLE_DATETIME_ERROR);
}

TEST(COleDateTimeTest, ComparesInstantsAlsoBeforeTheZeroDay)
{
    const COleDateTime morning(1899, 12, 29, 6, 0, 0);   // -1.25
    const COleDateTime noon(1899, 12, 29, 12, 0, 0);     // -1.5
    // Comparing the raw doubles would give the opposite answer, as -1.5 is less than -1.25. In
    // true order, 06:00 is at -1 + 0.25 = -0.75 and noon at -1 + 0.5 = -0.5.
    EXPECT_TRUE(morning < noon);
    EXPECT_TRUE(noon > morning);
    EXPECT_TRUE(COleDateTime(1899, 12, 28, 18, 0, 0) < morning);
    EXPECT_TRUE(COleDateTime(45358.0) == COleDateTime(2024, 3, 7, 0, 0, 0));
    EXPECT_TRUE(COleDateTime(45358.0) <= COleDateTime(45358.5));
    EXPECT_TRUE(COleDateTime(45358.0) != COleDateTime(45358.5));
}

TEST(COleDateTimeTest, DefaultFormatDropsMidnightAndTheZeroDay)
{
    EXPECT_EQ(COleDateTime(2024, 3, 7, 0, 0, 0).Format().Str(), "07.03.2024");
    EXPECT_EQ(COleDateTime(2024, 3, 7, 12, 30, 5).Format().Str(), "07.03.2024 12:30:05");
    EXPECT_EQ(COleDateTime(0.75).Format().Str(), "18:00:00");
    // The zero value is both midnight and the zero day; the time is printed then, so the result is
    // never empty.
    EXPECT_EQ(COleDateTime().Format().Str(), "00:00:00");
}

class COleDateTimeLocalTest : public ::testing::Test {
protected:
    // Runs once before the first test of this fixture. tzset makes the C library take up the new
    // TZ value, which applies to the whole process.
    static void SetUpTestSuite()
    {
        setenv("TZ", "Europe/Berlin", 1);
        tzset();
    }
};

TEST_F(COleDateTimeLocalTest, ConvertsToAndFromCTimeThroughLocalTime)
{
    // The moment is 16:00 UTC. Winter time adds one hour and the summer moment below gets two, so
    // a fixed offset would fail one of the cases.
    const COleDateTime winter(CTime(1710000000));   // 2024-03-09 17:00 CET
    EXPECT_EQ(winter.Format("%d.%m.%Y %H:%M:%S").Str(), "09.03.2024 17:00:00");
    const COleDateTime summer(__time64_t(1719828000));   // 2024-07-01 12:00 CEST
    EXPECT_EQ(summer.GetHour(), 12);
    EXPECT_EQ(summer.m_dt, 45474.5);

    CTime back;
    ASSERT_TRUE(summer.GetAsCTime(back));
    EXPECT_EQ(back.GetTime(), 1719828000);
    ASSERT_TRUE(winter.GetAsCTime(back));
    EXPECT_EQ(back.GetTime(), 1710000000);

    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    EXPECT_FALSE(invalid.GetAsCTime(back));
}

TEST_F(COleDateTimeLocalTest, CurrentTimeIsLocalNow)
{
    // The moment under test is taken between two others. All three can fall in the same second,
    // which is why the checks allow equality.
    const COleDateTime before(CTime::GetCurrentTime());
    const COleDateTime now = COleDateTime::GetCurrentTime();
    const COleDateTime after(CTime::GetCurrentTime());
    EXPECT_EQ(now.GetStatus(), COleDateTime::valid);
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}

} // namespace
