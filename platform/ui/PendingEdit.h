// An open in-place editor (the grid's) registers how to commit it; the
// command routing commits it before a menu item, an accelerator, a toolbar
// button, a posted command or a button of a form or dialog is handled, so
// that the handler sees the typed value.
#pragma once

#include "platform/core/Types.h"

#include <functional>

// One editor at a time: a new one replaces the previous registration.
void AfxSetPendingEdit(const void* owner, std::function<void()> commit);
// Drops owner's registration (the editor closed by itself).
void AfxClearPendingEdit(const void* owner);
// Commits the open editor, if any; the registration is gone before it runs.
void AfxCommitPendingEdit();
// What WM_COMMAND routing calls: commits for commands (no control) and
// button clicks, not for other control notifications.
void AfxCommitPendingEditBeforeCommand(WPARAM wParam, LPARAM lParam);
