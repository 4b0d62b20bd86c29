// A fresh home folder for one run of a test executable, so that the profile
// and anything else written under HOME never touches the user's own files.
#pragma once

#include <string>

namespace korvalin::test {

// Creates the folder and points HOME and the XDG folders into it; the
// destructor removes it with everything inside.
class TemporaryHome {
public:
    TemporaryHome();
    ~TemporaryHome();
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// A new, empty folder inside the temporary home, for one test's files.
std::string NewScratchFolder();

} // namespace korvalin::test
