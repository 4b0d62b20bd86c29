// The window half of the user's path: the real top-level widget of the
// running program, resized, maximised, restored and closed the way the
// window manager does it for a person (a close is the close box's close
// event), with the event loop run after each step so that the program has
// seen the change before the test looks; and the program's next start on
// the same profile.
#pragma once

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <functional>

namespace korvalin::test {

class UserPathWindow {
public:
    // The main window of the running program; empty when there is none.
    UserPathWindow();
    explicit UserPathWindow(QWidget* window);

    QWidget* Widget() const { return m_window; }
    // The window exists and is shown.
    bool IsOpen() const;

    // A drag of the window's border to the outer size outer (frame
    // included); a maximised window is restored first, as a person must.
    void Resize(QSize outer);
    // Resizes the window so that inner, a widget inside it, gets innerSize.
    void ResizeSoThat(const QWidget* inner, QSize innerSize);
    void Maximise();
    void Restore();
    // The close box: the window gets its close event. True when the
    // program then closed the window.
    bool Close();

    // Frame and title bar included.
    QRect OuterRect() const;
    QRect ClientRect() const;

private:
    QPointer<QWidget> m_window;
};

// Runs the event loop until the posted work (layouts, deferred deletions,
// window-system events) is done.
void SettleEvents();

// A fresh start of the program: start creates the program object and runs
// its start-up (false when that fails). Returns the new main window, empty
// after a failed start.
UserPathWindow StartProgramAgain(const std::function<bool()>& start);

} // namespace korvalin::test
