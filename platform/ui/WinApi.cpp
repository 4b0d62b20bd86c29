/*
 * Carries out Win32 window calls on the layer's windows by looking up the NativeWindow behind each
 * handle. Text calls travel as messages through SendMessageA, so an attached CWnd can answer them,
 * while state such as id, style and enabling is read from or set on the NativeWindow directly.
 * Focus, cursor and modifier keys come from Qt. ShowWindow passes a handle without a NativeWindow
 * on, since it may stand for another process's window.
 */
#include "platform/ui/WinApi.h"

#include "platform/ui/CWnd.h"
#include "platform/ui/native/NativeWindow.h"
#include "platform/ui/LockKeys.h"
#include "platform/ui/native/NativeWindow.h"
#include "platform/ui/SingleInstance.h"
#include "platform/ui/VirtualKeys.h"

#include <QApplication>
#include <QCursor>
#include <QTimer>
#include <QWidget>

LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    NativeWindow* window = NativeWindow::FromHandle(hwnd);
    if (!window)
        return 0;
    if (CWnd* wnd = window->Attached())
        return wnd->WindowProc(msg, wParam, lParam);
    return window->Message(msg, wParam, lParam);
}

BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!NativeWindow::FromHandle(hwnd))
        return FALSE;
    // The handle is looked up again when the timer fires, because the window may be gone by then.
    // Only the values are captured, so memory that lParam points to must live until the message
    // has run.
    QTimer::singleShot(0, qApp, [hwnd, msg, wParam, lParam] {
        if (NativeWindow::FromHandle(hwnd))
            SendMessageA(hwnd, msg, wParam, lParam);
    });
    return TRUE;
}

BOOL IsWindow(HWND hwnd) { return NativeWindow::FromHandle(hwnd) != nullptr; }

HWND GetDlgItem(HWND dialog, int id)
{
    NativeWindow* window = NativeWindow::FromHandle(dialog);
    NativeWindow* child = window ? window->FindChild(id) : nullptr;
    return child ? child->Handle() : nullptr;
}

// A result of 0 can mean an unknown handle as well as a window whose id is 0.
int GetDlgCtrlID(HWND hwnd)
{
    NativeWindow* window = NativeWindow::FromHandle(hwnd);
    return window ? window->Id() : 0;
}

HWND GetParent(HWND hwnd)
{
    NativeWindow* window = NativeWindow::FromHandle(hwnd);
    return window && window->Parent() ? window->Parent()->Handle() : nullptr;
}

HWND GetFocus()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus) {
        // The window is not active (yet): its pending focus child counts.
        if (QWidget* modal = QApplication::activeModalWidget())
            focus = modal->focusWidget();
    }
    // With no focus anywhere the argument is null here, so FromWidget has to accept null.
    NativeWindow* window = NativeWindow::FromWidget(focus);
    return window ? window->Handle() : nullptr;
}

HWND SetFocus(HWND hwnd)
{
    // Has to be read before the focus moves. It is returned even when the target is unknown or
    // disabled and the focus stays where it was.
    HWND previous = GetFocus();
    NativeWindow* window = NativeWindow::FromHandle(hwnd);
    if (window && window->Widget() && window->IsEnabled())
        window->Widget()->setFocus(Qt::OtherFocusReason);
    return previous;
}

BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    NativeWindow* window = NativeWindow::FromHandle(hwnd);
    if (!window)
        return FALSE;
    // As in Win32, the result is the state before the call, TRUE if the window was disabled, so it
    // is read before Enable changes it.
    BOOL wasDisabled = !window->IsEnabled();
    // Only the low byte of the flag counts: 256 disables.
    window->Enable((enable & 0xFF) != 0);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd)
{
    NativeWindow* window = NativeWindow::FromHandle(hwnd);
    return window && window->IsEnabled();
}

BOOL IsWindowVisible(HWND hwnd)
{
    NativeWindow* window = NativeWindow::FromHandle(hwnd);
    return window && window->IsVisible();
}

