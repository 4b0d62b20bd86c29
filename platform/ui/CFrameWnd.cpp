/*
 * Implements the frame window: its creation, menu, accelerators, active view, control bars and
 * saved placement. LoadFrame builds the native window and sends WM_CREATE, which leads through
 * OnCreate and OnCreateClient to CreateView. Menu picks and accelerator keys both become
 * WM_COMMAND, and OnCmdMsg offers a command to the active view, then the frame, then the
 * application; menu items are refreshed just before their popup opens. m_pViewActive steers that
 * routing and has to be null once the view goes. The frame must be allocated with new, as
 * PostNcDestroy deletes it.
 */
#include "platform/ui/CFrameWnd.h"

#include "platform/core/Profile.h"
#include "platform/ui/CControlBar.h"
#include "platform/ui/print/CPreviewView.h"
#include "platform/ui/docview/CView.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/FramePlacement.h"
#include "platform/ui/native/NativeDialog.h"
#include "platform/ui/native/NativeWindow.h"
#include "platform/ui/rc/ResourceImages.h"
#include "platform/ui/native/NativeDialog.h"
#include "platform/ui/native/NativeWindow.h"
#include "platform/ui/native/PopupMenu.h"
#include "platform/ui/rc/ResourceImages.h"
#include "platform/ui/SingleInstance.h"
#include "platform/ui/VirtualKeys.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QMainWindow>
#include <QMenuBar>
#include <QResizeEvent>

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_COMMAND_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, &CFrameWnd::OnBarCheck)
    ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, &CFrameWnd::OnUpdateControlBarMenu)
END_MESSAGE_MAP()

namespace {

class FrameWidget : public QMainWindow {
public:
    explicit FrameWidget(NativeWindow* owner) : m_owner(owner) {}

protected:
    void closeEvent(QCloseEvent* e) override
    {
        // The frame's OnClose decides; it destroys the window when it agrees.
        e->ignore();
        SendMessageA(m_owner->Handle(), WM_CLOSE, 0, 0);
    }

private:
    NativeWindow* m_owner;
};

// Turns each resize of the central area into a layout pass. A resize before LoadFrame has attached
// the frame finds no CFrameWnd and is skipped.
class ClientArea : public QWidget {
public:
    explicit ClientArea(NativeWindow* owner) : m_owner(owner) {}

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QWidget::resizeEvent(e);
        if (auto* frame = dynamic_cast<CFrameWnd*>(m_owner->Attached()))
            frame->RecalcLayout();
    }

private:
    NativeWindow* m_owner;
};

class NativeFrame : public NativeWindow {
public:
    // WS_VISIBLE is held back because the window starts hidden; ActivateFrame sets it when it
    // shows the widget.
    explicit NativeFrame(DWORD style) : NativeWindow(ControlClass::Custom, style & ~WS_VISIBLE, 0, 0)
    {
        AfxInstallDialogKeyFilter();
        m_main = new FrameWidget(this);
        m_client = new ClientArea(this);
        m_main->setCentralWidget(m_client);
        SetWidget(m_main);
    }
    QWidget* ClientWidget() const override { return m_client; }
    QMainWindow* Main() const { return m_main; }
    CString Text() const override { return AfxFromQString(m_main->windowTitle()); }
    void SetText(const CString& text) override
    {
        NativeWindow::SetText(text);
        m_main->setWindowTitle(AfxToQString(text));
    }

private:
    QMainWindow* m_main;
    QWidget* m_client;
};

// The menu's CCmdUI: Enable, SetCheck and SetText change the Qt action.
class MenuCmdUI : public CCmdUI {
public:
    explicit MenuCmdUI(QAction* action) : m_action(action) {}
    void Enable(BOOL on) override
    {
        CCmdUI::Enable(on);
        m_action->setEnabled(on != 0);
    }
    void SetCheck(int check) override
    {
        CCmdUI::SetCheck(check);
        // Qt shows a check only on a checkable action, so this comes first. Once checkable, an
        // action stays so: SetCheck(0) after SetCheck(1) just clears the mark, while an item never
        // checked stays plain.
        m_action->setCheckable(check != 0 || m_action->isCheckable());
        m_action->setChecked(check != 0);
    }
    void SetText(LPCTSTR text) override { m_action->setText(AfxToQString(CString(text))); }

private:
    QAction* m_action;
};

