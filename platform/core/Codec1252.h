// The one codec for text exchanged with Windows installations. Outside, such
// text is Windows-1252 (older files) or UTF-8; inside, every text is UTF-8.
// The five bytes that Windows-1252 leaves unassigned (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) decode to U+0081 ... and encode back, so a read-write round trip keeps
// every byte.
#pragma once

#include <string>
#include <string_view>

// UTF-8 as it is when the whole text is valid UTF-8 (a leading byte-order
// mark dropped), else decoded as Windows-1252.
std::string AfxDecodeExternalText(std::string_view bytes);
// Always Windows-1252: for fields cut from raw bytes of a file whose encoding
// was already decided.
std::string AfxDecodeWindows1252(std::string_view bytes);
// Windows-1252; a character that it cannot hold becomes '?'.
std::string AfxEncodeWindows1252(std::string_view utf8);
