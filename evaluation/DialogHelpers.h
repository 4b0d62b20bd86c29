// Control states shared by the compensation dialog and the deduction
// wizard: making an edit read-only or disabling a control also takes it out
// of the tab order, and the reverse puts it back. A button handler first
// commits the edit that still has the focus (Enter reaches the default
// button without the edit's kill-focus notification).
#pragma once

#include "platform/ui/CWnd.h"

void SetItemReadOnly(CWnd* dialog, int id, BOOL readOnly);
void SetItemEnabled(CWnd* dialog, int id, BOOL enabled);
// Sends the focused edit's EN_KILLFOCUS to the dialog, as leaving the edit would.
void CommitFocusedEdit(CWnd* dialog);
