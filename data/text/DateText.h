// Dates and window titles as the program shows them.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

inline constexpr const char KORVALIN_VERSION[] = "2.6.47";

// Seconds since 1970 as a local-time date "%d.%m.%Y"; 0 (an unset date)
// shows as 1 January 2000, 00:00 UTC, in local time.
CString FormatDate(LONG seconds);
// "Korvalin <version> - <text>", the titles of views and dialogs.
CString FormatWindowTitle(const char* text);
