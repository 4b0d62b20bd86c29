/*
 * Converts values to the form a column of a given DAO type stores, and stored values back to C++
 * types. StoreValue picks StoreInteger, StoreReal or StoreText by the kind of value and parses
 * text meant for a numeric column first. StoreDefaultText and StoreKey end in the same functions,
 * so ranges and rounding agree between rows, defaults and keys. Failures are thrown as DAO
 * exceptions with the caller's source, except that StoreKey returns nullopt for a key that does
 * not fit.
 */
#include "platform/dao/DaoConvert.h"

#include "platform/core/Utf8.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/COleVariant.h"
#include "platform/dao/DaoTypes.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>

namespace korvalin::dao {

namespace {

struct IntegerRange {
    short type;
    int64_t min;
    int64_t max;
};

// Both bounds are inclusive. The real and text types are absent, so a null from FindIntegerRange
// sends StoreInteger and StoreReal on to their other cases.
const IntegerRange kIntegerRanges[] = {
    {dbBoolean, -1, 0},
    {dbByte, 0, 255},
    {dbInteger, -32768, 32767},
    {dbLong, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()},
};

const IntegerRange* FindIntegerRange(short type)
{
    for (const IntegerRange& range : kIntegerRanges)
        if (range.type == type)
            return &range;
    return nullptr;
}

bool IsRealType(short type) { return type == dbSingle || type == dbDouble || type == dbDate; }

[[noreturn]] void ThrowOverflow(const char* source) { AfxThrowDaoException(AFX_DAO_ERROR_NUMERIC_OVERFLOW, source); }

[[noreturn]] void ThrowMismatch(const char* source) { AfxThrowDaoException(AFX_DAO_ERROR_TYPE_MISMATCH, source); }

// A whole number as a column of an integer type stores it; Yes/No keeps 0 or -1.
DaoValue StoreWhole(const IntegerRange& range, int64_t value, const char* source)
{
    // Tested before the range, so 5 becomes -1 instead of an overflow.
    if (range.type == dbBoolean)
        return int64_t(value != 0 ? -1 : 0);
    if (value < range.min || value > range.max)
        ThrowOverflow(source);
    return value;
}

DaoValue StoreSingle(double value, const char* source)
{
    // isfinite is needed because a NaN compares false with FLT_MAX and would pass the second test.
    if (!std::isfinite(value) || std::fabs(value) > double(FLT_MAX))
        ThrowOverflow(source);
    // The round trip through float drops what a Single cannot hold: 0.1 becomes about
    // 0.1000000015.
    return double(float(value));
}

// Sizes outside 1 to 255 mean the full 255.
LONG TextLimit(LONG size) { return (size <= 0 || size > 255) ? 255 : size; }

} // namespace

// Halves go to the even neighbour. For 2.5, round gives 3, but the half is noticed and 2 *
// round(1.25) gives 2; for 3.5, 2 * round(1.75) gives 4.
double RoundHalfEven(double value)
{
    double rounded = std::round(value);
    if (std::fabs(value - std::trunc(value)) == 0.5)
        rounded = 2.0 * std::round(value / 2.0);
    return rounded;
}

// Checks the grammar by hand and builds a copy for from_chars, which takes neither a decimal comma
// nor a leading plus: +1,5 becomes 1.5. Nothing is trimmed, so a space anywhere gives nullopt.
std::optional<double> ParseNumberText(std::string_view text)
{
    // [+-] digits [(,|.) digits] [(e|E) [+-] digits], at least one mantissa digit.
    std::string normal;
    size_t i = 0;
    auto digits = [&]() {
        size_t count = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            normal += text[i++];
            ++count;
        }
        return count;
    };
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        if (text[i] == '-')
            normal += '-';
        ++i;
    }
    size_t mantissa = digits();
    if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
        normal += '.';
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        normal += 'e';
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            normal += text[i++];
        if (digits() == 0)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    // A number beyond the range of double, such as 1e999, ends here.
    if (ec != std::errc() || end != normal.data() + normal.size())
        return std::nullopt;
    return value;
}

