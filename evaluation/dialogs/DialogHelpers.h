// Control states shared by the compensation dialog and the deduction
// wizard: making an edit read-only also takes it out of the tab order, and
// the reverse puts it back, as EnableDlgItem does for enabling. A button
// handler first commits the edit that still has the focus (Enter reaches the
// default button without the edit's kill-focus notification).
#pragma once

#include "platform/ui/DialogHelpers.h"

#include "platform/ui/CWnd.h"

void SetItemReadOnly(CWnd* dialog, int id, BOOL readOnly);
// Sends the focused edit's EN_KILLFOCUS to the dialog, as leaving the edit would.
void CommitFocusedEdit(CWnd* dialog);
