/*
 * Implements text operations whose positions count characters over a UTF-8 byte string, m_s.
 * ByteOffset and CharIndex translate between the two, so a search runs on bytes and converts only
 * its start and its result. Overloads taking one character mostly encode it and defer to the
 * string form. LoadString copies from one process-wide table, which has to be filled through
 * AfxSetStringResource first and has no lock of its own.
 */
#include "platform/core/CString.h"

#include "platform/core/CException.h"
#include "platform/core/Utf8.h"

#include <cstring>
#include <unordered_map>

namespace {

namespace utf8 = korvalin::utf8;

// Only ASCII counts as space, so trimming byte by byte cannot hit part of a longer character,
// whose bytes are all 0x80 or above.
bool IsTrimSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string Encode(char32_t c)
{
    std::string s;
    utf8::Append(s, c);
    return s;
}

char32_t UpperOf(char32_t c)
{
    // Latin-1 small letters lie 0x20 above their capitals, so 0xE4 becomes 0xC4. 0xF7 is the
    // division sign, and 0xDF and 0xFF have no capital in Latin-1; all three stay as they are.
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return c - 0x20;
    return c;
}

char32_t LowerOf(char32_t c)
{
    // 0xD7 is the multiplication sign, not a letter.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return c + 0x20;
    return c;
}

std::unordered_map<UINT, CString>& StringTable()
{
    // Built on first use, so a call made while other files' globals are being initialised already
    // finds a table.
    static std::unordered_map<UINT, CString> table;
    return table;
}

} // namespace

CString::CString(char32_t c, int repeat)
{
    std::string one = Encode(c);
    for (int i = 0; i < repeat; ++i)
        m_s += one;
}

// Out of line: inlined into callers, GCC 12 warns falsely about overlap (-Wrestrict).
CString& CString::operator=(const char* s)
{
    m_s.assign(s ? s : "");
    return *this;
}

CString& CString::operator+=(char32_t c)
{
    utf8::Append(m_s, c);
    return *this;
}

int CString::GetLength() const { return int(utf8::CountCodePoints(m_s)); }

// Steps over one lead byte and its continuation bytes per character: in "aäb" (61 C3 A4 62) index
// 2 gives offset 3. A negative index gives 0 and one past the end gives m_s.size(); Mid, Insert
// and Delete rely on this clamping to stay inside the string.
size_t CString::ByteOffset(int charIndex) const
{
    if (charIndex <= 0)
        return 0;
    size_t pos = 0;
    for (int k = 0; k < charIndex && pos < m_s.size(); ++k) {
        ++pos;
        while (pos < m_s.size() && utf8::IsContinuation(static_cast<unsigned char>(m_s[pos])))
            ++pos;
    }
    return pos;
}

int CString::CharIndex(size_t byteOffset) const
{
    return int(utf8::CountCodePoints(std::string_view(m_s).substr(0, byteOffset)));
}

int CString::Compare(const char* s) const { return std::strcmp(m_s.c_str(), s ? s : ""); }

int CString::CompareNoCase(const char* s) const
{
    const unsigned char* a = reinterpret_cast<const unsigned char*>(m_s.c_str());
    const unsigned char* b = reinterpret_cast<const unsigned char*>(s ? s : "");
    // Bytes are compared unsigned, so non-ASCII text sorts after ASCII. Folding goes to lower
    // case, which puts '_' (95) before any letter. Equal zero bytes end the loop; if one text is
    // shorter, its zero differs from the other's byte and ends it too.
    for (;; ++a, ++b) {
        int ca = (*a >= 'A' && *a <= 'Z') ? *a + 32 : *a;
        int cb = (*b >= 'A' && *b <= 'Z') ? *b + 32 : *b;
        if (ca != cb || ca == 0)
            return ca - cb;
    }
}

char32_t CString::GetAt(int i) const
{
    if (i < 0)
        AfxThrowInvalidArgException();
    size_t pos = ByteOffset(i);
    // The length is counted only when the offset has reached the end, to tell i == length, which
    // reads as 0, from an index beyond it.
    if (pos >= m_s.size()) {
        if (i > GetLength())
            AfxThrowInvalidArgException();
        return 0;
    }
    return utf8::Next(m_s, pos);
}

