// The BMP file reader behind CDib: bytes in, an uncompressed bitmap out, or
// failure. Every size in the file is checked, in 64-bit arithmetic, against
// the bytes actually there; nothing is read outside the given bytes.
//
// Accepted: a 14-byte file header "BM", a 40-byte info header, 1, 4, 8, 16,
// 24 or 32 bits per pixel, bottom-up or top-down rows, BI_RGB, BI_RLE8 with
// 8 bits and BI_RLE4 with 4 bits (bottom-up only, as BMP allows), decoded
// here into rows of BI_RGB. A colour table of at most 2^bits entries (256
// at most for the direct-colour depths) that fits in the header block.
//
// Rejected: a short or wrong file header, a pixel-data offset outside the
// file or too close to hold the info header, another info-header size, a
// width or height of 0 or beyond the limits, an unknown depth or
// compression, a colour count too big for the depth or the header block, a
// declared image size beyond the file, and pixel data shorter than the
// rows need (only the padding of the last row may be missing; it reads as
// zeros), an RLE stream that stops before its end code.
#pragma once

#include "platform/gdi/Bitmap.h"
#include "platform/core/Types.h"

#include <cstddef>
#include <vector>

struct DibFileContent {
    // The info header followed by its colour table; compression BI_RGB and
    // the size-of-image field set to the bytes of bits.
    std::vector<BYTE> info;
    // |height| rows padded to four bytes, in the file's row order.
    std::vector<BYTE> bits;
    int colourCount = 0;
};

// Limits of a bitmap this program places on a page (logos and letterheads);
// neither side may exceed kMaxDibSide either.
constexpr long long kMaxDibPixels = 64LL * 1024 * 1024;
constexpr long long kMaxDibImageBytes = 256LL * 1024 * 1024;

bool ParseDibFile(const BYTE* data, size_t size, DibFileContent& out);
