/*
 * Converts text between Windows-1252 bytes and UTF-8. Decoding turns each byte into a code point
 * and appends it as UTF-8; encoding reads code points back and searches the same table, so one
 * mapping serves both directions.
 */
#include "platform/core/Codec1252.h"

#include "platform/core/Utf8.h"

namespace {

// Bytes 0x80..0x9F; the rest of the upper half equals Latin-1.
const char32_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 0x98
};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

char32_t DecodeByte(unsigned char b)
{
    if (b >= 0x80 && b < 0xA0)
        return kHighControls[b - 0x80];
    return b;
}

// The Windows-1252 byte of c, or '?'.
char EncodeChar(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    // U+2122 stands at index 25 and so becomes byte 0x99. U+0080 is not in the table and ends as
    // '?'.
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] == c)
            return char(0x80 + i);
    }
    return '?';
}

} // namespace

std::string AfxDecodeWindows1252(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (char b : bytes)
        korvalin::utf8::Append(out, DecodeByte(static_cast<unsigned char>(b)));
    return out;
}

std::string AfxDecodeExternalText(std::string_view bytes)
{
    // One invalid sequence sends the whole text to Windows-1252: a lone 0xE9 is not valid UTF-8
    // and reads as U+00E9. Pure ASCII comes out the same either way.
    if (!korvalin::utf8::IsValid(bytes))
        return AfxDecodeWindows1252(bytes);
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        bytes.remove_prefix(kByteOrderMark.size());
    return std::string(bytes);
}

std::string AfxEncodeWindows1252(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (size_t pos = 0; pos < utf8.size();)
        out += EncodeChar(korvalin::utf8::Next(utf8, pos));
    return out;
}
