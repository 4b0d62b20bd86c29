// COleDateTime's calendar arithmetic: proleptic Gregorian days counted from
// the zero day 1899-12-30, which is day -25569 counted from 1970-01-01.
#include "platform/core/COleDateTime.h"

#include "platform/core/CException.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr int64_t kZeroDayFromUnix = -25569;
constexpr double kMinDate = -657434.0;   // 0100-01-01
constexpr double kMaxDate = 2958466.0;   // 10000-01-01, exclusive

// C++ division truncates toward zero; this rounds down, as dates before the epoch need:
// FloorDiv(-1, 400) is 0 - 1 = -1.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days from 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int m, int d)
{
    // Years are counted from March, so January and February belong to the year before and the leap
    // day comes last. 1970-01-01 gives y 1969, era 4, yoe 369, doy 306 and doe 135080, and 4 *
    // 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, int& m, int& d)
{
    z += 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    // The corrections take out the leap days, so that dividing by 365 gives the year within the
    // era. Day 0 has doe 135080, and (135080 - 92 + 3 - 0) / 365 = 369, the yoe of DaysFromCivil.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = yoe + era * 400 + (m <= 2);
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

} // namespace

COleDateTime::COleDateTime(__time64_t t)
{
    struct tm local;
    if (CTime(t).GetLocalTm(&local))
        SetDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    else
        m_status = invalid;
}

COleDateTime::COleDateTime(const CTime& t) : COleDateTime(t.GetTime()) {}

COleDateTime COleDateTime::GetCurrentTime() { return COleDateTime(_time64(nullptr)); }

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second)
{
    // The month is tested before DaysInMonth is called, since that indexes its table with month -
    // 1 unchecked.
    const bool ok = year >= 100 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
                    day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 &&
                    second >= 0 && second <= 59;
    if (!ok) {
        m_dt = 0.0;
        m_status = invalid;
        return m_status;
    }
    const int64_t days = DaysFromCivil(year, month, day) - kZeroDayFromUnix;
    const double fraction = double(hour * 3600 + minute * 60 + second) / 86400.0;
    // The fraction takes the sign of the day number: 1899-12-29 06:00 is day -1 and is stored as
    // -1.25, not -0.75.
    m_dt = days >= 0 ? double(days) + fraction : double(days) - fraction;
    m_status = valid;
    return m_status;
}

double COleDateTime::Linear() const
{
    if (m_dt >= 0.0)
        return m_dt;
    // Undoes the sign rule of SetDateTime to get a value that grows steadily with time: -1.25
    // becomes -1 + 0.25 = -0.75.
    const double whole = std::trunc(m_dt);
    return whole - (m_dt - whole);
}

bool COleDateTime::ToTm(struct tm& out) const
{
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
    if (m_status != valid || !(m_dt >= kMinDate && m_dt < kMaxDate))
        return false;
    // Rounding to whole seconds before the split absorbs floating-point error and carries into the
    // day when needed. A linear -0.75 gives -64800, so day is -1 and secondOfDay 21600, which is
    // 06:00.
    const int64_t seconds = std::llround(Linear() * 86400.0);
    const int64_t day = FloorDiv(seconds, 86400);
    const int64_t secondOfDay = seconds - day * 86400;
    const int64_t unixDay = day + kZeroDayFromUnix;
    int64_t year = 0;
    int month = 0, dayOfMonth = 0;
    CivilFromDays(unixDay, year, month, dayOfMonth);
    out = {};
    out.tm_year = int(year - 1900);
    out.tm_mon = month - 1;
    out.tm_mday = dayOfMonth;
    out.tm_hour = int(secondOfDay / 3600);
    out.tm_min = int(secondOfDay / 60 % 60);
    out.tm_sec = int(secondOfDay % 60);
    // unixDay % 7 runs from -6 to 6; adding 4 + 7 keeps the sum positive, so day -1 gives 10 % 7 =
    // 3, a Wednesday.
    out.tm_wday = int(((unixDay % 7) + 11) % 7);   // 1970-01-01 was a Thursday
    out.tm_yday = int(unixDay - DaysFromCivil(year, 1, 1));
    out.tm_isdst = 0;
    return true;
}

// The offset turns tm's numbering into the getter's, such as 1900 for years; the error value is
// returned without it.
int COleDateTime::Field(int tm::*field, int offset) const
{
    struct tm t;
    return ToTm(t) ? t.*field + offset : AFX_OLE_DATETIME_ERROR;
}

int COleDateTime::GetYear() const { return Field(&tm::tm_year, 1900); }
int COleDateTime::GetMonth() const { return Field(&tm::tm_mon, 1); }
int COleDateTime::GetDay() const { return Field(&tm::tm_mday, 0); }
int COleDateTime::GetHour() const { return Field(&tm::tm_hour, 0); }
int COleDateTime::GetMinute() const { return Field(&tm::tm_min, 0); }
int COleDateTime::GetSecond() const { return Field(&tm::tm_sec, 0); }
// Sunday is 1 and Saturday is 7.
int COleDateTime::GetDayOfWeek() const { return Field(&tm::tm_wday, 1); }
int COleDateTime::GetDayOfYear() const { return Field(&tm::tm_yday, 1); }

CString COleDateTime::Format(const char* format) const
{
    struct tm t;
    return ToTm(t) ? korvalin::FormatTm(format, t) : CString();
}

CString COleDateTime::Format() const
{
    struct tm t;
    if (!ToTm(t))
        return CString();
    // A value on the zero day is shown as a bare time of day: 0.25 prints 06:00:00 and 0.0 prints
    // 00:00:00, not a date.
    const bool zeroDay = t.tm_year == -1 && t.tm_mon == 11 && t.tm_mday == 30;
    const bool midnight = t.tm_hour == 0 && t.tm_min == 0 && t.tm_sec == 0;
    if (zeroDay)
        return korvalin::FormatTm("%H:%M:%S", t);
    return korvalin::FormatTm(midnight ? "%d.%m.%Y" : "%d.%m.%Y %H:%M:%S", t);
}

BOOL COleDateTime::GetAsCTime(CTime& out) const
{
    struct tm t;
    if (!ToTm(t))
        return FALSE;
    try {
        // out is assigned only if the constructor does not throw, so it keeps its value on
        // failure.
        out = CTime(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    } catch (CInvalidArgException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}
