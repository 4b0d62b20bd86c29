// Date and title texts. Dates are converted with the system time-zone
// database (TZ honoured, daylight saving included).
#include "data/text/DateText.h"

#include <ctime>

namespace {

// 2000-01-01 00:00:00 UTC, shown for the unset date 0.
constexpr LONG kUnsetDateShownAs = 946684800;

} // namespace

CString FormatDate(LONG seconds)
{
    time_t value = seconds == 0 ? kUnsetDateShownAs : seconds;
    tm local {};
    CString text;
    if (!localtime_r(&value, &local))
        return text;
    text.Format("%02d.%02d.%04d", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
    return text;
}

CString FormatWindowTitle(const char* text)
{
    CString title;
    title.Format("Korvalin %s - %s", KORVALIN_VERSION, text ? text : "");
    return title;
}
