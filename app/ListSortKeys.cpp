#include "app/ListSortKeys.h"

#include <ctime>

namespace korvalin {

// localtime_r as for the shown dates, without a tzset per row: that reads
// the zone file again each time.
long DayKey(LONG seconds)
{
    const time_t value = seconds;
    tm local{};
    if (!localtime_r(&value, &local))
        return -1;
    return (local.tm_year + 1900L) * 10000L + (local.tm_mon + 1) * 100L + local.tm_mday;
}

} // namespace korvalin
