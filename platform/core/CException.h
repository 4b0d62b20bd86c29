// MFC-style exceptions: thrown as heap pointers (throw new X), caught by
// pointer and freed with Delete().
#pragma once

#include "platform/core/CObject.h"
#include "platform/core/CString.h"

class CException : public CObject {
    DECLARE_DYNAMIC(CException)
public:
    CException() = default;
    void Delete() { delete this; }
    // Text for the user, as the dispatcher shows an escaped exception.
    virtual CString GetErrorText() const;
};

class CMemoryException : public CException {
    DECLARE_DYNAMIC(CMemoryException)
public:
    CString GetErrorText() const override;
};

class CInvalidArgException : public CException {
    DECLARE_DYNAMIC(CInvalidArgException)
public:
    CString GetErrorText() const override;
};

class CUserException : public CException {
    DECLARE_DYNAMIC(CUserException)
};

class CFileException : public CException {
    DECLARE_DYNAMIC(CFileException)
public:
    enum {
        none = 0,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile
    };
    explicit CFileException(int cause = none, LONG osError = -1, const char* fileName = nullptr);
    CString GetErrorText() const override;

    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;
};

// Throws the index error of MFC's collections and strings.
[[noreturn]] void AfxThrowInvalidArgException();
[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowUserException();
[[noreturn]] void AfxThrowFileException(int cause, LONG osError = -1, const char* fileName = nullptr);
