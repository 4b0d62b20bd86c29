// mkdb: writes a fresh database for an installation through the program's
// own data code (current schema, Version row, defaults row, built-in rule
// sets).
//
//   mkdb <database file> [--cfg <program folder>] [--replace]
//
// The key is the "db-passwort:" line of cfg.dat in the program folder; with
// no such line the file is plain SQLite. The key is never printed. An
// existing database is kept unless --replace is given; a replacement is
// written beside it under a unique name first and then renamed over it, so
// a failure never leaves a half-written file in its place.
#include "data/tables/CreateDatabase.h"
#include "data/text/DbPasswort.h"

#include "platform/dao/CDaoException.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include <stdlib.h>

namespace {

int Usage()
{
    std::fputs("usage: mkdb <database file> [--cfg <program folder>] [--replace]\n", stderr);
    return 2;
}

std::string Describe(CDaoException* e)
{
    std::string text = e->m_pErrorInfo ? e->m_pErrorInfo->m_strDescription.Str() : std::string("DAO-Fehler");
    if (e->m_pErrorInfo)
        text += " (" + std::to_string(e->m_pErrorInfo->m_lErrorCode) + ")";
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    std::string target;
    std::string cfgFolder;
    bool replace = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--cfg") == 0 && i + 1 < argc)
            cfgFolder = argv[++i];
        else if (std::strcmp(argv[i], "--replace") == 0)
            replace = true;
        else if (argv[i][0] != '-' && target.empty())
            target = argv[i];
        else
            return Usage();
    }
    if (target.empty())
        return Usage();

    namespace fs = std::filesystem;
    std::error_code error;
    fs::path path(target);
    if (fs::exists(path, error) && !replace) {
        std::printf("mkdb: %s exists, kept\n", target.c_str());
        return 0;
    }
    fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    fs::create_directories(folder, error);

    if (!cfgFolder.empty() && cfgFolder.back() != '/')
        cfgFolder += '/';
    CString password = cfgFolder.empty() ? CString() : ReadDbPasswort(cfgFolder.c_str());

    std::string staging = (folder / ".mkdb-XXXXXX").string();
    if (!mkdtemp(staging.data())) {
        std::fprintf(stderr, "mkdb: cannot create a folder beside %s\n", target.c_str());
        return 1;
    }
    fs::path fresh = fs::path(staging) / path.filename();
    int result = 0;
    try {
        korvalin::CreateFreshDatabase(fresh.c_str(), password);
        fs::rename(fresh, path, error);
        if (error) {
            std::fprintf(stderr, "mkdb: cannot write %s: %s\n", target.c_str(), error.message().c_str());
            result = 1;
        } else {
            std::printf("mkdb: wrote %s (%s)\n", target.c_str(), password.IsEmpty() ? "plain" : "keyed");
        }
    } catch (CDaoException* e) {
        std::fprintf(stderr, "mkdb: %s\n", Describe(e).c_str());
        e->Delete();
        result = 1;
    }
    fs::remove_all(staging, error);
    return result;
}
