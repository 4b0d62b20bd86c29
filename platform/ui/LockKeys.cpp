/*
 * Follows the two lock states through an event filter on the application and tells registered
 * listeners about changes. Tracker creates the single tracker at the first use of either public
 * function, so key presses before that are not seen and both states start as off. Each key event
 * yields a new pair of states, and only a difference from the stored pair leads to Notify.
 */
#include "platform/ui/LockKeys.h"

#include "platform/ui/WinMessages.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWindow>

#include <vector>

namespace {

// The X11 state bits of a key event: Lock and Mod2, where Num Lock sits.
constexpr quint32 kX11CapsLock = 0x02;
constexpr quint32 kX11NumLock = 0x10;

// The QPointer turns null when the context is destroyed, which ends the registration without an
// explicit call.
struct Listener {
    QPointer<QObject> context;
    std::function<void()> changed;
};

class LockKeyTracker : public QObject {
public:
    bool caps = false;
    bool num = false;
    std::vector<Listener> listeners;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The application filter sees a key event at the QWindow and again at widgets; counting
        // the widgets too would toggle a lock twice per press.
        if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) || !watched->isWindowType())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        bool press = event->type() == QEvent::KeyPress;
        bool newCaps = caps;
        bool newNum = num;
        // Keeps a lock key's release out of the X11 correction below: the press has toggled the
        // state, and the release leaves it alone.
        bool lockKey = key->key() == Qt::Key_CapsLock || key->key() == Qt::Key_NumLock;
        if (press && key->key() == Qt::Key_CapsLock) {
            newCaps = !caps;
        } else if (press && key->key() == Qt::Key_NumLock) {
            newNum = !num;
        } else if (!lockKey && QGuiApplication::platformName() == QLatin1String("xcb") && key->nativeScanCode() != 0) {
            // A lock key's own event carries the state before it; any other the current one.
            newCaps = (key->nativeModifiers() & kX11CapsLock) != 0;
            newNum = (key->nativeModifiers() & kX11NumLock) != 0;
        }
        if (newCaps != caps || newNum != num) {
            // Stored before Notify, so a listener that calls AfxLockKeyOn gets the new state.
            caps = newCaps;
            num = newNum;
            Notify();
        }
        return false;
    }

private:
    void Notify()
    {
        std::erase_if(listeners, [](const Listener& l) { return l.context.isNull(); });
        // A callback may register a listener and so reallocate the vector; the loop runs over a
        // copy. It may also destroy a later listener's context, hence the second check in the
        // loop.
        std::vector<Listener> now = listeners;
        for (const Listener& l : now) {
            if (l.context)
                l.changed();
        }
    }
};

LockKeyTracker* Tracker()
{
    // The tracker is a child of the application and dies with it; the QPointer notices, and a
    // later application gets a fresh tracker without the old listeners.
    static QPointer<LockKeyTracker> tracker;
    if (!tracker && QCoreApplication::instance()) {
        tracker = new LockKeyTracker;
        tracker->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(tracker);
    }
    return tracker;
}

} // namespace

bool AfxLockKeyOn(int virtualKey)
{
    LockKeyTracker* tracker = Tracker();
    if (!tracker)
        return false;
    return virtualKey == VK_CAPITAL ? tracker->caps : virtualKey == VK_NUMLOCK ? tracker->num : false;
}

void AfxOnLockKeysChanged(QObject* context, std::function<void()> changed)
{
    if (LockKeyTracker* tracker = Tracker(); tracker && context)
        tracker->listeners.push_back(Listener{context, std::move(changed)});
}
