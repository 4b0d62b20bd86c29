// The four text tokens that keep line breaks, tabs and semicolons out of the
// fields of semicolon-separated files, and the functions that apply and undo
// them. A token-like text that was already in the user's text is not
// protected: it comes back as the character it stands for.
#pragma once

#include "platform/core/CString.h"

inline constexpr const char TOKEN_CR[] = "{#CR#}";
inline constexpr const char TOKEN_LF[] = "{#LF#}";
inline constexpr const char TOKEN_TAB[] = "{#TAB#}";
inline constexpr const char TOKEN_SK[] = "{#SK#}";

// LF, CR, TAB and ";" replaced by their tokens, in that order.
CString EscapeTokens(CString text);
void EscapeTokensInPlace(CString& text);
// The tokens replaced by LF, CR, TAB and ";", in that order.
void UnescapeTokens(CString& text);
