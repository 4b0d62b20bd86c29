// CDatei: load, save and cursor walks over the lines of a text file. Nothing
// here throws: file errors give false, as the callers test them.
#include "data/text/CDatei.h"

#include "platform/core/CStdioFile.h"
#include "platform/core/Codec1252.h"
#include "platform/core/FileSystem.h"
#include "platform/core/MessageBox.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

bool StartsWith(const CString& line, const char* prefix)
{
    // The comparison stops at the end of the line, so a line shorter than prefix does not match,
    // while an empty prefix matches every line.
    size_t n = std::strlen(prefix);
    return line.Str().compare(0, n, prefix, n) == 0;
}

} // namespace

CDatei::CDatei() = default;

CDatei::~CDatei() { RemoveAllLines(); }

void CDatei::SetFileName(const char* path) { m_strPfad = path; }

bool CDatei::Load(const char* path)
{
    SetFileName(path);
    return LoadText();
}

bool CDatei::LoadText()
{
    RemoveAllLines();
    bool ok = false;
    CStdioFile file;
    try {
        if (file.Open(m_strPfad, CFile::modeRead | CFile::typeText)) {
            CString line;
            while (file.ReadString(line))
                m_lines.AddTail(line);
            file.Close();
            ok = true;
        }
    } catch (CException* e) {
        // A text file reports failure by its result alone; the callers decide on a message.
        e->Delete();
        // An error can come after some lines were already added; dropping them keeps a partly read
        // file from passing as a short one. ok is still false here, as it is set only after Close.
        RemoveAllLines();
    }
    // Only empty lines at the tail go: "a", "", "b", "" keeps its first three. A line holding just
    // blanks is not empty and stays.
    while (!m_lines.IsEmpty() && m_lines.GetTail().IsEmpty())
        m_lines.RemoveTail();
    return ok;
}

bool CDatei::Save()
{
    // As the text-mode file writes it: Windows-1252, each "\n" as CR LF.
    std::string text;
    for (POSITION pos = m_lines.GetHeadPosition(); pos;) {
        text += m_lines.GetNext(pos).Str();
        text += '\n';
    }
    std::string bytes;
    // The CR is put in after encoding, byte by byte. A "\n" inside a line given to AddLine gets
    // one too, so that line comes back as two on the next load.
    for (char c : AfxEncodeWindows1252(text)) {
        if (c == '\n')
            bytes += '\r';
        bytes += c;
    }
    return AfxReplaceFileContents(m_strPfad, bytes) != FALSE;
}

bool CDatei::Exists(const char* path)
{
    // The tested path stays set, so a later LoadText, Save or Delete works on it; the lines in
    // memory are untouched.
    SetFileName(path);
    return CanOpen();
}

bool CDatei::CanOpen()
{
    CStdioFile file;
    if (!file.Open(m_strPfad, CFile::modeRead | CFile::typeText))
        return false;
    file.Close();
    return true;
}

bool CDatei::Delete()
{
    if (DeleteFileA(m_strPfad))
        return true;
    AfxMessageBox("Datei kann nicht gelöscht werden!", MB_ICONERROR);
    return false;
}

void CDatei::AddLine(const char* text) { m_lines.AddTail(CString(text)); }

// As the new line becomes current, repeated calls stack upwards: inserting "A" and then "B" before
// "X" gives B, A, X.
void CDatei::InsertLine(const char* text) { m_pos = m_lines.InsertBefore(m_pos, CString(text)); }

void CDatei::RemoveAllLines()
{
    m_lines.RemoveAll();
    m_pos = nullptr;
}

CString CDatei::FirstLine(bool& end)
{
    m_pos = m_lines.GetHeadPosition();
    end = m_pos == nullptr;
    if (end)
        return CString();
    // end stays false even when this is the only line; the following NextLine then gives "" with
    // end true. With two lines, NextLine returns the second one together with end true, so callers
    // must still use that text.
    return m_lines.GetNext(m_pos);
}

CString CDatei::NextLine(bool& end)
{
    if (m_pos == nullptr) {
        end = true;
        return CString();
    }
    CString line = m_lines.GetNext(m_pos);
    end = m_pos == nullptr;
    return line;
}

bool CDatei::FindLineStartingWith(const char* prefix)
{
    const char* p = prefix ? prefix : "";
    for (POSITION pos = m_lines.GetHeadPosition(); pos;) {
        // Set before GetNext moves pos on, so the cursor stays on the line being tested.
        m_pos = pos;
        if (StartsWith(m_lines.GetNext(pos), p))
            return true;
    }
    return false;
}

CString CDatei::GetLineStartingWith(const char* prefix)
{
    const char* p = prefix ? prefix : "";
    // The cursor itself is the loop variable, so at a match it has already moved past the returned
    // line.
    for (m_pos = m_lines.GetHeadPosition(); m_pos;) {
        const CString& line = m_lines.GetNext(m_pos);
        if (StartsWith(line, p))
            return line;
    }
    return CString();
}

CString CDatei::GetValue(const char* key)
{
    const char* k = key ? key : "";
    CString line = GetLineStartingWith(k);
    // Without a match the line is "" and a bare substr(strlen(k)) would throw; the minimum makes
    // it substr(0).
    return CString(line.Str().substr(std::min(line.Str().size(), std::strlen(k))));
}
