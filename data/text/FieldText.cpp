// Delimited-field and position utilities. Field work is done on the UTF-8
// bytes (a valid UTF-8 delimiter only matches at character boundaries);
// positions given by callers are characters and go through CString.
#include "data/text/FieldText.h"

#include <string>
#include <string_view>

namespace {

CString CharText(char c)
{
    // '\0' becomes the empty delimiter, which the field functions treat as never matching. The
    // cast below keeps a char above 127 from being sign-extended: byte 0xE4 becomes U+00E4.
    if (c == '\0')
        return CString();
    return CString(char32_t(static_cast<unsigned char>(c)));
}

// Byte range [begin, end) of field n; false when the text has fewer fields,
// with found set to the number of delimiters seen.
bool FindField(std::string_view s, std::string_view delimiter, int n, size_t& begin, size_t& end, int& found)
{
    begin = 0;
    found = 0;
    // Needed because the loop below would not run for a negative n and field 0 would be returned.
    if (n < 0)
        return false;
    if (delimiter.empty()) {
        end = s.size();
        return n == 0;
    }
    // Each round steps over one delimiter. For "a;b;c" and n = 1 the range is [2, 3); for n = 5
    // the search fails with found = 2.
    for (; found < n; ++found) {
        size_t hit = s.find(delimiter, begin);
        if (hit == std::string_view::npos)
            return false;
        begin = hit + delimiter.size();
    }
    size_t hit = s.find(delimiter, begin);
    end = hit == std::string_view::npos ? s.size() : hit;
    return true;
}

} // namespace

int StrCount(const CString& text, const char* delimiter)
{
    std::string_view s = text;
    std::string_view d(delimiter ? delimiter : "");
    int count = 1;
    // An empty search text is found at every position without moving on, so the loop below would
    // not end.
    if (d.empty())
        return count;
    for (size_t pos = s.find(d); pos != std::string_view::npos; pos = s.find(d, pos + d.size()))
        ++count;
    return count;
}

int StrCountChar(const CString& text, char delimiter) { return StrCount(text, CharText(delimiter)); }

CString StrGetField(const CString& text, const char* delimiter, int n)
{
    std::string_view s = text;
    size_t begin, end;
    int found;
    if (!FindField(s, delimiter ? delimiter : "", n, begin, end, found))
        return CString();
    return CString(s.substr(begin, end - begin));
}

CString StrGetFieldChar(const CString& text, char delimiter, int n) { return StrGetField(text, CharText(delimiter), n); }

void StrSetField(CString& text, char delimiter, int n, const char* value)
{
    if (n < 0)
        return;
    CString d = CharText(delimiter);
    // The work is done on a copy and text is assigned last, so value may point into text itself.
    std::string s = text.Str();
    std::string_view v(value ? value : "");
    size_t begin, end;
    int found;
    if (FindField(s, d, n, begin, end, found)) {
        s.replace(begin, end - begin, v);
    } else {
        if (d.IsEmpty())
            return;
        // found is the number of delimiters present, so only the lacking ones are added: "a;b"
        // with n = 4 has one, gets three more and becomes "a;b;;;" before the value.
        for (; found < n; ++found)
            s += d.Str();
        s += v;
    }
    text = CString(std::move(s));
}

void StrSetFieldInt(CString& text, char delimiter, int n, int value)
{
    StrSetField(text, delimiter, n, CString(korvalin::Sprintf("%d", value)));
}

void StrSetFieldDouble(CString& text, char delimiter, int n, double value)
{
    std::string number = korvalin::Sprintf("%.6f", value);
    // "2.500000" becomes "2.5" and "100.000000" first "100." and then "100": the point stops the
    // trimming before it reaches the zeros of the whole part. Texts without a point, such as
    // infinity, stay as they are.
    if (number.find('.') != std::string::npos) {
        number.erase(number.find_last_not_of('0') + 1);
        if (!number.empty() && number.back() == '.')
            number.pop_back();
    }
    StrSetField(text, delimiter, n, number.c_str());
}

int StrReplace(CString& text, const char* oldText, const char* newText, BOOL all)
{
    std::string_view from(oldText ? oldText : "");
    std::string_view to(newText ? newText : "");
    if (from.empty())
        return 0;
    std::string s = text.Str();
    int count = 0;
    // Resuming behind the inserted text keeps a newText that contains oldText from being replaced
    // again: "," to ",," turns "a,b" into "a,,b" with a count of 1.
    for (size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size())) {
        s.replace(pos, from.size(), to);
        ++count;
        if (!all)
            break;
    }
    if (count)
        text = CString(std::move(s));
    return count;
}

void StrDeleteAt(CString& text, int position, int count)
{
    int length = text.GetLength();
    if (position < 0)
        position = 0;
    if (position >= length)
        return;
    // Comparing with length - position, which is positive here, avoids the overflow that position
    // + count could have for a huge count.
    if (count < 0 || count > length - position)
        count = length - position;
    text.Delete(position, count);
}

void StrInsertAt(CString& text, int position, const char* value)
{
    if (!value || !*value)
        return;
    if (position < 0)
        position = 0;
    int length = text.GetLength();
    // For "ab" and position 5 three blanks are added, so the insertion point is exactly the new
    // end.
    if (position > length)
        text += CString(' ', position - length);
    text.Insert(position, value);
}

void StrReplaceRange(CString& text, int position, int count, const char* value)
{
    // Both calls take a negative position as 0, so they agree on the place. A null or empty value
    // leaves just the deletion; a position past the end deletes nothing and pads.
    StrDeleteAt(text, position, count);
    StrInsertAt(text, position, value);
}

int StrFindChar(const CString& text, char c, int start)
{
    CString needle = CharText(c);
    // A '\0' is reported as not found here, without asking Find about an empty text.
    if (needle.IsEmpty())
        return -1;
    return text.Find(needle, start);
}
