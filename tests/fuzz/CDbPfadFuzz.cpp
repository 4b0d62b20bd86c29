// Feeds arbitrary bytes as cfg.dat to the database-folder setting (with its
// write test) and to the password line. Every file call stays inside a
// scratch folder; the program folder has the subfolders "db" and "fuzz" (the
// user name), so that "db-pfad: db" and "db-pfad: %username%" reach a
// folder that passes the write test.
#include "data/text/CDbPfad.h"
#include "data/text/DbPasswort.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Utf8.h"
#include "tests/fuzz/ScratchFolder.h"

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
    static korvalin::fuzz::ScratchFolder folder({"db", "fuzz"});
    return folder;
}

const std::vector<std::string> kKept = {"cfg.dat", "db", "fuzz"};

void WriteConfig(const uint8_t* data, size_t size)
{
    FILE* file = std::fopen((Scratch().Path() + "cfg.dat").c_str(), "wb");
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0)
        std::abort();
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    AfxSetMessageBoxService(&g_silent);
    ::setenv("USERNAME", "fuzz", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WriteConfig(data, size);
    const CString program(Scratch().Path());

    CDbPfad pfad;
    bool ok = pfad.Lese(program);
    const std::string folder = pfad.GetPfad().Str();
    if (pfad.GetStatus() != 0 && pfad.GetStatus() != 1)
        std::abort();
    if (ok && (pfad.GetStatus() != 0 || folder.empty()))
        std::abort();
    if (!korvalin::utf8::IsValid(folder) || folder.find("%username%") != std::string::npos)
        std::abort();
    // The write test removes its file again, whatever the folder.
    if (!Scratch().Strays(kKept).empty())
        std::abort();

    const std::string text = ReadDbPasswort(program).Str();
    if (!korvalin::utf8::IsValid(text))
        std::abort();
    if (!text.empty() && (IsBlank(text.front()) || IsBlank(text.back())))
        std::abort();
    return 0;
}
