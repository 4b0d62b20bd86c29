/*
 * Converts dialog units to pixels in one rounding step; the scale is read from the primary screen
 * at each call, or is 1 without a screen.
 */
#include "platform/ui/DialogUnits.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace {

double Scale()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() / 96.0 : 1.0;
}

int Convert(int units, int base, int divisor)
{
    // At 96 DPI, 7 horizontal units give 7 * 6 / 4 = 10.5, rounded to 11.
    return int(std::lround(double(units) * base * Scale() / divisor));
}

} // namespace

int AfxDialogUnitsToPixelsX(int units) { return Convert(units, 6, 4); }

int AfxDialogUnitsToPixelsY(int units) { return Convert(units, 13, 8); }

QRect AfxDialogRectToPixels(int x, int y, int cx, int cy)
{
    int left = AfxDialogUnitsToPixelsX(x);
    int top = AfxDialogUnitsToPixelsY(y);
    // Converting the edges, not the size, lets neighbours meet without gaps: x = 1, cx = 1 gives
    // left 2, right 3, width 1.
    return QRect(left, top, AfxDialogUnitsToPixelsX(x + cx) - left, AfxDialogUnitsToPixelsY(y + cy) - top);
}
