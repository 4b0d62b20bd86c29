/*
 * Reads an item's text into a CString, asking for its length first.
 */
#include "platform/ui/controls/CComboBox.h"

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

void CComboBox::GetLBText(int index, CString& text) const
{
    text.Empty();
    int length = GetLBTextLen(index);
    // A negative length means a refused index; text then stays empty.
    if (length < 0)
        return;
    // One more for the terminating NUL, from which ReleaseBuffer finds the new length.
    char* buffer = text.GetBuffer(length + 1);
    SendMessage(CB_GETLBTEXT, WPARAM(index), LPARAM(buffer));
    text.ReleaseBuffer();
}