void CString::SetAt(int i, char32_t c)
{
    if (i < 0 || i >= GetLength())
        AfxThrowInvalidArgException();
    size_t start = ByteOffset(i);
    size_t end = start;
    utf8::Next(m_s, end);
    // The new character may need a different number of bytes, so the tail can move: setting index
    // 0 of "äb" to 'a' shrinks it from three bytes to two. Unlike GetAt, i == length is refused.
    m_s.replace(start, end - start, Encode(c));
}

int CString::Find(char32_t c, int start) const { return Find(Encode(c).c_str(), start); }

int CString::Find(const char* sub, int start) const
{
    if (start < 0)
        start = 0;
    // Without this test ByteOffset would clamp the start to the end, and an empty sub would be
    // found there.
    if (start > GetLength())
        return -1;
    size_t pos = m_s.find(sub ? sub : "", ByteOffset(start));
    return pos == std::string::npos ? -1 : CharIndex(pos);
}

int CString::ReverseFind(char32_t c) const
{
    size_t pos = m_s.rfind(Encode(c));
    return pos == std::string::npos ? -1 : CharIndex(pos);
}

int CString::FindOneOf(const char* chars) const
{
    size_t pos = 0;
    std::string_view set(chars ? chars : "");
    for (int index = 0; pos < m_s.size(); ++index) {
        size_t start = pos;
        utf8::Next(m_s, pos);
        // Compares whole encoded characters. A test byte by byte would take ä (C3 A4) for ö (C3
        // B6) because they share C3.
        if (set.find(std::string_view(m_s).substr(start, pos - start)) != std::string_view::npos)
            return index;
    }
    return -1;
}

CString CString::Mid(int start) const { return CString(m_s.substr(ByteOffset(start))); }

CString CString::Mid(int start, int count) const
{
    if (start < 0)
        start = 0;
    if (count <= 0)
        return CString();
    size_t from = ByteOffset(start);
    size_t to = from;
    // Walks on from the start instead of computing start + count, so a very large count cannot
    // overflow and simply stops at the end. "aäb" with start 1 and count 1 takes bytes 1 to 3, the
    // ä.
    for (int k = 0; k < count && to < m_s.size(); ++k) {
        ++to;
        while (to < m_s.size() && utf8::IsContinuation(static_cast<unsigned char>(m_s[to])))
            ++to;
    }
    return CString(m_s.substr(from, to - from));
}

CString CString::Left(int count) const { return Mid(0, count); }

CString CString::Right(int count) const
{
    int length = GetLength();
    if (count <= 0)
        return CString();
    return count >= length ? *this : Mid(length - count);
}

CString CString::SpanIncluding(const char* chars) const
{
    size_t n = strspn(m_s.c_str(), chars ? chars : "");
    return CString(m_s.substr(0, n));
}

CString CString::SpanExcluding(const char* chars) const
{
    size_t n = strcspn(m_s.c_str(), chars ? chars : "");
    return CString(m_s.substr(0, n));
}

int CString::Replace(const char* oldText, const char* newText)
{
    std::string_view from(oldText ? oldText : "");
    std::string_view to(newText ? newText : "");
    // An empty pattern matches everywhere without moving pos on, so the loop below would not end.
    if (from.empty())
        return 0;
    int count = 0;
    // The result is built apart, so inserted text is not searched again: replacing "a" by "aa" in
    // "aaa" gives six letters and a count of 3. As m_s stays unchanged until the swap, both
    // arguments may point into it.
    std::string out;
    size_t pos = 0;
    for (size_t hit; (hit = m_s.find(from, pos)) != std::string::npos; pos = hit + from.size()) {
        out.append(m_s, pos, hit - pos);
        out += to;
        ++count;
    }
    if (count) {
        out.append(m_s, pos, std::string::npos);
        m_s.swap(out);
    }
    return count;
}

int CString::Replace(char32_t oldChar, char32_t newChar) { return Replace(Encode(oldChar).c_str(), Encode(newChar).c_str()); }

int CString::Remove(char32_t c) { return Replace(Encode(c).c_str(), ""); }

int CString::Insert(int pos, const char* text)
{
    // Positions outside the text are moved to the nearest end, so a large pos appends.
    int length = GetLength();
    if (pos < 0)
        pos = 0;
    if (pos > length)
        pos = length;
    m_s.insert(ByteOffset(pos), text ? text : "");
    return GetLength();
}

int CString::Insert(int pos, char32_t c) { return Insert(pos, Encode(c).c_str()); }

