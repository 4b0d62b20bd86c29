// The Qt menu behind every menu of the layer (the menu bar's popups, their
// submenus, tracked popups). A mnemonic letter acts on the one enabled item
// that carries it, even when greyed items carry the same letter (Qt alone
// would only move the highlight between them); letters that several
// enabled items share cycle as in Qt.
#pragma once

#include <QMenu>

class PopupMenu : public QMenu {
public:
    using QMenu::QMenu;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
