// Numbers as the program's texts hold them: reading what users type (decimal
// comma or point, station notation "12+345", integers) and writing thicknesses,
// factors, amounts and stations as display texts. Computed values pass through
// these texts, so their rounding is part of the arithmetic. All printing goes
// through the program's one formatter (point as decimal separator, exact ties
// away from zero); no function here depends on the process locale.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <string_view>

// Type codes of FormatFloatText and FormatNumberText.
enum : int {
    NUMBER_TEXT_DECIMAL = 1, // decimal comma: 12,50
    NUMBER_TEXT_INTEGER = 2, // "%d"
    NUMBER_TEXT_STATION = 0, // any other code: station, 12 + 345
};

// "." and "," read as decimal point up to the first tab or byte 65..127;
// leading blanks, sign, digits, exponent; no number gives 0.
double StrToDouble(const char* text);
// Leading white space, one sign, decimal digits; wraps modulo 2^32.
int StrToInt(const char* text);

// "," and "+" become ".", "(", ")" and blanks go; a two-digit part after the
// first "." (not at the start) is read as metres: 12+34 becomes 12.034.
void NormalizeNumberText(CString& text);
void CommaToPoint(CString& text);
// Every "," and ";" becomes ".".
CString NormalizeDecimalSeparators(CString text);
// Trimmed; empty stays empty and gives 0; else rewritten "%.*f".
double ParseZahl(CString& text, int decimals);
// As ParseZahl; valid == 0 reads the text as 0; below the minimum the text is
// emptied and the minimum returned.
double ParseZahlMin(CString& text, int decimals, BOOL valid, double minimum);

// The text of value with the given decimals (at least 0), as "%.*f" writes it.
CString FormatFixedText(double value, int decimals);
// The same text after prefix into text; returns the number StrToDouble reads
// from the digits, found without reading the text back.
double FormatFixedShown(CString& text, double value, int decimals, std::string_view prefix = {});
// The number StrToDouble reads from FormatFixedText(value, decimals), without
// the text; zeroText, when given, tells whether that text is 0 with no sign.
double FixedTextValue(double value, int decimals, bool* zeroText = nullptr);
// FormatFixedText(a, decimals) == FormatFixedText(b, decimals), without the texts.
bool SameFixedText(double a, double b, int decimals);

// Empty texts for values that are 0 or negative.
CString FormatTenth(float value);
CString FormatThousandth(double value);
CString FormatPositive(double value, int decimals);
CString FormatSDMinus(double value);
CString FormatFactorSD(double value);
double PercentToFactor(double percent);

CString FormatFloatText(float value, int type, int decimals);
// The same, with the number the text reads as after NormalizeNumberText.
CString FormatFloatText(float value, int type, int decimals, double& normalizedValue);
void FormatNumberText(CString& text, int type, int decimals);

// "." and "," become the user's decimal separator (read once, then kept).
CString LocalizeDecimalPoint(CString text);
// The same, up to the first tab or byte 65..127 as StrToDouble reads.
CString LocalizeDecimalPointNumber(CString text);

