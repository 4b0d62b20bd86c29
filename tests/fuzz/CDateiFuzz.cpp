// Feeds arbitrary bytes as a text file to CDatei: loads it, walks and
// searches its lines, saves them and loads the saved file again. Lines are
// UTF-8 without line ends and never end the file empty; a save of pure ASCII
// lines reads back as the same lines. Every file call stays inside a
// scratch folder.
#include "data/text/CDatei.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Utf8.h"
#include "tests/fuzz/ScratchFolder.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

class SilentMessageBoxes : public IMessageBoxService {
    int Show(const CString&, const CString&, UINT) override { return IDOK; }
};

SilentMessageBoxes g_silent;

// Made at the first input, so that a -jobs parent, which runs none, keeps
// its own folder for the logs.
korvalin::fuzz::ScratchFolder& Scratch()
{
    static korvalin::fuzz::ScratchFolder folder({});
    return folder;
}

std::vector<std::string> Walk(CDatei& file)
{
    std::vector<std::string> lines;
    bool end = false;
    CString line = file.FirstLine(end);
    if (end && line.IsEmpty())
        return lines;
    lines.push_back(line.Str());
    while (!end) {
        line = file.NextLine(end);
        if (end && line.IsEmpty())
            break;
        lines.push_back(line.Str());
    }
    return lines;
}

bool IsAscii(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        if (std::any_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    AfxSetMessageBoxService(&g_silent);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input = Scratch().Path() + "input.txt";
    FILE* raw = std::fopen(input.c_str(), "wb");
    if (!raw || std::fwrite(data, 1, size, raw) != size || std::fclose(raw) != 0)
        std::abort();

    CDatei file;
    if (!file.Load(input.c_str()))
        std::abort();
    const std::vector<std::string> lines = Walk(file);
    for (const std::string& line : lines) {
        if (!korvalin::utf8::IsValid(line) || line.find('\n') != std::string::npos)
            std::abort();
    }
    if (!lines.empty() && lines.back().empty())
        std::abort();

    if (!lines.empty()) {
        // A prefix of the first line (up to a NUL: the search takes C
        // strings) finds a line that starts with it.
        std::string prefix = lines.front().substr(0, std::min<size_t>(lines.front().size(), data[0] % 5));
        prefix = prefix.c_str();
        if (!file.FindLineStartingWith(prefix.c_str()))
            std::abort();
        CString match = file.GetLineStartingWith(prefix.c_str());
        if (match.Str().compare(0, prefix.size(), prefix) != 0)
            std::abort();
        if (file.GetValue(prefix.c_str()).Str() != match.Str().substr(prefix.size()))
            std::abort();
    }

    const std::string copy = Scratch().Path() + "copy.txt";
    file.SetFileName(copy.c_str());
    if (!file.Save())
        std::abort();
    CDatei again;
    if (!again.Load(copy.c_str()))
        std::abort();
    std::vector<std::string> reread = Walk(again);
    if (IsAscii(lines) && reread != lines)
        std::abort();

    file.RemoveAllLines();
    bool end = false;
    if (!file.FirstLine(end).IsEmpty() || !end)
        std::abort();
    return 0;
}
