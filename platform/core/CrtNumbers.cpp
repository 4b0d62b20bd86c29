// Locale-independent number parsing. The syntax is checked here byte by byte;
// std::from_chars only converts a span already known to be a plain decimal
// number, so nothing depends on LC_NUMERIC and glibc's extensions ("inf",
// "nan", hexadecimal) never apply.
#include "platform/core/CrtNumbers.h"

#include "platform/core/CException.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

const char* SkipBlanks(const char* s)
{
    // The NUL is not a blank, so the loop stops at the end of the text.
    while (IsBlank(*s))
        ++s;
    return s;
}

// Reads [sign] digits from s, at most limit bytes, with 32-bit wrap-around.
// Returns the bytes consumed; 0 when no digit was read.
size_t ScanInteger(const char* s, size_t limit, uint32_t& value)
{
    size_t p = 0;
    bool negative = false;
    if (p < limit && (s[p] == '+' || s[p] == '-')) {
        negative = s[p] == '-';
        ++p;
    }
    // A sign without a digit after it counts as no number, and value is then left unchanged. The
    // sign uses up one byte of limit: with a limit of 3, "-1234" reads as -12.
    const size_t firstDigit = p;
    // Unsigned arithmetic makes the wrap-around well defined: "4294967297" gives 1.
    uint32_t v = 0;
    while (p < limit && IsDigit(s[p]))
        v = v * 10u + uint32_t(s[p++] - '0');
    if (p == firstDigit)
        return 0;
    // "-5" becomes 0xFFFFFFFB, which is -5 once the caller reads it as int32_t.
    value = negative ? 0u - v : v;
    return p;
}

// Reads a decimal number ([sign] digits [. digits] [e [sign] digits]) from s,
// at most limit bytes. Returns the bytes consumed; 0 when there is no number.
size_t ScanReal(const char* s, size_t limit, double& value)
{
    size_t p = 0;
    bool negative = false;
    if (p < limit && (s[p] == '+' || s[p] == '-')) {
        negative = s[p] == '-';
        ++p;
    }
    // The conversion starts behind the sign because std::from_chars does not accept a '+'; the
    // sign is applied at the end.
    const size_t mantissa = p;
    size_t intDigits = 0, fracDigits = 0;
    // Decimal exponent of the first significant digit, to tell overflow from underflow.
    long long magnitude = 0;
    // Leading zeros do not raise magnitude, and zeros directly behind the point lower it until the
    // first other digit. "123.4" gives 3 and "0.005" gives -2, as in 0.5e-2.
    bool significant = false;
    while (p < limit && IsDigit(s[p])) {
        if (s[p] != '0')
            significant = true;
        if (significant)
            ++magnitude;
        ++intDigits;
        ++p;
    }
    if (p < limit && s[p] == '.') {
        ++p;
        while (p < limit && IsDigit(s[p])) {
            if (!significant) {
                if (s[p] != '0')
                    significant = true;
                else
                    --magnitude;
            }
            ++fracDigits;
            ++p;
        }
    }
    // Digits on one side of the point are enough: "5." and ".5" are numbers, "." is not.
    if (intDigits + fracDigits == 0)
        return 0;
    if (p < limit && (s[p] == 'e' || s[p] == 'E')) {
        // The exponent is read ahead with q, and p moves only once a digit is found. In "2e+" the
        // number is therefore "2", and "e+" stays for the caller.
        size_t q = p + 1;
        bool expNegative = false;
        if (q < limit && (s[q] == '+' || s[q] == '-')) {
            expNegative = s[q] == '-';
            ++q;
        }
        if (q < limit && IsDigit(s[q])) {
            long long e = 0;
            while (q < limit && IsDigit(s[q])) {
                // Growth stops at ten digits so that e cannot overflow, while the remaining digits
                // are still consumed.
                if (e < 1000000000)
                    e = e * 10 + (s[q] - '0');
                ++q;
            }
            magnitude += expNegative ? -e : e;
            p = q;
        }
    }
    double v = 0.0;
    const auto result = std::from_chars(s + mantissa, s + p, v, std::chars_format::general);
    // from_chars reports overflow and underflow with the same error and leaves v unchanged. The
    // sign of magnitude decides: "1e400" gives 401 and becomes HUGE_VAL, "1e-400" gives -399 and
    // becomes 0.
    if (result.ec == std::errc::result_out_of_range)
        v = (significant && magnitude > 0) ? HUGE_VAL : 0.0;
    value = negative ? -v : v;
    return p;
}

} // namespace

