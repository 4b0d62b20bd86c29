// Sort keys shared by the list controls: dates as "%Y%m%d" of local time and
// numbers compared as numbers (a "%3d" text would put 1000 before 999).
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

namespace korvalin {

CString DateKey(LONG seconds);

template <typename T>
int CompareNumbers(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace korvalin
