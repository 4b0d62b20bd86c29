// Control bars of the main frame: CToolBar (the TOOLBAR resource's buttons,
// each sending its command; tooltip = the text after "\n" of the command's
// string, the button's state from the command's update handler, asked when
// the event loop goes idle) and CStatusBar (a message pane with the idle
// text 57345 or a menu item's prompt, then indicator panes such as "UF"
// and "NUM", which show their text while Caps Lock or Num Lock is on).
// Commands 59392 and 59393 show and hide the bars.
#pragma once

#include "platform/ui/CWnd.h"
#include "platform/ui/FrameTypes.h"

class CFrameWnd;
class QStatusBar;
class QToolBar;

constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP;
constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM;
constexpr DWORD CBRS_TOOLTIPS = 0x0010;
constexpr DWORD CBRS_FLYBY = 0x0020;
constexpr DWORD CBRS_GRIPPER = 0x00400000;
constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0040;
constexpr DWORD TBSTYLE_FLAT = 0x0800;

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    void SetBarStyle(DWORD style) { m_barStyle = style; }
    DWORD GetBarStyle() const { return m_barStyle; }
    // The sides (CBRS_ALIGN_...) the user may dock the bar at.
    virtual void EnableDocking(DWORD) {}
    // The side the bar is docked at (CBRS_ALIGN_...), 0 for a bar that does
    // not dock; DockAt moves it to one of its allowed sides.
    virtual DWORD GetDockSide() const { return 0; }
    virtual BOOL DockAt(DWORD) { return FALSE; }

protected:
    // Makes a child window of frame with id whose widget is widget.
    BOOL CreateBar(CWnd* frame, QWidget* widget, UINT id);

    DWORD m_barStyle = 0;
};

class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT id = AFX_IDW_TOOLBAR);
    BOOL CreateEx(CWnd* parent, DWORD ctrlStyle = TBSTYLE_FLAT, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                  CRect borders = CRect(0, 0, 0, 0), UINT id = AFX_IDW_TOOLBAR);
    BOOL LoadToolBar(UINT id);
    // Asks the update handlers of the frame's route for each button.
    void UpdateButtons();

    // The user may drag the bar to the given sides of the frame (it does
    // not float).
    void EnableDocking(DWORD sides) override;
    DWORD GetDockSide() const override;
    BOOL DockAt(DWORD side) override;

private:
    QToolBar* m_bar = nullptr;
};

class CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)
public:
    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT id = AFX_IDW_STATUS_BAR);
    // Pane 0 is the message pane (for ID_SEPARATOR); the others show their string.
    BOOL SetIndicators(const UINT* ids, int count);
    BOOL SetPaneText(int index, LPCTSTR text, BOOL update = TRUE);
    CString GetPaneText(int index) const;
    // The message pane back to the idle text.
    void ShowIdleText();

private:
    // The lock-key panes ("UF", "NUM") show their text only while the lock is on.
    void ShowIndicators();

    QStatusBar* m_bar = nullptr;
    std::vector<UINT> m_ids;
    std::vector<class QLabel*> m_panes;
};

// The bar of frame with id (AFX_IDW_TOOLBAR, AFX_IDW_STATUS_BAR), or NULL.
CControlBar* AfxFindControlBar(CFrameWnd* frame, UINT id);
