#include "platform/core/FileSystem.h"

#include "platform/core/FileOps.h"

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

// Copies the rest of in (read from path) to out (written to name); false
// with errno set on failure.
bool CopyBytes(const char* path, int in, const char* name, int out)
{
    char buf[64 * 1024];
    for (;;) {
        ssize_t n = FileOps::Read(path, in, buf, sizeof buf);
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        if (!FileOps::WriteAll(name, out, buf, size_t(n)))
            return false;
    }
}

// Removes a file this layer created and gives up on; errno stays that of
// the failure.
void DropCreated(const std::string& name)
{
    int err = errno;
    FileOps::Unlink(name.c_str());
    errno = err;
}

// Writes a full, flushed copy of in (read from path, status st) to a new
// file named prefix plus six characters and returns its name, or "" with
// errno set (nothing left behind then); the copy carries st's mode, plus
// extraMode, and times.
std::string WriteCopy(const char* path, int in, const struct stat& st, const std::string& prefix,
                      mode_t extraMode = 0)
{
    std::string name;
    ScopedFd out(FileOps::CreateUnique(prefix, 0600, name));
    if (!out.Valid())
        return std::string();
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    bool ok = ::fchmod(out.Get(), (st.st_mode | extraMode) & 0777) == 0 && CopyBytes(path, in, name.c_str(), out.Get()) &&
              ::futimens(out.Get(), times) == 0 && FileOps::Sync(name.c_str(), out.Get());
    ok = FileOps::Close(name.c_str(), out.Release()) && ok;
    if (!ok) {
        DropCreated(name);
        return std::string();
    }
    return name;
}

// The source of a copy, open for reading under a shared hold, or -1 with
// errno set: missing, not a regular file or held exclusively.
int OpenCopySource(const CString& from, struct stat& st)
{
    ScopedFd in(FileOps::Open(from, O_RDONLY));
    if (!in.Valid())
        return -1;
    if (::fstat(in.Get(), &st) != 0 || ::flock(in.Get(), LOCK_SH | LOCK_NB) != 0)
        return -1;
    if (!S_ISREG(st.st_mode)) {
        errno = EISDIR;
        return -1;
    }
    return in.Release();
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

CString AfxNormalizePath(const char* path) { return CString(path ? path : ""); }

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

int AfxLastPathSeparator(const CString& path) { return path.ReverseFind('/'); }

BOOL CopyFileA(const char* src, const char* dst, BOOL failIfExists)
{
    CString from = AfxResolvePathNoCase(src);
    CString to = failIfExists ? AfxNormalizePath(dst) : AfxResolvePathNoCase(dst);
    struct stat st;
    ScopedFd in(OpenCopySource(from, st));
    if (!in.Valid())
        return FALSE;
    if (failIfExists && Exists(AfxResolvePathNoCase(dst))) {
        errno = EEXIST;
        return FALSE;
    }
    if (!MayReplace(to, st))
        return FALSE;
    std::string copy = WriteCopy(from, in.Get(), st, to.Str() + ".");
    if (copy.empty())
        return FALSE;
    bool renamed = failIfExists ? FileOps::RenameNoReplace(copy.c_str(), to) : FileOps::Rename(copy.c_str(), to);
    if (!renamed) {
        DropCreated(copy);
        return FALSE;
    }
    return TRUE;
}

CString AfxCopyToNewFile(const char* src, const char* prefix, bool ownerWritable)
{
    CString from = AfxResolvePathNoCase(src);
    struct stat st;
    ScopedFd in(OpenCopySource(from, st));
    if (!in.Valid())
        return CString();
    return CString(WriteCopy(from, in.Get(), st, AfxNormalizePath(prefix).Str(), ownerWritable ? S_IWUSR : 0));
}

CString AfxCopyOpenFileToNewFile(int fd, const char* path, const char* prefix)
{
    struct stat st;
    if (::fstat(fd, &st) != 0 || ::lseek(fd, 0, SEEK_SET) != 0)
        return CString();
    return CString(WriteCopy(path, fd, st, AfxNormalizePath(prefix).Str()));
}

BOOL AfxReplaceFileContents(const char* path, std::string_view bytes)
{
    std::string target = AfxNormalizePath(path).Str();
    // Write beside the file a link points at, so that the link stays.
    struct stat st;
    bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) {
        errno = EISDIR;
        return FALSE;
    }
    char real[PATH_MAX];
    if (exists && ::realpath(target.c_str(), real))
        target = real;
    if (exists && HeldExclusively(target.c_str()))
        return FALSE;
    std::string name;
    ScopedFd out(FileOps::CreateUnique(target + ".", 0666, name));
    if (!out.Valid())
        return FALSE;
    bool ok = (!exists || ::fchmod(out.Get(), st.st_mode & 0777) == 0) &&
              FileOps::WriteAll(name.c_str(), out.Get(), bytes.data(), bytes.size()) &&
              FileOps::Sync(name.c_str(), out.Get());
    ok = FileOps::Close(name.c_str(), out.Release()) && ok;
    ok = ok && FileOps::Rename(name.c_str(), target.c_str());
    if (!ok) {
        DropCreated(name);
        return FALSE;
    }
    // The new contents are in place; a folder that cannot be flushed changes nothing of that.
    FileOps::SyncFolder(FileOps::FolderOf(target).c_str());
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
    if (FileOps::RenameNoReplace(from, to))
        return TRUE;
    if (errno != EXDEV || !S_ISREG(st.st_mode))
        return FALSE;
    if (!CopyFileA(from, to, TRUE))
        return FALSE;
    if (DeleteFileA(from))
        return TRUE;
    // Both names would hold the file; keep only the original.
    DropCreated(to.Str());
    return FALSE;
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
    return FileOps::Unlink(resolved);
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
    int fd = FileOps::Open(AfxResolvePathNoCase(path), oflags, 0666);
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
