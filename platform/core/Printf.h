// The one printf-style formatter of the program. It prints what the legacy
// Windows runtime printed, not what glibc prints: "%.Nf" expands the exact
// binary value and rounds an exact tie away from zero ("%.1f" of 0.25 is
// "0.3"). It never consults the process locale; the decimal point is '.'.
#pragma once

#include "platform/core/FormatArg.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace korvalin {

std::string FormatWithArgs(std::string_view format, const FormatArg* args, size_t count);

// Fixed-point text of value with the given decimals, ties away from zero.
std::string FormatFixed(double value, int decimals);

// A value rounded as FormatFixed rounds it, held as one integer: the text is
// the digits of scaled with the point `decimals` places from the right.
struct FixedDecimal {
    bool negative = false;
    uint64_t scaled = 0;
    int decimals = 0;
};
// The rounding without the text, for 0..4 decimals and magnitudes below
// 1e14; false (out unchanged) outside that range, where only FormatFixed applies.
bool RoundFixed(double value, int decimals, FixedDecimal& out);
// Appends the text FormatFixed gives for the rounded value.
void AppendFixedDecimal(std::string& out, const FixedDecimal& d);
// The same text written backwards from end, at most kFixedDecimalChars
// characters; returns its first character.
inline constexpr size_t kFixedDecimalChars = 32;
char* WriteFixedDecimal(const FixedDecimal& d, char* end);

template <typename... Args>
std::string Sprintf(std::string_view format, const Args&... args)
{
    const FormatArg list[] = {FormatArg::From(args)..., FormatArg()};
    return FormatWithArgs(format, list, sizeof...(Args));
}

} // namespace korvalin