double AfxStrtod(const char* s, const char** end)
{
    if (s == nullptr) {
        if (end)
            *end = s;
        return 0.0;
    }
    const char* start = SkipBlanks(s);
    double value = 0.0;
    const size_t n = ScanReal(start, SIZE_MAX, value);
    // Without a number end goes back to s, not to start, so the skipped blanks do not count as
    // consumed.
    if (end)
        *end = n ? start + n : s;
    return n ? value : 0.0;
}

double AfxAtof(const char* s) { return AfxStrtod(s, nullptr); }

int AfxAtoi(const char* s)
{
    if (s == nullptr)
        return 0;
    uint32_t value = 0;
    return ScanInteger(SkipBlanks(s), SIZE_MAX, value) ? int32_t(value) : 0;
}

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    // The product of two 32-bit values is at most 2^62 in size, so it cannot overflow here.
    const int64_t product = int64_t(a) * int64_t(b);
    const bool negative = (product < 0) != (c < 0);
    // The division works on unsigned magnitudes, which also covers INT_MIN, and the sign is put
    // back at the end.
    const uint64_t num = product < 0 ? uint64_t(0) - uint64_t(product) : uint64_t(product);
    const uint64_t den = c < 0 ? uint64_t(0) - uint64_t(int64_t(c)) : uint64_t(c);
    uint64_t q = num / den;
    // A remainder of at least half the divisor rounds the magnitude up: 7 * 1 / 2 has quotient 3
    // and remainder 1 and gives 4, and -7 * 1 / 2 gives -4.
    if (2 * (num % den) >= den)
        ++q;
    // The negative side reaches one further, to 2^31. As -1 can also be a true quotient, the
    // return value alone does not prove a failure.
    if (q > (negative ? uint64_t(INT32_MAX) + 1 : uint64_t(INT32_MAX)))
        return -1;
    return negative ? int32_t(int64_t(0) - int64_t(q)) : int32_t(q);
}

namespace korvalin {

namespace {

// 1. fmt and text only move forward; count is the number of stored items.
// 2. The end of the text where input is needed ends the scan: -1 before the
//    first stored item, else the count. A mismatch ends it with the count.
class Scanner {
public:
    Scanner(const char* text, const ScanTarget* targets, size_t count)
        : m_in(text), m_targets(targets), m_targetCount(count)
    {
    }

