/*
 * Lets a second process notice the first one and bring its window forward. Both sides derive the
 * same lock file and socket names, so they need no other contact. FindWindowA looks among this
 * process's frames, then tries the socket and returns the address of a ForeignWindow as the
 * handle. Calls on that handle send a short command, which Obey carries out in the process that
 * owns the window.
 */
#include "platform/ui/SingleInstance.h"

#include "platform/core/FileLock.h"
#include "platform/ui/native/NativeWindow.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <QWidget>

#include <cerrno>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>

namespace {

// Each thread has its own last error, as on Windows.
thread_local DWORD g_lastError = ERROR_SUCCESS;

std::set<std::string>& Registered()
{
    static std::set<std::string> classes;
    return classes;
}

// Frames of this process by class name.
std::map<std::string, HWND>& Served()
{
    static std::map<std::string, HWND> windows;
    return windows;
}

QWidget* WidgetOf(HWND hwnd)
{
    NativeWindow* window = NativeWindow::FromHandle(hwnd);
    return window ? window->Widget() : nullptr;
}

// Stands for a window of another process. Its address is handed out as an HWND, but there is no
// NativeWindow behind it.
struct ForeignWindow {
    QString server;
};

// One handle per foreign window class, kept for the run as Windows keeps HWNDs.
std::map<QString, std::unique_ptr<ForeignWindow>>& Foreign()
{
    static std::map<QString, std::unique_ptr<ForeignWindow>> windows;
    return windows;
}

// Compares addresses without dereferencing the argument, so a handle of any kind can be passed in.
bool IsForeign(const ForeignWindow* window)
{
    for (const auto& [name, known] : Foreign()) {
        if (known.get() == window)
            return true;
    }
    return false;
}

// The result becomes part of a file or socket name, so separators have to go: "Local\App 1" turns
// into "Local_App_1".
QString Sanitized(const char* name)
{
    QString out;
    for (QChar c : QString::fromUtf8(name ? name : "")) {
        out += c.isLetterOrNumber() ? c : QLatin1Char('_');
    }
    return out;
}

// The user id keeps the sockets of different users apart: for user 1000 and class "Main.Frame" the
// name ends in "1000-Main_Frame".
QString ServerName(const char* className)
{
    return QStringLiteral("korvalin-%1-%2").arg(QString::number(::getuid()), Sanitized(className));
}

QString LockFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/korvalin-") + QString::number(::getuid());
    QDir().mkpath(folder);
    return folder;
}

// Holds the lock for as long as the handle lives and releases it in the destructor. A descriptor
// of -1 marks a mutex that someone else holds, so there is nothing to release.
class MutexHandle : public korvalin::HandleObject {
public:
    explicit MutexHandle(int fd) : m_fd(fd) {}
    ~MutexHandle() override
    {
        if (m_fd >= 0)
            AfxUnlockFile(m_fd);
    }

private:
    int m_fd;
};

void Obey(QWidget* window, const QByteArray& command)
{
    if (!window)
        return;
    // The prefix test accepts the line end that the socket sends along. A restore also takes a
    // maximized window back to normal size; any other command only raises and activates.
    if (command.startsWith("restore") && (window->isMinimized() || window->isMaximized()))
        window->showNormal();
    if (command.startsWith("restore") && !window->isVisible())
        window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

DWORD GetLastError() { return g_lastError; }

void SetLastError(DWORD error) { g_lastError = error; }

QString AfxMutexLockPath(const char* name)
{
    return LockFolder() + QLatin1Char('/') + Sanitized(name) + QStringLiteral(".lock");
}

HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES, BOOL, const char* name)
{
    QString path = AfxMutexLockPath(name);
    QFile file(path);
    // The lock is the mutex, not the file's existence, so a file left by an earlier run does not
    // count as a holder.
    if (!file.exists() && file.open(QIODevice::WriteOnly))
        file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // On failure errno is tested below, so no call that could change it may come in between.
    int fd = AfxLockFileExclusive(path.toUtf8().constData());
    if (fd >= 0) {
        SetLastError(ERROR_SUCCESS);
        return new MutexHandle(fd);
    }
    // Only a lock held by a running instance means that one runs.
    if (errno == EWOULDBLOCK) {
        SetLastError(ERROR_ALREADY_EXISTS);
        return new MutexHandle(-1);
    }
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
}

