// COleDateTime: a calendar date and time without time zone, held as a double
// count of days since 1899-12-30 00:00 (the zero value), the fraction being
// the time of day. Before the zero day the whole part counts back and the
// fraction still counts forward from midnight (-1.25 is 1899-12-29 06:00).
//
// Invariants:
//  1. m_status is valid, invalid or null; the fields (GetYear ...) of a value
//     that is not valid, or whose m_dt lies outside the years 100..9999, are
//     -1 (AFX_OLE_DATETIME_ERROR).
//  2. Fields are read after rounding to the nearest second.
// Conversion to and from CTime goes through local time (mktime/localtime_r).
#pragma once

#include "platform/core/CString.h"
#include "platform/core/CTime.h"
#include "platform/core/Types.h"

using DATE = double;

constexpr int AFX_OLE_DATETIME_ERROR = -1;

class COleDateTime {
public:
    enum DateTimeStatus { error = -1, valid = 0, invalid = 1, null = 2 };

    COleDateTime() = default;
    COleDateTime(DATE dt) : m_dt(dt) {}
    // The local date and time of t; invalid when t cannot be converted.
    COleDateTime(__time64_t t);
    explicit COleDateTime(const CTime& t);
    COleDateTime(int year, int month, int day, int hour, int minute, int second)
    {
        SetDateTime(year, month, day, hour, minute, second);
    }

    COleDateTime& operator=(DATE dt)
    {
        m_dt = dt;
        m_status = valid;
        return *this;
    }

    static COleDateTime GetCurrentTime();

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }
    operator DATE() const { return m_dt; }

    // Return the new status: 0 (valid) when the fields were in range (year
    // 100..9999, month 1..12, day within the month, hour 0..23, minute and
    // second 0..59), else 1 (invalid) with m_dt 0.
    int SetDateTime(int year, int month, int day, int hour, int minute, int second);
    int SetDate(int year, int month, int day) { return SetDateTime(year, month, day, 0, 0, 0); }
    // The time on the zero day.
    int SetTime(int hour, int minute, int second) { return SetDateTime(1899, 12, 30, hour, minute, second); }

    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    // 1 = Sunday .. 7 = Saturday.
    int GetDayOfWeek() const;
    // 1 = 1 January.
    int GetDayOfYear() const;

    // strftime of the fields ("%d.%m.%Y"); "" when not valid.
    CString Format(const char* format) const;
    // "%d.%m.%Y %H:%M:%S", without the time at midnight and without the date
    // on the zero day; "" when not valid.
    CString Format() const;

    // The local time of this date and time; FALSE when not valid or not representable.
    BOOL GetAsCTime(CTime& out) const;

    // Compare the instants (not the raw doubles, which run backwards in the
    // fraction before the zero day).
    friend bool operator==(const COleDateTime& a, const COleDateTime& b) { return a.Linear() == b.Linear(); }
    friend bool operator!=(const COleDateTime& a, const COleDateTime& b) { return a.Linear() != b.Linear(); }
    friend bool operator<(const COleDateTime& a, const COleDateTime& b) { return a.Linear() < b.Linear(); }
    friend bool operator>(const COleDateTime& a, const COleDateTime& b) { return a.Linear() > b.Linear(); }
    friend bool operator<=(const COleDateTime& a, const COleDateTime& b) { return a.Linear() <= b.Linear(); }
    friend bool operator>=(const COleDateTime& a, const COleDateTime& b) { return a.Linear() >= b.Linear(); }

    DATE m_dt = 0.0;
    DateTimeStatus m_status = valid;

private:
    // Days since the zero day on a line that runs forward everywhere.
    double Linear() const;
    // The fields as a struct tm; false when not valid or out of range.
    bool ToTm(struct tm& out) const;
    int Field(int tm::*field, int offset) const;
};
