/*
 * Opens, locks, reads and writes files through POSIX calls and turns errno values into
 * CFileException causes. Open stores the descriptor only after locking and truncation have
 * succeeded; from then on m_fd tells whether the object is usable, with -1 meaning closed. Reads,
 * writes, seeks and length queries on a closed object throw with EBADF, while Flush and Close do
 * nothing. The stored path outlives Close and names the file in later errors.
 */
#include "platform/core/CFile.h"

#include "platform/core/FileOps.h"

#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CFile, CObject)

namespace {

struct ErrnoCause {
    int err;
    int cause;
};

// An errno without a row becomes genericException. EWOULDBLOCK is what a non-blocking flock
// reports when another holder conflicts, hence sharingViolation.
const ErrnoCause kErrnoCauses[] = {
    {ENOENT, CFileException::fileNotFound},      {ENOTDIR, CFileException::badPath},
    {ENAMETOOLONG, CFileException::badPath},     {ELOOP, CFileException::badPath},
    {EMFILE, CFileException::tooManyOpenFiles},  {ENFILE, CFileException::tooManyOpenFiles},
    {EACCES, CFileException::accessDenied},      {EPERM, CFileException::accessDenied},
    {EROFS, CFileException::accessDenied},       {EISDIR, CFileException::accessDenied},
    {EEXIST, CFileException::accessDenied},      {EBUSY, CFileException::accessDenied},
    {ENOSPC, CFileException::diskFull},          {EDQUOT, CFileException::diskFull},
    {EIO, CFileException::hardIO},               {EWOULDBLOCK, CFileException::sharingViolation},
    {EBADF, CFileException::invalidFile},        {ESPIPE, CFileException::badSeek},
};

void FillError(CFileException* error, int err, const char* path)
{
    if (!error)
        return;
    error->m_cause = AfxFileExceptionCause(err);
    error->m_lOsError = err;
    error->m_strFileName = path;
}

int OpenAccess(UINT flags)
{
    // The low two bits are one value, not separate flags: modeRead is 0 and cannot be tested with
    // a mask. A value of 3 also opens read-only.
    switch (flags & 3) {
    case CFile::modeWrite:
        return O_WRONLY;
    case CFile::modeReadWrite:
        return O_RDWR;
    default:
        return O_RDONLY;
    }
}

// Share modes that deny others hold the file exclusively; the others take a
// shared hold, so that an exclusive holder keeps them out as on Windows.
int LockMode(UINT flags)
{
    // 0x70 covers the share values 0x10 to 0x40. shareDenyNone (0x40) and shareCompat (0) get
    // LOCK_SH, so such openers coexist; LOCK_NB makes a conflict fail at once instead of waiting.
    UINT share = flags & 0x70;
    bool denies = share == CFile::shareExclusive || share == CFile::shareDenyWrite || share == CFile::shareDenyRead;
    return (denies ? LOCK_EX : LOCK_SH) | LOCK_NB;
}

} // namespace

int AfxFileExceptionCause(int err)
{
    for (const ErrnoCause& row : kErrnoCauses) {
        if (row.err == err)
            return row.cause;
    }
    return CFileException::genericException;
}

CFile::CFile() = default;

