// Local-time conversions of CTime over localtime_r/mktime, which read the
// system time zone database; tzset() before each conversion so that a changed
// TZ is honoured.
#include "platform/core/CTime.h"

#include "platform/core/CException.h"

#include <cerrno>
#include <string>

__time64_t _time64(__time64_t* t)
{
    const __time64_t now = __time64_t(std::time(nullptr));
    if (t)
        *t = now;
    return now;
}

// A '%' at the very end of the pattern is copied as it stands, and an unknown letter is copied
// without its percent sign, which is also how "%%" gives "%". The parts carry the span's sign:
// -3661 seconds with "%H:%M:%S" gives "-1:-1:-1".
CString CTimeSpan::Format(const char* format) const
{
    std::string out;
    for (const char* p = format ? format : ""; *p; ++p) {
        if (*p != '%' || p[1] == '\0') {
            out += *p;
            continue;
        }
        switch (*++p) {
        case 'D':
            out += korvalin::Sprintf("%lld", (long long)GetDays());
            break;
        case 'H':
            out += korvalin::Sprintf("%02d", GetHours());
            break;
        case 'M':
            out += korvalin::Sprintf("%02d", GetMinutes());
            break;
        case 'S':
            out += korvalin::Sprintf("%02d", GetSeconds());
            break;
        default:
            out += *p;
            break;
        }
    }
    return CString(std::move(out));
}

CTime::CTime(int year, int month, int day, int hour, int minute, int second, int dst)
{
    struct tm t = {};
    // tm counts years from 1900 and months from 0, so January 2024 goes in as 124 and 0.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = dst < 0 ? -1 : (dst > 0 ? 1 : 0);
    // mktime's -1 is also a valid result, one second before 1970 UTC. Only errno tells the two
    // apart, so it must be cleared first.
    errno = 0;
    const time_t result = mktime(&t);
    if (result == time_t(-1) && errno != 0)
        AfxThrowInvalidArgException();
    m_time = __time64_t(result);
}

CTime CTime::GetCurrentTime() { return CTime(_time64(nullptr)); }

struct tm* CTime::GetLocalTm(struct tm* out) const
{
    if (out == nullptr)
        return nullptr;
    // localtime_r, unlike localtime, is not required to look at TZ again by itself.
    tzset();
    const time_t t = time_t(m_time);
    return localtime_r(&t, out);
}

struct tm* CTime::GetGmtTm(struct tm* out) const
{
    if (out == nullptr)
        return nullptr;
    // UTC does not depend on the zone, so no tzset is needed here.
    const time_t t = time_t(m_time);
    return gmtime_r(&t, out);
}

// Each getter passes the tm member to read and the offset from tm's base. On failure the result is
// a bare 0 without the offset, so GetYear then gives 0 and not 1900. Each call converts the time
// anew.
int CTime::LocalField(int tm::*field, int offset) const
{
    struct tm t;
    return GetLocalTm(&t) ? t.*field + offset : 0;
}

int CTime::GetYear() const { return LocalField(&tm::tm_year, 1900); }
int CTime::GetMonth() const { return LocalField(&tm::tm_mon, 1); }
int CTime::GetDay() const { return LocalField(&tm::tm_mday, 0); }
int CTime::GetHour() const { return LocalField(&tm::tm_hour, 0); }
int CTime::GetMinute() const { return LocalField(&tm::tm_min, 0); }
int CTime::GetSecond() const { return LocalField(&tm::tm_sec, 0); }
int CTime::GetDayOfWeek() const { return LocalField(&tm::tm_wday, 1); }

CString CTime::Format(const char* format) const
{
    struct tm t;
    return GetLocalTm(&t) ? korvalin::FormatTm(format, t) : CString();
}

CString CTime::FormatGmt(const char* format) const
{
    struct tm t;
    return GetGmtTm(&t) ? korvalin::FormatTm(format, t) : CString();
}

namespace korvalin {

CString FormatTm(const char* format, const struct tm& t)
{
    if (format == nullptr || *format == '\0')
        return CString();
    // A trailing byte makes an empty expansion tell apart from a short buffer.
    const std::string pattern = std::string(format) + '.';
    std::string buf(64 + pattern.size() * 4, '\0');
    for (;;) {
        // strftime returns 0 when the result does not fit; the contents of the buffer are then
        // unspecified, so the next round formats from the start.
        const size_t n = strftime(buf.data(), buf.size(), pattern.c_str(), &t);
        if (n > 0) {
            // n counts the added '.', which is cut off here: "%H:%M" at 09:05 expands to "09:05."
            // with n = 6, and 5 bytes stay.
            buf.resize(n - 1);
            return CString(std::move(buf));
        }
        // The limit is tested after the attempt. A start of 92 bytes doubles up to 94208, which is
        // still tried before the function gives up with "".
        if (buf.size() > 65536)
            return CString();
        buf.resize(buf.size() * 2);
    }
}

} // namespace korvalin
