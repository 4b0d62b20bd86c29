// One argument of a printf-style call, captured with its type so that the
// formatter never walks C varargs (a CString must not travel through them).
#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

class CString;

struct FormatArg {
    enum class Kind { Signed, Unsigned, Real, Text, Pointer };
    Kind kind = Kind::Signed;
    int64_t i = 0;
    uint64_t u = 0;
    double d = 0.0;
    std::string_view s;
    bool is64 = false;   // true for 64-bit integers; "%x" and "%u" print 32-bit two's complement otherwise

    template <typename T>
    static FormatArg From(const T& v)
    {
        FormatArg a;
        if constexpr (std::is_same_v<T, bool>) {
            a.i = v ? 1 : 0;
        } else if constexpr (std::is_enum_v<T>) {
            a.i = int64_t(v);
        } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
            a.i = v;
            a.is64 = sizeof(T) > 4;
        } else if constexpr (std::is_integral_v<T>) {
            a.kind = Kind::Unsigned;
            a.u = v;
            a.is64 = sizeof(T) > 4;
        } else if constexpr (std::is_floating_point_v<T>) {
            a.kind = Kind::Real;
            a.d = double(v);
        } else if constexpr (std::is_same_v<std::decay_t<T>, const char*> || std::is_same_v<std::decay_t<T>, char*>) {
            a.kind = Kind::Text;
            const char* p = v;
            a.s = p ? std::string_view(p) : std::string_view("(null)");
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            a.kind = Kind::Text;
            a.s = std::string_view(v);
        } else if constexpr (std::is_pointer_v<T>) {
            a.kind = Kind::Pointer;
            a.u = uint64_t(reinterpret_cast<uintptr_t>(v));
        } else {
            static_assert(std::is_same_v<T, void>, "type cannot be formatted");
        }
        return a;
    }
};
