/*
 * Converts between UTF-8 bytes and code points, with no state of its own. Next and IsValid both
 * rest on Decode, so a byte at which IsValid gives up is one that Next hands back as it is; Append
 * goes the other way, from a code point to bytes.
 */
#include "platform/core/Utf8.h"

namespace korvalin::utf8 {
namespace {

// Number of continuation bytes a lead byte announces; -1 for a byte that cannot lead.
int ExtraBytes(unsigned char c)
{
    if (c < 0x80)
        return 0;
    // 0xC0 and 0xC1 could only start overlong forms of ASCII.
    if (c >= 0xC2 && c <= 0xDF)
        return 1;
    if ((c & 0xF0) == 0xE0)
        return 2;
    if (c >= 0xF0 && c <= 0xF4)
        return 3;
    return -1;
}

// The character at pos when it is well-formed, else -1; sets length.
long Decode(std::string_view s, size_t pos, size_t& length)
{
    unsigned char c = static_cast<unsigned char>(s[pos]);
    int extra = ExtraBytes(c);
    if (extra == 0) {
        length = 1;
        return c;
    }
    if (extra < 0 || pos + size_t(extra) >= s.size())
        return -1;
    // Keeps the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07. E2 82 AC gives 0x2,
    // 0x82, then 0x20AC.
    char32_t v = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char n = static_cast<unsigned char>(s[pos + size_t(k)]);
        if (!IsContinuation(n))
            return -1;
        v = (v << 6) | (n & 0x3F);
    }
    bool overlong = (extra == 2 && v < 0x800) || (extra == 3 && v < 0x10000);
    if (overlong || (v >= 0xD800 && v <= 0xDFFF) || v > 0x10FFFF)
        return -1;
    length = size_t(extra) + 1;
    return long(v);
}

} // namespace

char32_t Next(std::string_view s, size_t& pos)
{
    // pos must lie inside s; Decode reads that byte unchecked.
    size_t length = 0;
    long v = Decode(s, pos, length);
    if (v < 0) {
        // Steps over one byte only, so a loop over damaged text still advances and picks up at the
        // next good character.
        return char32_t(static_cast<unsigned char>(s[pos++]));
    }
    pos += length;
    return char32_t(v);
}

void Append(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

size_t CountCodePoints(std::string_view s)
{
    size_t n = 0;
    for (unsigned char c : s)
        n += !IsContinuation(c);
    return n;
}

bool IsValid(std::string_view s)
{
    for (size_t i = 0; i < s.size();) {
        size_t length = 0;
        if (Decode(s, i, length) < 0)
            return false;
        i += length;
    }
    return true;
}

} // namespace korvalin::utf8
