/*
 * Turns a printf-style format and captured FormatArg values into text, rounding fixed notation
 * half away from zero on the exact binary value where the C library rounds ties to even.
 * FormatWithArgs parses the format, takes the arguments in order and pads each result, with a
 * short cut for a lone "%.Nf". Fixed notation goes through AppendFixed, which tries the integer
 * arithmetic of RoundFixed first and falls back to the digit strings of FixedDigits. The text
 * searches for '.' need LC_NUMERIC to be "C".
 */
#include "platform/core/Printf.h"

#include "platform/core/WorkCount.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

namespace korvalin {
namespace {

// Fixed notation rounded to nearest on the exact value (ties to even), as
// printf gives it but without its locale and format parsing.
std::string CorrectlyRounded(double magnitude, int decimals)
{
    // Room for the 309 whole digits of the largest double, a point and 90 decimals. A longer
    // result makes to_chars report an error, and snprintf takes over with a buffer sized from
    // decimals.
    char buf[400];
    auto result = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed, decimals);
    if (result.ec == std::errc())
        return std::string(buf, result.ptr);
    std::string big(size_t(decimals) + 400, '\0');
    int n = std::snprintf(big.data(), big.size(), "%.*f", decimals, magnitude);
    big.resize(size_t(n));
    return big;
}

} // namespace

// The common case of the report formats, without any text round trip and
// in integers only: magnitude = m * 2^e exactly (m below 2^53), so
// m * 10^decimals (below 2^67 for decimals <= 4) is exact in 128 bits, and
// its whole part and the remainder after the shift decide the half-up
// rounding exactly.
bool RoundFixed(double value, int decimals, FixedDecimal& out)
{
    __extension__ typedef unsigned __int128 Wide;
    static constexpr uint64_t kPow10[] = {1, 10, 100, 1000, 10000};
    const double magnitude = std::fabs(value);
    // The comparison is negated so that NaN, which fails every comparison, is turned away together
    // with infinities and large values. Below 1e14, even four decimals keep the scaled result
    // within 64 bits.
    if (decimals < 0 || decimals > 4 || !(magnitude < 1e14))
        return false;
    uint64_t bits = 0;
    std::memcpy(&bits, &magnitude, sizeof bits);
    // The sign bit is already clear in magnitude, so the shift leaves only the 11 exponent bits.
    const int biased = int(bits >> 52);
    const uint64_t fraction = bits & ((uint64_t(1) << 52) - 1);
    // A normal double has an implied leading 1 above its 52 stored bits. With biased 0 the value
    // is subnormal: it has no such bit and uses the same exponent as biased 1.
    const uint64_t mantissa = biased == 0 ? fraction : fraction | (uint64_t(1) << 52);
    // 1075 is the exponent bias 1023 plus the 52 fraction bits, which makes the mantissa a whole
    // number. For 0.125, biased is 1020, the mantissa 2^52 and the exponent -55.
    const int exponent = (biased == 0 ? 1 : biased) - 1075;
    uint64_t whole = 0;
    if (exponent >= 0) {
        whole = uint64_t(Wide(mantissa) * kPow10[decimals] << exponent); // below 1e18: no overflow
    } else if (decimals <= 3) {
        // Below 2^63: one word holds the product.
        const uint64_t product = mantissa * kPow10[decimals];
        const int shift = -exponent;
        // Shifting a 64-bit word by 64 or more is undefined in C++, so such tiny values must not
        // reach the shift.
        if (shift < 64) {
            // 0.125 with 2 decimals: product is 100 * 2^52 and shift 55, so whole is 12 and the
            // remainder is 2^54, exactly half. It rounds up to 13, written "0.13", where printf
            // gives "0.12".
            whole = product >> shift;
            const uint64_t remainder = product & ((uint64_t(1) << shift) - 1);
            if (remainder >= (uint64_t(1) << (shift - 1)))
                ++whole;
        } // else below 2^-1: rounds to 0
    } else if (exponent > -68) {
        // Four decimals can need 67 bits, hence the wide type. From a shift of 68 on, the product
        // is always less than half a unit, which is why the branch ends at exponent -67.
        const Wide product = Wide(mantissa) * kPow10[decimals];
        const int shift = -exponent;
        whole = uint64_t(product >> shift);
        const Wide remainder = product - (Wide(whole) << shift);
        if (remainder >= (Wide(1) << (shift - 1)))
            ++whole;
    } // else below 2^-1: rounds to 0
    // signbit also sees the sign of -0.0, and the sign survives rounding to zero: -0.001 with 2
    // decimals becomes "-0.00".
    out.negative = std::signbit(value);
    out.scaled = whole;
    out.decimals = decimals;
    return true;
}

