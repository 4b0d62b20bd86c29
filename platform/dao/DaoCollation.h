// The text order of ORDER BY on Text columns: case-insensitive German, the
// umlauts sorted with their base letters (ä = a, ö = o, ü = u), ß = ss, the
// other accented Latin-1 letters with theirs. Texts equal under this order
// compare equal, so the caller's tie-break (the primary key) decides.
#pragma once

#include <string_view>

namespace korvalin::dao {

inline constexpr const char* kGermanCollation = "KORVALIN_DE";

int GermanCompare(std::string_view a, std::string_view b);

} // namespace korvalin::dao
