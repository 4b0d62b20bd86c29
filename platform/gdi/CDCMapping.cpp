// Logical <-> device conversion of the three mapping modes.
#include "platform/gdi/CDCMapping.h"

#include <cstdint>

// Scales lengths by dots per inch over logical units per inch, through one 64-bit helper that
// returns 0 for a zero divisor. Point conversion subtracts the source origin, scales the offset
// and then adds the target origin, so the origins themselves are not scaled.
int RoundedMulDiv(int a, int b, int c)
{
    if (c == 0)
        return 0;
    int64_t num = int64_t(a) * b;
    int64_t den = c;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    // Integer division truncates toward zero, so a negative value is rounded on its magnitude:
    // -100 at 96 dpi and 254 units gives -(9727 / 254) = -38, mirroring +100.
    int64_t q = num >= 0 ? (num + den / 2) / den : -((-num + den / 2) / den);
    return int(q);
}

int CDCMapping::UnitsPerInch() const
{
    switch (mode) {
    case MM_LOMETRIC: return 254;
    case MM_HIMETRIC: return 2540;
    default: return 0;
    }
}

int CDCMapping::LengthToDeviceX(int length) const
{
    int upi = UnitsPerInch();
    // Zero units per inch marks a mode without scaling, so the length passes through unchanged.
    return upi ? RoundedMulDiv(length, dpiX, upi) : length;
}

int CDCMapping::LengthToDeviceY(int length) const
{
    int upi = UnitsPerInch();
    return upi ? RoundedMulDiv(length, dpiY, upi) : length;
}

int CDCMapping::LengthToLogicalX(int length) const
{
    int upi = UnitsPerInch();
    return upi ? RoundedMulDiv(length, upi, dpiX) : length;
}

int CDCMapping::LengthToLogicalY(int length) const
{
    int upi = UnitsPerInch();
    return upi ? RoundedMulDiv(length, upi, dpiY) : length;
}

CPoint CDCMapping::ToDevice(POINT p) const
{
    int dx = LengthToDeviceX(p.x - windowOrg.x);
    int dy = LengthToDeviceY(p.y - windowOrg.y);
    return CPoint(viewportOrg.x + dx, IsYUp() ? viewportOrg.y - dy : viewportOrg.y + dy);
}

CPoint CDCMapping::ToLogical(POINT p) const
{
    int lx = LengthToLogicalX(p.x - viewportOrg.x);
    int ly = LengthToLogicalY(p.y - viewportOrg.y);
    return CPoint(windowOrg.x + lx, IsYUp() ? windowOrg.y - ly : windowOrg.y + ly);
}

void PointsToHimetric(int& points) { points *= 36; }

void PointsToLometric(int& points) { points *= 3; }
