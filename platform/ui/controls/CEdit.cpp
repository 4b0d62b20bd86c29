/*
 * Passes selection bounds and replacement text between callers and the edit control's messages.
 */
#include "platform/ui/controls/CEdit.h"

IMPLEMENT_DYNAMIC(CEdit, CWnd)

void CEdit::GetSel(int& start, int& end) const
{
    // EM_GETSEL writes through DWORD pointers, so locals receive the bounds before they become
    // ints.
    DWORD s = 0;
    DWORD e = 0;
    SendMessage(EM_GETSEL, WPARAM(&s), LPARAM(&e));
    start = int(s);
    end = int(e);
}

void CEdit::SetSel(int start, int end, BOOL) { SendMessage(EM_SETSEL, WPARAM(start), LPARAM(end)); }

void CEdit::ReplaceSel(LPCTSTR text, BOOL) { SendMessage(EM_REPLACESEL, 0, LPARAM(text ? text : "")); }