BOOL ShowWindow(HWND hwnd, int cmd)
{
    NativeWindow* window = NativeWindow::FromHandle(hwnd);
    if (!window)
        return AfxForeignWindowCommand(hwnd, cmd);
    // Taken from the style bit before the command changes it; this earlier state is the result,
    // not success or failure.
    BOOL wasVisible = (window->Style() & WS_VISIBLE) != 0;
    if (!window->Parent() && window->Widget()) {
        // A top-level window: the show commands of placements.
        QWidget* w = window->Widget();
        // SW_HIDE removes WS_VISIBLE and every other command adds it, minimizing included, because
        // a minimized window still counts as visible in Windows.
        window->ModifyStyle(cmd == SW_HIDE ? WS_VISIBLE : 0, cmd == SW_HIDE ? 0 : WS_VISIBLE);
        switch (cmd) {
        case SW_HIDE: w->hide(); break;
        case SW_RESTORE:
        case SW_SHOWNORMAL: w->showNormal(); break;
        case SW_SHOWMAXIMIZED: w->showMaximized(); break;
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
        case SW_SHOWMINNOACTIVE: w->showMinimized(); break;
        // SW_SHOW, SW_SHOWNOACTIVATE, SW_SHOWNA and SW_SHOWDEFAULT end up here and leave the
        // window's minimized or maximized state alone.
        default: w->show(); break;
        }
        return wasVisible;
    }
    // Child windows have no minimized or maximized state of Qt's to set here, so the NativeWindow
    // interprets the command.
    window->Show(cmd);
    return wasVisible;
}

LONG GetWindowLongA(HWND hwnd, int index)
{
    NativeWindow* window = NativeWindow::FromHandle(hwnd);
    if (!window)
        return 0;
    switch (index) {
    case GWL_STYLE: return LONG(window->Style());
    case GWL_EXSTYLE: return LONG(window->ExStyle());
    case GWL_ID: return window->Id();
    // An index outside these three gives 0, the same as an unknown handle.
    default: return 0;
    }
}

int GetWindowTextLengthA(HWND hwnd) { return int(SendMessageA(hwnd, WM_GETTEXTLENGTH)); }

int GetWindowTextA(HWND hwnd, char* buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    // For an unknown handle SendMessageA returns 0 without touching the buffer; the caller then
    // still finds an empty, terminated string.
    buffer[0] = '\0';
    return int(SendMessageA(hwnd, WM_GETTEXT, WPARAM(size), LPARAM(buffer)));
}

BOOL SetWindowTextA(HWND hwnd, const char* text)
{
    // A null text clears the window text, so the receiver gets a valid pointer in either case.
    return BOOL(SendMessageA(hwnd, WM_SETTEXT, 0, LPARAM(text ? text : "")));
}

SHORT GetKeyState(int virtualKey)
{
    Qt::KeyboardModifiers modifiers = QApplication::keyboardModifiers() | AfxKeyModifiers();
    bool down = (virtualKey == VK_CONTROL && (modifiers & Qt::ControlModifier)) ||
                (virtualKey == VK_SHIFT && (modifiers & Qt::ShiftModifier)) ||
                (virtualKey == VK_MENU && (modifiers & Qt::AltModifier));
    bool toggled = (virtualKey == VK_CAPITAL || virtualKey == VK_NUMLOCK) && AfxLockKeyOn(virtualKey);
    // -128 sets bit 15 and bit 7, so a test for a negative value and one with 0x8000 both work. No
    // key is in both groups, so the result is -128, 1 or 0.
    return SHORT((down ? -128 : 0) | (toggled ? 1 : 0));
}

BOOL GetCursorPos(POINT* point)
{
    if (!point)
        return FALSE;
    const QPoint at = QCursor::pos();
    point->x = at.x();
    point->y = at.y();
    return TRUE;
}
