// Decoding of uncompressed DIB rows into QImage pixels.
#include "platform/gdi/DibImage.h"

#include <cstdlib>

// Decodes bitmaps by validating the header, clipping the source area, building a colour table for
// up to 8 bits, and then fetching one stored pixel per output pixel. DibToImage is the unscaled
// case, passing the full bitmap as source and output size. Both rely on the row size computed here
// in 64 bits, so width times bits cannot overflow: 3 pixels of 24 bits give (72 + 31) / 32 * 4 =
// 12 bytes.
long long DibRowBytes(LONG width, WORD bitCount)
{
    if (width <= 0)
        return -1;
    switch (bitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return -1;
    }
    return (static_cast<long long>(width) * bitCount + 31) / 32 * 4;
}

QImage DibToImage(const BITMAPINFO* info, const void* bits)
{
    if (!info)
        return QImage();
    // Widened before taking the magnitude, because the lowest 32-bit value has no positive
    // counterpart; the limit check then makes the cast to int lossless.
    const long long height = std::llabs(static_cast<long long>(info->bmiHeader.biHeight));
    if (height > kMaxDibSide)
        return QImage();
    const QSize size(info->bmiHeader.biWidth, int(height));
    return DibToImageSampled(info, bits, QRect(QPoint(0, 0), size), size);
}

QImage DibToImageSampled(const BITMAPINFO* info, const void* bits, QRect source, QSize size)
{
    if (!info || !bits)
        return QImage();
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biCompression != BI_RGB)
        return QImage();
    long long rowBytes = DibRowBytes(h.biWidth, h.biBitCount);
    long long height = std::llabs(static_cast<long long>(h.biHeight));
    if (rowBytes < 0 || height == 0 || h.biWidth > kMaxDibSide || height > kMaxDibSide)
        return QImage();
    source = source.intersected(QRect(0, 0, h.biWidth, int(height)));
    if (source.isEmpty() || size.isEmpty())
        return QImage();

    const int bpp = h.biBitCount;
    const bool topDown = h.biHeight < 0;

    QList<QRgb> table;
    if (bpp <= 8) {
        DWORD maxEntries = DWORD(1) << bpp;
        // Zero colours used means a full table; a larger count than the bit depth can index is cut
        // down.
        DWORD count = h.biClrUsed ? h.biClrUsed : maxEntries;
        if (count > maxEntries)
            count = maxEntries;
        const RGBQUAD* colours = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(info) + h.biSize);
        for (DWORD i = 0; i < count; ++i)
            table.append(qRgb(colours[i].rgbRed, colours[i].rgbGreen, colours[i].rgbBlue));
        // Padding with black keeps every possible pixel index inside the table.
        while (table.size() < int(maxEntries))
            table.append(qRgb(0, 0, 0));
    }

    // Output pixel i takes the source pixel under its centre.
    auto pick = [](int i, int from, int count, int outCount) {
        // Shrinking 4 pixels to 2 picks offsets 1 and 3. As 2i + 1 stays below 2 * outCount, the
        // result stays inside the source range.
        return from + int((2LL * i + 1) * count / (2LL * outCount));
    };
    QImage image(size, QImage::Format_RGB32);
    const BYTE* base = static_cast<const BYTE*>(bits);
    for (int row = 0; row < size.height(); ++row) {
        const int y = pick(row, source.y(), source.height(), size.height());
        // A positive biHeight means the bottom row is stored first, so in a bitmap 10 rows high, y
        // = 0 reads stored row 9.
        const long long stored = topDown ? y : height - 1 - y;
        const BYTE* src = base + stored * rowBytes;
        QRgb* out = reinterpret_cast<QRgb*>(image.scanLine(row));
        for (int col = 0; col < size.width(); ++col) {
            const int x = pick(col, source.x(), source.width(), size.width());
            switch (bpp) {
            // The leftmost pixel is the highest bit: x = 10 reads byte 1, shifted right by 5.
            case 1: out[col] = table[(src[x >> 3] >> (7 - (x & 7))) & 1]; break;
            case 4: out[col] = table[(x & 1) ? (src[x >> 1] & 0x0F) : (src[x >> 1] >> 4)]; break;
            case 8: out[col] = table[src[x]]; break;
            case 16: {
                // Low byte first, five bits per channel with the top bit ignored; 31 scales to
                // 255.
                unsigned v = unsigned(src[2 * x]) | (unsigned(src[2 * x + 1]) << 8);
                int r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
                out[col] = qRgb(r * 255 / 31, g * 255 / 31, b * 255 / 31);
                break;
            }
            // Bytes are stored blue, green, red.
            case 24: out[col] = qRgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]); break;
            case 32: out[col] = qRgb(src[4 * x + 2], src[4 * x + 1], src[4 * x]); break;
            }
        }
    }
    return image;
}
