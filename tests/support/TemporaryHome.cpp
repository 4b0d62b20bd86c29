/*
 * Makes a home folder for the run and points the environment at it. The constructor also records
 * the path in g_home, from which NewScratchFolder builds its folders, so a TemporaryHome must
 * exist before the first scratch folder is asked for. The destructor deletes the tree and clears
 * g_home.
 */
#include "tests/support/TemporaryHome.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace korvalin::test {
namespace {

std::string g_home;
int g_scratchCount = 0;

std::string MakeFolder(const std::string& path, mode_t mode)
{
    if (::mkdir(path.c_str(), mode) != 0)
        throw std::runtime_error("cannot create " + path);
    return path;
}

} // namespace

TemporaryHome::TemporaryHome()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/korvalin-test-XXXXXX";
    // mkdtemp fills in the six X in place, so pattern holds the real path afterwards.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary home under " + pattern);
    m_path = pattern;
    g_home = m_path;
    ::setenv("HOME", m_path.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", MakeFolder(m_path + "/.config", 0700).c_str(), 1);
    ::setenv("XDG_DATA_HOME", MakeFolder(m_path + "/.local", 0700).c_str(), 1);
    ::setenv("XDG_CACHE_HOME", MakeFolder(m_path + "/.cache", 0700).c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", MakeFolder(m_path + "/.runtime", 0700).c_str(), 1);
}

TemporaryHome::~TemporaryHome()
{
    std::error_code ignored;
    // With an error code a failed removal does not throw out of the destructor.
    std::filesystem::remove_all(m_path, ignored);
    g_home.clear();
}

std::string NewScratchFolder()
{
    if (g_home.empty())
        throw std::logic_error("no temporary home");
    // The counter is not reset, so names differ within a run: scratch-1, scratch-2.
    return MakeFolder(g_home + "/scratch-" + std::to_string(++g_scratchCount), 0700);
}

} // namespace korvalin::test
