// Builds small BMP files byte by byte for the bitmap tests, including
// deliberately broken ones: every header field can be overridden.
#pragma once

#include "platform/gdi/Bitmap.h"
#include "platform/core/Types.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace korvalin::test {

struct BmpSpec {
    LONG width = 1;
    LONG height = 1;
    WORD bitCount = 24;
    DWORD compression = BI_RGB;
    DWORD clrUsed = 0;
    DWORD sizeImage = 0;
    DWORD infoSize = 40;
    WORD type = BITMAP_FILE_TYPE;
    std::vector<RGBQUAD> colours;
    // Stored rows in file order, each already padded, or an RLE stream.
    std::vector<BYTE> pixels;
    std::optional<DWORD> offBits;
};

inline void PutLE(std::vector<BYTE>& out, uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(BYTE(value >> (8 * i)));
}

inline std::vector<BYTE> BuildBmp(const BmpSpec& s)
{
    std::vector<BYTE> out;
    const DWORD off = s.offBits.value_or(DWORD(14 + 40 + 4 * s.colours.size()));
    PutLE(out, s.type, 2);
    PutLE(out, 14 + 40 + 4 * s.colours.size() + s.pixels.size(), 4);
    PutLE(out, 0, 4);
    PutLE(out, off, 4);
    PutLE(out, s.infoSize, 4);
    PutLE(out, uint32_t(s.width), 4);
    PutLE(out, uint32_t(s.height), 4);
    PutLE(out, 1, 2);
    PutLE(out, s.bitCount, 2);
    PutLE(out, s.compression, 4);
    PutLE(out, s.sizeImage, 4);
    PutLE(out, 2835, 4);
    PutLE(out, 2835, 4);
    PutLE(out, s.clrUsed, 4);
    PutLE(out, 0, 4);
    for (const RGBQUAD& q : s.colours) {
        out.push_back(q.rgbBlue);
        out.push_back(q.rgbGreen);
        out.push_back(q.rgbRed);
        out.push_back(0);
    }
    out.insert(out.end(), s.pixels.begin(), s.pixels.end());
    return out;
}

inline RGBQUAD Rgb(BYTE r, BYTE g, BYTE b)
{
    return RGBQUAD{b, g, r, 0};
}

} // namespace korvalin::test
