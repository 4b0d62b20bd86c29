// Texts of measured values and stations.
#include "data/text/MesswertText.h"

#include "data/records/CBauleistung.h"
#include "data/text/NumberText.h"

#include <cmath>

CString FormatMesswert(float value)
{
    if (value == -1.0f)
        return CString("#");
    CString text;
    if (value > 0)
        text.Format("%.1f", value);
    return text;
}

float ParseMesswert(const char* text, BYTE& hasText)
{
    CString input(text);
    if (input.IsEmpty())
        return 0.0f;
    hasText = 1;
    if (input == "#")
        return -1.0f;
    input.Replace(",", ".");
    // Cut in double: narrowing first would turn 4.2 into 4.19999 and then 4.1.
    const double value = std::trunc(StrToDouble(input) * 10.0) / 10.0;
    return value < 0 ? 0.0f : float(value);
}

CString FormatZahl(float value, const CBauleistung& work) { return work.FormatStation(value); }
