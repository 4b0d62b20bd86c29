// CComboBox: a combo box or drop-down list, through its messages.
#pragma once

#include "platform/ui/CWnd.h"

// Wraps the CB_ messages in typed calls: each inline method packs its arguments into WPARAM and
// LPARAM, sends one message and casts the result back. The class has no fields, so items,
// selection and item data live in the native control, and an error code such as CB_ERR reaches the
// caller unchanged.
class CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)
public:
    // The index the item went to (its sorted place with CBS_SORT), or CB_ERR.
    int AddString(LPCTSTR text) { return int(SendMessage(CB_ADDSTRING, 0, LPARAM(text ? text : ""))); }
    // A null text goes in as an empty string, as with AddString.
    int InsertString(int index, LPCTSTR text) { return int(SendMessage(CB_INSERTSTRING, WPARAM(index), LPARAM(text ? text : ""))); }
    // The index is unsigned, so a CB_ERR from a search would arrive as 4294967295; check the
    // result before passing it on.
    int DeleteString(UINT index) { return int(SendMessage(CB_DELETESTRING, index)); }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    int GetCount() const { return int(SendMessage(CB_GETCOUNT)); }
    int GetCurSel() const { return int(SendMessage(CB_GETCURSEL)); }
    // -1 clears the selection; CB_ERR then, as for an index out of range.
    int SetCurSel(int index) { return int(SendMessage(CB_SETCURSEL, WPARAM(index))); }
    // A CB_ERR result becomes the largest DWORD_PTR, so stored data of that value cannot be told
    // from a failure.
    DWORD_PTR GetItemData(int index) const { return DWORD_PTR(SendMessage(CB_GETITEMDATA, WPARAM(index))); }
    int SetItemData(int index, DWORD_PTR data) { return int(SendMessage(CB_SETITEMDATA, WPARAM(index), LPARAM(data))); }
    // The buffer's size is not passed along, so it must hold GetLBTextLen(index) + 1 characters;
    // the CString overload sizes its own.
    int GetLBText(int index, LPTSTR buffer) const { return int(SendMessage(CB_GETLBTEXT, WPARAM(index), LPARAM(buffer))); }
    void GetLBText(int index, CString& text) const;
    int GetLBTextLen(int index) const { return int(SendMessage(CB_GETLBTEXTLEN, WPARAM(index))); }
    // Unlike in AddString, a null text is passed on as null.
    int FindString(int start, LPCTSTR text) const { return int(SendMessage(CB_FINDSTRING, WPARAM(start), LPARAM(text))); }
    int FindStringExact(int start, LPCTSTR text) const
    {
        return int(SendMessage(CB_FINDSTRINGEXACT, WPARAM(start), LPARAM(text)));
    }
    // Selects the item it finds, where FindString only reports the index.
    int SelectString(int start, LPCTSTR text) { return int(SendMessage(CB_SELECTSTRING, WPARAM(start), LPARAM(text))); }
    BOOL LimitText(int chars) { return BOOL(SendMessage(CB_LIMITTEXT, WPARAM(chars))); }
    void ShowDropDown(BOOL show = TRUE) { SendMessage(CB_SHOWDROPDOWN, WPARAM(show)); }
    BOOL GetDroppedState() const { return BOOL(SendMessage(CB_GETDROPPEDSTATE)); }
};
