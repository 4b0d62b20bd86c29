// The logical-to-device mapping of a device context: MM_TEXT (device pixels,
// y down) and MM_LOMETRIC / MM_HIMETRIC (0.1 mm / 0.01 mm, y up), each with a
// window origin (logical) and a viewport origin (device). Scaled values are
// rounded to the nearest integer, halves away from zero.
#pragma once

#include "platform/core/CRect.h"
#include "platform/gdi/GdiConstants.h"

class CDCMapping {
public:
    int mode = MM_TEXT;
    CPoint viewportOrg;
    CPoint windowOrg;
    int dpiX = 96;
    int dpiY = 96;

    bool IsYUp() const { return mode == MM_LOMETRIC || mode == MM_HIMETRIC; }

    CPoint ToDevice(POINT p) const;
    CPoint ToLogical(POINT p) const;

    // Lengths only: scaled magnitude, sign kept, no origin and no y flip.
    int LengthToDeviceX(int length) const;
    int LengthToDeviceY(int length) const;
    int LengthToLogicalX(int length) const;
    int LengthToLogicalY(int length) const;

private:
    // Logical units per inch: 254 or 2540, 0 for MM_TEXT.
    int UnitsPerInch() const;
};

// a * b / c rounded to nearest, halves away from zero, in 64-bit arithmetic.
int RoundedMulDiv(int a, int b, int c);

// A font height in points to the units of MM_HIMETRIC and MM_LOMETRIC, in
// the program's rounding (36 and 3 per point).
void PointsToHimetric(int& points);
void PointsToLometric(int& points);