int CString::Delete(int pos, int count)
{
    if (pos < 0)
        pos = 0;
    if (count > 0 && pos < GetLength()) {
        size_t from = ByteOffset(pos);
        // A count reaching past the end deletes just the tail: 5 characters from position 1 of
        // "aäb" leave "a".
        size_t to = ByteOffset(pos + count);
        m_s.erase(from, to - from);
    }
    return GetLength();
}

CString& CString::TrimLeft()
{
    size_t n = 0;
    while (n < m_s.size() && IsTrimSpace(m_s[n]))
        ++n;
    m_s.erase(0, n);
    return *this;
}

CString& CString::TrimRight()
{
    size_t n = m_s.size();
    while (n > 0 && IsTrimSpace(m_s[n - 1]))
        --n;
    m_s.resize(n);
    return *this;
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }

CString& CString::TrimLeft(const char* chars)
{
    // When all bytes are in the set the search returns npos, which min turns into the full size,
    // so the text becomes empty.
    m_s.erase(0, std::min(m_s.size(), m_s.find_first_not_of(chars ? chars : "")));
    return *this;
}

CString& CString::TrimRight(const char* chars)
{
    size_t last = m_s.find_last_not_of(chars ? chars : "");
    m_s.resize(last == std::string::npos ? 0 : last + 1);
    return *this;
}

CString& CString::Trim(const char* chars) { return TrimRight(chars).TrimLeft(chars); }

CString& CString::TrimLeft(char c)
{
    const char set[2] = {c, 0};
    return TrimLeft(set);
}

CString& CString::TrimRight(char c)
{
    const char set[2] = {c, 0};
    return TrimRight(set);
}

CString& CString::Trim(char c) { return TrimRight(c).TrimLeft(c); }

CString& CString::MakeUpper()
{
    // Each character is decoded, mapped and encoded again. The mapped letters keep their byte
    // length (ä C3 A4 becomes C3 84).
    std::string out;
    out.reserve(m_s.size());
    for (size_t pos = 0; pos < m_s.size();)
        utf8::Append(out, UpperOf(utf8::Next(m_s, pos)));
    m_s.swap(out);
    return *this;
}

CString& CString::MakeLower()
{
    std::string out;
    out.reserve(m_s.size());
    for (size_t pos = 0; pos < m_s.size();)
        utf8::Append(out, LowerOf(utf8::Next(m_s, pos)));
    m_s.swap(out);
    return *this;
}

BOOL CString::LoadString(UINT id)
{
    auto it = StringTable().find(id);
    if (it == StringTable().end()) {
        m_s.clear();
        return FALSE;
    }
    m_s = it->second.m_s;
    return TRUE;
}

// Only grows the text, filling with NULs that count towards its length until ReleaseBuffer.
// GetBuffer(10) on "abc" gives 10 bytes; after "hi" and a NUL are written there, ReleaseBuffer()
// leaves 2. Changing the text in between may invalidate the pointer.
char* CString::GetBuffer(int minBytes)
{
    if (minBytes > 0 && size_t(minBytes) > m_s.size())
        m_s.resize(size_t(minBytes));
    return m_s.data();
}

char* CString::GetBufferSetLength(int bytes)
{
    m_s.resize(size_t(bytes < 0 ? 0 : bytes));
    return m_s.data();
}

void CString::ReleaseBuffer(int len)
{
    // A len beyond the current size is ignored, leaving the text as it is.
    if (len < 0)
        m_s.resize(std::strlen(m_s.c_str()));
    else if (size_t(len) <= m_s.size())
        m_s.resize(size_t(len));
}

BOOL AfxExtractSubString(CString& out, const char* full, int i, char sep)
{
    // Emptied first, so full must not point into out's own text.
    out.Empty();
    if (!full || i < 0)
        return FALSE;
    const char* start = full;
    // Skips i separators. In "a;b;;c" with ';' field 2 is empty but still TRUE, while field 4
    // finds no further separator and gives FALSE.
    for (; i > 0; --i) {
        start = std::strchr(start, sep);
        if (!start)
            return FALSE;
        ++start;
    }
    const char* end = std::strchr(start, sep);
    out = end ? CString(start, int(end - start)) : CString(start);
    return TRUE;
}

// A second text for the same id replaces the first; strings already loaded keep their own copy.
void AfxSetStringResource(UINT id, const CString& text) { StringTable()[id] = text; }

void AfxClearStringResources() { StringTable().clear(); }
