// Escaping and unescaping of the text tokens, driven by one table so that
// both directions keep the same order.
#include "data/text/TextTokens.h"

namespace {

struct TokenPair {
    const char* character;
    const char* token;
};

constexpr TokenPair kTokens[] = {
    {"\n", TOKEN_LF},
    {"\r", TOKEN_CR},
    {"\t", TOKEN_TAB},
    {";", TOKEN_SK},
};

} // namespace

void EscapeTokensInPlace(CString& text)
{
    for (const TokenPair& pair : kTokens)
        text.Replace(pair.character, pair.token);
}

CString EscapeTokens(CString text)
{
    EscapeTokensInPlace(text);
    return text;
}

void UnescapeTokens(CString& text)
{
    for (const TokenPair& pair : kTokens)
        text.Replace(pair.token, pair.character);
}
