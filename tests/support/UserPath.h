// The user's path into a running program under the offscreen platform: the
// real menu bar, popup menus, toolbar buttons, keys and close box, driven
// with QTest's mouse and key events so that every Qt signal and event
// handler on the way runs as it does for a person. Items are named by their
// German text as shown: mnemonics ("&") and the accelerator after a tab are
// left out ({"Datei", "Speichern"}). Message boxes on the way are answered
// through the message-box queue (ExpectMessageBox).
//
// A step that cannot be taken (no such menu, no such button) fails the
// running test and returns false; a disabled item is clicked like any other
// and does nothing, as for a person.
#pragma once

#include <QString>
#include <Qt>

#include <functional>
#include <initializer_list>

class QAction;
class QMenu;
class QToolButton;
class QWidget;

namespace korvalin::test::userpath {

// text as a person reads it: "S&peichern\tStrg+S" -> "Speichern".
QString ShownText(const QString& text);

// The item of window's menu bar along path, without opening anything.
QAction* FindMenuItem(QWidget* window, std::initializer_list<const char*> path);

// Clicks the menu title path[0] of window's menu bar, then each further item
// in the popup that opened (a submenu opens before its item is clicked).
// True when the last item was enabled, so that the click chose it.
bool ChooseMenu(QWidget* window, std::initializer_list<const char*> path);

// Waits for the next popup menu (one that a handler shows with its own event
// loop, such as a context menu) and chooses path in it. Call before the step
// that opens the popup.
void ChooseInNextPopup(std::initializer_list<const char*> path);

// Presses and releases key where the keyboard goes: the open popup menu, else
// the focused widget, else window.
void TypeKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// A mnemonic sequence of letters or digits: Alt with the first (a menu
// title), then each further one alone ("dp": Alt+D, P).
void TypeMnemonics(QWidget* window, const char* letters);

// A left click in the middle of widget.
void Click(QWidget* widget);

// The toolbar button of window whose tooltip is tip; nullptr when none is shown.
QToolButton* FindToolButton(QWidget* window, const char* tip);
// Clicks that button; false (a test failure) when there is none.
bool ClickToolButton(QWidget* window, const char* tip);

// The close box of window's title bar: a close event through its window.
void CloseWindow(QWidget* window);

// Runs the program's event loop through run (the application's Run), taking
// steps once the loop runs; returns run's status. A loop still running after
// timeoutMs fails the test and is ended with status 99.
int RunProgram(const std::function<int()>& run, const std::function<void()>& steps, int timeoutMs = 20000);

} // namespace korvalin::test::userpath
