// CListBox: a list box, through its messages.
#pragma once

#include "platform/ui/CWnd.h"

// Wraps the LB_ messages in typed calls, one message for each inline method. The class has no
// fields, so the items, their data and the selection are the native control's, and its error codes
// reach the caller as they are.
class CListBox : public CWnd {
    DECLARE_DYNAMIC(CListBox)
public:
    // A null text is added as an empty string; the search methods pass null on unchanged.
    int AddString(LPCTSTR text) { return int(SendMessage(LB_ADDSTRING, 0, LPARAM(text ? text : ""))); }
    int InsertString(int index, LPCTSTR text) { return int(SendMessage(LB_INSERTSTRING, WPARAM(index), LPARAM(text ? text : ""))); }
    int DeleteString(UINT index) { return int(SendMessage(LB_DELETESTRING, index)); }
    void ResetContent() { SendMessage(LB_RESETCONTENT); }
    int GetCount() const { return int(SendMessage(LB_GETCOUNT)); }
    int GetCurSel() const { return int(SendMessage(LB_GETCURSEL)); }
    int SetCurSel(int index) { return int(SendMessage(LB_SETCURSEL, WPARAM(index))); }
    // A failure code of -1 turns into the largest DWORD_PTR, the same as stored data of that
    // value.
    DWORD_PTR GetItemData(int index) const { return DWORD_PTR(SendMessage(LB_GETITEMDATA, WPARAM(index))); }
    int SetItemData(int index, DWORD_PTR data) { return int(SendMessage(LB_SETITEMDATA, WPARAM(index), LPARAM(data))); }
    void GetText(int index, CString& text) const;
    // Does not count the terminating NUL, so a buffer for LB_GETTEXT needs one more.
    int GetTextLen(int index) const { return int(SendMessage(LB_GETTEXTLEN, WPARAM(index))); }
    int FindString(int start, LPCTSTR text) const { return int(SendMessage(LB_FINDSTRING, WPARAM(start), LPARAM(text))); }
    int FindStringExact(int start, LPCTSTR text) const
    {
        return int(SendMessage(LB_FINDSTRINGEXACT, WPARAM(start), LPARAM(text)));
    }
    int SelectString(int start, LPCTSTR text) { return int(SendMessage(LB_SELECTSTRING, WPARAM(start), LPARAM(text))); }
};