// Fallback for a key event without printable text; a null QChar means that no character entry can
// match.
QChar ProducedCharacter(WPARAM vk)
{
    // The characters the program's character accelerators use.
    switch (int(vk)) {
    case VK_ADD: return QLatin1Char('+');
    case VK_SUBTRACT: return QLatin1Char('-');
    case VK_MULTIPLY: return QLatin1Char('*');
    case VK_DIVIDE: return QLatin1Char('/');
    default: return QChar();
    }
}

} // namespace

CFrameWnd::~CFrameWnd() = default;

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD style, CWnd*, CCreateContext* context)
{
    if (m_hWnd)
        return FALSE;
    CString title;
    title.LoadString(nIDResource);
    // The part before the first newline is the title: "Editor\nText" gives "Editor". The source is
    // a copy because the result overwrites title.
    AfxExtractSubString(title, CString(title), 0, '\n');
    CREATESTRUCT cs{context, nullptr, nullptr, nullptr, 0, 0, 0, 0, LONG(style), title.GetString(), nullptr, 0};
    // PreCreateWindow may change cs or refuse; style, name and class are read from it only
    // afterwards.
    if (!PreCreateWindow(cs))
        return FALSE;
    NativeWindow* native = NativeWindow::AddTopLevel(std::make_unique<NativeFrame>(DWORD(cs.style)));
    native->Attach(this);
    native->SetText(CString(cs.lpszName));
    if (AfxIsClassRegistered(cs.lpszClass))
        AfxServeWindowClass(cs.lpszClass, m_hWnd);
    native->Widget()->resize(800, 600);
    QPixmap icon = AfxLoadResourceIcon(int(nIDResource));
    if (!icon.isNull())
        native->Widget()->setWindowIcon(QIcon(icon));
    if (m_defaultMenu.LoadMenu(nIDResource))
        SetMenu(&m_defaultMenu);
    LoadAccelTable(nIDResource);
    // Sent last, when title, menu and accelerators are in place for the handlers. A -1 from
    // OnCreate, for instance when the view can't be created, undoes the window.
    if (SendMessage(WM_CREATE, 0, LPARAM(&cs)) == -1) {
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT cs)
{
    return OnCreateClient(cs, static_cast<CCreateContext*>(cs->lpCreateParams)) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* context)
{
    if (context && context->m_pNewViewClass)
        return CreateView(context, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

// Creates the view from its runtime class. An object that is not a CView, or a view whose Create
// fails, is deleted here and null returned; a created view gets its size from RecalcLayout.
CWnd* CFrameWnd::CreateView(CCreateContext* context, UINT id)
{
    if (!context || !context->m_pNewViewClass)
        return nullptr;
    CObject* object = context->m_pNewViewClass->CreateObject();
    auto* view = dynamic_cast<CView*>(object);
    if (!view) {
        delete object;
        return nullptr;
    }
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, rectDefault, this, id, context)) {
        delete view;
        return nullptr;
    }
    RecalcLayout();
    return view;
}

void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL makeVisible)
{
    // An active view chosen earlier is kept. Otherwise the first pane takes over without
    // OnActivateView calls, since notify is FALSE.
    if (!m_pViewActive) {
        if (auto* view = dynamic_cast<CView*>(GetDlgItem(int(AFX_IDW_PANE_FIRST))))
            SetActiveView(view, FALSE);
    }
    if (NativeWindow* native = Native()) {
        // Handles are copied first: a WM_INITIALUPDATE handler may add or remove child windows,
        // which would upset a loop over Children().
        std::vector<HWND> children;
        for (const auto& child : native->Children())
            children.push_back(child->Handle());
        for (HWND child : children)
            ::SendMessageA(child, WM_INITIALUPDATE, 0, 0);
    }
    if (makeVisible)
        ActivateFrame();
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    QWidget* widget = GetQWidget();
    if (!widget)
        return;
    Native()->ModifyStyle(0, WS_VISIBLE);
    switch (nCmdShow) {
    case SW_SHOWMAXIMIZED: widget->showMaximized(); break;
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE: widget->showMinimized(); break;
    default: widget->show(); break;
    }
    widget->activateWindow();
    QApplication::setActiveWindow(widget);
    RecalcLayout();
}

