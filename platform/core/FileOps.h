// The calls through which the program creates, fills, flushes, renames and
// removes files: plain POSIX, with one hook in front of every call so that a
// test can make any one of them fail with an errno value, or stop the caller
// there as a kill would. Nothing but tests installs the hook.
//
// Every function reports failure as its POSIX call does (-1 or false, errno
// set). Calls on a descriptor also take the path it was opened from, for the
// hook. Probes that only look (stat, the lock tests) stay outside.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

enum class FileCall { Open, CreateUnique, Read, Write, Sync, SyncFolder, Close, Rename, Link, Unlink };

// "open", "create", "read", "write", "fsync", "fsync-folder", "close",
// "rename", "link", "unlink".
const char* AfxFileCallName(FileCall call);

// Asked before each call, with the path it touches (and the second path of a
// rename or link, else nullptr). Returns 0 to let the call run, or an errno
// value to fail it without running it; a Close still releases the
// descriptor then, as close(2) does on EIO. May throw to stop the caller.
class IFileCallHook {
public:
    virtual ~IFileCallHook() = default;
    virtual int Before(FileCall call, const char* path, const char* target) = 0;
};

// The hook stays owned by the caller; nullptr uninstalls it.
void AfxSetFileCallHook(IFileCallHook* hook);

namespace FileOps {

// open(2) with O_CLOEXEC added.
int Open(const char* path, int flags, mode_t mode = 0666);
// A new file (O_EXCL) named prefix plus six characters, opened for reading
// and writing with mode (less the umask); path receives its name.
int CreateUnique(const std::string& prefix, mode_t mode, std::string& path);
// Retries on EINTR; 0 at the end.
ssize_t Read(const char* path, int fd, void* buf, size_t n);
// All n bytes or false.
bool WriteAll(const char* path, int fd, const void* buf, size_t n);
bool Sync(const char* path, int fd);
// Makes the names in folder durable (renames, creations, removals).
bool SyncFolder(const char* folder);
// The descriptor is released in every case.
bool Close(const char* path, int fd);
// Replaces an existing to.
bool Rename(const char* from, const char* to);
// Never replaces: false with EEXIST when to exists.
bool RenameNoReplace(const char* from, const char* to);
bool Link(const char* from, const char* to);
bool Unlink(const char* path);

// The folder part of path ("." when it has none).
std::string FolderOf(const std::string& path);

} // namespace FileOps

// A descriptor closed when the scope ends, without the hook: only for
// unwinding and for descriptors that were only read.
class ScopedFd {
public:
    explicit ScopedFd(int fd = -1) : m_fd(fd) {}
    ~ScopedFd();
    ScopedFd(const ScopedFd&) = delete;
    ScopedFd& operator=(const ScopedFd&) = delete;

    int Get() const { return m_fd; }
    bool Valid() const { return m_fd >= 0; }
    // Gives up ownership.
    int Release();

private:
    int m_fd;
};
