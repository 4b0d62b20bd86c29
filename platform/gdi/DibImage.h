// Turns a device-independent bitmap (header, colour table, rows padded to
// four bytes) into an upright QImage, the first row on top. Uncompressed
// bitmaps of 1, 4, 8, 16, 24 and 32 bits only; anything else gives a null image.
#pragma once

#include "platform/gdi/Bitmap.h"

#include <QImage>

// The largest width and height decoded; larger bitmaps give a null image.
constexpr long long kMaxDibSide = 0x8000;

// Bytes of one stored row: width x bits rounded up to 32 bits; -1 when the
// header's width or bit count is not usable.
long long DibRowBytes(LONG width, WORD bitCount);

// The bits must hold |biHeight| rows of DibRowBytes; the caller guarantees it.
QImage DibToImage(const BITMAPINFO* info, const void* bits);

// The part `source` of the upright image (clipped to the bitmap), scaled to
// `size` by picking the nearest pixel for each output pixel, as COLORONCOLOR
// stretching does. Only the picked pixels are decoded, so the cost follows
// the output size, not the bitmap's.
QImage DibToImageSampled(const BITMAPINFO* info, const void* bits, QRect source, QSize size);