void CFrameWnd::SetActiveView(CView* view, BOOL notify)
{
    CView* old = m_pViewActive;
    if (old == view)
        return;
    // Set before the notifications, so that both handlers already see the new active view. The
    // focus moves even when notify is FALSE.
    m_pViewActive = view;
    if (notify) {
        if (old)
            old->OnActivateView(FALSE, view, old);
        if (view)
            view->OnActivateView(TRUE, view, old);
    }
    if (view && view->GetQWidget())
        view->GetQWidget()->setFocus(Qt::OtherFocusReason);
}

CDocument* CFrameWnd::GetActiveDocument() { return m_pViewActive ? m_pViewActive->GetDocument() : nullptr; }

// Works on children placed directly in the client area: the first pane fills it, any other child
// there is hidden. Widgets with another parent are left alone.
void CFrameWnd::RecalcLayout(BOOL)
{
    NativeWindow* native = Native();
    if (!native)
        return;
    QWidget* client = native->ClientWidget();
    for (const auto& child : native->Children()) {
        QWidget* widget = child->Widget();
        if (!widget || widget->parentWidget() != client)
            continue;
        if (child->Id() == int(AFX_IDW_PANE_FIRST)) {
            widget->setGeometry(client->rect());
            if (child->Style() & WS_VISIBLE)
                widget->show();
        } else {
            widget->hide();
        }
    }
}

// Builds a new Qt menu bar from the menu's popups; top-level entries without a popup are left out,
// and a null menu gives an empty bar. setMenuBar hands the bar to the main window, which discards
// the previous one.
BOOL CFrameWnd::SetMenu(CMenu* menu)
{
    auto* main = qobject_cast<QMainWindow*>(GetQWidget());
    if (!main)
        return FALSE;
    m_pMenu = menu;
    QMenuBar* bar = new QMenuBar(main);
    QObject* context = Native()->SignalContext();
    if (menu) {
        for (const CMenu::Item& item : menu->Items()) {
            if (!item.popup)
                continue;
            auto* popup = new PopupMenu(AfxToQString(item.text), bar);
            bar->addMenu(popup);
            item.popup->FillQtMenu(popup);
            // The context object bounds these connections: Qt drops them when it is destroyed, so
            // the captured frame is not called after that.
            QObject::connect(popup, &QMenu::aboutToShow, context, [this, popup] { UpdateMenuItems(popup); });
            QObject::connect(popup, &QMenu::hovered, context, [this](QAction* action) { ShowPrompt(action); });
            QObject::connect(popup, &QMenu::aboutToHide, context, [this] { ShowPrompt(nullptr); });
        }
    }
    // The bar's triggered signal also covers actions in its popups, so one connection serves the
    // whole menu. An action without data sends nothing.
    QObject::connect(bar, &QMenuBar::triggered, context, [this](QAction* action) {
        if (action->data().isValid())
            SendMessage(WM_COMMAND, action->data().value<uint>(), 0);
    });
    main->setMenuBar(bar);
    return TRUE;
}

// Shows the command's string resource up to the newline: "Save the file\nSave" gives "Save the
// file". With no action, no id or no string, the idle text returns.
void CFrameWnd::ShowPrompt(QAction* action)
{
    auto* status = dynamic_cast<CStatusBar*>(AfxFindControlBar(this, AFX_IDW_STATUS_BAR));
    if (!status)
        return;
    CString text;
    CString prompt;
    if (action && action->data().isValid() && text.LoadString(action->data().value<uint>())) {
        AfxExtractSubString(prompt, text, 0, '\n');
        status->SetPaneText(0, prompt);
    } else {
        status->ShowIdleText();
    }
}

void CFrameWnd::UpdateMenuItems(QMenu* menu)
{
    for (QAction* action : menu->actions()) {
        if (action->menu()) {
            // SetMenu connects aboutToShow for the top-level popups only, so submenus are
            // refreshed here along with their parent.
            UpdateMenuItems(action->menu());
            continue;
        }
        if (action->isSeparator() || !action->data().isValid())
            continue;
        MenuCmdUI ui(action);
        ui.m_nID = action->data().value<uint>();
        if (!ui.DoUpdate(this) && m_bAutoMenuEnable) {
            // No update handler answered, so the item is enabled if OnCmdMsg finds a command
            // handler. The non-null last argument asks for the handler without running it.
            int probe = 0;
            action->setEnabled(OnCmdMsg(ui.m_nID, int(CN_COMMAND), nullptr, &probe) != FALSE);
        }
    }
}

