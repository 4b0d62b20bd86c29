// CTime: an instant as 64-bit seconds since 1970-01-01 00:00 UTC, shown and
// broken down in local time through the system time zone database (TZ
// honoured, daylight saving included); CTimeSpan: a signed number of seconds.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <compare>
#include <cstdint>
#include <ctime>

using __time64_t = int64_t;

// Seconds since 1970; also stored through t when it is not NULL.
__time64_t _time64(__time64_t* t);

class CTimeSpan {
public:
    CTimeSpan() = default;
    CTimeSpan(__time64_t seconds) : m_span(seconds) {}
    CTimeSpan(LONG days, int hours, int minutes, int seconds)
        : m_span(int64_t(days) * 86400 + int64_t(hours) * 3600 + int64_t(minutes) * 60 + seconds)
    {
    }

    int64_t GetDays() const { return m_span / 86400; }
    int64_t GetTotalHours() const { return m_span / 3600; }
    int64_t GetTotalMinutes() const { return m_span / 60; }
    int64_t GetTotalSeconds() const { return m_span; }
    // Parts below the next larger unit; they carry the span's sign.
    LONG GetHours() const { return LONG(GetTotalHours() - GetDays() * 24); }
    LONG GetMinutes() const { return LONG(GetTotalMinutes() - GetTotalHours() * 60); }
    LONG GetSeconds() const { return LONG(GetTotalSeconds() - GetTotalMinutes() * 60); }
    __time64_t GetTimeSpan() const { return m_span; }

    // %D days, %H hours, %M minutes, %S seconds (two digits each but %D), %% a percent sign.
    CString Format(const char* format) const;

    CTimeSpan operator+(CTimeSpan o) const { return CTimeSpan(m_span + o.m_span); }
    CTimeSpan operator-(CTimeSpan o) const { return CTimeSpan(m_span - o.m_span); }
    CTimeSpan operator-() const { return CTimeSpan(-m_span); }
    CTimeSpan& operator+=(CTimeSpan o)
    {
        m_span += o.m_span;
        return *this;
    }
    CTimeSpan& operator-=(CTimeSpan o)
    {
        m_span -= o.m_span;
        return *this;
    }
    friend bool operator==(CTimeSpan a, CTimeSpan b) { return a.m_span == b.m_span; }
    friend auto operator<=>(CTimeSpan a, CTimeSpan b) { return a.m_span <=> b.m_span; }

private:
    int64_t m_span = 0;
};

class CTime {
public:
    CTime() = default;
    CTime(__time64_t t) : m_time(t) {}
    // Local date and time through mktime; dst -1 lets the zone decide. Fields
    // out of range are normalised as mktime does; an unrepresentable time
    // throws CInvalidArgException*.
    CTime(int year, int month, int day, int hour, int minute, int second, int dst = -1);

    static CTime GetCurrentTime();

    __time64_t GetTime() const { return m_time; }

    // Broken-down local time (or UTC); NULL when the time cannot be converted.
    struct tm* GetLocalTm(struct tm* out) const;
    struct tm* GetGmtTm(struct tm* out) const;

    // Local-time fields; 0 when the time cannot be converted. Day of week 1 = Sunday.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;

    // strftime of the local time ("%d.%m.%Y", "%Y%m%d", "%H:%M").
    CString Format(const char* format) const;
    CString FormatGmt(const char* format) const;

    CTimeSpan operator-(CTime o) const { return CTimeSpan(m_time - o.m_time); }
    CTime operator+(CTimeSpan s) const { return CTime(m_time + s.GetTimeSpan()); }
    CTime operator-(CTimeSpan s) const { return CTime(m_time - s.GetTimeSpan()); }
    CTime& operator+=(CTimeSpan s)
    {
        m_time += s.GetTimeSpan();
        return *this;
    }
    CTime& operator-=(CTimeSpan s)
    {
        m_time -= s.GetTimeSpan();
        return *this;
    }
    friend bool operator==(CTime a, CTime b) { return a.m_time == b.m_time; }
    friend auto operator<=>(CTime a, CTime b) { return a.m_time <=> b.m_time; }

private:
    int LocalField(int tm::*field, int offset) const;

    __time64_t m_time = 0;
};

namespace korvalin {

// strftime into a CString of any length; an empty format gives "".
CString FormatTm(const char* format, const struct tm& t);

} // namespace korvalin
