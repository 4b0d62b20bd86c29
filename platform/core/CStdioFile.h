// CStdioFile: lines of external text. Reading decodes through the codec
// (UTF-8 when the whole rest of the file is valid UTF-8, else Windows-1252);
// writing encodes to Windows-1252. In text mode (the default) "\n" is written
// as CR LF, a CR right before a LF is dropped on reading and a 0x1A byte ends
// the file, as the legacy runtime's text mode did; typeBinary does neither.
#pragma once

#include "platform/core/CFile.h"

#include <string>

// Invariants:
//  1. m_pending holds encoded bytes not yet written; every operation other
//     than WriteString writes them out first.
//  2. When m_loaded, m_text is the decoded rest of the file as it was at the
//     first ReadString and m_next the offset of the next line in it; Seek and
//     Open drop it.
class CStdioFile : public CFile {
    DECLARE_DYNAMIC(CStdioFile)
public:
    CStdioFile();
    // Throws CFileException* when the file cannot be opened.
    CStdioFile(const char* path, UINT openFlags);
    // Writes pending text and closes; errors are dropped here.
    ~CStdioFile() override;

    BOOL Open(const char* path, UINT openFlags, CFileException* error = nullptr) override;
    // One line without its line end; FALSE only when nothing was left to read.
    virtual BOOL ReadString(CString& line);
    // Throws CFileException* when the text cannot be written.
    virtual void WriteString(const char* text);

    UINT Read(void* buf, UINT count) override;
    void Write(const void* buf, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetPosition() const override;
    ULONGLONG GetLength() const override;
    // Writes pending text out (no fsync).
    void Flush() override;
    void Close() override;
    void Abort() override;

private:
    bool IsText() const { return !(m_openFlags & typeBinary); }
    void WritePending() const;
    void LoadRest();

    mutable std::string m_pending;
    std::string m_text;
    size_t m_next = 0;
    bool m_loaded = false;
};
