/*
 * Decides at start-up whether this process may go on. Create derives the class name, claims the
 * mutex of that name and registers the window class. The mutex handle is held until the
 * destructor, so the name stays taken for the object's life. A second start closes its own handle
 * and looks for the running window by class name.
 */
#include "app/SingleInstanceGuard.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/SingleInstance.h"
#include "platform/ui/WinApi.h"

#include <cstdio>

SingleInstanceGuard::~SingleInstanceGuard()
{
    if (m_hMutex)
        CloseHandle(m_hMutex);
}

BOOL SingleInstanceGuard::Create(UINT stringId)
{
    CString title;
    if (title.LoadString(stringId)) {
        // A resource "Name\nMore" gives "Name Class".
        int end = title.Find('\n');
        if (end >= 0)
            title = title.Left(end);
    } else {
        title.Empty();
    }
    m_strClassName = title + " Class";

    HANDLE mutex = CreateMutexA(nullptr, FALSE, m_strClassName);
    if (!mutex) {
        CString text = "Die Sperrdatei gegen einen zweiten Programmstart:\n" +
                       CString(AfxMutexLockPath(m_strClassName).toStdString()) +
                       "\nkann nicht angelegt oder geöffnet werden.\n\nDie Anwendung kann deshalb nicht geöffnet "
                       "werden !\n";
        std::fprintf(stderr, "Korvalin: %s\n", text.GetString());
        AfxMessageBox(text, MB_OK | MB_ICONERROR);
        m_bFailed = true;
        return FALSE;
    }
    // CreateMutexA also returns a handle for an existing name and only the last error tells, so no
    // other call may come between.
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        // The other instance may have no window yet; the answer is FALSE all the same, and
        // m_bFailed is not set.
        if (HWND running = FindWindowA(m_strClassName, nullptr)) {
            ShowWindow(running, SW_RESTORE);
            BringWindowToTop(running);
            SetForegroundWindow(running);
        }
        return FALSE;
    }
    m_hMutex = mutex;

    WNDCLASS wndClass{};
    wndClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wndClass.hIcon = reinterpret_cast<HICON>(UINT_PTR(128));
    // A system colour passed as a brush is its index plus one, so that index 0 is not null.
    wndClass.hbrBackground = reinterpret_cast<HBRUSH>(UINT_PTR(COLOR_WINDOW + 1));
    wndClass.lpszClassName = m_strClassName;
    // The class stays registered for the process; a later guard of the same
    // process (a test's next application object) takes it as it is.
    if (!AfxIsClassRegistered(m_strClassName) && !AfxRegisterClass(&wndClass)) {
        AfxMessageBox("Failed to register window class!", MB_OK | MB_ICONERROR);
        m_bFailed = true;
        return FALSE;
    }
    return TRUE;
}
