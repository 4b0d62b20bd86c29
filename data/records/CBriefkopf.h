// The letterhead table of the reports: up to 99 rows of six ";"-separated
// fields (code; line 1; line 2; point size of line 1; point size of line 2;
// font face) and the entry selected for the page head. Until an entry is
// selected the page head gets empty texts and the sizes 18 and 18.
#pragma once

#include "data/text/TokenLine.h"

#include "platform/core/CString.h"
#include "platform/core/Types.h"

class CBriefkopf {
public:
    static constexpr int kMaxEintraege = 99;

    // Fills the built-in rows from slot 0.
    CBriefkopf();

    int GetCount() const { return m_nEintraege; }
    // Copies the fields of row index into the selected entry; false, and
    // nothing changed, for an index outside the filled rows.
    bool Select(int index);

    CString GetCode() const { return m_Code; }
    CString GetFaceName() const { return m_FaceName; }
    int GetSize1() const { return m_nSize1; }
    int GetSize2() const { return m_nSize2; }
    CString GetLine1() const { return m_Line1; }
    CString GetLine2() const { return m_Line2; }

    // The header bitmap that replaces letterhead lines and logos: off until
    // switched on with the bitmap's full path.
    bool UseHeaderBitmap() const { return m_bHeaderBitmap; }
    CString GetHeaderBitmapPath() const { return m_HeaderBitmapPath; }
    void SetHeaderBitmap(bool use, const CString& path)
    {
        m_bHeaderBitmap = use;
        m_HeaderBitmapPath = path;
    }

private:
    TokenLine m_Eintraege[kMaxEintraege];
    int m_nEintraege = 0;
    CString m_Code;
    CString m_FaceName;
    int m_nSize1 = 18;
    int m_nSize2 = 18;
    CString m_Line1;
    CString m_Line2;
    bool m_bHeaderBitmap = false;
    CString m_HeaderBitmapPath;
};
