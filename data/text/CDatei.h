// A line-oriented text file held in memory: its lines, its path and one cursor
// that the search and walk operations share. Files are read through the
// layer's text-mode file (Windows-1252 or UTF-8) and written in its encoding
// (Windows-1252 with CR LF).
#pragma once

#include "platform/core/CList.h"
#include "platform/core/CString.h"
#include "platform/core/Types.h"

// Invariants:
//  1. m_lines holds the lines without their line ends; the object owns them.
//  2. m_pos is a node of m_lines or NULL ("at the end"); every operation that
//     removes lines leaves it NULL.
//  3. Loading replaces all lines; saving does not change them.
class CDatei {
public:
    CDatei();
    virtual ~CDatei();
    CDatei(const CDatei&) = delete;
    CDatei& operator=(const CDatei&) = delete;

    void SetFileName(const char* path);
    bool Load(const char* path);
    // Empty lines at the end are dropped; false (and no lines) when the file
    // cannot be opened.
    bool LoadText();
    // Every line followed by "\n"; the file is replaced only by a complete,
    // flushed new one, so on false it is as it was.
    bool Save();
    bool Exists(const char* path);
    bool CanOpen();
    // A failed delete shows "Datei kann nicht gelöscht werden!" and gives false.
    bool Delete();

    void AddLine(const char* text);
    // Before the current line (at the head when at the end); the new line becomes current.
    void InsertLine(const char* text);
    void RemoveAllLines();

    // The first line, the cursor on the line after it; "" with end true when empty.
    CString FirstLine(bool& end);
    // The line at the cursor, the cursor moved on; end when no line follows it.
    CString NextLine(bool& end);
    // Cursor on the first line beginning with prefix; else false, cursor on the last line.
    bool FindLineStartingWith(const char* prefix);
    // The first line beginning with prefix, the cursor on the line after it;
    // "" and the cursor at the end when none.
    CString GetLineStartingWith(const char* prefix);
    // The rest after key of the first line beginning with it; "" when none.
    CString GetValue(const char* key);

private:
    CStringList m_lines {10};
    POSITION m_pos = nullptr;
    CString m_strPfad;
};
