// The single-instance guard's Win32 calls on Linux. A named mutex is a
// per-user lock file held with flock; a window class registered here is a
// per-user local socket that the frame created with that class listens on,
// so FindWindowA in a second process finds the first one's main window and
// ShowWindow(SW_RESTORE), BringWindowToTop and SetForegroundWindow on that
// handle ask it, through the socket, to restore and raise itself.
#pragma once

#include "platform/core/FileSystem.h"
#include "platform/ui/WinMessages.h"

#include <QString>


constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_ALREADY_EXISTS = 183;

DWORD GetLastError();
void SetLastError(DWORD error);

// The mutex handle (closed with CloseHandle); GetLastError() is
// ERROR_ALREADY_EXISTS when another holder, in any process, has it. NULL
// with ERROR_ACCESS_DENIED when its lock file cannot be made or opened.
HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES security, BOOL initialOwner, const char* name);
// The lock file that stands for the mutex of that name.
QString AfxMutexLockPath(const char* name);

struct WNDCLASS {
    UINT style;
    void* lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};
constexpr int COLOR_WINDOW = 5;
constexpr UINT CS_DBLCLKS = 0x0008;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_VREDRAW = 0x0001;

// Only the class name counts; FALSE when this process registered it already.
BOOL AfxRegisterClass(WNDCLASS* wndClass);
inline BOOL RegisterClass(const WNDCLASS* wndClass) { return AfxRegisterClass(const_cast<WNDCLASS*>(wndClass)); }
bool AfxIsClassRegistered(const char* className);

// A window of this process with that class, else another process's main
// window of that class, else NULL.
HWND FindWindowA(const char* className, const char* windowName);
BOOL BringWindowToTop(HWND hwnd);
BOOL SetForegroundWindow(HWND hwnd);

// frame answers restore and raise requests for className (CFrameWnd calls
// it when created with a registered class); the listening ends with the frame.
void AfxServeWindowClass(const char* className, HWND frame);
// Another process's window of className through its socket; NULL when none.
HWND AfxFindForeignWindow(const char* className);
// TRUE when hwnd is such a foreign window; the command went to it.
bool AfxForeignWindowCommand(HWND hwnd, int showCommand);
