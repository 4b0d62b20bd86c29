// A folder of its own for a benchmark's database files, removed with the
// object (after the owner's destructor has closed what it opened there).
#pragma once

#include "data/tables/CreateDatabase.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <stdlib.h>

namespace korvalin::bench {

class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "korvalin-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        m_path = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string File(const char* name) const { return m_path + "/" + name; }
    // A fresh database file of the current schema in the folder.
    std::string FreshDatabase(const char* name = "Korvalin.mdb") const
    {
        const std::string path = File(name);
        korvalin::CreateFreshDatabase(path.c_str(), "");
        return path;
    }

private:
    std::string m_path;
};

} // namespace korvalin::bench
