/*
 * Buffers written text and decodes read text on top of CFile's byte access. WriteString encodes
 * into m_pending, which WritePending passes on once enough has gathered or another operation needs
 * the file. ReadString has LoadRest take in the rest of the file once, then hands out lines by
 * moving m_next. Seek, Open, Close and Abort drop the loaded text.
 */
#include "platform/core/CStdioFile.h"

#include "platform/core/Codec1252.h"

#include <cerrno>
#include <string_view>

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

namespace {

constexpr size_t kWriteChunk = 64 * 1024;
constexpr char kEndOfFile = '\x1A';

} // namespace

CStdioFile::CStdioFile() = default;

CStdioFile::CStdioFile(const char* path, UINT openFlags)
{
    CFileException error;
    if (!Open(path, openFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CStdioFile::~CStdioFile()
{
    // An exception leaving a destructor would end the program, so a failed write is swallowed;
    // call Close first to learn of it.
    try {
        WritePending();
    } catch (CException* e) {
        e->Delete();
    }
}

BOOL CStdioFile::Open(const char* path, UINT openFlags, CFileException* error)
{
    Abort();
    return CFile::Open(path, openFlags, error);
}

BOOL CStdioFile::ReadString(CString& line)
{
    if (!m_loaded)
        LoadRest();
    if (m_next >= m_text.size()) {
        line.Empty();
        return FALSE;
    }
    size_t lf = m_text.find('\n', m_next);
    size_t stop = lf == std::string::npos ? m_text.size() : lf;
    // In "ab\r\ncd" lf is 3 and stop goes back to 2, giving "ab" with m_next 4; the next call
    // returns "cd". Testing stop > m_next keeps an empty first line from reading before the text.
    if (IsText() && lf != std::string::npos && stop > m_next && m_text[stop - 1] == '\r')
        --stop;
    line = CString(std::string_view(m_text).substr(m_next, stop - m_next));
    m_next = lf == std::string::npos ? m_text.size() : lf + 1;
    return TRUE;
}

void CStdioFile::WriteString(const char* text)
{
    if (m_fd < 0)
        ThrowOsError(EBADF);
    std::string bytes = AfxEncodeWindows1252(text ? text : "");
    if (IsText()) {
        for (char c : bytes) {
            if (c == '\n')
                m_pending += '\r';
            m_pending += c;
        }
    } else {
        m_pending += bytes;
    }
    if (m_pending.size() >= kWriteChunk)
        WritePending();
}

UINT CStdioFile::Read(void* buf, UINT count)
{
    WritePending();
    return CFile::Read(buf, count);
}

void CStdioFile::Write(const void* buf, UINT count)
{
    WritePending();
    CFile::Write(buf, count);
}

ULONGLONG CStdioFile::Seek(LONGLONG offset, UINT from)
{
    WritePending();
    m_loaded = false;
    m_text.clear();
    m_next = 0;
    return CFile::Seek(offset, from);
}

ULONGLONG CStdioFile::GetPosition() const
{
    WritePending();
    return CFile::GetPosition();
}

ULONGLONG CStdioFile::GetLength() const
{
    WritePending();
    return CFile::GetLength();
}

void CStdioFile::Flush() { WritePending(); }

void CStdioFile::Close()
{
    try {
        WritePending();
    } catch (CException*) {
        Abort();
        throw;
    }
    m_loaded = false;
    m_text.clear();
    m_next = 0;
    CFile::Close();
}

void CStdioFile::Abort()
{
    m_pending.clear();
    m_loaded = false;
    m_text.clear();
    m_next = 0;
    CFile::Abort();
}

void CStdioFile::WritePending() const
{
    if (m_pending.empty())
        return;
    std::string bytes;
    // Emptied before writing, so that after a failed write a later Close or the destructor does
    // not send the same bytes again.
    bytes.swap(m_pending);
    WriteAll(bytes.data(), bytes.size());
}

void CStdioFile::LoadRest()
{
    // Gathered whole before decoding, since a character may straddle two chunks and the choice of
    // encoding depends on all the bytes.
    std::string bytes;
    char chunk[kWriteChunk];
    for (UINT n; (n = Read(chunk, sizeof chunk)) > 0;)
        bytes.append(chunk, n);
    if (IsText()) {
        size_t eof = bytes.find(kEndOfFile);
        if (eof != std::string::npos)
            bytes.resize(eof);
    }
    m_text = AfxDecodeExternalText(bytes);
    m_next = 0;
    m_loaded = true;
}
