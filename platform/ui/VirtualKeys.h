// Virtual-key codes from Qt's keys and back: the keys dialogs, accelerators
// and key handlers look at.
#pragma once

#include <QString>
#include <Qt>

// 0 when the key has no virtual-key code here.
int AfxVirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers);
// Qt::Key_unknown when there is none.
int AfxQtKeyFromVirtualKey(int virtualKey);

// The modifiers of the key event being handled, also when a test sent it
// (QApplication only tracks the window system's).
Qt::KeyboardModifiers AfxKeyModifiers();
void AfxSetKeyModifiers(Qt::KeyboardModifiers modifiers);
// The character text of that key event (character accelerators match it).
QString AfxKeyText();
void AfxSetKeyText(const QString& text);
