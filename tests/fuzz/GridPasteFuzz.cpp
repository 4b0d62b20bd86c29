// Feeds arbitrary clipboard text to the splitter of pasted grid rows and
// checks what a paste relies on: every row it gives is one line of the
// text (less one carriage return at its end) with at least the fields of a
// grid row, and there are fewer rows than lines.
#include "app/sheet/GridClipboardText.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CString text(reinterpret_cast<const char*>(data), int(size));
    const std::vector<CString> rows = SplitPastedRows(text, 13);
    const size_t lines = size_t(std::count(text.Str().begin(), text.Str().end(), '\n')) + 1;
    if (rows.size() >= lines)
        std::abort();
    for (const CString& row : rows) {
        const std::string& s = row.Str();
        if (s.find('\n') != std::string::npos || CountTabFields(row) < 13)
            std::abort();
        if (text.Str().find(s + "\n") == std::string::npos && text.Str().find(s + "\r\n") == std::string::npos &&
            !text.Str().ends_with(s) && !text.Str().ends_with(s + "\r"))
            std::abort();
    }
    return 0;
}
