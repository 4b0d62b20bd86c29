// CFile: an unbuffered file over a POSIX descriptor, with MFC's open flags.
// Open reports failure by its result and never throws; Read, Write, Seek and
// the static Remove and Rename throw CFileException* on failure.
#pragma once

#include "platform/core/CException.h"
#include "platform/core/CObject.h"
#include "platform/core/CString.h"
#include "platform/core/CTime.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Types.h"

struct CFileStatus {
    CTime m_ctime;
    CTime m_mtime;
    CTime m_atime;
    ULONGLONG m_size = 0;
    BYTE m_attribute = 0;
    char m_szFullName[MAX_PATH] = {};
};

class CFile : public CObject {
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum SeekPosition { begin = 0, current = 1, end = 2 };

    CFile();
    // Throws CFileException* when the file cannot be opened.
    CFile(const char* path, UINT openFlags);
    // Closes an open file; errors are dropped here, call Close to see them.
    ~CFile() override;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // modeCreate creates or truncates (modeNoTruncate keeps an existing
    // file); without modeCreate the file must exist and is looked for
    // ignoring case. shareExclusive holds the file like CreateFileA with a
    // share mode of 0. FALSE, with error filled when given, on failure.
    virtual BOOL Open(const char* path, UINT openFlags, CFileException* error = nullptr);
    // Bytes read; 0 at the end.
    virtual UINT Read(void* buf, UINT count);
    virtual void Write(const void* buf, UINT count);
    // The new position from the start.
    virtual ULONGLONG Seek(LONGLONG offset, UINT from);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetPosition() const;
    virtual ULONGLONG GetLength() const;
    virtual void Flush();
    virtual void Close();
    // Closes without reporting errors.
    virtual void Abort();

    bool IsOpen() const { return m_fd >= 0; }
    CString GetFilePath() const { return m_strFileName; }
    CString GetFileName() const;

    // Throw CFileException* when the file is missing or cannot be removed or
    // renamed; Rename never replaces an existing newPath.
    static void Remove(const char* path);
    static void Rename(const char* oldPath, const char* newPath);
    // FALSE when the file is unavailable.
    static BOOL GetStatus(const char* path, CFileStatus& status);

protected:
    // Throws the CFileException of the errno value err for this file.
    [[noreturn]] void ThrowOsError(int err) const;
    // Writes all n bytes at the current position or throws.
    void WriteAll(const char* bytes, size_t n) const;

    int m_fd = -1;
    UINT m_openFlags = 0;
    CString m_strFileName;
};

// The CFileException cause of an errno value.
int AfxFileExceptionCause(int err);