CFile::CFile(const char* path, UINT openFlags)
{
    // A failed Open has already closed its descriptor, which matters because ~CFile does not run
    // when this constructor throws.
    CFileException error;
    if (!Open(path, openFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

BOOL CFile::Open(const char* path, UINT openFlags, CFileException* error)
{
    // A file already open is closed first, even if the new open then fails.
    Abort();
    bool create = (openFlags & modeCreate) != 0;
    bool truncate = create && !(openFlags & modeNoTruncate);
    CString resolved = truncate ? AfxNormalizePath(path) : AfxResolvePathNoCase(path);
    // No O_TRUNC: a file held by someone else must not be emptied before the lock test.
    int oflags = OpenAccess(openFlags) | (create ? O_CREAT : 0);
    int fd = FileOps::Open(resolved, oflags, 0666);
    if (fd < 0) {
        FillError(error, errno, resolved);
        return FALSE;
    }
    struct stat st;
    // Truncation comes last, so a directory or a file locked by another holder is rejected with
    // its contents untouched. err keeps the failure, because the close below may change errno.
    int err = 0;
    if (::fstat(fd, &st) != 0)
        err = errno;
    else if (S_ISDIR(st.st_mode))
        err = EISDIR;
    else if (::flock(fd, LockMode(openFlags)) != 0)
        err = errno;
    else if (truncate && ::ftruncate(fd, 0) != 0)
        err = errno;
    if (err != 0) {
        ::close(fd);
        FillError(error, err, resolved);
        return FALSE;
    }
    m_fd = fd;
    m_openFlags = openFlags;
    m_strFileName = resolved;
    return TRUE;
}

UINT CFile::Read(void* buf, UINT count)
{
    if (m_fd < 0)
        ThrowOsError(EBADF);
    char* out = static_cast<char*>(buf);
    UINT done = 0;
    // One read may deliver less than asked, so the loop runs until count bytes or the end of the
    // file. With count 10, reads of 6 and 4 return 10; reads of 6 and 0 return 6.
    while (done < count) {
        ssize_t n = FileOps::Read(m_strFileName, m_fd, out + done, count - done);
        if (n < 0)
            ThrowOsError(errno);
        if (n == 0)
            break;
        done += UINT(n);
    }
    return done;
}

void CFile::Write(const void* buf, UINT count)
{
    WriteAll(static_cast<const char*>(buf), count);
}

void CFile::WriteAll(const char* bytes, size_t n) const
{
    if (m_fd < 0)
        ThrowOsError(EBADF);
    if (!FileOps::WriteAll(m_strFileName, m_fd, bytes, n))
        ThrowOsError(errno);
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from)
{
    if (m_fd < 0)
        ThrowOsError(EBADF);
    int whence = from == current ? SEEK_CUR : from == end ? SEEK_END : SEEK_SET;
    off_t pos = ::lseek(m_fd, off_t(offset), whence);
    // badSeek is given directly: EINVAL, as for a position before the start, has no row in
    // kErrnoCauses and would become genericException.
    if (pos < 0)
        AfxThrowFileException(CFileException::badSeek, errno, m_strFileName);
    return ULONGLONG(pos);
}

ULONGLONG CFile::GetPosition() const
{
    if (m_fd < 0)
        ThrowOsError(EBADF);
    off_t pos = ::lseek(m_fd, 0, SEEK_CUR);
    if (pos < 0)
        AfxThrowFileException(CFileException::badSeek, errno, m_strFileName);
    return ULONGLONG(pos);
}

ULONGLONG CFile::GetLength() const
{
    if (m_fd < 0)
        ThrowOsError(EBADF);
    struct stat st;
    if (::fstat(m_fd, &st) != 0)
        ThrowOsError(errno);
    return ULONGLONG(st.st_size);
}

void CFile::Flush()
{
    // EINVAL is what fsync gives for a descriptor that does not support syncing, so it is not
    // reported as a failure.
    if (m_fd >= 0 && !FileOps::Sync(m_strFileName, m_fd) && errno != EINVAL)
        ThrowOsError(errno);
}

void CFile::Close()
{
    if (m_fd < 0)
        return;
    int fd = m_fd;
    // Cleared before the close, so that a throw leaves the object closed and the destructor cannot
    // close the same number again, which may by then belong to another file.
    m_fd = -1;
    if (!FileOps::Close(m_strFileName, fd))
        ThrowOsError(errno);
}

void CFile::Abort()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

CString CFile::GetFileName() const
{
    return m_strFileName.Mid(AfxLastPathSeparator(m_strFileName) + 1);
}

void CFile::ThrowOsError(int err) const
{
    AfxThrowFileException(AfxFileExceptionCause(err), err, m_strFileName);
}

void CFile::Remove(const char* path)
{
    CString resolved = AfxResolvePathNoCase(path);
    if (!FileOps::Unlink(resolved))
        AfxThrowFileException(AfxFileExceptionCause(errno), errno, resolved);
}

void CFile::Rename(const char* oldPath, const char* newPath)
{
    if (!MoveFileA(oldPath, newPath))
        AfxThrowFileException(AfxFileExceptionCause(errno), errno, AfxNormalizePath(oldPath));
}

BOOL CFile::GetStatus(const char* path, CFileStatus& status)
{
    CString resolved = AfxResolvePathNoCase(path);
    struct stat st;
    // status is written only after this test, so it keeps its old contents on FALSE.
    if (resolved.IsEmpty() || ::stat(resolved, &st) != 0)
        return FALSE;
    status.m_ctime = CTime(st.st_ctime);
    status.m_mtime = CTime(st.st_mtime);
    status.m_atime = CTime(st.st_atime);
    status.m_size = ULONGLONG(st.st_size);
    DWORD attributes = GetFileAttributesA(resolved);
    // MFC's CFile::normal is 0, not FILE_ATTRIBUTE_NORMAL.
    status.m_attribute = attributes == FILE_ATTRIBUTE_NORMAL ? 0 : BYTE(attributes);
    char full[PATH_MAX];
    const char* name = ::realpath(resolved, full) ? full : resolved.GetString();
    std::strncpy(status.m_szFullName, name, sizeof status.m_szFullName - 1);
    // strncpy adds no terminator when the name fills the buffer; a longer path is cut to MAX_PATH
    // - 1 characters.
    status.m_szFullName[sizeof status.m_szFullName - 1] = '\0';
    return TRUE;
}
