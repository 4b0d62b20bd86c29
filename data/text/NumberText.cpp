// Number texts: parsing with both decimal separators, station notation and the
// display formats. Parsing goes through the layer's locale-free converters,
// printing through CString::Format.
#include "data/text/NumberText.h"

#include "platform/core/CrtNumbers.h"
#include "platform/core/Locale.h"
#include "platform/core/WorkCount.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

// Bytes that end the separator walk of StrToDouble: a tab, or "A" up to 127.
bool EndsNumberWalk(unsigned char b) { return b == '\t' || (b >= 65 && b <= 127); }

bool IsDecimalSeparator(char c) { return c == '.' || c == ','; }

// The decimals of the number-text formats: 1 to 3.
int ClampDecimals(int decimals) { return std::clamp(decimals, 1, 3); }

// What takes the place of the decimal point for a type code.
const char* PointReplacement(int type) { return type == NUMBER_TEXT_DECIMAL ? "," : " + "; }

// Cut toward zero; outside the int range (and NaN) the value the original
// platform's conversion gives, INT_MIN, instead of undefined behaviour.
int TruncateToInt(double value)
{
    if (!(value > -2147483649.0 && value < 2147483648.0))
        return INT32_MIN;
    return int(value);
}

// "%.*f" with the decimal point replaced; the text has at most one point.
CString PrintWithType(double value, int type, int decimals)
{
    std::string text = korvalin::FormatFixed(value, ClampDecimals(decimals));
    const size_t point = text.find('.');
    if (point != std::string::npos)
        text.replace(point, 1, PointReplacement(type));
    return CString(std::move(text));
}

// First character of the user's locale decimal separator; "." when unknown.
CString ReadUserDecimalSeparator()
{
    char buffer[16] = {};
    int length = GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buffer, int(sizeof buffer));
    CString separator(buffer);
    if (length <= 0 || separator.IsEmpty())
        return CString(".");
    return separator.Left(1);
}

// Every "." and "," of text, up to the walk's end when stopAtLetter is set,
// replaced by separator.
CString ReplaceSeparators(const CString& text, const CString& separator, bool stopAtLetter)
{
    const std::string& in = text.Str();
    std::string out;
    out.reserve(in.size());
    size_t i = 0;
    for (; i < in.size(); ++i) {
        char c = in[i];
        if (IsDecimalSeparator(c))
            out += separator.Str();
        else
            out += c;
        if (stopAtLetter && EndsNumberWalk(static_cast<unsigned char>(c))) {
            ++i;
            break;
        }
    }
    out.append(in, i, std::string::npos);
    return CString(std::move(out));
}

// The plain form [blanks][sign]digits[separator digits], nearly every text
// the program reads, converted in place: the digits as an exact integer over
// an exact power of ten give the correctly rounded double in one division.
// False for anything else (an exponent, more than 15 digits), which takes
// the general path. A tab among the blanks ends the separator walk, so a
// comma after it no longer counts.
bool ReadPlainNumber(const char* p, double& value)
{
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    bool walkEnded = false;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) {
        walkEnded = walkEnded || *p == '\t';
        ++p;
    }
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    uint64_t digits = 0;
    int count = 0, decimals = 0;
    for (; *p >= '0' && *p <= '9' && count <= 15; ++p, ++count)
        digits = digits * 10 + uint64_t(*p - '0');
    if (*p == '.' || (*p == ',' && !walkEnded)) {
        for (++p; *p >= '0' && *p <= '9' && count <= 15; ++p, ++count, ++decimals)
            digits = digits * 10 + uint64_t(*p - '0');
    }
    if (count > 15 || *p == 'e' || *p == 'E')
        return false;
    if (count == 0) {
        value = 0.0;
        return true;
    }
    const double magnitude = double(digits) / kPowersOfTen[decimals];
    value = negative ? -magnitude : magnitude;
    return true;
}

} // namespace