// Remembers just the id; PreTranslateMessage looks the table up at each key press. An unknown id
// leaves the previous one in force.
BOOL CFrameWnd::LoadAccelTable(UINT id)
{
    if (!AfxFindAcceleratorTable(int(id)))
        return FALSE;
    m_nIDAccel = id;
    return TRUE;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    const AcceleratorTable* table = m_nIDAccel ? AfxFindAcceleratorTable(int(m_nIDAccel)) : nullptr;
    if (!table || (pMsg->message != WM_KEYDOWN && pMsg->message != WM_SYSKEYDOWN))
        return FALSE;
    Qt::KeyboardModifiers modifiers = AfxKeyModifiers();
    bool alt = modifiers & Qt::AltModifier;
    bool control = modifiers & Qt::ControlModifier;
    bool shift = modifiers & Qt::ShiftModifier;
    QString text = AfxKeyText();
    // With Ctrl held the text can be a control character, which isn't printable; the key code then
    // decides, so the numeric pad's plus yields '+'.
    QChar produced = !text.isEmpty() && text[0].isPrint() ? text[0] : ProducedCharacter(pMsg->wParam);
    for (const AcceleratorEntry& entry : table->entries) {
        bool match = false;
        if (entry.flags & FVIRTKEY) {
            // Key entries need the exact modifier state: an entry for Ctrl+S does not fire on
            // Ctrl+Shift+S.
            match = entry.key == int(pMsg->wParam) && alt == bool(entry.flags & FALT) &&
                    control == bool(entry.flags & FCONTROL) && shift == bool(entry.flags & FSHIFT);
        } else {
            // Shift is not compared, as it already shaped the produced character.
            match = !produced.isNull() && produced.unicode() == entry.key && alt == bool(entry.flags & FALT);
        }
        // The first matching entry wins, and the key counts as used even if the command is
        // refused. A 1 in the high word marks an accelerator: command 100 is sent as 0x10064.
        if (match) {
            // As from a menu: the update handler may refuse the command.
            SendMessage(WM_COMMAND, MAKEWPARAM(unsigned(entry.command), 1), 0);
            return TRUE;
        }
    }
    return FALSE;
}

// The first target that handles the command ends the search, so the view can override a command of
// the frame, and the frame one of the application.
BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CFrameWnd::OnClose()
{
    // A preview closes first; the frame stays.
    if (auto* preview = dynamic_cast<CPreviewView*>(m_pViewActive)) {
        // Posted, not sent, so the preview closes after this handler has returned.
        preview->PostMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE, 0);
        return;
    }
    DestroyWindow();
}

// The command id doubles as the bar's control id, and the bar's style bit decides whether to show
// or hide.
void CFrameWnd::OnBarCheck(UINT id)
{
    if (CControlBar* bar = AfxFindControlBar(this, id)) {
        bool shown = bar->GetStyle() & WS_VISIBLE;
        bar->ShowWindow(shown ? SW_HIDE : SW_SHOW);
    }
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* ui)
{
    CControlBar* bar = AfxFindControlBar(this, ui->m_nID);
    ui->Enable(bar != nullptr);
    ui->SetCheck(bar && (bar->GetStyle() & WS_VISIBLE) ? 1 : 0);
}

void CFrameWnd::OnDestroy()
{
    // Cleared before the default handling, so that no later command is routed to a view being
    // destroyed.
    m_pViewActive = nullptr;
    Default();
}

void CFrameWnd::PostNcDestroy()
{
    CWinApp* app = AfxGetApp();
    // Only the main frame ends the program. The application's pointer is cleared before the object
    // goes, and the delete stays last because no member may be used after it.
    if (app && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        AfxPostQuitMessage(0);
    }
    delete this;
}

// A bar whose dock side is 0 is left where it is; any other moves to the top.
void CFrameWnd::DockControlBar(CControlBar* bar)
{
    if (bar && bar->GetDockSide() != 0)
        bar->DockAt(CBRS_ALIGN_TOP);
}

namespace {

CString BarSection(LPCTSTR profileName, int index)
{
    CString section;
    section.Format("%s-Bar%d", profileName ? profileName : "", index);
    return section;
}

CString SummarySection(LPCTSTR profileName) { return CString(profileName ? profileName : "") + "-Summary"; }

} // namespace

