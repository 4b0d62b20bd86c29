// Conversions between the values the program holds and the values stored in
// a column of a given DAO type, with the ranges of the legacy engine:
// Yes/No stored 0/-1, Byte 0..255, Integer 16-bit, Long 32-bit, Single as
// an exact float32, Text limited to its size in characters. Out-of-range
// numbers throw CDaoException* 3349, over-long texts 3163, texts where a
// number belongs 3464.
#pragma once

#include "platform/core/Types.h"
#include "platform/dao/DaoStatement.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class COleVariant;

namespace korvalin::dao {

// Round to the nearest whole number, exact ties to even.
double RoundHalfEven(double value);

// A decimal number text: optional sign, digits, ',' or '.' as the decimal
// point, optional exponent; nothing else (no "inf", "nan", "0x", blanks).
std::optional<double> ParseNumberText(std::string_view text);

// The stored value for a column of type columnType (size in characters for
// dbText) from a program value.
DaoValue StoreInteger(short columnType, LONG size, int64_t value, const char* source);
DaoValue StoreReal(short columnType, LONG size, double value, const char* source);
DaoValue StoreText(short columnType, LONG size, std::string_view text, const char* source);
// From a value of any kind (an SQL copy between columns); Null becomes the zero value.
DaoValue StoreValue(short columnType, LONG size, const DaoValue& value, const char* source);

// The zero value of a column type: 0, 0.0 or "".
DaoValue ZeroValue(short columnType);
// A column's default as stored: its default text converted ("FALSE", "0",
// "-99999999", "%g" numbers with '.', quoted or bare text), or the zero value.
DaoValue StoreDefaultText(short columnType, LONG size, std::string_view defaultText, const char* source);

// A Seek key converted to the key column's stored form; nullopt when the key
// cannot equal any stored value (out of the column's range). A text that is
// no number throws 3464 for a numeric column.
std::optional<DaoValue> StoreKey(short columnType, LONG size, const COleVariant& key, const char* source);

// Program values read from a stored value; Null reads as zero or "".
int64_t ReadInteger(const DaoValue& stored, int64_t minValue, int64_t maxValue, const char* source);
double ReadReal(const DaoValue& stored, const char* source);
std::string ReadText(const DaoValue& stored, const char* source);

// Natural size of a column type (bytes), the text size for dbText.
LONG NaturalSize(short columnType, LONG textSize);
bool IsKnownColumnType(short columnType);
bool IsTextType(short columnType);

} // namespace korvalin::dao
