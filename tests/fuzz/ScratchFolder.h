// The folder a fuzz target works in, and a file-call hook that keeps every
// file call of the code under test inside it: a fuzzed path that names any
// other place fails with EACCES, so no input can create, change or remove a
// file elsewhere on the machine.
#pragma once

#include "platform/core/FileOps.h"

#include <string>
#include <vector>

namespace korvalin::fuzz {

class ScratchFolder : public IFileCallHook {
public:
    // A new folder under /dev/shm (else $TMPDIR or /tmp), made the current
    // folder, with the given subfolders; installs itself as the hook.
    explicit ScratchFolder(const std::vector<std::string>& subfolders);
    // Uninstalls the hook and removes the folder.
    ~ScratchFolder() override;
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The folder with a trailing '/'.
    const std::string& Path() const { return m_root; }
    // Names in the folder and its subfolders (relative, sorted) other than keep.
    std::vector<std::string> Strays(const std::vector<std::string>& keep) const;

    int Before(FileCall call, const char* path, const char* target) override;

private:
    bool Inside(const std::string& path, bool isFolder) const;

    std::string m_root;
};

} // namespace korvalin::fuzz
