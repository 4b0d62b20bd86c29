// Number parsing of the C runtime as the program relies on it, independent of
// the process locale: leading blanks, an optional sign, digits with '.' as the
// only decimal point, an optional exponent; the number ends at the first other
// byte and no number reads as 0. "inf", "nan" and "0x..." are not numbers.
// Integers wrap around in 32 bits for any length of digit string.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <cstddef>
#include <type_traits>

double AfxAtof(const char* s);
// end receives the first byte after the number, or s itself when there is none.
double AfxStrtod(const char* s, const char** end);
int AfxAtoi(const char* s);
// (a * b) / c with a 64-bit product, rounded to nearest, halves away from zero;
// -1 when c is 0 or the result does not fit in 32 bits.
int MulDiv(int a, int b, int c);

namespace korvalin {

// One output of AfxSscanf, captured with its type.
struct ScanTarget {
    enum class Kind { Int, UInt, Float, Double, Chars, String };
    Kind kind;
    void* p;
};

template <typename T>
ScanTarget MakeScanTarget(T* p)
{
    using U = std::remove_cv_t<T>;
    static_assert(!std::is_const_v<T>, "AfxSscanf cannot write through a const pointer");
    if constexpr (std::is_same_v<U, char>)
        return {ScanTarget::Kind::Chars, p};
    else if constexpr (std::is_same_v<U, int32_t>)
        return {ScanTarget::Kind::Int, p};
    else if constexpr (std::is_same_v<U, uint32_t>)
        return {ScanTarget::Kind::UInt, p};
    else if constexpr (std::is_same_v<U, float>)
        return {ScanTarget::Kind::Float, p};
    else if constexpr (std::is_same_v<U, double>)
        return {ScanTarget::Kind::Double, p};
    else if constexpr (std::is_same_v<U, CString>)
        return {ScanTarget::Kind::String, p};
    else
        static_assert(std::is_same_v<U, void>, "AfxSscanf: unsupported output type");
}

int ScanWithTargets(const char* text, const char* format, const ScanTarget* targets, size_t count);

} // namespace korvalin

// sscanf over the conversions %d %i %ld %u %f %lf %s %c %% (with widths and
// '*' suppression). A blank in the pattern matches any run of blanks, also
// none. Returns the number of items converted and stored, or -1 when the text
// ends before the first conversion. %d/%ld take int*, %u unsigned*, %f float*,
// %lf double*, %c char*, %s a CString* or a char* with a width ("%15s" writes
// at most 15 bytes and a NUL). An output whose type does not match its
// conversion, a missing output or an unknown conversion throws
// CInvalidArgException*.
template <typename... Args>
int AfxSscanf(const char* text, const char* format, Args*... out)
{
    const korvalin::ScanTarget targets[] = {korvalin::MakeScanTarget(out)..., {korvalin::ScanTarget::Kind::Int, nullptr}};
    return korvalin::ScanWithTargets(text, format, targets, sizeof...(Args));
}
