// Measured values and stations as the views and reports show and read them.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

class CBauleistung;

// "%.1f" above 0, "#" for exactly -1, else empty.
CString FormatMesswert(float value);
// "#" gives -1; else "," as ".", read, cut to one decimal toward zero (in
// double precision, then narrowed), negative values 0; empty text 0. A
// non-empty text sets hasText to 1; an empty one leaves it.
float ParseMesswert(const char* text, BYTE& hasText);
// A station in the work item's notation: profile numbers "%d", else three
// decimals as "12 + 345" (PlusNotation) or "12,345".
CString FormatZahl(float value, const CBauleistung& work);
