#include "platform/ui/FramePlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>

namespace {

constexpr char kKeeperName[] = "korvalin-frame-rect";

bool InNormalState(const QWidget* window)
{
    return !(window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

// Zero until the window manager (or the platform) has framed the window.
QMargins FrameMargins(const QWidget* window)
{
    QRect outer = window->frameGeometry();
    QRect inner = window->geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

// Keeps a given outer rectangle of its window until the frame's margins are
// known, then sizes the client area to fit it; remembers the margins for
// the states in which the normal rectangle is not on the screen.
//
// Invariant: while m_pending, the window's client size is the one Place
// gave it and m_requested is the normal outer rectangle.
class FrameRectKeeper : public QObject {
public:
    explicit FrameRectKeeper(QWidget* window) : QObject(window), m_window(window)
    {
        setObjectName(QLatin1String(kKeeperName));
        window->installEventFilter(this);
    }

    static FrameRectKeeper* Of(QWidget* window)
    {
        return window->findChild<FrameRectKeeper*>(QLatin1String(kKeeperName), Qt::FindDirectChildrenOnly);
    }

    void Place(const QRect& outer)
    {
        QMargins margins = FrameMargins(m_window);
        m_requested = outer;
        // move() places the frame; resize() sizes the client area.
        m_window->move(outer.topLeft());
        m_window->resize(outer.size().shrunkBy(margins));
        m_size = m_window->size();
        m_pending = margins.isNull();
        if (!margins.isNull())
            m_margins = margins;
    }

    QRect NormalRect() const
    {
        if (m_pending)
            return m_requested;
        if (InNormalState(m_window))
            return m_window->frameGeometry();
        return m_window->normalGeometry().marginsAdded(m_margins);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::WinIdChange:
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::WindowStateChange: Settle(false); break;
        case QEvent::Resize: Settle(true); break;
        default: break;
        }
        return false;
    }

private:
    // resized: a resize event, not a state change whose geometry may follow.
    void Settle(bool resized)
    {
        if (!InNormalState(m_window))
            return;
        QMargins margins = FrameMargins(m_window);
        if (m_pending && resized && m_window->size() != m_size) {
            m_pending = false; // sized by someone else meanwhile: that size holds
        } else if (m_pending && m_window->size() == m_size && !margins.isNull()) {
            m_pending = false;
            m_window->move(m_requested.topLeft());
            m_window->resize(m_requested.size().shrunkBy(margins));
        }
        if (!margins.isNull())
            m_margins = margins;
    }

    QWidget* m_window;
    QRect m_requested;
    QSize m_size;
    QMargins m_margins;
    bool m_pending = false;
};

} // namespace

QRect AfxNormalFrameRect(QWidget* window)
{
    if (!window)
        return QRect();
    if (FrameRectKeeper* keeper = FrameRectKeeper::Of(window))
        return keeper->NormalRect();
    QRect normal = InNormalState(window) ? window->geometry() : window->normalGeometry();
    return normal.marginsAdded(FrameMargins(window));
}

void AfxSetNormalFrameRect(QWidget* window, const QRect& outer)
{
    if (!window || !outer.isValid())
        return;
    FrameRectKeeper* keeper = FrameRectKeeper::Of(window);
    if (!keeper)
        keeper = new FrameRectKeeper(window);
    keeper->Place(outer);
}

QRect AfxRectOnSomeScreen(const QRect& outer)
{
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen->availableGeometry().intersects(outer))
            return outer;
    }
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return outer;
    QRect area = primary->availableGeometry();
    QRect moved(area.topLeft(), outer.size().boundedTo(area.size()));
    return moved;
}
