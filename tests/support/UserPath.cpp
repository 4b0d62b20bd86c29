// Mouse and key events go through the window system's path (QWindow), as a
// person's do: popups, shortcuts and focus route them.
#define QTEST_QPA_MOUSE_HANDLING

#include "tests/support/UserPath.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace korvalin::test::userpath {
namespace {

constexpr int kOpenTimeoutMs = 2000;

using Path = std::vector<std::string>;

// Joins path[0] to path[upTo] for failure messages: {"Datei", "Speichern"} gives "Datei" for upTo
// 0 and "Datei > Speichern" for 1. An upTo past the end gives the whole path.
std::string PathText(const Path& path, size_t upTo)
{
    std::string text;
    for (size_t i = 0; i < path.size() && i <= upTo; ++i)
        text += (i ? " > " : "") + path[i];
    return text;
}

// Asks for menuWidget because menuBar() would create an empty bar in a window that has none. Null
// for a null window, one that is no QMainWindow, or one without a menu bar.
QMenuBar* MenuBarOf(QWidget* window)
{
    auto* main = qobject_cast<QMainWindow*>(window);
    return main ? qobject_cast<QMenuBar*>(main->menuWidget()) : nullptr;
}

// The first visible match wins. Disabled items are returned too, since callers click them as a
// person would.
QAction* ItemNamed(const QList<QAction*>& actions, const std::string& text)
{
    QString wanted = QString::fromStdString(text);
    for (QAction* action : actions) {
        if (!action->isSeparator() && action->isVisible() && ShownText(action->text()) == wanted)
            return action;
    }
    return nullptr;
}

// windowHandle is null while the top-level widget has no native window yet, so callers check the
// result.
QWindow* WindowOf(QWidget* widget)
{
    QWidget* top = widget ? widget->window() : nullptr;
    return top ? top->windowHandle() : nullptr;
}

void CloseMenus()
{
    // Closing a submenu makes the menu below it the active popup, so the loop works down the whole
    // chain.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

void ClickAt(QWidget* widget, QPoint pos)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, pos);
}

// Chooses path[first..] in the open popup menu; true when the last item was enabled.
bool ChooseInOpenMenu(QMenu* menu, const Path& path, size_t first)
{
    for (size_t index = first; index < path.size(); ++index) {
        QAction* item = ItemNamed(menu->actions(), path[index]);
        if (!item) {
            ADD_FAILURE() << "no menu item " << PathText(path, index);
            CloseMenus();
            return false;
        }
        // Read before the click, because the handler the click runs may disable or delete the
        // item.
        bool enabled = item->isEnabled();
        ClickAt(menu, menu->actionGeometry(item).center());
        if (index + 1 == path.size()) {
            // Nothing happened: the person closes the menus again.
            if (!enabled)
                CloseMenus();
            return enabled;
        }
        QMenu* sub = item->menu();
        // Waiting runs the event loop, so a submenu that opens after a delay is found as well.
        if (!sub || !QTest::qWaitFor([sub] { return sub->isVisible(); }, kOpenTimeoutMs)) {
            ADD_FAILURE() << "menu " << PathText(path, index) << " did not open";
            CloseMenus();
            return false;
        }
        menu = sub;
    }
    // Reached only when there was no item to choose, as with an empty path.
    return false;
}

} // namespace

// Cuts the text at the first tab, then drops each "&" and copies the character after it
// unexamined, so a doubled one leaves one: "Suchen && Ersetzen" becomes "Suchen & Ersetzen". A
// single "&" at the end disappears.
QString ShownText(const QString& text)
{
    QString shown = text.section(QLatin1Char('\t'), 0, 0);
    QString out;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (shown[i] != QLatin1Char('&'))
            out += shown[i];
        else if (++i < shown.size())
            out += shown[i];
    }
    return out;
}

// Goes down one menu level per name; an item before the last must own a menu. Returns null at the
// first name not found and for an empty path, and unlike ChooseMenu does not fail the test.
QAction* FindMenuItem(QWidget* window, std::initializer_list<const char*> path)
{
    QMenuBar* bar = MenuBarOf(window);
    if (!bar)
        return nullptr;
    QList<QAction*> actions = bar->actions();
    QAction* item = nullptr;
    for (const char* part : path) {
        if (item) {
            if (!item->menu())
                return nullptr;
            actions = item->menu()->actions();
        }
        item = ItemNamed(actions, part);
        if (!item)
            return nullptr;
    }
    return item;
}

bool ChooseMenu(QWidget* window, std::initializer_list<const char*> names)
{
    Path path(names.begin(), names.end());
    QMenuBar* bar = MenuBarOf(window);
    // A title and at least one item are needed: {"Datei"} alone fails the test.
    if (!bar || path.size() < 2) {
        ADD_FAILURE() << "no menu bar, or no item in " << PathText(path, path.size());
        return false;
    }
    QAction* title = ItemNamed(bar->actions(), path[0]);
    if (!title || !title->menu()) {
        ADD_FAILURE() << "no menu " << path[0];
        return false;
    }
    ClickAt(bar, bar->actionGeometry(title).center());
    QMenu* menu = title->menu();
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, kOpenTimeoutMs)) {
        ADD_FAILURE() << "menu " << path[0] << " did not open";
        return false;
    }
    // Starts at index 1, as path[0] was the title just clicked.
    return ChooseInOpenMenu(menu, path, 1);
}