// Writes one section per bar and their number last: two bars under "Main" give "Main-Bar0",
// "Main-Bar1" and Bars = 2 in "Main-Summary".
void CFrameWnd::SaveBarState(LPCTSTR profileName) const
{
    NativeWindow* native = Native();
    if (!native)
        return;
    int count = 0;
    for (const auto& child : native->Children()) {
        auto* bar = dynamic_cast<CControlBar*>(child->Attached());
        if (!bar)
            continue;
        CString section = BarSection(profileName, count++);
        // An old section could still hold a Docking value, which is not rewritten for side 0.
        AfxDeleteProfileSection(section);
        AfxWriteProfileInt(section, "BarID", bar->GetDlgCtrlID());
        AfxWriteProfileInt(section, "Visible", (bar->GetStyle() & WS_VISIBLE) ? 1 : 0);
        if (DWORD side = bar->GetDockSide())
            AfxWriteProfileInt(section, "Docking", int(side));
    }
    AfxWriteProfileInt(SummarySection(profileName), "Bars", count);
}

// Bars are found by id, not by position; a section whose id is missing or has no bar in this frame
// is skipped. With nothing saved the count is 0 and the bars stay as they are.
void CFrameWnd::LoadBarState(LPCTSTR profileName)
{
    int count = int(AfxGetProfileInt(SummarySection(profileName), "Bars", 0));
    for (int i = 0; i < count; ++i) {
        CString section = BarSection(profileName, i);
        int id = int(AfxGetProfileInt(section, "BarID", 0));
        CControlBar* bar = id ? AfxFindControlBar(this, UINT(id)) : nullptr;
        if (!bar)
            continue;
        if (int side = int(AfxGetProfileInt(section, "Docking", 0)))
            bar->DockAt(DWORD(side));
        bar->ShowWindow(AfxGetProfileInt(section, "Visible", 1) ? SW_SHOW : SW_HIDE);
    }
}

BOOL CFrameWnd::GetWindowPlacement(WINDOWPLACEMENT* placement) const
{
    QWidget* widget = GetQWidget();
    if (!widget || !placement)
        return FALSE;
    QRect normal = AfxNormalFrameRect(widget);
    // A window minimised from the maximised state returns to it.
    placement->flags = widget->isMinimized() && (widget->windowState() & Qt::WindowMaximized) ? WPF_RESTORETOMAXIMIZED : 0;
    placement->showCmd = widget->isMinimized() ? SW_SHOWMINIMIZED : widget->isMaximized() ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    placement->ptMinPosition = POINT{-1, -1};
    placement->ptMaxPosition = POINT{-1, -1};
    // Windows rectangles exclude their right and bottom edge. Left 100 and width 800 give 900
    // here, where QRect::right() would give 899.
    placement->rcNormalPosition = RECT{normal.left(), normal.top(), normal.left() + normal.width(), normal.top() + normal.height()};
    return TRUE;
}

// Applies the normal rectangle first, then the show state. An empty rectangle keeps the present
// one.
BOOL CFrameWnd::SetWindowPlacement(const WINDOWPLACEMENT* placement)
{
    QWidget* widget = GetQWidget();
    if (!widget || !placement)
        return FALSE;
    const RECT& r = placement->rcNormalPosition;
    // A rectangle of a screen that is gone comes back onto the primary one.
    if (r.right > r.left && r.bottom > r.top)
        AfxSetNormalFrameRect(widget, AfxRectOnSomeScreen(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top)));
    switch (placement->showCmd) {
    case SW_SHOWMAXIMIZED: widget->showMaximized(); break;
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
        // Marked maximised before it is minimised, so that restoring returns to the maximised
        // state; GetWindowPlacement reports that pair with the same flag.
        if (placement->flags & WPF_RESTORETOMAXIMIZED)
            widget->setWindowState(widget->windowState() | Qt::WindowMaximized);
        widget->showMinimized();
        break;
    case SW_HIDE: widget->hide(); break;
    default:
        // A frame that isn't visible stays hidden here; only a shown one is put back to its normal
        // state.
        if (widget->isVisible())
            widget->showNormal();
        break;
    }
    return TRUE;
}

int GetSystemMetrics(int index) { return index == SM_CXBORDER || index == SM_CYBORDER ? 1 : 0; }
