// Dialog units to pixels with fixed base units of 6 x 13 pixels at 96 DPI
// (x * 6 / 4, y * 13 / 8, rounded), scaled by the screen's logical DPI, so
// the templates keep their layout whatever font stands in for the dialog font.
#pragma once

#include <QRect>

int AfxDialogUnitsToPixelsX(int units);
int AfxDialogUnitsToPixelsY(int units);
QRect AfxDialogRectToPixels(int x, int y, int cx, int cy);