// Fills the buffer backwards from end and returns the first character written; no NUL is added.
// The caller must leave enough room before end for the digits, the point and the sign.
char* WriteFixedDecimal(const FixedDecimal& d, char* end)
{
    work::Step(work::FixedWrite);
    char* p = end;
    uint64_t rest = d.scaled;
    // Runs exactly decimals times, so missing digits come out as zeros: scaled 5 with 3 decimals
    // gives "0.005".
    for (int i = 0; i < d.decimals; ++i) {
        *--p = char('0' + rest % 10);
        rest /= 10;
    }
    if (d.decimals > 0)
        *--p = '.';
    // A do loop, so that a whole part of zero still writes one "0".
    do {
        *--p = char('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (d.negative)
        *--p = '-';
    return p;
}

void AppendFixedDecimal(std::string& out, const FixedDecimal& d)
{
    char text[kFixedDecimalChars];
    char* end = text + sizeof text;
    out.append(WriteFixedDecimal(d, end), end);
}

namespace {

// Digits of |value| in fixed notation with exactly `decimals` decimals,
// rounded half away from zero on the exact binary value.
std::string FixedDigits(double magnitude, int decimals)
{
    if (!std::isfinite(magnitude))
        return std::isnan(magnitude) ? "nan" : "inf";
    int exponent = 0;
    // frexp returns a fraction in [0.5, 1), so the last of the 53 mantissa bits is worth
    // 2^(exponent - 53). For 0.125 the exponent is -2, which bounds the fractional digits at 55.
    std::frexp(magnitude, &exponent);
    // A double with binary exponent e has at most 53 - e fractional bits, and
    // its exact decimal expansion as many fractional digits.
    int exactDigits = magnitude == 0.0 ? 0 : 53 - exponent;
    // No digit is cut off here, so no tie can arise. Values from 2^52 up are whole and give a
    // bound of zero or less.
    if (exactDigits <= decimals)
        return CorrectlyRounded(magnitude, decimals);
    // Only an exact tie (lowest set bit 2^-(decimals+1)) rounds differently
    // from the C library's correctly rounded half-even output.
    if (decimals <= 20) {
        // A tie needs magnitude * 2^(decimals+1) to be an odd whole number, and ldexp scales by a
        // power of two without rounding. With 2 decimals, 0.125 gives 1, a tie, while 0.25 gives
        // 2, which is none.
        const double scaled = std::ldexp(magnitude, decimals + 1);
        if (!(scaled == std::floor(scaled) && std::fmod(scaled, 2.0) == 1.0))
            return CorrectlyRounded(magnitude, decimals);
    }
    // No double has more than 1074 fractional digits, so the cap drops nothing but zeros.
    if (exactDigits > 1100)
        exactDigits = 1100;
    std::string exact(size_t(exactDigits) + 340, '\0');
    int n = std::snprintf(exact.data(), exact.size(), "%.*f", exactDigits, magnitude);
    exact.resize(size_t(n));
    size_t point = exact.find('.');
    // cut is the index of the first dropped digit. Because the expansion is exact, that digit
    // alone decides: '5' or more means at least half. For 0.125 with 2 decimals, cut is 4 and
    // exact[4] is '5', so "0.12" becomes "0.13".
    size_t cut = point + 1 + size_t(decimals);
    bool roundUp = exact[cut] >= '5';
    std::string out = exact.substr(0, decimals == 0 ? point : cut);
    if (roundUp) {
        // Carries the increment leftwards past the point, turning each 9 into 0. When every digit
        // was a 9, i ends below zero and a new leading 1 is needed: 9.5 with no decimals goes from
        // "9" to "0" to "10".
        int i = int(out.size()) - 1;
        for (; i >= 0; --i) {
            if (out[size_t(i)] == '.')
                continue;
            if (out[size_t(i)] == '9') {
                out[size_t(i)] = '0';
            } else {
                ++out[size_t(i)];
                break;
            }
        }
        if (i < 0)
            out.insert(out.begin(), '1');
    }
    return out;
}

// One parsed conversion. A width or precision of -1 means not given, which differs from an
// explicit precision of 0.
struct Spec {
    bool left = false, plus = false, space = false, zero = false, alt = false;
    int width = -1;
    int precision = -1;
    bool longLong = false;
    char conversion = 0;
};

// Counts the bytes that start a UTF-8 character by skipping continuation bytes (binary 10xxxxxx),
// so "ä" counts once although it takes two bytes.
size_t CodePoints(std::string_view s)
{
    size_t n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

// Widths count characters, so a padded column of German text stays aligned.
void Pad(std::string& out, const Spec& spec, std::string_view body, bool numeric)
{
    size_t length = CodePoints(body);
    if (spec.width < 0 || length >= size_t(spec.width)) {
        out += body;
        return;
    }
    size_t fill = size_t(spec.width) - length;
    if (spec.left) {
        out += body;
        out.append(fill, ' ');
    } else if (spec.zero && numeric) {
        // Zeros go between the sign and the digits: "-1.5" at width 6 becomes "-001.5". Left
        // alignment is tested first and wins over zero fill, and callers pass numeric as false
        // where the 0 flag has no effect.
        size_t signLen = (!body.empty() && (body[0] == '-' || body[0] == '+' || body[0] == ' ')) ? 1 : 0;
        out += body.substr(0, signLen);
        out.append(fill, '0');
        out += body.substr(signLen);
    } else {
        out.append(fill, ' ');
        out += body;
    }
}

// The plus flag wins over the space flag, as in C.
std::string SignPrefix(bool negative, const Spec& spec)
{
    if (negative)
        return "-";
    if (spec.plus)
        return "+";
    if (spec.space)
        return " ";
    return "";
}

// Arguments not marked is64 are cut to their low 32 bits and read as signed, so an unsigned
// 4294967295 prints as -1 under "%d". A wrong kind trips the assert; with asserts compiled out, a
// real is converted and a text gives 0.
int64_t AsSigned(const FormatArg& a)
{
    switch (a.kind) {
    case FormatArg::Kind::Signed: return a.is64 ? a.i : int64_t(int32_t(a.i));
    case FormatArg::Kind::Unsigned: return a.is64 ? int64_t(a.u) : int64_t(int32_t(uint32_t(a.u)));
    case FormatArg::Kind::Real: assert(!"%d given a floating-point value"); return int64_t(a.d);
    default: assert(!"%d given a text"); return 0;
    }
}

// The counterpart for "%u", "%x" and "%o": an int of -1 passes through 32 bits first and prints as
// "ffffffff" under "%x", not as 16 digits.
uint64_t AsUnsigned(const FormatArg& a)
{
    switch (a.kind) {
    case FormatArg::Kind::Signed: return a.is64 ? uint64_t(a.i) : uint64_t(uint32_t(int32_t(a.i)));
    case FormatArg::Kind::Unsigned:
    case FormatArg::Kind::Pointer: return a.is64 ? a.u : uint64_t(uint32_t(a.u));
    case FormatArg::Kind::Real: assert(!"%u given a floating-point value"); return uint64_t(int64_t(a.d));
    default: assert(!"%u given a text"); return 0;
    }
}

// Integers are accepted for real conversions, since the captured kind is known; 64-bit values
// beyond 2^53 may lose low digits.
double AsReal(const FormatArg& a)
{
    switch (a.kind) {
    case FormatArg::Kind::Real: return a.d;
    case FormatArg::Kind::Signed: return double(a.i);
    case FormatArg::Kind::Unsigned: return double(a.u);
    default: assert(!"%f given a text"); return 0.0;
    }
}

// "%g": significant digits, trailing zeros dropped, exponent form as the
// legacy runtime wrote it (three exponent digits).
std::string FormatGeneral(double v, const Spec& spec)
{
    int p = spec.precision < 0 ? 6 : (spec.precision == 0 ? 1 : spec.precision);
    double mag = std::fabs(v);
    if (!std::isfinite(v))
        return std::isnan(v) ? "nan" : "inf";
    // x is the decimal exponent of the first significant digit. Zero skips the search and keeps x
    // at 0, which leads to the fixed form.
    int x = 0;
    if (mag != 0.0) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*e", p - 1, mag);
        x = std::atoi(std::strchr(buf, 'e') + 1);
        // Ties may push the exponent up: recompute from our own rounding.
        std::string digits = FixedDigits(mag / std::pow(10.0, x), p - 1);
        // rfind with position 0 looks only at the start. mag was scaled to about 1 to 10, so a
        // text starting with "10" has reached the next power of ten.
        if (digits.rfind("10", 0) == 0)
            ++x;
    }
    std::string body;
    // The C rule for "%g". With 6 digits, 123456 has x = 5 and stays fixed, while 1000000 has x =
    // 6 and becomes "1e+006".
    if (x < -4 || x >= p) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*e", p - 1, mag);
        std::string s = buf;
        size_t e = s.find('e');
        std::string mant = s.substr(0, e);
        if (!spec.alt && mant.find('.') != std::string::npos) {
            // Stripping runs only when a point is present, so it stops there at the latest and
            // never eats the zeros of a whole number.
            while (mant.back() == '0')
                mant.pop_back();
            if (mant.back() == '.')
                mant.pop_back();
        }
        char expBuf[16];
        int ex = std::atoi(s.c_str() + e + 1);
        std::snprintf(expBuf, sizeof expBuf, "e%c%03d", ex < 0 ? '-' : '+', ex < 0 ? -ex : ex);
        body = mant + expBuf;
    } else {
        // p - 1 - x decimals leave p significant digits: 0.0001234 has x = -4, so 9 decimals give
        // "0.000123400", which is then stripped to "0.0001234".
        body = FixedDigits(mag, p - 1 - x);
        if (!spec.alt && body.find('.') != std::string::npos) {
            while (body.back() == '0')
                body.pop_back();
            if (body.back() == '.')
                body.pop_back();
        }
    }
    return SignPrefix(std::signbit(v), spec) + body;
}

// Appends the fixed text of value, sign included, to out.
void AppendFixed(std::string& out, double value, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    FixedDecimal exact;
    // Refused for more than 4 decimals, for magnitudes from 1e14 up and for non-finite values; the
    // text route below handles those.
    if (RoundFixed(value, decimals, exact)) {
        AppendFixedDecimal(out, exact);
        return;
    }
    // WriteFixedDecimal makes the same step on the other route, so each number is counted once
    // whichever way it takes.
    work::Step(work::FixedWrite);
    if (std::signbit(value))
        out += '-';
    out += FixedDigits(std::fabs(value), decimals);
}

} // namespace

std::string FormatFixed(double value, int decimals)
{
    std::string out;
    AppendFixed(out, value, decimals);
    return out;
}

// Arguments are used strictly in order, a '*' taking its own before the value it applies to. When
// they run out, the assert fires; with asserts compiled out, the conversion is left out of the
// result. Surplus arguments are ignored.
std::string FormatWithArgs(std::string_view format, const FormatArg* args, size_t count)
{
    // No reservation: the short results, nearly all, stay in the string's own buffer.
    std::string out;
    // "%.Nf" of one number, the most frequent format of the evaluation.
    if (format.size() == 4 && format[0] == '%' && format[1] == '.' && format[2] >= '0' && format[2] <= '9' &&
        format[3] == 'f' && count == 1 && args[0].kind == FormatArg::Kind::Real) {
        AppendFixed(out, args[0].d, format[2] - '0');
        return out;
    }
    size_t next = 0;
    auto take = [&]() -> const FormatArg* {
        assert(next < count && "too few arguments for the format");
        return next < count ? &args[next++] : nullptr;
    };
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c != '%') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        Spec spec;
        size_t j = i + 1;
        // Flags may come in any order and repeat. In "%08.3f" the 0 is taken here as zero fill,
        // and the 8 ends the loop and starts the width.
        for (; j < format.size(); ++j) {
            char f = format[j];
            if (f == '-') spec.left = true;
            else if (f == '+') spec.plus = true;
            else if (f == ' ') spec.space = true;
            else if (f == '0') spec.zero = true;
            else if (f == '#') spec.alt = true;
            else break;
        }
        if (j < format.size() && format[j] == '*') {
            const FormatArg* a = take();
            spec.width = a ? int(AsSigned(*a)) : 0;
            // A negative width from '*' means left alignment, so -8 acts like "%-8".
            if (spec.width < 0) {
                spec.left = true;
                spec.width = -spec.width;
            }
            ++j;
        } else {
            while (j < format.size() && format[j] >= '0' && format[j] <= '9') {
                spec.width = (spec.width < 0 ? 0 : spec.width) * 10 + (format[j] - '0');
                ++j;
            }
        }
        if (j < format.size() && format[j] == '.') {
            ++j;
            // A point without digits means precision 0. A negative precision from '*' counts as
            // not given and goes back to -1.
            spec.precision = 0;
            if (j < format.size() && format[j] == '*') {
                const FormatArg* a = take();
                spec.precision = a ? int(AsSigned(*a)) : 0;
                if (spec.precision < 0)
                    spec.precision = -1;
                ++j;
            } else {
                while (j < format.size() && format[j] >= '0' && format[j] <= '9') {
                    spec.precision = spec.precision * 10 + (format[j] - '0');
                    ++j;
                }
            }
        }
        // Size letters are only stepped over: how many bits are printed follows from is64 of the
        // argument, so "%d" shows a 64-bit value in full.
        while (j < format.size() && (format[j] == 'l' || format[j] == 'h' || format[j] == 'L')) {
            if (format[j] == 'l' && j + 1 < format.size() && format[j + 1] == 'l')
                spec.longLong = true;
            ++j;
        }
        if (j + 2 < format.size() && format.substr(j, 3) == "I64") {
            spec.longLong = true;
            j += 3;
        }
        // The format ended inside a conversion, so the text from its '%' on is copied unchanged:
        // "50%" stays "50%".
        if (j >= format.size()) {
            out.append(format.substr(i));
            break;
        }
        spec.conversion = format[j];
        // Moves the outer loop onto the conversion character before anything can continue, so that
        // its ++i resumes just after it.
        i = j;
        const FormatArg* a = take();
        if (!a)
            continue;
        switch (spec.conversion) {
        case 'd':
        case 'i': {
            int64_t v = AsSigned(*a);
            // Negating in unsigned arithmetic is defined for the smallest int64_t as well, whose
            // magnitude 2^63 does not fit a signed value.
            uint64_t mag = v < 0 ? uint64_t(0) - uint64_t(v) : uint64_t(v);
            std::string digits = std::to_string(mag);
            // Precision is the least number of digits: "%.3d" of 7 gives "007", and "%.0d" of 0
            // gives no digit at all.
            if (spec.precision >= 0 && int(digits.size()) < spec.precision)
                digits.insert(0, size_t(spec.precision) - digits.size(), '0');
            if (spec.precision == 0 && v == 0)
                digits.clear();
            // An explicit precision switches off zero fill, as in C, so "%06.3d" of 7 is padded
            // with spaces.
            Pad(out, spec, SignPrefix(v < 0, spec) + digits, spec.precision < 0);
            break;
        }
        case 'u':
        case 'x':
        case 'X':
        case 'o': {
            uint64_t v = AsUnsigned(*a);
            char buf[32];
            const char* f = spec.conversion == 'u' ? "%llu" : spec.conversion == 'x' ? "%llx" : spec.conversion == 'X' ? "%llX" : "%llo";
            std::snprintf(buf, sizeof buf, f, (unsigned long long)v);
            std::string digits = buf;
            if (spec.precision >= 0 && int(digits.size()) < spec.precision)
                digits.insert(0, size_t(spec.precision) - digits.size(), '0');
            if (spec.alt && v != 0 && spec.conversion != 'u')
                digits.insert(0, spec.conversion == 'x' ? "0x" : spec.conversion == 'X' ? "0X" : "0");
            Pad(out, spec, digits, spec.precision < 0);
            break;
        }
        case 'f':
        case 'F': {
            double v = AsReal(*a);
            // Without a width there is nothing to pad, so the number can go straight into out. The
            // left and zero flags need no test, as they act only through a width.
            if (spec.width < 0 && !spec.alt && !spec.plus && !spec.space) {
                AppendFixed(out, v, spec.precision < 0 ? 6 : spec.precision);
                break;
            }
            std::string body = FormatFixed(v, spec.precision < 0 ? 6 : spec.precision);
            // The # flag keeps the point even without decimals: "%#.0f" of 3 gives "3.".
            if (spec.alt && body.find('.') == std::string::npos)
                body += '.';
            if (body[0] != '-' && (spec.plus || spec.space))
                body.insert(0, SignPrefix(false, spec));
            Pad(out, spec, body, true);
            break;
        }
        case 'g':
        case 'G':
            Pad(out, spec, FormatGeneral(AsReal(*a), spec), true);
            break;
        case 'e':
        case 'E': {
            char buf[64];
            // Left to the C library, so ties follow its rounding and the exponent has at least two
            // digits, where "%g" above writes three.
            std::snprintf(buf, sizeof buf, spec.conversion == 'e' ? "%.*e" : "%.*E", spec.precision < 0 ? 6 : spec.precision, AsReal(*a));
            Pad(out, spec, buf, true);
            break;
        }
        case 's': {
            std::string_view s = a->kind == FormatArg::Kind::Text ? a->s : std::string_view();
            assert(a->kind == FormatArg::Kind::Text && "%s given a non-text value");
            if (spec.precision >= 0) {
                size_t pos = 0;
                // Precision counts characters, not bytes. Each outer step takes one lead byte and
                // the inner loop its continuation bytes, so the cut never splits a character:
                // "%.1s" of "äb" keeps both bytes of "ä".
                for (int k = 0; k < spec.precision && pos < s.size(); ++k)
                    for (++pos; pos < s.size() && (static_cast<unsigned char>(s[pos]) & 0xC0) == 0x80; ++pos) {
                    }
                s = s.substr(0, pos);
            }
            Pad(out, spec, std::string(s), false);
            break;
        }
        case 'c': {
            int64_t v = AsSigned(*a);
            Pad(out, spec, std::string(1, char(v)), false);
            break;
        }
        case 'p': {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%08llX", (unsigned long long)AsUnsigned(*a));
            Pad(out, spec, buf, false);
            break;
        }
        default:
            assert(!"unsupported conversion");
            // The argument has already been taken at this point, so later conversions stay in
            // step. Flags, width and precision are dropped from the echoed text.
            out += '%';
            out += spec.conversion;
        }
    }
    return out;
}

} // namespace korvalin
