// The file-call hook of the tests: records every call the program makes
// through the file-operations layer and makes scripted ones fail with an
// errno value, or stops the program at one as a kill would, so that a test
// can walk a save (or any other write) step by step and look at the files as
// each failure or kill leaves them.
#pragma once

#include "platform/core/FileOps.h"

#include <cstddef>
#include <string>
#include <vector>

namespace korvalin::test {

struct RecordedCall {
    FileCall call;
    std::string path;
    std::string target; // second path of a rename or link, else ""
};

// Thrown by a stop; step is the 1-based number of the call that did not run.
struct SimulatedKill {
    size_t step;
};

// Installs itself for its lifetime. Calls are numbered from 1, counted from
// construction or the last Restart.
class FileOpsFaults : public IFileCallHook {
public:
    FileOpsFaults();
    ~FileOpsFaults() override;
    FileOpsFaults(const FileOpsFaults&) = delete;
    FileOpsFaults& operator=(const FileOpsFaults&) = delete;

    // Call k fails with err without running.
    void FailAt(size_t k, int err);
    // Every call of that kind whose path (or target) contains part fails with err.
    void FailEvery(FileCall call, const std::string& part, int err);
    // Call k does not run: SimulatedKill is thrown, and from then on every
    // call fails with EIO without running, since nothing runs after a kill.
    // A stop at a call made from a destructor ends the test program.
    void StopAt(size_t k);
    // Forgets the calls, the count and everything scripted.
    void Restart();

    const std::vector<RecordedCall>& Calls() const { return m_calls; }
    bool Stopped() const { return m_stopped; }
    // Call k (1-based) as "rename Korvalin.mdb.neu-* -> Korvalin.mdb": file
    // names only, the random part of a name the layer made unique (also
    // where another name reuses it) as "*".
    std::string Describe(size_t k) const;
    // Every recorded call, described.
    std::vector<std::string> Described() const;

    int Before(FileCall call, const char* path, const char* target) override;

private:
    struct Rule {
        FileCall call;
        std::string part;
        int err;
    };
    std::string Name(const std::string& path) const;

    std::vector<RecordedCall> m_calls;
    std::vector<std::pair<size_t, int>> m_failAt;
    std::vector<Rule> m_rules;
    std::vector<std::string> m_unique;
    size_t m_stopAt = 0;
    bool m_stopped = false;
};

} // namespace korvalin::test
