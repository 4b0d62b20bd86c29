// The one printf-style formatter of the program. It prints what the legacy
// Windows runtime printed, not what glibc prints: "%.Nf" expands the exact
// binary value and rounds an exact tie away from zero ("%.1f" of 0.25 is
// "0.3"). It never consults the process locale; the decimal point is '.'.
#pragma once

#include "platform/core/FormatArg.h"

#include <string>
#include <string_view>

namespace korvalin {

std::string FormatWithArgs(std::string_view format, const FormatArg* args, size_t count);

// Fixed-point text of value with the given decimals, ties away from zero.
std::string FormatFixed(double value, int decimals);

template <typename... Args>
std::string Sprintf(std::string_view format, const Args&... args)
{
    const FormatArg list[] = {FormatArg::From(args)..., FormatArg()};
    return FormatWithArgs(format, list, sizeof...(Args));
}

} // namespace korvalin
