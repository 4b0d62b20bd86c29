/*
 * Compares two UTF-8 texts by folding both to lower-case base letters and ordering the results by
 * code point, so characters outside the fold table sort by their Unicode number.
 */
#include "platform/dao/DaoCollation.h"

#include "platform/core/Utf8.h"
#include <string>

namespace korvalin::dao {

namespace {

// Folded form of U+00C0 .. U+00FF; "" keeps the character itself.
const char* const kLatin1Fold[64] = {
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",   // C0
    "d", "n", "o", "o", "o", "o", "o", "",  "o", "u", "u", "u", "u", "y", "th", "ss", // D0
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",   // E0
    "d", "n", "o", "o", "o", "o", "o", "",  "o", "u", "u", "u", "u", "y", "th", "y",  // F0
};

std::u32string Fold(std::string_view text)
{
    std::u32string out;
    // The byte count is enough: a letter folded to two characters, such as ß to ss, takes two
    // bytes in UTF-8.
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        char32_t c = utf8::Next(text, pos);
        if (c >= U'A' && c <= U'Z')
            out += char32_t(c - U'A' + U'a');
        else if (c >= 0xC0 && c <= 0xFF && *kLatin1Fold[c - 0xC0])
            for (const char* f = kLatin1Fold[c - 0xC0]; *f; ++f)
                out += char32_t(*f);
        else
            out += c;
    }
    return out;
}

} // namespace

int GermanCompare(std::string_view a, std::string_view b)
{
    std::u32string fa = Fold(a);
    std::u32string fb = Fold(b);
    // Müller and MULLER both fold to muller and give 0; Straße equals Strasse.
    int c = fa.compare(fb);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace korvalin::dao
