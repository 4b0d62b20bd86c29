/*
 * Carries a frame's normal rectangle and its minimized and maximized states from one run to the
 * next. m_bFirstTime links the two ends: ActivateFrame clears it when it applies the stored
 * placement, and OnDestroy writes only once it is cleared. Later activations pass straight to the
 * base class.
 */
#include "app/CPersistentFrame.h"

#include "platform/ui/CWinApp.h"

#include <sstream>

IMPLEMENT_DYNAMIC(CPersistentFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CPersistentFrame, CFrameWnd)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

constexpr const char kSection[] = "Window size";
constexpr RECT kDefaultRect{10, 10, 500, 400};

} // namespace

bool ParseWindowRect(const char* text, RECT& rect)
{
    // Null reads as an empty text and gives false. The stream reads decimal, so the zero-padded
    // "0010" that OnDestroy writes comes back as 10.
    std::istringstream in(text ? text : "");
    int values[4];
    for (int& value : values) {
        if (!(in >> value))
            return false;
    }
    rect = RECT{values[0], values[1], values[2], values[3]};
    return true;
}

void CPersistentFrame::ActivateFrame(int nCmdShow)
{
    if (m_bFirstTime) {
        m_bFirstTime = false;
        CWinApp* app = AfxGetApp();
        RECT rect = kDefaultRect;
        // The result can be ignored: a missing or short text leaves kDefaultRect in rect.
        ParseWindowRect(app->GetProfileString(kSection, "Rect", ""), rect);
        bool icon = app->GetProfileInt(kSection, "icon", 0) != 0;
        bool max = app->GetProfileInt(kSection, "max", 0) != 0;
        UINT flags = WPF_SETMINPOSITION;
        if (icon) {
            nCmdShow = SW_SHOWMINNOACTIVE;
            // A window that was minimized from the maximized state must become maximized again
            // when restored, so both facts are kept.
            flags = max ? WPF_RESTORETOMAXIMIZED : WPF_SETMINPOSITION;
        } else if (max) {
            nCmdShow = SW_SHOWMAXIMIZED;
            flags = WPF_RESTORETOMAXIMIZED;
        } else {
            nCmdShow = SW_SHOWNORMAL;
        }
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        placement.flags = flags;
        placement.showCmd = UINT(nCmdShow);
        placement.ptMinPosition = POINT{0, 0};
        placement.ptMaxPosition = POINT{-GetSystemMetrics(SM_CXBORDER), -GetSystemMetrics(SM_CYBORDER)};
        placement.rcNormalPosition = rect;
        LoadBarState(app->m_pszProfileName);
        SetWindowPlacement(&placement);
    }
    CFrameWnd::ActivateFrame(nCmdShow);
}

void CPersistentFrame::OnDestroy()
{
    if (!m_bFirstTime) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        GetWindowPlacement(&placement);
        int icon = 0;
        int max = 0;
        if (placement.showCmd == UINT(SW_SHOWMAXIMIZED)) {
            max = 1;
        } else if (placement.showCmd == UINT(SW_SHOWMINIMIZED)) {
            icon = 1;
            // For a minimized window showCmd no longer tells that it was maximized before; the
            // flags do.
            max = placement.flags != 0 ? 1 : 0;
        }
        // This is the restored rectangle even while the window is maximized or minimized, so its
        // normal size survives.
        const RECT& r = placement.rcNormalPosition;
        CString text;
        text.Format("%04d %04d %04d %04d", int(r.left), int(r.top), int(r.right), int(r.bottom));
        CWinApp* app = AfxGetApp();
        app->WriteProfileString(kSection, "Rect", text);
        app->WriteProfileInt(kSection, "icon", icon);
        app->WriteProfileInt(kSection, "max", max);
        SaveBarState(app->m_pszProfileName);
    }
    CFrameWnd::OnDestroy();
}
