// BMP parsing and RLE decoding with every offset and length checked.
#include "print/DibFile.h"

#include "platform/gdi/DibImage.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Turns the bytes of a BMP file into an info block and uncompressed rows. ParseDibFile checks
// headers, sizes and colour table in turn, later checks relying on earlier ones, and only then
// allocates the rows and copies or decodes the pixels. ByteView supplies the range test and the
// little-endian reads; DecodeRle and PutIndex unpack run-length data into zero-filled rows. On
// failure the result is empty.
constexpr size_t kFileHeaderBytes = 14;
constexpr size_t kInfoHeaderBytes = 40;

// A bounded view of the file's bytes; reads past its end fail.
class ByteView {
public:
    ByteView(const BYTE* data, size_t size) : m_data(data), m_size(size) {}
    size_t Size() const { return m_size; }
    const BYTE* At(size_t offset) const { return m_data + offset; }
    // Subtracting after the first test avoids the sum offset + count, which could wrap round. With
    // a size of 54, offset 14 leaves room for exactly 40 bytes.
    bool Has(size_t offset, size_t count) const { return offset <= m_size && count <= m_size - offset; }
    // Low byte first: the bytes 0x42 0x4D read as 0x4D42. The caller tests the range with Has
    // beforehand.
    WORD Word(size_t offset) const { return WORD(m_data[offset] | (m_data[offset + 1] << 8)); }
    DWORD Dword(size_t offset) const
    {
        return DWORD(m_data[offset]) | (DWORD(m_data[offset + 1]) << 8) | (DWORD(m_data[offset + 2]) << 16) |
               (DWORD(m_data[offset + 3]) << 24);
    }

private:
    const BYTE* m_data;
    size_t m_size;
};

// Writes one pixel index into a row of 4 or 8 bits; pixels beyond the row are dropped.
void PutIndex(BYTE* row, int bits, LONG width, LONG x, BYTE index)
{
    if (x < 0 || x >= width)
        return;
    if (bits == 8) {
        row[x] = index;
    } else {
        // Two pixels share a byte, the left one in the high half; the half not written keeps its
        // value.
        BYTE& b = row[x >> 1];
        b = (x & 1) ? BYTE((b & 0xF0) | (index & 0x0F)) : BYTE((b & 0x0F) | (index << 4));
    }
}

// Decodes BI_RLE8 / BI_RLE4 into bottom-up rows. Succeeds on the end-of-bitmap
// code, or when the stream ends exactly after the last row; a code cut short
// or a stream ending early fails. Pixels the stream skips stay 0.
bool DecodeRle(const BYTE* stream, size_t size, int bits, LONG width, LONG height, long long rowBytes, BYTE* out)
{
    size_t pos = 0;
    LONG x = 0, y = 0;
    while (true) {
        // Running out of data counts as success only if line-end or delta codes have already moved
        // y past the last row.
        if (pos == size)
            return y >= height;
        if (size - pos < 2)
            return false;
        const BYTE count = stream[pos], value = stream[pos + 1];
        pos += 2;
        if (count > 0) {
            if (y < height) {
                BYTE* row = out + y * rowBytes;
                // With 4 bits the value holds two colours used in turn: a count of 5 with 0x12
                // writes 1, 2, 1, 2, 1.
                for (int i = 0; i < count; ++i, ++x)
                    PutIndex(row, bits, width, x, bits == 8 ? value : ((i & 1) ? (value & 0x0F) : (value >> 4)));
            }
            if (x > width)
                x = width;
            continue;
        }
        switch (value) {
        case 0: // end of line
            x = 0;
            ++y;
            break;
        case 1: // end of bitmap
            return true;
        case 2: // delta
            if (size - pos < 2)
                return false;
            x += stream[pos];
            y += stream[pos + 1];
            pos += 2;
            break;
        default: { // absolute run of `value` pixels, padded to a 16-bit boundary
            // A run of 5 pixels takes 5 bytes at 8 bits, padded to 6, and 3 bytes at 4 bits,
            // padded to 4.
            size_t bytes = bits == 8 ? value : (size_t(value) + 1) / 2;
            size_t padded = (bytes + 1) & ~size_t(1);
            if (size - pos < padded)
                return false;
            if (y < height) {
                BYTE* row = out + y * rowBytes;
                for (int i = 0; i < value; ++i, ++x) {
                    BYTE b = stream[pos + (bits == 8 ? size_t(i) : size_t(i) / 2)];
                    PutIndex(row, bits, width, x, bits == 8 ? b : ((i & 1) ? (b & 0x0F) : (b >> 4)));
                }
            } else {
                x += value;
            }
            pos += padded;
            break;
        }
        }
        // Clamping after each code keeps x and y from growing over a long stream until they
        // overflow.
        if (x > width)
            x = width;
        if (y > height)
            y = height;
    }
}

} // namespace

