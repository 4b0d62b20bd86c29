/*
 * Shows the wait cursor through Qt's stack of override cursors. Nested begin and end calls share
 * one override, counted by g_depth, while SetCursor pushes its own, marked by g_transient and
 * dropped by a zero timer. Without a QApplication just the bookkeeping runs.
 */
#include "platform/ui/CWaitCursor.h"

#include <QApplication>
#include <QCursor>
#include <QTimer>

namespace {

const UINT_PTR kArrow = 32512;
const UINT_PTR kWait = 32514;

int g_depth = 0;
// The wait cursor of SetCursor, up until the event loop runs again.
bool g_transient = false;
HCURSOR g_current = reinterpret_cast<HCURSOR>(kArrow);

bool HasApplication() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

// The flag makes a second call harmless, as when the timer fires after SetCursor has already put
// the arrow back.
void DropTransient()
{
    if (!g_transient)
        return;
    g_transient = false;
    if (HasApplication())
        QApplication::restoreOverrideCursor();
    g_current = reinterpret_cast<HCURSOR>(g_depth > 0 ? kWait : kArrow);
}

} // namespace

HCURSOR LoadCursor(HINSTANCE, LPCSTR cursorName)
{
    UINT_PTR id = reinterpret_cast<UINT_PTR>(cursorName);
    return id == kWait || id == kArrow || id == 32513 ? reinterpret_cast<HCURSOR>(id) : nullptr;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    HCURSOR previous = g_current;
    UINT_PTR id = reinterpret_cast<UINT_PTR>(cursor);
    if (id == kWait && !g_transient) {
        g_transient = true;
        if (HasApplication())
            QApplication::setOverrideCursor(Qt::WaitCursor);
        QTimer::singleShot(0, [] { DropTransient(); });
    } else if (id != kWait) {
        DropTransient();
    }
    // Assigned last because DropTransient overwrites g_current.
    g_current = cursor;
    return previous;
}

void AfxBeginWaitCursor()
{
    if (g_depth++ == 0 && HasApplication())
        QApplication::setOverrideCursor(Qt::WaitCursor);
    g_current = reinterpret_cast<HCURSOR>(kWait);
}

void AfxEndWaitCursor()
{
    if (g_depth == 0)
        return;
    // With two nested scopes the depth goes 2, 1, 0, and the override is popped at 0.
    if (--g_depth == 0 && HasApplication())
        QApplication::restoreOverrideCursor();
    if (g_depth == 0)
        g_current = reinterpret_cast<HCURSOR>(kArrow);
}

void AfxRestoreWaitCursor()
{
    if (g_depth > 0 && HasApplication()) {
        // Popping before pushing keeps the stack height, so the final AfxEndWaitCursor still
        // matches.
        QApplication::restoreOverrideCursor();
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
}

int AfxWaitCursorDepth() { return g_depth; }