    // Walks the pattern once: blanks, literal bytes and "%%" are matched here, and other
    // conversions are parsed here and carried out by Convert. "%d:%d" on "12:x" stores 12 and
    // returns 1.
    int Run(const char* fmt)
    {
        while (*fmt) {
            if (IsBlank(*fmt)) {
                while (IsBlank(*fmt))
                    ++fmt;
                m_in = SkipBlanks(m_in);
                continue;
            }
            // A literal byte skips no blanks in the text, while "%%" below does.
            if (*fmt != '%') {
                if (*m_in == '\0')
                    return InputFailure();
                if (*m_in != *fmt)
                    return m_stored;
                ++m_in;
                ++fmt;
                continue;
            }
            ++fmt;
            if (*fmt == '%') {
                m_in = SkipBlanks(m_in);
                if (*m_in == '\0')
                    return InputFailure();
                if (*m_in != '%')
                    return m_stored;
                ++m_in;
                ++fmt;
                continue;
            }
            const bool suppress = *fmt == '*';
            if (suppress)
                ++fmt;
            // A width of 0 stands for no width; Convert then uses its own default.
            size_t width = 0;
            while (IsDigit(*fmt))
                width = width * 10 + size_t(*fmt++ - '0');
            // The flag matters for %f, %e and %g, where it selects double over float. %d and %u
            // accept it without effect.
            bool isLong = false;
            while (*fmt == 'l' || *fmt == 'L') {
                isLong = true;
                ++fmt;
            }
            const char conv = *fmt;
            // The pattern ends inside a conversion.
            if (conv == '\0')
                AfxThrowInvalidArgException();
            ++fmt;
            const int step = Convert(conv, isLong, suppress, width);
            if (step <= 0)
                return step < 0 ? InputFailure() : m_stored;
        }
        return m_stored;
    }

private:
    // 1 converted, 0 matching failure, -1 end of text.
    int Convert(char conv, bool isLong, bool suppress, size_t width)
    {
        // An output is taken before the text is looked at, so a missing one throws even at the end
        // of the text, provided the scan gets this far. A suppressed conversion takes none, and
        // the null target passes the type checks.
        const ScanTarget* target = suppress ? nullptr : NextTarget();
        const size_t limit = width ? width : SIZE_MAX;
        switch (conv) {
        case 'd':
        case 'u': {
            Expect(target, conv == 'd' ? ScanTarget::Kind::Int : ScanTarget::Kind::UInt);
            m_in = SkipBlanks(m_in);
            // The end of the text and a mismatch must stay apart: for a first %d, "" makes the
            // scan return -1 and "x" makes it return 0.
            if (*m_in == '\0')
                return -1;
            uint32_t v = 0;
            const size_t n = ScanInteger(m_in, limit, v);
            if (n == 0)
                return 0;
            m_in += n;
            if (target && target->kind == ScanTarget::Kind::Int)
                *static_cast<int32_t*>(target->p) = int32_t(v);
            else if (target)
                *static_cast<uint32_t*>(target->p) = v;
            return Stored(target);
        }
        case 'f':
        case 'e':
        case 'g': {
            Expect(target, isLong ? ScanTarget::Kind::Double : ScanTarget::Kind::Float);
            m_in = SkipBlanks(m_in);
            if (*m_in == '\0')
                return -1;
            double v = 0.0;
            const size_t n = ScanReal(m_in, limit, v);
            if (n == 0)
                return 0;
            m_in += n;
            if (target && target->kind == ScanTarget::Kind::Double)
                *static_cast<double*>(target->p) = v;
            else if (target)
                *static_cast<float*>(target->p) = float(v);
            return Stored(target);
        }
        case 's': {
            // A char buffer needs a width, so that the text cannot run past it.
            if (target && !(target->kind == ScanTarget::Kind::String || (target->kind == ScanTarget::Kind::Chars && width)))
                AfxThrowInvalidArgException();
            m_in = SkipBlanks(m_in);
            if (*m_in == '\0')
                return -1;
            // The word ends at a blank, at the NUL or at the width: "%3s" on "abcdef" takes "abc"
            // and leaves "def" for the next item.
            size_t n = 0;
            while (n < limit && m_in[n] && !IsBlank(m_in[n]))
                ++n;
            StoreText(target, n, true);
            return Stored(target);
        }
        case 'c': {
            if (target && target->kind != ScanTarget::Kind::Chars && target->kind != ScanTarget::Kind::String)
                AfxThrowInvalidArgException();
            // Unlike the other conversions, %c skips no blanks and adds no NUL to a char buffer.
            // It takes exactly width bytes, one by default; a shorter rest of the text counts as
            // its end and stores nothing.
            const size_t want = width ? width : 1;
            size_t n = 0;
            while (n < want && m_in[n])
                ++n;
            if (n < want)
                return -1;
            StoreText(target, n, false);
            return Stored(target);
        }
        default:
            AfxThrowInvalidArgException();
        }
    }

    const ScanTarget* NextTarget()
    {
        // The count leaves out the extra null entry that AfxSscanf appends to keep its array from
        // being empty.
        if (m_next >= m_targetCount)
            AfxThrowInvalidArgException();
        return &m_targets[m_next++];
    }

    static void Expect(const ScanTarget* target, ScanTarget::Kind kind)
    {
        if (target && target->kind != kind)
            AfxThrowInvalidArgException();
    }

    // Moves past the n bytes even when the target is null, as for a suppressed item. With
    // terminate a char buffer needs room for n + 1 bytes.
    void StoreText(const ScanTarget* target, size_t n, bool terminate)
    {
        if (target && target->kind == ScanTarget::Kind::String) {
            *static_cast<CString*>(target->p) = CString(m_in, int(n));
        } else if (target) {
            char* out = static_cast<char*>(target->p);
            std::memcpy(out, m_in, n);
            if (terminate)
                out[n] = '\0';
        }
        m_in += n;
    }

    int Stored(const ScanTarget* target)
    {
        // A suppressed item counts as converted, so the scan goes on, but not as stored: "%*d %d"
        // on "7" returns -1.
        if (target)
            ++m_stored;
        return 1;
    }

    int InputFailure() const { return m_stored ? m_stored : -1; }

    const char* m_in;
    const ScanTarget* m_targets;
    size_t m_targetCount;
    size_t m_next = 0;
    int m_stored = 0;
};

} // namespace

int ScanWithTargets(const char* text, const char* format, const ScanTarget* targets, size_t count)
{
    if (format == nullptr)
        AfxThrowInvalidArgException();
    // A null text is scanned like an empty one, whereas a null format throws.
    return Scanner(text ? text : "", targets, count).Run(format);
}

} // namespace korvalin
