// UTF-8 helpers shared by CString and the file codec.
#pragma once

#include <string>
#include <string_view>

namespace korvalin::utf8 {

inline bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Decodes the character at pos and advances pos; invalid bytes decode as themselves.
char32_t Next(std::string_view s, size_t& pos);
void Append(std::string& out, char32_t c);
size_t CountCodePoints(std::string_view s);
bool IsValid(std::string_view s);

} // namespace korvalin::utf8
