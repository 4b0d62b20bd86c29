/*
 * Splits a text into rows by moving its tail into rest until the row fits, then goes on with rest.
 */
#include "app/RemarkWrap.h"

namespace korvalin {

std::vector<CString> WrapRemarkLine(const CString& text, int limit, const std::function<int(const CString&)>& width)
{
    std::vector<CString> rows;
    CString line = text;
    CString rest;
    while (width(line) > limit) {
        int blank;
        // With limit 5 and one unit per character, "ab cd ef" gives "ab cd" and " ef". A blank at
        // index 0 is no cut, as it would leave an empty row.
        while ((blank = line.ReverseFind(' ')) > 0 && width(line) > limit) {
            rest = line.Mid(blank) + rest;
            line = line.Left(blank);
        }
        if (width(line) > limit) {
            // The longest start of the word that fits, at least one character.
            int keep = 1;
            while (keep < line.GetLength() && width(line.Left(keep + 1)) <= limit)
                ++keep;
            rest = line.Mid(keep) + rest;
            line = line.Left(keep);
        }
        // A single character wider than the limit leaves no rest; going on would add an empty row.
        if (rest.IsEmpty())
            break;
        rows.push_back(line);
        line = rest;
        line.TrimRight();
        rest.Empty();
    }
    rows.push_back(line);
    return rows;
}

} // namespace korvalin
