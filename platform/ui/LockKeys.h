// Caps Lock and Num Lock as the program sees them: the toggle bit of
// GetKeyState and the status bar's indicator panes. A press of a lock key
// toggles its state; on X11 every other key event also carries the window
// system's state, which corrects it (so a lock switched on before the
// program started shows from the first key typed). Only key events that the
// window system delivers count (those that reach a QWindow), each once.
#pragma once

#include <functional>

class QObject;

// On while the toggle state of the lock key (VK_CAPITAL, VK_NUMLOCK) is on.
bool AfxLockKeyOn(int virtualKey);
// Calls changed after each change of a lock state, for as long as context lives.
void AfxOnLockKeysChanged(QObject* context, std::function<void()> changed);
