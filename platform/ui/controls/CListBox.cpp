/*
 * Reads an item's text into a CString sized by GetTextLen; a refused index leaves it empty.
 */
#include "platform/ui/controls/CListBox.h"

IMPLEMENT_DYNAMIC(CListBox, CWnd)

void CListBox::GetText(int index, CString& text) const
{
    text.Empty();
    int length = GetTextLen(index);
    if (length < 0)
        return;
    // One more for the terminating NUL.
    char* buffer = text.GetBuffer(length + 1);
    SendMessage(LB_GETTEXT, WPARAM(index), LPARAM(buffer));
    text.ReleaseBuffer();
}