bool ParseDibFile(const BYTE* data, size_t size, DibFileContent& out)
{
    out = DibFileContent();
    ByteView file(data, size);
    if (!data || !file.Has(0, kFileHeaderBytes) || file.Word(0) != BITMAP_FILE_TYPE)
        return false;
    const size_t offBits = file.Dword(10);
    // The pixels must start at byte 54 or later. Together with the upper bound this guarantees
    // that the 40 header bytes copied below lie within the file.
    if (offBits < kFileHeaderBytes + kInfoHeaderBytes || offBits > size)
        return false;
    const size_t blockBytes = offBits - kFileHeaderBytes;

    BITMAPINFOHEADER h;
    std::memcpy(&h, file.At(kFileHeaderBytes), kInfoHeaderBytes);
    if (h.biSize != kInfoHeaderBytes)
        return false;

    const long long width = h.biWidth;
    // Widening comes before the absolute value because the smallest 32-bit height has no positive
    // counterpart in 32 bits.
    const long long height = std::llabs(static_cast<long long>(h.biHeight));
    const bool topDown = h.biHeight < 0;
    const long long rowBytes = DibRowBytes(h.biWidth, h.biBitCount);
    if (rowBytes < 0 || height == 0 || width > kMaxDibSide || height > kMaxDibSide || width * height > kMaxDibPixels)
        return false;
    const long long imageBytes = rowBytes * height;
    if (imageBytes > kMaxDibImageBytes)
        return false;

    const bool rle = h.biCompression == BI_RLE8 || h.biCompression == BI_RLE4;
    if (h.biCompression != BI_RGB && !rle)
        return false;
    if ((h.biCompression == BI_RLE8 && h.biBitCount != 8) || (h.biCompression == BI_RLE4 && h.biBitCount != 4) ||
        (rle && topDown))
        return false;

    long long colours = h.biClrUsed;
    // Zero stands for a full table: 256 entries at 8 bits, 16 at 4 bits, and none above 8 bits.
    if (colours == 0)
        colours = h.biBitCount <= 8 ? (1LL << h.biBitCount) : 0;
    const long long maxColours = h.biBitCount <= 8 ? (1LL << h.biBitCount) : 256;
    if (colours > maxColours || kInfoHeaderBytes + 4 * colours > blockBytes)
        return false;

    const size_t available = size - offBits;
    if (h.biSizeImage > available)
        return false;

    out.bits.assign(size_t(imageBytes), 0);
    if (rle) {
        // A declared size of 0 leaves the length open, so the decoder gets every byte up to the
        // end of the file.
        const size_t streamBytes = h.biSizeImage ? h.biSizeImage : available;
        if (!DecodeRle(file.At(offBits), streamBytes, h.biBitCount, h.biWidth, LONG(height), rowBytes,
                       out.bits.data())) {
            out = DibFileContent();
            return false;
        }
    } else {
        // Only the padding of the last row may be missing.
        const long long usedInLastRow = (width * h.biBitCount + 7) / 8;
        // A row of 5 pixels at 24 bits uses 15 of its 16 bytes, so one byte may be missing at the
        // end of the image.
        const long long needed = imageBytes - (rowBytes - usedInLastRow);
        if (static_cast<long long>(available) < needed) {
            out = DibFileContent();
            return false;
        }
        const size_t copied = size_t(std::min<long long>(imageBytes, static_cast<long long>(available)));
        std::memcpy(out.bits.data(), file.At(offBits), copied);
    }

    out.colourCount = int(colours);
    out.info.assign(kInfoHeaderBytes + size_t(4 * colours), 0);
    // The header handed out must describe the rows as they now are, unpacked. The height keeps its
    // sign, so top-down files stay top-down.
    h.biCompression = BI_RGB;
    h.biSizeImage = DWORD(imageBytes);
    h.biClrUsed = DWORD(colours);
    std::memcpy(out.info.data(), &h, kInfoHeaderBytes);
    if (colours > 0)
        std::memcpy(out.info.data() + kInfoHeaderBytes, file.At(kFileHeaderBytes + kInfoHeaderBytes),
                    size_t(4 * colours));
    return true;
}
