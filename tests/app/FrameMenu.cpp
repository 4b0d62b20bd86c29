/*
 * Searches the menus depth first for a command's item and triggers it, refreshing each menu before
 * reading it so that the enabled state is current.
 */
#include "tests/app/FrameMenu.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <functional>

namespace korvalin::test {

QAction* FindMenuItem(CMainFrame* frame, UINT id)
{
    auto* main = frame ? qobject_cast<QMainWindow*>(frame->GetQWidget()) : nullptr;
    if (!main)
        return nullptr;
    std::function<QAction*(QMenu*)> search = [&](QMenu* menu) -> QAction* {
        frame->UpdateMenuItems(menu);
        // An item without data would read as id 0, so isValid() is asked first. An item that opens
        // a submenu is searched, not compared.
        for (QAction* action : menu->actions()) {
            if (action->menu()) {
                if (QAction* found = search(action->menu()))
                    return found;
            } else if (action->data().isValid() && action->data().value<uint>() == id) {
                return action;
            }
        }
        return nullptr;
    };
    for (QAction* popup : main->menuBar()->actions())
        if (popup->menu())
            if (QAction* found = search(popup->menu()))
                return found;
    return nullptr;
}

// trigger() does nothing on a disabled item, so the check before it is what reports that as false.
bool ClickMenuItem(CMainFrame* frame, UINT id)
{
    QAction* item = FindMenuItem(frame, id);
    if (!item || !item->isEnabled())
        return false;
    item->trigger();
    return true;
}

} // namespace korvalin::test
