// The start of a benchmark that runs the program's windows: a home folder of
// its own (profile, lock file and socket stay out of the user's), the
// benchmark's command line and the program's resource script.
#pragma once

#include "platform/ui/rc/ResourceScript.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace korvalin::bench {

// Points HOME, the configuration and the runtime folder at home, made if missing.
inline void UseHome(const std::string& home)
{
    std::filesystem::create_directories(home + "/.config");
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", home.c_str(), 1);
}

// Reads the benchmark's options and loads the resource script (after the
// QApplication exists); false, with the reason on stderr, when either fails.
inline bool StartProgramBench(int& argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return false;
    CString error;
    if (!AfxLoadResourceScript(&error)) {
        std::fprintf(stderr, "%s\n", error.GetString());
        return false;
    }
    return true;
}

} // namespace korvalin::bench
