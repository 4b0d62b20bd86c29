// A LOGFONT realised for one device: the Qt font at a pixel size and the
// Windows-style cell metrics (ascent and descent from the face's OS/2 table)
// that alignment and extents are measured with. Faces the program names are
// mapped to installed metric-compatible ones.
#pragma once

#include "platform/gdi/CFont.h"

#include <QFont>
#include <QString>

struct DeviceFont {
    QFont font;
    int ascent = 0;  // device pixels above the baseline
    int descent = 0; // device pixels below it
    int CellHeight() const { return ascent + descent; }

    // deviceHeight and deviceWidth are the LOGFONT's height and width already
    // scaled to device pixels, signs kept.
    static DeviceFont Realize(const LOGFONT& log, int deviceHeight, int deviceWidth);

    // Advance width of the text in device pixels, without character extra.
    int TextWidth(const QString& text) const;
};

// The installed family for a face name: "Arial" -> Liberation Sans, "Courier
// New" -> Liberation Mono, "Times New Roman" -> Liberation Serif, "MS Sans
// Serif" -> the sans; any other face falls back by its family bits (modern ->
// mono, roman -> serif) or else to the sans.
QString MapFaceName(const char* face, BYTE pitchAndFamily);
