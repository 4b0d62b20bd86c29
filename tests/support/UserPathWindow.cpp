/*
 * Drives a top-level widget as a window manager would and settles the event loop after each
 * change. UserPathWindow holds a guarded pointer: once the program deletes the window the object
 * turns empty, and its steps do nothing. StartProgramAgain runs a start-up function and wraps the
 * main window found afterwards.
 */
#include "tests/support/UserPathWindow.h"

#include "platform/ui/CWinApp.h"
#include "platform/ui/CWnd.h"

#include <QApplication>
#include <QWindow>

namespace korvalin::test {
namespace {

QWidget* MainWindowWidget()
{
    CWnd* main = AfxGetMainWnd();
    return main ? main->GetQWidget() : nullptr;
}

} // namespace

void SettleEvents()
{
    // Handling events can post new ones, so several rounds are run. Deferred deletions are sent
    // explicitly because processEvents leaves them out.
    for (int round = 0; round < 3; ++round) {
        QApplication::processEvents();
        QApplication::sendPostedEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

UserPathWindow::UserPathWindow() : m_window(MainWindowWidget()) {}

UserPathWindow::UserPathWindow(QWidget* window) : m_window(window) {}

bool UserPathWindow::IsOpen() const { return m_window && m_window->isVisible(); }

void UserPathWindow::Resize(QSize outer)
{
    if (!m_window)
        return;
    if (m_window->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
        Restore();
    // resize counts without the frame: with a frame of 4 x 24, an outer size of 804 x 624 resizes
    // to 800 x 600.
    QSize frame = m_window->frameGeometry().size() - m_window->size();
    m_window->resize(outer - frame);
    SettleEvents();
}

// Adds what inner lacks to the outer size: 380 wide with 400 wanted widens the window by 20. After
// four steps it stops without failing the test, so the caller checks the size reached.
void UserPathWindow::ResizeSoThat(const QWidget* inner, QSize innerSize)
{
    // Scroll bars that come or go change inner's share: a few steps.
    for (int step = 0; step < 4 && m_window && inner && inner->size() != innerSize; ++step)
        Resize(m_window->frameGeometry().size() + (innerSize - inner->size()));
}

void UserPathWindow::Maximise()
{
    if (!m_window)
        return;
    m_window->showMaximized();
    SettleEvents();
}

void UserPathWindow::Restore()
{
    if (!m_window)
        return;
    m_window->showNormal();
    SettleEvents();
}

bool UserPathWindow::Close()
{
    if (!m_window)
        return true;
    // The platform window's close is what the close box does: a
    // spontaneous close event through the window system.
    if (QWindow* handle = m_window->windowHandle())
        handle->close();
    else
        m_window->close();
    SettleEvents();
    // False when the program refused to close; a hidden window and a deleted one both count as
    // closed.
    return !IsOpen();
}

QRect UserPathWindow::OuterRect() const { return m_window ? m_window->frameGeometry() : QRect(); }

QRect UserPathWindow::ClientRect() const { return m_window ? m_window->geometry() : QRect(); }

UserPathWindow StartProgramAgain(const std::function<bool()>& start)
{
    if (!start())
        return UserPathWindow(nullptr);
    SettleEvents();
    return UserPathWindow();
}

} // namespace korvalin::test