DaoValue StoreInteger(short columnType, LONG size, int64_t value, const char* source)
{
    if (const IntegerRange* range = FindIntegerRange(columnType))
        return StoreWhole(*range, value, source);
    if (columnType == dbSingle)
        return StoreSingle(double(value), source);
    if (IsRealType(columnType))
        return double(value);
    (void)size;
    ThrowMismatch(source);
}

DaoValue StoreReal(short columnType, LONG size, double value, const char* source)
{
    if (const IntegerRange* range = FindIntegerRange(columnType)) {
        if (!std::isfinite(value))
            ThrowOverflow(source);
        // Tested on the unrounded value, so 0.4 is stored as -1.
        if (range->type == dbBoolean)
            return int64_t(value != 0.0 ? -1 : 0);
        // Rounds before the range test: in a Byte column 255.4 is stored as 255, while 255.5
        // rounds to 256 and overflows.
        double whole = RoundHalfEven(value);
        if (whole < double(range->min) || whole > double(range->max))
            ThrowOverflow(source);
        return int64_t(whole);
    }
    if (columnType == dbSingle)
        return StoreSingle(value, source);
    if (IsRealType(columnType))
        return value;
    (void)size;
    ThrowMismatch(source);
}

DaoValue StoreText(short columnType, LONG size, std::string_view text, const char* source)
{
    if (columnType != dbText)
        ThrowMismatch(source);
    // The limit counts code points, not bytes: Müller is 6, though it takes 7 bytes.
    if (utf8::CountCodePoints(text) > size_t(TextLimit(size)))
        AfxThrowDaoException(AFX_DAO_ERROR_TEXT_TOO_LONG, source);
    return std::string(text);
}

DaoValue StoreValue(short columnType, LONG size, const DaoValue& value, const char* source)
{
    // An integer becomes decimal text for a Text column; a double does not and gets a mismatch
    // from StoreReal.
    if (const int64_t* i = std::get_if<int64_t>(&value))
        return columnType == dbText ? StoreText(columnType, size, std::to_string(*i), source)
                                    : StoreInteger(columnType, size, *i, source);
    if (const double* d = std::get_if<double>(&value))
        return StoreReal(columnType, size, *d, source);
    if (const std::string* s = std::get_if<std::string>(&value)) {
        if (columnType == dbText)
            return StoreText(columnType, size, *s, source);
        std::optional<double> number = ParseNumberText(*s);
        if (!number)
            ThrowMismatch(source);
        return StoreReal(columnType, size, *number, source);
    }
    // A null is stored as the zero value of the column type.
    return ZeroValue(columnType);
}

DaoValue ZeroValue(short columnType)
{
    if (columnType == dbText)
        return std::string();
    if (IsRealType(columnType))
        return 0.0;
    return int64_t(0);
}

DaoValue StoreDefaultText(short columnType, LONG size, std::string_view defaultText, const char* source)
{
    std::string text(defaultText);
    while (!text.empty() && text.front() == ' ')
        text.erase(0, 1);
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    if (text.empty())
        return ZeroValue(columnType);
    // Text comes before the named values, so a Text default of Yes stays a word. One matching pair
    // of outer quotes is stripped.
    if (columnType == dbText) {
        if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front())
            text = text.substr(1, text.size() - 2);
        return StoreText(columnType, size, text, source);
    }
    struct NamedValue {
        const char* name;
        int64_t value;
    };
    static const NamedValue kNamed[] = {{"TRUE", -1}, {"FALSE", 0}, {"YES", -1}, {"NO", 0}, {"ON", -1}, {"OFF", 0}};
    std::string upper = text;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    // The names work for numeric columns too: True gives -1 in a Long column but overflows in a
    // Byte column, whose range starts at 0.
    for (const NamedValue& named : kNamed)
        if (upper == named.name)
            return StoreInteger(columnType, size, named.value, source);
    std::optional<double> number = ParseNumberText(text);
    // ParseNumberText accepts a decimal comma, a default does not: 1.5 passes and 1,5 throws a
    // mismatch.
    if (!number || text.find(',') != std::string::npos)
        ThrowMismatch(source);
    return StoreReal(columnType, size, *number, source);
}

