/*
 * Takes and releases a non-blocking exclusive flock on an existing file.
 */
#include "platform/core/FileLock.h"

#include "platform/core/FileSystem.h"

#include <sys/file.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

int AfxLockFileExclusive(const char* path)
{
    int fd = ::open(AfxResolvePathNoCase(path), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // close may overwrite errno, from which the caller learns why the lock failed.
        int err = errno;
        ::close(fd);
        errno = err;
        return -1;
    }
    return fd;
}

void AfxUnlockFile(int fd)
{
    if (fd < 0)
        return;
    ::flock(fd, LOCK_UN);
    ::close(fd);
}
