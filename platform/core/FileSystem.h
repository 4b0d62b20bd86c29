// The Win32 file calls the program makes, on POSIX. Only '/' separates; a
// '\' is a character of a name, as the system takes it. A file that must already
// exist and is missing under its exact name is looked for case-insensitively
// in its folder, as names match on Windows. Exclusive opens use flock on a
// descriptor of their own (see FileLock.h), never fcntl locks. Every call
// that changes a file goes through FileOps.h. After a FALSE result errno
// tells why.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <cstdint>
#include <string_view>

using HANDLE = void*;
using HMODULE = void*;
using LPSECURITY_ATTRIBUTES = void*;

#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(intptr_t(-1)))
// Room for any path on Linux; the Windows value of 260 would cut real paths.
#define MAX_PATH 4096

#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu
#define FILE_ATTRIBUTE_READONLY 0x00000001u
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010u
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020u
#define FILE_ATTRIBUTE_NORMAL 0x00000080u

#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define FILE_SHARE_READ 0x00000001u
#define FILE_SHARE_WRITE 0x00000002u
#define CREATE_NEW 1u
#define CREATE_ALWAYS 2u
#define OPEN_EXISTING 3u
#define OPEN_ALWAYS 4u

// FALSE when src is missing or unreadable, when failIfExists is set and dst
// exists, when src and dst are the same file, or when either is held
// exclusively. Copies the bytes and the modification time into a new file
// that then replaces dst, so a failed copy leaves dst as it was.
BOOL CopyFileA(const char* src, const char* dst, BOOL failIfExists);
// A full, flushed copy of src (its mode and times too) in a new file named
// prefix plus six characters; its name, or "" with errno set and nothing
// left behind. src is refused as CopyFileA refuses it. ownerWritable adds
// the owner's write permission to the copy.
CString AfxCopyToNewFile(const char* src, const char* prefix, bool ownerWritable = false);
// The same from the file open on fd (read from its start; path names it for
// the file-call hook), whatever name the file has by now.
CString AfxCopyOpenFileToNewFile(int fd, const char* path, const char* prefix);
// Replaces the file at path (creates it when missing) with exactly bytes:
// written and flushed under a new name beside it, then renamed over it, so
// a failure leaves the old file as it was. An existing file keeps its mode,
// a link keeps pointing at it. FALSE when path is a folder or held
// exclusively, or a step fails.
BOOL AfxReplaceFileContents(const char* path, std::string_view bytes);
// FALSE when newPath exists, also under another case (never overwrites),
// when oldPath is missing or held exclusively. Across file systems a file
// is copied and removed.
BOOL MoveFileA(const char* oldPath, const char* newPath);
// FALSE when the file is missing, cannot be deleted or is held exclusively.
BOOL DeleteFileA(const char* path);
// INVALID_FILE_ATTRIBUTES when missing.
DWORD GetFileAttributesA(const char* path);

namespace korvalin {
// Every HANDLE the layer hands out points at one of these; CloseHandle deletes it.
struct HandleObject {
    virtual ~HandleObject() = default;
};
} // namespace korvalin

// A share mode of 0 holds the file exclusively; any other share mode takes a
// shared hold. INVALID_HANDLE_VALUE when the file cannot be opened or another
// descriptor of any process, this one included, holds it in conflict.
HANDLE CreateFileA(const char* path, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES security,
                   DWORD disposition, DWORD flags, HANDLE templateFile);
BOOL CloseHandle(HANDLE handle);

// The absolute path of the executable (module must be NULL); the length
// copied, n when the path was cut to fit, 0 on failure.
DWORD GetModuleFileNameA(HMODULE module, char* buf, DWORD n);

// The path as given ("" for nullptr): a '\' is part of a name.
CString AfxNormalizePath(const char* path);
// The normalized path; when nothing exists under it, the one entry of its
// folder whose name matches ignoring case (the first in byte order when
// several do).
CString AfxResolvePathNoCase(const char* path);
// Character index of the last '/', -1 when there is none.
int AfxLastPathSeparator(const CString& path);
