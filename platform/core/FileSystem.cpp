#include "platform/core/FileSystem.h"

#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

struct FileHandle : korvalin::HandleObject {
    explicit FileHandle(int fd) : fd(fd) {}
    ~FileHandle() override { ::close(fd); }
    int fd;
};

bool Exists(const char* path)
{
    struct stat st;
    return ::lstat(path, &st) == 0;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Closes fd keeping the errno of the failure that made us give up.
void CloseKeepingErrno(int fd)
{
    int err = errno;
    ::close(fd);
    errno = err;
}

// 0 or the errno of the failure; never replaces an existing target.
int RenameNoReplace(const char* from, const char* to)
{
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // The file system lacks the flag: a hard link fails on an existing target.
    if (::link(from, to) == 0)
        return ::unlink(from) == 0 ? 0 : errno;
    if (errno == EEXIST)
        return EEXIST;
    if (Exists(to))
        return EEXIST;
    return ::rename(from, to) == 0 ? 0 : errno;
}

// Copies the rest of in to out; false with errno set on failure.
bool CopyBytes(int in, int out)
{
    char buf[64 * 1024];
    for (;;) {
        ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        for (ssize_t done = 0; done < n;) {
            ssize_t w = ::write(out, buf + done, size_t(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w < 0)
                return false;
            done += w;
        }
    }
}

// Writes a full copy of in (status st) beside to and returns the new file's
// name, or "" with errno set; the copy carries st's mode and times.
std::string WriteCopyBeside(int in, const struct stat& st, const CString& to)
{
    std::string name = to.Str() + ".XXXXXX";
    int out = ::mkostemp(name.data(), O_CLOEXEC);
    if (out < 0)
        return std::string();
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    bool ok = ::fchmod(out, st.st_mode & 0777) == 0 && CopyBytes(in, out) && ::futimens(out, times) == 0 &&
              ::fsync(out) == 0;
    if (!ok)
        CloseKeepingErrno(out);
    else
        ok = ::close(out) == 0;
    if (!ok) {
        int err = errno;
        ::unlink(name.c_str());
        errno = err;
        return std::string();
    }
    return name;
}

// Whether a descriptor of any process holds path exclusively; errno is
// EWOULDBLOCK when it does.
bool HeldExclusively(const char* path)
{
    int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0;
    CloseKeepingErrno(fd);
    return held;
}

// Whether an existing dst may be replaced: not src itself, not a folder, not
// held exclusively.
bool MayReplace(const CString& dst, const struct stat& src)
{
    struct stat st;
    if (::stat(dst, &st) != 0)
        return errno == ENOENT;
    if (SameFile(st, src)) {
        errno = EINVAL;
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return false;
    }
    return !HeldExclusively(dst);
}

} // namespace

CString AfxNormalizePath(const char* path)
{
    std::string s(path ? path : "");
    std::replace(s.begin(), s.end(), '\\', '/');
    return CString(std::move(s));
}

CString AfxResolvePathNoCase(const char* path)
{
    CString normalized = AfxNormalizePath(path);
    if (normalized.IsEmpty() || Exists(normalized))
        return normalized;
    const std::string& s = normalized.Str();
    size_t slash = s.rfind('/');
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : s.substr(0, slash);
    std::string prefix = slash == std::string::npos ? std::string() : s.substr(0, slash + 1);
    CString wanted(slash == std::string::npos ? s : s.substr(slash + 1));
    if (wanted.IsEmpty())
        return normalized;
    wanted.MakeLower();
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return normalized;
    std::string best;
    while (const dirent* entry = ::readdir(dir)) {
        CString name(entry->d_name);
        name.MakeLower();
        if (name == wanted && (best.empty() || std::strcmp(entry->d_name, best.c_str()) < 0))
            best = entry->d_name;
    }
    ::closedir(dir);
    return best.empty() ? normalized : CString(prefix + best);
}

int AfxLastPathSeparator(const CString& path) { return std::max(path.ReverseFind('/'), path.ReverseFind('\\')); }

BOOL CopyFileA(const char* src, const char* dst, BOOL failIfExists)
{
    CString from = AfxResolvePathNoCase(src);
    CString to = failIfExists ? AfxNormalizePath(dst) : AfxResolvePathNoCase(dst);
    int in = ::open(from, O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return FALSE;
    struct stat st;
    bool ok = ::fstat(in, &st) == 0 && ::flock(in, LOCK_SH | LOCK_NB) == 0;
    if (ok && !S_ISREG(st.st_mode)) {
        errno = EISDIR;
        ok = false;
    }
    if (ok && failIfExists && Exists(AfxResolvePathNoCase(dst))) {
        errno = EEXIST;
        ok = false;
    }
    ok = ok && MayReplace(to, st);
    std::string copy = ok ? WriteCopyBeside(in, st, to) : std::string();
    CloseKeepingErrno(in);
    if (copy.empty())
        return FALSE;
    int err = failIfExists ? RenameNoReplace(copy.c_str(), to) : (::rename(copy.c_str(), to) == 0 ? 0 : errno);
    if (err != 0) {
        ::unlink(copy.c_str());
        errno = err;
        return FALSE;
    }
    return TRUE;
}

BOOL MoveFileA(const char* oldPath, const char* newPath)
{
    CString from = AfxResolvePathNoCase(oldPath);
    CString to = AfxNormalizePath(newPath);
    struct stat st;
    if (::lstat(from, &st) != 0)
        return FALSE;
    // A name that differs only in case is the same file on Windows: renaming
    // to it is allowed, any other existing match is a conflict.
    CString existing = AfxResolvePathNoCase(newPath);
    struct stat other;
    if (::lstat(existing, &other) == 0 && !SameFile(st, other)) {
        errno = EEXIST;
        return FALSE;
    }
    if (S_ISREG(st.st_mode) && HeldExclusively(from))
        return FALSE;
    int err = RenameNoReplace(from, to);
    if (err == EXDEV && S_ISREG(st.st_mode)) {
        if (!CopyFileA(from, to, TRUE))
            return FALSE;
        if (DeleteFileA(from))
            return TRUE;
        // Both names would hold the file; keep only the original.
        int deleteErr = errno;
        ::unlink(to);
        errno = deleteErr;
        return FALSE;
    }
    errno = err;
    return err == 0;
}

BOOL DeleteFileA(const char* path)
{
    CString resolved = AfxResolvePathNoCase(path);
    struct stat st;
    if (::lstat(resolved, &st) != 0)
        return FALSE;
    if (S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return FALSE;
    }
    if (S_ISREG(st.st_mode) && HeldExclusively(resolved))
        return FALSE;
    return ::unlink(resolved) == 0;
}

DWORD GetFileAttributesA(const char* path)
{
    CString resolved = AfxResolvePathNoCase(path);
    struct stat st;
    if (resolved.IsEmpty() || ::stat(resolved, &st) != 0)
        return INVALID_FILE_ATTRIBUTES;
    DWORD attributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : 0;
    if (::access(resolved, W_OK) != 0)
        attributes |= FILE_ATTRIBUTE_READONLY;
    return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

HANDLE CreateFileA(const char* path, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES, DWORD disposition, DWORD,
                   HANDLE)
{
    int oflags = O_CLOEXEC;
    if ((access & GENERIC_WRITE) && (access & GENERIC_READ))
        oflags |= O_RDWR;
    else if (access & GENERIC_WRITE)
        oflags |= O_WRONLY;
    switch (disposition) {
    case OPEN_EXISTING:
        break;
    case CREATE_NEW:
        oflags |= O_CREAT | O_EXCL;
        break;
    case CREATE_ALWAYS:
    case OPEN_ALWAYS:
        oflags |= O_CREAT;
        break;
    default:
        errno = EINVAL;
        return INVALID_HANDLE_VALUE;
    }
    int fd = ::open(AfxResolvePathNoCase(path), oflags, 0666);
    if (fd < 0)
        return INVALID_HANDLE_VALUE;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0;
    if (ok && S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        ok = false;
    }
    ok = ok && ::flock(fd, (shareMode == 0 ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0;
    ok = ok && (disposition != CREATE_ALWAYS || ::ftruncate(fd, 0) == 0);
    if (!ok) {
        CloseKeepingErrno(fd);
        return INVALID_HANDLE_VALUE;
    }
    return static_cast<korvalin::HandleObject*>(new FileHandle(fd));
}

BOOL CloseHandle(HANDLE handle)
{
    if (!handle || handle == INVALID_HANDLE_VALUE) {
        errno = EBADF;
        return FALSE;
    }
    delete static_cast<korvalin::HandleObject*>(handle);
    return TRUE;
}

DWORD GetModuleFileNameA(HMODULE module, char* buf, DWORD n)
{
    if (module || !buf || n == 0)
        return 0;
    char path[PATH_MAX];
    ssize_t len = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (len <= 0)
        return 0;
    size_t copied = std::min(size_t(len), size_t(n) - 1);
    std::memcpy(buf, path, copied);
    buf[copied] = '\0';
    return size_t(len) < n ? DWORD(len) : n;
}