double StrToDouble(const char* text)
{
    korvalin::work::Step(korvalin::work::NumberRead);
    if (!text)
        return 0.0;
    double plain = 0.0;
    if (ReadPlainNumber(text, plain))
        return plain;
    // The process numeric locale is always "C", so its decimal point is ".".
    std::string copy(text);
    for (char& c : copy) {
        if (IsDecimalSeparator(c))
            c = '.';
        if (EndsNumberWalk(static_cast<unsigned char>(c)))
            break;
    }
    return AfxAtof(copy.c_str());
}

int StrToInt(const char* text)
{
    if (!text)
        return 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    uint32_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        value = value * 10u + uint32_t(*p - '0');
    if (negative)
        value = 0u - value;
    return int32_t(value);
}

void NormalizeNumberText(CString& text)
{
    // Separators become points and brackets and blanks go, in one pass.
    std::string normalized;
    normalized.reserve(text.Str().size());
    for (char c : text.Str()) {
        if (c == ',' || c == '+')
            normalized += '.';
        else if (c != '(' && c != ')' && c != ' ')
            normalized += c;
    }
    text = CString(std::move(normalized));
    int point = text.Find('.');
    if (point > 0 && text.GetLength() - point - 1 == 2)
        text.Insert(point + 1, "0");
}

void CommaToPoint(CString& text) { text.Replace(",", "."); }

CString NormalizeDecimalSeparators(CString text)
{
    text.Replace(",", ".");
    text.Replace(";", ".");
    return text;
}

double ParseZahl(CString& text, int decimals)
{
    text.Trim();
    if (text.IsEmpty())
        return 0.0;
    double value = AfxAtof(NormalizeDecimalSeparators(text));
    text.Format("%.*f", decimals, value);
    return value;
}

double ParseZahlMin(CString& text, int decimals, BOOL valid, double minimum)
{
    text.Trim();
    if (text.IsEmpty())
        return 0.0;
    if (!valid)
        text.Empty();
    double value = AfxAtof(NormalizeDecimalSeparators(text));
    if (value < minimum) {
        text.Empty();
        return minimum;
    }
    text.Format("%.*f", decimals, value);
    return value;
}

CString FormatFixedText(double value, int decimals)
{
    korvalin::FixedDecimal rounded;
    if (!korvalin::RoundFixed(value, decimals, rounded))
        return CString(korvalin::FormatFixed(value, decimals));
    char buffer[korvalin::kFixedDecimalChars];
    char* end = buffer + sizeof buffer;
    const char* begin = korvalin::WriteFixedDecimal(rounded, end);
    return CString(std::string_view(begin, size_t(end - begin)));
}

namespace {

// Up to 15 digits ReadPlainNumber divides the digits by the power of ten, so
// the number of a rounded value below 10^15 digits is found the same way.
bool ReadableWithoutText(double value, int decimals, korvalin::FixedDecimal& rounded)
{
    return korvalin::RoundFixed(value, decimals, rounded) && rounded.scaled < 1000000000000000u;
}

double NumberOf(const korvalin::FixedDecimal& rounded)
{
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4};
    const double magnitude = double(rounded.scaled) / kPowersOfTen[rounded.decimals];
    return rounded.negative ? -magnitude : magnitude;
}

} // namespace

double FormatFixedShown(CString& text, double value, int decimals, std::string_view prefix)
{
    korvalin::FixedDecimal rounded;
    if (prefix.size() <= 8 && ReadableWithoutText(value, decimals, rounded)) {
        char buffer[korvalin::kFixedDecimalChars + 8];
        char* end = buffer + sizeof buffer;
        char* begin = korvalin::WriteFixedDecimal(rounded, end);
        for (size_t i = prefix.size(); i > 0; --i)
            *--begin = prefix[i - 1];
        text.SetString(begin, int(end - begin));
        return NumberOf(rounded);
    }
    const std::string digits = korvalin::FormatFixed(value, decimals);
    text = CString(std::string(prefix) + digits);
    return StrToDouble(digits.c_str());
}

