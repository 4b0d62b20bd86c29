/*
 * Changes and commits a dialog's edit controls through window messages and styles; an id without a
 * control is ignored.
 */
#include "evaluation/dialogs/DialogHelpers.h"

#include "platform/ui/native/NativeWindow.h"

void SetItemReadOnly(CWnd* dialog, int id, BOOL readOnly)
{
    CWnd* item = dialog->GetDlgItem(id);
    if (!item)
        return;
    item->SendMessage(EM_SETREADONLY, WPARAM(readOnly));
    if (readOnly)
        item->ModifyStyle(WS_TABSTOP, 0);
    else
        item->ModifyStyle(0, WS_TABSTOP);
}

void CommitFocusedEdit(CWnd* dialog)
{
    CWnd* focus = CWnd::GetFocus();
    // Only an edit that is a direct child of this dialog is committed; any other focus is left
    // alone.
    if (!focus || focus->GetParent() != dialog || !focus->Native() ||
        focus->Native()->Class() != ControlClass::Edit)
        return;
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(UINT(focus->GetDlgCtrlID()), EN_KILLFOCUS), LPARAM(focus->GetSafeHwnd()));
}
