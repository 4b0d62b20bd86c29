// CString: the program's text type. It holds UTF-8; every length, position
// and count that the program reasons about is in characters (code points), and
// no operation cuts a character in half. Comparisons with == are byte-exact.
#pragma once

#include "platform/core/Printf.h"
#include "platform/core/Types.h"

#include <functional>
#include <string>
#include <string_view>

class CString {
public:
    CString() = default;
    CString(const char* s) : m_s(s ? s : "") {}
    CString(const char* s, int byteCount) : m_s(s ? std::string(s, size_t(byteCount < 0 ? 0 : byteCount)) : std::string()) {}
    CString(char c, int repeat = 1) : m_s(size_t(repeat < 0 ? 0 : repeat), c) {}
    CString(char32_t c, int repeat = 1);
    CString(std::string s) : m_s(std::move(s)) {}
    CString(std::string_view s) : m_s(s) {}

    operator LPCTSTR() const { return m_s.c_str(); }
    operator std::string_view() const { return m_s; }
    LPCTSTR GetString() const { return m_s.c_str(); }
    const std::string& Str() const { return m_s; }
    int ByteLength() const { return int(m_s.size()); }

    int GetLength() const;
    bool IsEmpty() const { return m_s.empty(); }
    void Empty() { m_s.clear(); }

    CString& operator=(const char* s);
    // The text becomes the byteCount bytes at s, in place of its buffer.
    void SetString(const char* s, int byteCount) { m_s.assign(s, size_t(byteCount < 0 ? 0 : byteCount)); }
    CString& operator=(char c)
    {
        m_s.assign(1, c);
        return *this;
    }
    CString& operator+=(const CString& s)
    {
        m_s += s.m_s;
        return *this;
    }
    CString& operator+=(const char* s)
    {
        if (s)
            m_s += s;
        return *this;
    }
    CString& operator+=(char c)
    {
        m_s += c;
        return *this;
    }
    CString& operator+=(char32_t c);

    // strcmp on unsigned bytes: <0, 0, >0.
    int Compare(const char* s) const;
    // Folds only A-Z/a-z, as the C locale does.
    int CompareNoCase(const char* s) const;

    // Character at i; i == length gives 0; outside 0..length throws CInvalidArgException*.
    char32_t GetAt(int i) const;
    char32_t operator[](int i) const { return GetAt(i); }
    void SetAt(int i, char32_t c);

    template <typename... Args>
    void Format(const char* format, const Args&... args)
    {
        m_s = korvalin::Sprintf(format, args...);
    }
    template <typename... Args>
    void Format(UINT formatId, const Args&... args)
    {
        CString format;
        format.LoadString(formatId);
        m_s = korvalin::Sprintf(format.m_s, args...);
    }
    template <typename... Args>
    void AppendFormat(const char* format, const Args&... args)
    {
        m_s += korvalin::Sprintf(format, args...);
    }

    int Find(char32_t c, int start = 0) const;
    int Find(const char* sub, int start = 0) const;
    int ReverseFind(char32_t c) const;
    int FindOneOf(const char* chars) const;

    CString Mid(int start) const;
    CString Mid(int start, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;
    CString SpanIncluding(const char* chars) const;
    CString SpanExcluding(const char* chars) const;

    int Replace(const char* oldText, const char* newText);
    int Replace(char32_t oldChar, char32_t newChar);
    int Remove(char32_t c);
    int Insert(int pos, const char* text);
    int Insert(int pos, char32_t c);
    int Delete(int pos, int count = 1);

    CString& Trim();
    CString& TrimLeft();
    CString& TrimRight();
    CString& Trim(const char* chars);
    CString& TrimLeft(const char* chars);
    CString& TrimRight(const char* chars);
    CString& Trim(char c);
    CString& TrimLeft(char c);
    CString& TrimRight(char c);

    // Case mapping of ASCII and the Latin-1 letters (ä <-> Ä).
    CString& MakeUpper();
    CString& MakeLower();

    // Text of a string resource; FALSE and an empty text when the id is unknown.
    BOOL LoadString(UINT id);

    // Raw byte buffer for Win32-style calls: at least minBytes bytes, NUL-terminated.
    char* GetBuffer(int minBytes = 0);
    char* GetBufferSetLength(int bytes);
    // Takes the buffer back: len bytes, or up to the first NUL when len is -1.
    void ReleaseBuffer(int len = -1);

    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_s + b.m_s); }
    friend CString operator+(const CString& a, const char* b) { return CString(a.m_s + (b ? b : "")); }
    friend CString operator+(const char* a, const CString& b) { return CString((a ? a : "") + b.m_s); }
    friend CString operator+(const CString& a, char b) { return CString(a.m_s + b); }
    friend CString operator+(char a, const CString& b) { return CString(a + b.m_s); }

    friend bool operator==(const CString& a, const CString& b) { return a.m_s == b.m_s; }
    friend bool operator==(const CString& a, const char* b) { return a.m_s == (b ? b : ""); }
    friend bool operator==(const char* a, const CString& b) { return b == a; }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
    friend bool operator!=(const char* a, const CString& b) { return !(b == a); }
    friend bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
    friend bool operator<(const CString& a, const char* b) { return a.Compare(b) < 0; }
    friend bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
    friend bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
    friend bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }

private:
    size_t ByteOffset(int charIndex) const;
    int CharIndex(size_t byteOffset) const;

    std::string m_s;
};

template <>
struct std::hash<CString> {
    size_t operator()(const CString& s) const noexcept { return std::hash<std::string>()(s.Str()); }
};

// Field i of full, separated by sep; FALSE beyond the last field.
BOOL AfxExtractSubString(CString& out, const char* full, int i, char sep = '\n');

// The string table that LoadString reads; the resource loader fills it.
void AfxSetStringResource(UINT id, const CString& text);
void AfxClearStringResources();