void ChooseInNextPopup(std::initializer_list<const char*> names)
{
    // The popup runs its own event loop: this timer runs inside it.
    Path path(names.begin(), names.end());
    auto* poll = new QTimer(qApp);
    // Lives on the heap, shared with the lambda, because the ticks come after this function has
    // returned and must add to one count.
    auto waited = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, path, waited] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible()) {
            // Each tick adds the 10 ms interval, so the count passes 2000 at tick 201 and the test
            // fails.
            if ((*waited += poll->interval()) > kOpenTimeoutMs) {
                ADD_FAILURE() << "no popup menu opened";
                poll->deleteLater();
            }
            return;
        }
        // Stopped before choosing: ChooseInOpenMenu runs the event loop while it waits for
        // submenus, and a further tick there would start a second choice.
        poll->stop();
        poll->deleteLater();
        ChooseInOpenMenu(menu, path, 0);
    });
    poll->start(10);
}

void TypeKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // An open popup takes the keyboard ahead of the focused widget, so it is asked for first.
    QWidget* target = QApplication::activePopupWidget();
    if (!target)
        target = QApplication::focusWidget();
    if (!target)
        target = window;
    QWindow* handle = WindowOf(target);
    if (!handle) {
        ADD_FAILURE() << "no window takes the key";
        return;
    }
    // Sent to the window rather than the widget, so that shortcuts are matched before the focused
    // widget sees the key.
    QTest::keyClick(handle, key, modifiers);
}

void TypeMnemonics(QWidget* window, const char* letters)
{
    for (const char* c = letters; *c; ++c) {
        char lower = char(QChar::fromLatin1(*c).toLower().unicode());
        // Checked one character at a time: the keys before a bad character have already been typed
        // when the test fails.
        if (!((lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9'))) {
            ADD_FAILURE() << "mnemonics are letters or digits: " << letters;
            return;
        }
        // Qt numbers its letter and digit keys in sequence: 'd' is 3 after 'a' and gives Key_A +
        // 3, Key_D; '7' gives Key_0 + 7.
        auto key = Qt::Key(lower >= 'a' ? Qt::Key_A + (lower - 'a') : Qt::Key_0 + (lower - '0'));
        TypeKey(window, key, c == letters ? Qt::AltModifier : Qt::NoModifier);
    }
}

void Click(QWidget* widget)
{
    if (!widget || !widget->isVisible()) {
        ADD_FAILURE() << "no visible widget to click";
        return;
    }
    ClickAt(widget, widget->rect().center());
}

// Only the action's tooltip passes through ShownText, so tip must be given without mnemonics.
// window must not be null.
QToolButton* FindToolButton(QWidget* window, const char* tip)
{
    QString wanted = QString::fromUtf8(tip);
    for (QToolBar* bar : window->findChildren<QToolBar*>()) {
        if (!bar->isVisible())
            continue;
        for (QAction* action : bar->actions()) {
            if (action->isSeparator() || ShownText(action->toolTip()) != wanted)
                continue;
            // An action may be shown by another kind of widget, and a button that does not fit a
            // narrow toolbar is hidden; both are skipped.
            if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action)); button && button->isVisible())
                return button;
        }
    }
    return nullptr;
}

bool ClickToolButton(QWidget* window, const char* tip)
{
    QToolButton* button = FindToolButton(window, tip);
    if (!button) {
        ADD_FAILURE() << "no toolbar button \"" << tip << "\"";
        return false;
    }
    // A disabled button is clicked too and still counts as found, so true does not mean that its
    // action ran.
    Click(button);
    return true;
}

void CloseWindow(QWidget* window)
{
    QWindow* handle = WindowOf(window);
    if (!handle) {
        ADD_FAILURE() << "the window is not shown";
        return;
    }
    QCloseEvent close;
    // sendEvent delivers at once, so the window's close handling has run when this returns.
    QApplication::sendEvent(handle, &close);
}

int RunProgram(const std::function<int()>& run, const std::function<void()>& steps, int timeoutMs)
{
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [timeoutMs] {
        ADD_FAILURE() << "the program still runs after " << timeoutMs << " ms";
        QCoreApplication::exit(99);
    });
    // Started before run, which blocks; the timer fires inside the loop that run starts.
    guard.start(timeoutMs);
    // The zero delay holds steps back until that loop runs. With guard as context, steps not begun
    // when this function returns are dropped.
    QTimer::singleShot(0, &guard, steps);
    return run();
}

} // namespace korvalin::test::userpath
