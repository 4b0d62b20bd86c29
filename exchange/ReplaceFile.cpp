// The write-beside-and-rename of whole files, on POSIX.
#include "exchange/ReplaceFile.h"

#include "platform/core/FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace korvalin::transfer {

namespace {

// Replaces whole files by way of a temporary one. WriteFileReplacing passes ReplaceFileWith a
// callback that fills the temporary file through WriteAll; ReplaceFileWith does the creating,
// syncing, renaming and cleaning up. This flag, set by FailNextReplaceBeforeRename, is the one
// state kept between calls.
bool g_failBeforeRename = false;

// write may take fewer bytes than offered, so the rest is offered again; a result of 0 counts as
// failure, which rules out an endless loop.
bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

} // namespace

void FailNextReplaceBeforeRename() { g_failBeforeRename = true; }

bool ReplaceFileWith(const char* path, const std::function<bool(const char* temporary)>& write)
{
    const std::string target = AfxNormalizePath(path).Str();
    std::string temporary = target + ".tmpXXXXXX";
    int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return false;
    // mkstemp creates the file readable by its owner only, and the rename carries the mode over to
    // the target.
    bool ok = ::fchmod(fd, 0644) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && write(temporary.c_str());
    if (ok) {
        // The callback has closed its own descriptor, so the file is reopened just to sync it
        // before the rename.
        fd = ::open(temporary.c_str(), O_RDONLY);
        ok = fd >= 0 && ::fsync(fd) == 0;
        if (fd >= 0)
            ok = ::close(fd) == 0 && ok;
    }
    if (ok && g_failBeforeRename) {
        // Reached only when all went well so far; an earlier failure leaves the flag set for the
        // next call.
        g_failBeforeRename = false;
        ok = false;
    }
    if (ok)
        ok = ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself is durable once the folder is synced.
    const size_t slash = target.find_last_of('/');
    // "a.txt" gives ".", "/a.txt" gives "/" and "/x/a.txt" gives "/x".
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool WriteFileReplacing(const char* path, std::string_view bytes)
{
    return ReplaceFileWith(path, [&](const char* temporary) {
        const int fd = ::open(temporary, O_WRONLY | O_TRUNC);
        if (fd < 0)
            return false;
        const bool written = WriteAll(fd, bytes);
        return ::close(fd) == 0 && written;
    });
}

} // namespace korvalin::transfer