BOOL AfxRegisterClass(WNDCLASS* wndClass)
{
    if (!wndClass || !wndClass->lpszClassName)
        return FALSE;
    return Registered().insert(wndClass->lpszClassName).second;
}

bool AfxIsClassRegistered(const char* className) { return className && Registered().count(className) != 0; }

void AfxServeWindowClass(const char* className, HWND frame)
{
    QWidget* window = WidgetOf(frame);
    if (!className || !window)
        return;
    // A later frame of the same class takes over the entry.
    Served()[className] = frame;
    // The window class goes with the window.
    auto* server = new QLocalServer(NativeWindow::FromHandle(frame)->SignalContext());
    // Must be set before listen, which creates the socket with these access rights.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    QString name = ServerName(className);
    // A socket file left behind by a crashed run would make listen fail.
    QLocalServer::removeServer(name);
    if (!server->listen(name))
        return;
    QObject::connect(server, &QLocalServer::newConnection, server, [server, window] {
        while (QLocalSocket* socket = server->nextPendingConnection()) {
            // The command arrives later, when the window may already be destroyed; the QPointer is
            // null then and Obey does nothing.
            QPointer<QWidget> target(window);
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, target] {
                Obey(target, socket->readAll());
                socket->disconnectFromServer();
            });
            // A mere probe connects and leaves without sending anything, so the clean-up hangs on
            // the disconnect and not on the command.
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

HWND AfxFindForeignWindow(const char* className)
{
    QLocalSocket probe;
    // A successful connection is the proof that a window is served. Nothing is written, so that
    // window does not react. The wait can block the caller for up to a second.
    probe.connectToServer(ServerName(className));
    if (!probe.waitForConnected(1000))
        return nullptr;
    probe.disconnectFromServer();
    auto& window = Foreign()[ServerName(className)];
    if (!window)
        window = std::make_unique<ForeignWindow>(ForeignWindow{ServerName(className)});
    return reinterpret_cast<HWND>(window.get());
}

HWND FindWindowA(const char* className, const char* windowName)
{
    if (!className)
        return nullptr;
    auto served = Served().find(className);
    if (served != Served().end()) {
        QWidget* window = WidgetOf(served->second);
        // The title is compared only for a window of this process; the socket lookup goes by class
        // alone.
        if (window && (!windowName || window->windowTitle() == QString::fromUtf8(windowName)))
            return served->second;
    }
    return AfxFindForeignWindow(className);
}

bool AfxForeignWindowCommand(HWND hwnd, int showCommand)
{
    auto* window = reinterpret_cast<ForeignWindow*>(hwnd);
    if (!hwnd || !IsForeign(window))
        return false;
    QLocalSocket socket;
    socket.connectToServer(window->server);
    if (socket.waitForConnected(1000)) {
        socket.write(showCommand == SW_RESTORE || showCommand == SW_SHOWNORMAL ? "restore\n" : "raise\n");
        // The socket is destroyed at the end of this block without a return to the event loop, so
        // the bytes have to be pushed out here.
        socket.waitForBytesWritten(1000);
        socket.disconnectFromServer();
    }
    // The result tells what kind of handle it was, not whether the other process answered.
    return true;
}

BOOL BringWindowToTop(HWND hwnd)
{
    if (AfxForeignWindowCommand(hwnd, SW_SHOW))
        return TRUE;
    QWidget* window = WidgetOf(hwnd);
    if (!window)
        return FALSE;
    // For the handle of a child control, its top-level window is raised.
    Obey(window->window(), "raise");
    return TRUE;
}

BOOL SetForegroundWindow(HWND hwnd) { return BringWindowToTop(hwnd); }
