// The frame's real menu bar as a user reaches it: the QAction of a command
// found under the menus of the main window, brought up to date as opening
// its menu does, and triggered as a click on it.
#pragma once

#include "app/CMainFrame.h"

#include <QAction>

namespace korvalin::test {

// The menu item of command id, its state updated; nullptr when no menu holds it.
QAction* FindMenuItem(CMainFrame* frame, UINT id);
// Clicks the menu item; false when it is missing or greyed.
bool ClickMenuItem(CMainFrame* frame, UINT id);

} // namespace korvalin::test
