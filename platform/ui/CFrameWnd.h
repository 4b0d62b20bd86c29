// CFrameWnd: the main window over a QMainWindow. It shows a menu from a
// MENU resource, translates its accelerator table, lays out its views (the
// child with id AFX_IDW_PANE_FIRST fills the client area, the others are
// hidden) and routes commands: active view, its document, the frame, the
// application. A command whose update handler disables it does not run,
// from a menu, an accelerator or a posted WM_COMMAND alike; menu items with
// no handler anywhere on the route show disabled (m_bAutoMenuEnable).
#pragma once

#include "platform/ui/CMenu.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/FrameTypes.h"

class CControlBar;
class CDocument;
class CView;

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd() = default;
    ~CFrameWnd() override;

    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // The frame from resource id: title (string id up to "\n"), menu and
    // accelerators of that id; WM_CREATE, whose base creates the first view.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* parent = nullptr, CCreateContext* context = nullptr);
    virtual void ActivateFrame(int nCmdShow = -1);
    // WM_INITIALUPDATE to every view, the first pane active, then ActivateFrame.
    void InitialUpdateFrame(CDocument* doc, BOOL makeVisible);
    CWnd* CreateView(CCreateContext* context, UINT id = AFX_IDW_PANE_FIRST);

    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* view, BOOL notify = TRUE);
    virtual CDocument* GetActiveDocument();
    virtual void RecalcLayout(BOOL notify = TRUE);

    BOOL SetMenu(CMenu* menu);
    CMenu* GetMenu() const { return m_pMenu; }
    // Loads accelerator table id in place of the current one.
    BOOL LoadAccelTable(UINT id);

    // The frame docks bars on every side; DockControlBar puts bar at its
    // default place, the top.
    void EnableDocking(DWORD) {}
    void DockControlBar(CControlBar* bar);
    // Visibility and docking side of the frame's control bars in the
    // profile sections "<profileName>-Summary" and "<profileName>-Bar<n>";
    // loading leaves bars without a stored state as they are.
    void SaveBarState(LPCTSTR profileName) const;
    void LoadBarState(LPCTSTR profileName);

    BOOL GetWindowPlacement(WINDOWPLACEMENT* placement) const;
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* placement);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void PostNcDestroy() override;

    // Asks the update handlers along the route for the items of menu (a Qt
    // menu filled from a CMenu) before it opens.
    void UpdateMenuItems(class QMenu* menu);
    // The status bar's message pane: the prompt of action's command, or the idle text.
    void ShowPrompt(class QAction* action);

    BOOL m_bAutoMenuEnable = TRUE;

protected:
    virtual BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context);
    int OnCreate(LPCREATESTRUCT cs);
    void OnClose();
    void OnDestroy();
    void OnBarCheck(UINT id);
    void OnUpdateControlBarMenu(CCmdUI* ui);

    DECLARE_MESSAGE_MAP()

private:
    CView* m_pViewActive = nullptr;
    CMenu* m_pMenu = nullptr;
    CMenu m_defaultMenu;
    UINT m_nIDAccel = 0;
};

int GetSystemMetrics(int index);
