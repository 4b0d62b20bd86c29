/*
 * Numbers and records file calls as they are about to run and decides the fate of each: Before
 * returns 0 to let a call run or an errno value to fail it, or throws at the stop. The recorded
 * calls also serve Describe, which masks random name parts so that tests can compare runs.
 */
#include "tests/support/FileOpsFaults.h"

#include <algorithm>
#include <cerrno>

namespace korvalin::test {

FileOpsFaults::FileOpsFaults() { AfxSetFileCallHook(this); }

FileOpsFaults::~FileOpsFaults() { AfxSetFileCallHook(nullptr); }

void FileOpsFaults::FailAt(size_t k, int err) { m_failAt.emplace_back(k, err); }

void FileOpsFaults::FailEvery(FileCall call, const std::string& part, int err) { m_rules.push_back({call, part, err}); }

void FileOpsFaults::StopAt(size_t k) { m_stopAt = k; }

void FileOpsFaults::Restart()
{
    m_calls.clear();
    m_failAt.clear();
    m_rules.clear();
    m_unique.clear();
    m_stopAt = 0;
    m_stopped = false;
}

int FileOpsFaults::Before(FileCall call, const char* path, const char* target)
{
    // Calls after the stop are not recorded, so the list ends with the stopped one.
    if (m_stopped)
        return EIO;
    m_calls.push_back({call, path, target ? target : ""});
    size_t k = m_calls.size();
    if (call == FileCall::CreateUnique)
        m_unique.push_back(path);
    // Numbers start at 1, so a stop of 0 never matches.
    if (k == m_stopAt) {
        m_stopped = true;
        throw SimulatedKill{k};
    }
    // A failure set for a step wins over the rules below, of which the first match counts.
    for (const auto& [at, err] : m_failAt) {
        if (at == k)
            return err;
    }
    for (const Rule& rule : m_rules) {
        bool matches = m_calls.back().path.find(rule.part) != std::string::npos ||
                       m_calls.back().target.find(rule.part) != std::string::npos;
        if (rule.call == call && matches)
            return rule.err;
    }
    return 0;
}

std::string FileOpsFaults::Name(const std::string& path) const
{
    size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.size() < 6)
        return name;
    // A unique name, or one that carries the random part of a unique name.
    for (const std::string& unique : m_unique) {
        // After a unique "a.neu-Qx3f9Z", the name "b.bak-Qx3f9Z" becomes "b.bak-*".
        if (unique.size() >= 6 && name.compare(name.size() - 6, 6, unique, unique.size() - 6, 6) == 0) {
            name.replace(name.size() - 6, 6, "*");
            break;
        }
    }
    return name;
}

std::string FileOpsFaults::Describe(size_t k) const
{
    const RecordedCall& c = m_calls.at(k - 1);
    std::string text = std::string(AfxFileCallName(c.call)) + " " + Name(c.path);
    if (!c.target.empty())
        text += " -> " + Name(c.target);
    return text;
}

std::vector<std::string> FileOpsFaults::Described() const
{
    std::vector<std::string> all;
    for (size_t k = 1; k <= m_calls.size(); ++k)
        all.push_back(Describe(k));
    return all;
}

} // namespace korvalin::test
