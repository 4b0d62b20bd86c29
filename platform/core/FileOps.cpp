/*
 * Wraps the POSIX file calls so that an installed hook sees them first and can refuse them. A
 * wrapper asks Allowed before its system call, and a refusal looks like a failed call: -1 or
 * false, with errno set to the hook's answer. Where a path is passed beside a descriptor, it
 * serves the hook alone.
 */
#include "platform/core/FileOps.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <unistd.h>

namespace {

IFileCallHook* g_hook = nullptr;

// Indexed by the value of FileCall, so the order must follow its enumerators.
const char* const kCallNames[] = {"open",  "create", "read",   "write", "fsync",
                                  "fsync-folder", "close", "rename", "link", "unlink"};

// True when the call may run; else errno holds the hook's answer.
bool Allowed(FileCall call, const char* path, const char* target = nullptr)
{
    if (!g_hook)
        return true;
    int err = g_hook->Before(call, path ? path : "", target);
    if (err == 0)
        return true;
    errno = err;
    return false;
}

bool Exists(const char* path)
{
    struct stat st;
    // lstat does not follow links, so a dangling symbolic link also counts as existing.
    return ::lstat(path, &st) == 0;
}

} // namespace

const char* AfxFileCallName(FileCall call) { return kCallNames[int(call)]; }

// Only the pointer is kept: the hook must outlive its use here, and null removes it.
void AfxSetFileCallHook(IFileCallHook* hook) { g_hook = hook; }

namespace FileOps {

int Open(const char* path, int flags, mode_t mode)
{
    if (!Allowed(FileCall::Open, path))
        return -1;
    return ::open(path, flags | O_CLOEXEC, mode);
}

int CreateUnique(const std::string& prefix, mode_t mode, std::string& path)
{
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    // The array has 63 bytes with its NUL, and the bounds are inclusive, so 61 picks the last
    // character, '9'.
    std::uniform_int_distribution<int> pick(0, int(sizeof kChars) - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = prefix;
        for (int i = 0; i < 6; ++i)
            name += kChars[pick(random)];
        if (!Allowed(FileCall::CreateUnique, name.c_str()))
            return -1;
        // O_EXCL makes the test for the name and its creation one step. A taken name leads to
        // another attempt; other errors end the search.
        int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            path = name;
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    errno = EEXIST;
    return -1;
}

ssize_t Read(const char* path, int fd, void* buf, size_t n)
{
    if (!Allowed(FileCall::Read, path))
        return -1;
    // Only an interrupted call is repeated. A short count goes back to the caller as it is, and 0
    // means the end of the file.
    for (;;) {
        ssize_t got = ::read(fd, buf, n);
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

bool WriteAll(const char* path, int fd, const void* buf, size_t n)
{
    if (!Allowed(FileCall::Write, path))
        return false;
    const char* bytes = static_cast<const char*>(buf);
    // write may take fewer bytes than asked, so the loop goes on from the first unwritten one.
    // After a failure part of the data may already be in the file.
    for (size_t done = 0; done < n;) {
        ssize_t w = ::write(fd, bytes + done, n - done);
        if (w < 0 && errno == EINTR)
            continue;
        if (w < 0)
            return false;
        done += size_t(w);
    }
    return true;
}

bool Sync(const char* path, int fd)
{
    if (!Allowed(FileCall::Sync, path))
        return false;
    return ::fsync(fd) == 0;
}

bool SyncFolder(const char* folder)
{
    if (!Allowed(FileCall::SyncFolder, folder))
        return false;
    // Syncing a file does not cover its folder entry; a created or renamed name needs an fsync of
    // the folder itself.
    int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = ::fsync(fd) == 0;
    int err = errno;
    ::close(fd);
    errno = err;
    return ok;
}

// The descriptor is given up in every case, also when the hook refuses or throws, so the caller
// must not close it again.
bool Close(const char* path, int fd)
{
    bool allowed;
    try {
        allowed = Allowed(FileCall::Close, path);
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (!allowed) {
        int err = errno;
        ::close(fd);
        errno = err;
        return false;
    }
    // Linux releases the descriptor also when close reports EINTR.
    return ::close(fd) == 0 || errno == EINTR;
}

bool Rename(const char* from, const char* to)
{
    if (!Allowed(FileCall::Rename, from, to))
        return false;
    return ::rename(from, to) == 0;
}

bool RenameNoReplace(const char* from, const char* to)
{
    if (!Allowed(FileCall::Rename, from, to))
        return false;
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return true;
    // Only these two errors lead to the fallback; others, EEXIST among them, are the final answer.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // The file system lacks the flag: a hard link fails on an existing target.
    if (::link(from, to) == 0)
        return ::unlink(from) == 0;
    int err = errno;
    // link may report a different error although the target exists, so Exists looks too and the
    // caller gets EEXIST either way.
    if (err == EEXIST || Exists(to)) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from, to) == 0;
}

bool Link(const char* from, const char* to)
{
    if (!Allowed(FileCall::Link, from, to))
        return false;
    return ::link(from, to) == 0;
}

bool Unlink(const char* path)
{
    if (!Allowed(FileCall::Unlink, path))
        return false;
    return ::unlink(path) == 0;
}

std::string FolderOf(const std::string& path)
{
    // "/a/b" gives "/a", "/a" gives "/", and a bare "a" gives ".".
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace FileOps

ScopedFd::~ScopedFd()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

// Passes ownership to the caller; the -1 left behind keeps the destructor from closing the
// descriptor.
int ScopedFd::Release()
{
    int fd = m_fd;
    m_fd = -1;
    return fd;
}
