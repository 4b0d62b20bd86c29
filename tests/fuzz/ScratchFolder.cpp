/*
 * Creates a private temporary folder, makes it the current one and vets file calls against it for
 * as long as the object lives. The constructor sets m_root before it installs the hook, since
 * Before and Inside compare against it. Before returns 0 to let a call pass and EACCES to refuse
 * it.
 */
#include "tests/fuzz/ScratchFolder.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace korvalin::fuzz {

ScratchFolder::ScratchFolder(const std::vector<std::string>& subfolders)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : tmp && *tmp ? tmp : "/tmp";
    std::string pattern = base + "/korvalin-fuzz-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create " + pattern);
    char real[PATH_MAX];
    if (!::realpath(pattern.c_str(), real) || ::chdir(real) != 0)
        throw std::runtime_error("cannot enter " + pattern);
    // The root is kept in resolved form with a trailing slash, so that Inside can compare it as a
    // plain prefix.
    m_root = std::string(real) + "/";
    for (const std::string& sub : subfolders)
        ::mkdir((m_root + sub).c_str(), 0700);
    AfxSetFileCallHook(this);
}

ScratchFolder::~ScratchFolder()
{
    // The hook goes first, so that no later file call reaches a destroyed object.
    AfxSetFileCallHook(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
}

std::vector<std::string> ScratchFolder::Strays(const std::vector<std::string>& keep) const
{
    std::vector<std::string> strays;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_root)) {
        std::string name = entry.path().string().substr(m_root.size());
        if (std::find(keep.begin(), keep.end(), name) == keep.end())
            strays.push_back(name);
    }
    std::sort(strays.begin(), strays.end());
    return strays;
}

int ScratchFolder::Before(FileCall call, const char* path, const char* target)
{
    bool folder = call == FileCall::SyncFolder;
    if (!Inside(path, folder) || (target && !Inside(target, false)))
        return EACCES;
    return 0;
}

bool ScratchFolder::Inside(const std::string& path, bool isFolder) const
{
    std::string absolute = !path.empty() && path[0] == '/' ? path : m_root + path;
    std::string name = absolute.substr(absolute.rfind('/') + 1);
    if (!isFolder && (name.empty() || name == "." || name == ".."))
        return false;
    // A file may not exist yet, so its parent folder is resolved instead.
    std::string folder = isFolder ? absolute : FileOps::FolderOf(absolute);
    char real[PATH_MAX];
    if (!::realpath(folder.c_str(), real))
        return false;
    // The added slash keeps a sibling such as "/tmp/ab" from matching the root "/tmp/a/".
    std::string resolved = std::string(real) + "/";
    return resolved.compare(0, m_root.size(), m_root) == 0;
}

} // namespace korvalin::fuzz
