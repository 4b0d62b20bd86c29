/*
 * Counts tab-separated fields and walks pasted text through string views, copying only the
 * accepted data rows.
 */
#include "app/sheet/GridClipboardText.h"

#include <algorithm>
#include <string_view>

int CountTabFields(const CString& line)
{
    const std::string& s = line.Str();
    return int(std::count(s.begin(), s.end(), '\t')) + 1;
}

std::vector<CString> SplitPastedRows(const CString& text, int fields)
{
    std::vector<CString> rows;
    std::string_view rest = text.Str();
    bool header = true;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // Without a further line feed the rest becomes empty, which ends the loop.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // This runs before the header test, so too short a header yields no rows.
        if (int(std::count(line.begin(), line.end(), '\t')) + 1 < fields)
            break;
        if (header)
            header = false;
        else
            rows.emplace_back(line);
    }
    return rows;
}