double FixedTextValue(double value, int decimals, bool* zeroText)
{
    korvalin::FixedDecimal rounded;
    if (ReadableWithoutText(value, decimals, rounded)) {
        if (zeroText)
            *zeroText = !rounded.negative && rounded.scaled == 0;
        return NumberOf(rounded);
    }
    const CString text = FormatFixedText(value, decimals);
    if (zeroText)
        *zeroText = text == FormatFixedText(0.0, decimals);
    return StrToDouble(text);
}

bool SameFixedText(double a, double b, int decimals)
{
    korvalin::FixedDecimal ra;
    korvalin::FixedDecimal rb;
    if (korvalin::RoundFixed(a, decimals, ra) && korvalin::RoundFixed(b, decimals, rb))
        return ra.negative == rb.negative && ra.scaled == rb.scaled;
    return FormatFixedText(a, decimals) == FormatFixedText(b, decimals);
}

CString FormatTenth(float value) { return value > 0 ? CString(korvalin::Sprintf("%.1f", value)) : CString(); }

CString FormatThousandth(double value) { return value > 0 ? CString(korvalin::FormatFixed(value, 3)) : CString(); }

CString FormatPositive(double value, int decimals)
{
    return value > 0 ? CString(korvalin::Sprintf("%.*f", decimals, value)) : CString();
}

CString FormatSDMinus(double value) { return value > 0 ? CString(korvalin::Sprintf("SD - %.1f", value)) : CString(); }

CString FormatFactorSD(double value) { return value < 1.0 ? CString(korvalin::Sprintf("%.2f x SD", value)) : CString(); }

double PercentToFactor(double percent) { return (100.0 - percent) / 100.0; }

CString FormatFloatText(float value, int type, int decimals)
{
    if (type == NUMBER_TEXT_INTEGER)
        return CString(korvalin::Sprintf("%d", TruncateToInt(value)));
    return PrintWithType(value, type, decimals);
}

CString FormatFloatText(float value, int type, int decimals, double& normalizedValue)
{
    if (type == NUMBER_TEXT_INTEGER) {
        const int whole = TruncateToInt(value);
        normalizedValue = whole;
        return CString(korvalin::Sprintf("%d", whole));
    }
    decimals = ClampDecimals(decimals);
    korvalin::FixedDecimal rounded;
    // Two decimals NormalizeNumberText reads as metres: that reading goes through the text.
    if (decimals == 2 || !ReadableWithoutText(value, decimals, rounded)) {
        CString text = PrintWithType(value, type, decimals);
        CString normalized = text;
        NormalizeNumberText(normalized);
        normalizedValue = StrToDouble(normalized);
        return text;
    }
    normalizedValue = NumberOf(rounded);
    char digits[korvalin::kFixedDecimalChars];
    char* end = digits + sizeof digits;
    const char* begin = korvalin::WriteFixedDecimal(rounded, end);
    const char* point = end - decimals - 1;
    const std::string_view replacement = PointReplacement(type);
    char text[korvalin::kFixedDecimalChars + 4];
    char* out = std::copy(begin, point, text);
    out = std::copy(replacement.begin(), replacement.end(), out);
    out = std::copy(point + 1, static_cast<const char*>(end), out);
    return CString(text, int(out - text));
}

void FormatNumberText(CString& text, int type, int decimals)
{
    if (type == NUMBER_TEXT_INTEGER) {
        text.Format("%d", StrToInt(text));
        return;
    }
    NormalizeNumberText(text);
    float value = 0.0f;
    AfxSscanf(text, "%f", &value);
    text = PrintWithType(value, type, decimals);
}

CString LocalizeDecimalPoint(CString text)
{
    static const CString separator = ReadUserDecimalSeparator();
    return ReplaceSeparators(text, separator, false);
}

CString LocalizeDecimalPointNumber(CString text)
{
    static const CString separator = ReadUserDecimalSeparator();
    return ReplaceSeparators(text, separator, true);
}

