// CEdit: an edit control, through its messages.
#pragma once

#include "platform/ui/CWnd.h"

class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    void SetLimitText(UINT chars) { SendMessage(EM_LIMITTEXT, chars); }
    void LimitText(int chars = 0) { SendMessage(EM_LIMITTEXT, WPARAM(chars)); }
    UINT GetLimitText() const { return UINT(SendMessage(EM_GETLIMITTEXT)); }
    BOOL SetReadOnly(BOOL readOnly = TRUE) { return BOOL(SendMessage(EM_SETREADONLY, WPARAM(readOnly))); }
    void GetSel(int& start, int& end) const;
    DWORD GetSel() const { return DWORD(SendMessage(EM_GETSEL)); }
    // end -1 = to the end of the text; start -1 removes the selection.
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    void ReplaceSel(LPCTSTR text, BOOL canUndo = FALSE);
    int GetLineCount() const { return int(SendMessage(EM_GETLINECOUNT)); }
};