// Converts a key by the rules for stored values. nullopt means that the column cannot hold the
// value, as with 300 against a Byte column; a key of the wrong kind still throws.
std::optional<DaoValue> StoreKey(short columnType, LONG size, const COleVariant& key, const char* source)
{
    try {
        switch (key.vt) {
        case VT_I2: return StoreInteger(columnType, size, key.iVal, source);
        case VT_I4: return StoreInteger(columnType, size, key.lVal, source);
        case VT_UI1: return StoreInteger(columnType, size, key.bVal, source);
        case VT_BOOL: return StoreInteger(columnType, size, key.boolVal, source);
        case VT_R4: return StoreReal(columnType, size, double(key.fltVal), source);
        case VT_R8: return StoreReal(columnType, size, key.dblVal, source);
        case VT_BSTR: {
            if (columnType == dbText)
                return StoreText(columnType, size, key.GetText().Str(), source);
            std::optional<double> number = ParseNumberText(key.GetText().Str());
            if (!number)
                ThrowMismatch(source);
            return StoreReal(columnType, size, *number, source);
        }
        default: ThrowMismatch(source);
        }
    } catch (CDaoException* e) {
        LONG code = e->m_pErrorInfo ? e->m_pErrorInfo->m_lErrorCode : 0;
        if (code != AFX_DAO_ERROR_NUMERIC_OVERFLOW && code != AFX_DAO_ERROR_TEXT_TOO_LONG)
            throw;
        // The exception ends here, so it has to be deleted; the rethrow above passes that duty on.
        e->Delete();
        return std::nullopt;
    }
}

int64_t ReadInteger(const DaoValue& stored, int64_t minValue, int64_t maxValue, const char* source)
{
    int64_t value = 0;
    if (const int64_t* i = std::get_if<int64_t>(&stored))
        value = *i;
    else if (const double* d = std::get_if<double>(&stored)) {
        double whole = RoundHalfEven(*d);
        if (!std::isfinite(*d) || whole < double(minValue) || whole > double(maxValue))
            ThrowOverflow(source);
        value = int64_t(whole);
    } else if (std::holds_alternative<std::string>(stored))
        ThrowMismatch(source);
    // Tests integers, which have had no range check yet, and also a null, which counts as 0 and
    // overflows if minValue is above 0.
    if (value < minValue || value > maxValue)
        ThrowOverflow(source);
    return value;
}

double ReadReal(const DaoValue& stored, const char* source)
{
    if (const int64_t* i = std::get_if<int64_t>(&stored))
        return double(*i);
    if (const double* d = std::get_if<double>(&stored))
        return *d;
    if (std::holds_alternative<std::string>(stored))
        ThrowMismatch(source);
    return 0.0;
}

std::string ReadText(const DaoValue& stored, const char* source)
{
    if (const std::string* s = std::get_if<std::string>(&stored))
        return *s;
    // Null reads as empty text, while a number throws: nothing is formatted here.
    if (IsNull(stored))
        return std::string();
    ThrowMismatch(source);
}

// 0 stands for an unknown type, and IsKnownColumnType relies on it, so a known type must not
// return 0. Text with size 0 gives 255.
LONG NaturalSize(short columnType, LONG textSize)
{
    switch (columnType) {
    case dbBoolean:
    case dbByte: return 1;
    case dbInteger: return 2;
    case dbLong:
    case dbSingle: return 4;
    case dbDouble:
    case dbDate: return 8;
    case dbText: return TextLimit(textSize);
    default: return 0;
    }
}

bool IsKnownColumnType(short columnType) { return NaturalSize(columnType, 0) != 0; }

bool IsTextType(short columnType) { return columnType == dbText; }

} // namespace korvalin::dao
