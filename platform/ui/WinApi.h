// The Win32 calls the program makes on window handles, over the layer's
// windows. Lengths of window texts are in characters.
#pragma once

#include "platform/core/CRect.h"
#include "platform/ui/WinMessages.h"

// Runs the message through the attached CWnd's WindowProc (its message map,
// then the window class), else through the window class; 0 for a dead handle.
LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
inline LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return SendMessageA(hwnd, msg, wParam, lParam);
}
// Queues the message; it runs when the current handler has returned and the
// event loop runs again. A window destroyed meanwhile gets nothing.
BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
inline BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return PostMessageA(hwnd, msg, wParam, lParam);
}

BOOL IsWindow(HWND hwnd);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND hwnd);
HWND GetParent(HWND hwnd);
HWND GetFocus();
HWND SetFocus(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);
BOOL IsWindowVisible(HWND hwnd);
BOOL ShowWindow(HWND hwnd, int cmd);
LONG GetWindowLongA(HWND hwnd, int index);
int GetWindowTextLengthA(HWND hwnd);
int GetWindowTextA(HWND hwnd, char* buffer, int size);
BOOL SetWindowTextA(HWND hwnd, const char* text);
// Negative when the key is down (VK_CONTROL, VK_SHIFT, VK_MENU); the low
// bit set while a lock key (VK_CAPITAL, VK_NUMLOCK) is toggled on.
SHORT GetKeyState(int virtualKey);
// The mouse position in screen coordinates.
BOOL GetCursorPos(POINT* point);
