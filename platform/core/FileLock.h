// The one lock that the exclusive database open, CreateFileA with a share
// mode of 0 and CFile's share modes agree on: flock on a descriptor of its
// own. flock locks belong to the open file description, so a second
// descriptor of the same process conflicts like another process does, and
// closing some other descriptor of the file (as SQLite does) keeps the lock.
#pragma once

// The descriptor that holds the file exclusively, or -1 when the file is
// missing or held by anyone, this process included (errno EWOULDBLOCK
// then). Never blocks.
int AfxLockFileExclusive(const char* path);
// Releases the lock and closes fd; -1 is ignored.
void AfxUnlockFile(int fd);
