#include "platform/ui/CWnd.h"

#include "platform/core/CException.h"
#include "platform/core/CrtNumbers.h"
#include "platform/core/MessageBox.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/DeviceFont.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/controls/CScrollBar.h"
#include "platform/ui/native/NativeWindow.h"

#include <QWidget>

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

namespace {

// The window whose control notifications UpdateData holds back.
HWND g_lockoutNotifyWindow = nullptr;

CWnd* ChildAt(NativeWindow* parent, size_t index)
{
    return parent && index < parent->Children().size() ? parent->Children()[index]->Wrapper() : nullptr;
}

long IndexIn(NativeWindow* parent, NativeWindow* child)
{
    if (!parent)
        return -1;
    const auto& children = parent->Children();
    for (size_t i = 0; i < children.size(); ++i) {
        if (children[i].get() == child)
            return long(i);
    }
    return -1;
}

} // namespace

CScrollBar* afx::ScrollBarFromHandle(LPARAM l)
{
    return static_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(l)));
}

CWnd* afx::WindowFromHandle(HWND h) { return CWnd::FromHandle(h); }

CWnd::~CWnd()
{
    if (NativeWindow* native = Native()) {
        if (native->Attached() == this)
            NativeWindow::Destroy(native);
    }
}

NativeWindow* CWnd::Native() const { return NativeWindow::FromHandle(m_hWnd); }

QWidget* CWnd::GetQWidget() const
{
    NativeWindow* native = Native();
    return native ? native->Widget() : nullptr;
}

CWnd* CWnd::FromHandle(HWND hwnd)
{
    NativeWindow* native = NativeWindow::FromHandle(hwnd);
    return native ? native->Wrapper() : nullptr;
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd)
{
    NativeWindow* native = NativeWindow::FromHandle(hwnd);
    return native ? native->Attached() : nullptr;
}

BOOL CWnd::Attach(HWND hwnd)
{
    NativeWindow* native = NativeWindow::FromHandle(hwnd);
    if (!native || m_hWnd)
        return FALSE;
    native->Attach(this);
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hwnd = m_hWnd;
    if (NativeWindow* native = Native())
        native->Detach(this);
    m_hWnd = nullptr;
    return hwnd;
}

BOOL CWnd::SubclassWindow(HWND hwnd) { return Attach(hwnd); }

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    return parent ? SubclassWindow(::GetDlgItem(parent->m_hWnd, int(id))) : FALSE;
}

HWND CWnd::UnsubclassWindow() { return Detach(); }

BOOL CWnd::DestroyWindow()
{
    NativeWindow* native = Native();
    if (!native)
        return FALSE;
    NativeWindow::Destroy(native);
    return TRUE;
}

CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }

int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }

int CWnd::SetDlgCtrlID(int id)
{
    NativeWindow* native = Native();
    if (!native)
        return 0;
    int old = native->Id();
    native->SetId(id);
    return old;
}

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }

CWnd* CWnd::GetTopLevelParent() const
{
    NativeWindow* native = Native();
    return native ? native->Root()->Wrapper() : nullptr;
}

CWnd* CWnd::GetWindow(UINT cmd) const
{
    NativeWindow* native = Native();
    if (!native)
        return nullptr;
    NativeWindow* parent = native->Parent();
    long index = IndexIn(parent, native);
    switch (cmd) {
    case GW_CHILD: return ChildAt(native, 0);
    case GW_HWNDNEXT: return index < 0 ? nullptr : ChildAt(parent, size_t(index + 1));
    case GW_HWNDPREV: return index <= 0 ? nullptr : ChildAt(parent, size_t(index - 1));
    case GW_HWNDFIRST: return ChildAt(parent, 0);
    case GW_HWNDLAST: return parent && !parent->Children().empty() ? ChildAt(parent, parent->Children().size() - 1) : nullptr;
    default: return nullptr;
    }
}

CWnd* CWnd::GetNextDlgTabItem(CWnd* control, BOOL previous) const
{
    NativeWindow* native = Native();
    if (!native || native->Children().empty())
        return nullptr;
    const auto& children = native->Children();
    long count = long(children.size());
    long start = control ? IndexIn(native, control->Native()) : -1;
    if (start < 0)
        start = previous ? 0 : count - 1;
    for (long step = 1; step <= count; ++step) {
        long i = ((start + (previous ? -step : step)) % count + count) % count;
        NativeWindow* child = children[size_t(i)].get();
        if ((child->Style() & WS_TABSTOP) && child->IsEnabled() && child->IsVisible())
            return child->Wrapper();
    }
    return control;
}

BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }

BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }

BOOL CWnd::ShowWindow(int cmd) { return ::ShowWindow(m_hWnd, cmd); }

BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }

DWORD CWnd::GetStyle() const
{
    NativeWindow* native = Native();
    return native ? native->Style() : 0;
}

DWORD CWnd::GetExStyle() const
{
    NativeWindow* native = Native();
    return native ? native->ExStyle() : 0;
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT)
{
    NativeWindow* native = Native();
    if (!native)
        return FALSE;
    DWORD old = native->Style();
    native->ModifyStyle(remove, add);
    return native->Style() != old;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT)
{
    NativeWindow* native = Native();
    if (!native)
        return FALSE;
    DWORD old = native->ExStyle();
    native->SetExStyle((old & ~remove) | add);
    return native->ExStyle() != old;
}

void CWnd::SetWindowText(LPCTSTR text) { ::SetWindowTextA(m_hWnd, text); }

int CWnd::GetWindowText(LPTSTR buffer, int size) const { return ::GetWindowTextA(m_hWnd, buffer, size); }

void CWnd::GetWindowText(CString& text) const
{
    NativeWindow* native = Native();
    text = native ? native->Text() : CString();
}

int CWnd::GetWindowTextLength() const { return ::GetWindowTextLengthA(m_hWnd); }

void CWnd::SetDlgItemText(int id, LPCTSTR text) { ::SetWindowTextA(::GetDlgItem(m_hWnd, id), text); }

int CWnd::GetDlgItemText(int id, CString& text) const
{
    text.Empty();
    if (CWnd* item = GetDlgItem(id))
        item->GetWindowText(text);
    return text.GetLength();
}

int CWnd::GetDlgItemText(int id, LPTSTR buffer, int size) const
{
    return ::GetWindowTextA(::GetDlgItem(m_hWnd, id), buffer, size);
}

void CWnd::SetDlgItemInt(int id, UINT value, BOOL bSigned)
{
    CString text;
    if (bSigned)
        text.Format("%d", int(value));
    else
        text.Format("%u", value);
    SetDlgItemText(id, text);
}

UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL bSigned) const
{
    CString text;
    GetDlgItemText(id, text);
    text.Trim();
    const char* s = text.GetString();
    const char* digits = s + ((*s == '-' && bSigned) || *s == '+' ? 1 : 0);
    bool ok = *digits != '\0';
    for (const char* p = digits; *p; ++p)
        ok = ok && *p >= '0' && *p <= '9';
    if (translated)
        *translated = ok;
    return ok ? UINT(AfxAtoi(s)) : 0;
}

void CWnd::CheckDlgButton(int id, UINT check) { SendDlgItemMessage(id, BM_SETCHECK, check); }

UINT CWnd::IsDlgButtonChecked(int id) const { return UINT(SendDlgItemMessage(id, BM_GETCHECK)); }

void CWnd::CheckRadioButton(int firstId, int lastId, int checkId)
{
    for (int id = firstId; id <= lastId; ++id)
        SendDlgItemMessage(id, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED);
}

int CWnd::GetCheckedRadioButton(int firstId, int lastId) const
{
    for (int id = firstId; id <= lastId; ++id) {
        if (IsDlgButtonChecked(id) == BST_CHECKED)
            return id;
    }
    return 0;
}

LRESULT CWnd::SendMessage(UINT msg, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessageA(m_hWnd, msg, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT msg, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessageA(m_hWnd, msg, wParam, lParam);
}

LRESULT CWnd::SendDlgItemMessage(int id, UINT msg, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessageA(::GetDlgItem(m_hWnd, id), msg, wParam, lParam);
}

CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }

CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }

void CWnd::GetWindowRect(LPRECT rect) const
{
    QWidget* w = GetQWidget();
    if (!w) {
        *rect = RECT{0, 0, 0, 0};
        return;
    }
    QRect r = w->isWindow() ? w->frameGeometry() : QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    *rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

namespace {

// Client coordinates are those of the widget the window's children stand on
// (a form's canvas, a frame's client area), as MoveWindow of a child takes them.
QWidget* ClientAreaOf(const CWnd* wnd)
{
    NativeWindow* native = wnd->Native();
    return native ? native->ClientWidget() : nullptr;
}

} // namespace

void CWnd::GetClientRect(LPRECT rect) const
{
    QWidget* w = ClientAreaOf(this);
    *rect = w ? RECT{0, 0, w->width(), w->height()} : RECT{0, 0, 0, 0};
}

void CWnd::ScreenToClient(LPPOINT point) const
{
    if (QWidget* w = ClientAreaOf(this)) {
        QPoint p = w->mapFromGlobal(QPoint(point->x, point->y));
        *point = POINT{p.x(), p.y()};
    }
}

void CWnd::ScreenToClient(LPRECT rect) const
{
    POINT a{rect->left, rect->top};
    POINT b{rect->right, rect->bottom};
    ScreenToClient(&a);
    ScreenToClient(&b);
    *rect = RECT{a.x, a.y, b.x, b.y};
}

void CWnd::ClientToScreen(LPPOINT point) const
{
    if (QWidget* w = ClientAreaOf(this)) {
        QPoint p = w->mapToGlobal(QPoint(point->x, point->y));
        *point = POINT{p.x(), p.y()};
    }
}

void CWnd::ClientToScreen(LPRECT rect) const
{
    POINT a{rect->left, rect->top};
    POINT b{rect->right, rect->bottom};
    ClientToScreen(&a);
    ClientToScreen(&b);
    *rect = RECT{a.x, a.y, b.x, b.y};
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    QWidget* w = GetQWidget();
    if (!w)
        return;
    if (w->isWindow()) {
        w->move(x, y);
        QSize frameExtra = w->frameGeometry().size() - w->size();
        w->resize(width - frameExtra.width(), height - frameExtra.height());
    } else {
        w->setGeometry(x, y, width, height);
    }
    if (repaint && w->isVisible())
        w->update();
}

void CWnd::MoveWindow(LPCRECT rect, BOOL repaint)
{
    MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

void CWnd::SetFont(CFont* font, BOOL redraw)
{
    QWidget* w = GetQWidget();
    m_pFont = font;
    if (!w || !font)
        return;
    LOGFONT log{};
    if (!font->GetLogFont(&log))
        return;
    w->setFont(DeviceFont::Realize(log, log.lfHeight, log.lfWidth).font);
    if (redraw && w->isVisible())
        w->update();
}

CFont* CWnd::GetFont() const { return m_pFont; }

void CWnd::Invalidate(BOOL)
{
    if (QWidget* w = GetQWidget())
        w->update();
}

void CWnd::UpdateWindow()
{
    if (QWidget* w = GetQWidget(); w && w->isVisible())
        w->repaint();
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    HWND previousLockout = g_lockoutNotifyWindow;
    g_lockoutNotifyWindow = m_hWnd;
    CDataExchange dx(this, bSaveAndValidate);
    BOOL ok = TRUE;
    try {
        DoDataExchange(&dx);
    } catch (CUserException* e) {
        e->Delete();
        ok = FALSE;
    } catch (CException* e) {
        AfxMessageBox(e->GetErrorText(), MB_ICONEXCLAMATION);
        e->Delete();
        ok = FALSE;
    }
    g_lockoutNotifyWindow = previousLockout;
    return ok;
}

void CWnd::DoDataExchange(CDataExchange*) {}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

LRESULT CWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    CurrentMessage saved = m_current;
    m_current = {msg, wParam, lParam};
    HWND self = m_hWnd;
    LRESULT result = 0;
    if (!OnWndMsg(msg, wParam, lParam, &result)) {
        NativeWindow* native = NativeWindow::FromHandle(self);
        if (native && native->Attached() == this)
            result = DefWindowProc(msg, wParam, lParam);
    }
    // A handler may have destroyed the window and with it this object (views, frames).
    NativeWindow* native = NativeWindow::FromHandle(self);
    if (native && native->Attached() == this)
        m_current = saved;
    return result;
}

BOOL CWnd::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (msg == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *pResult = 1;
        return TRUE;
    }
    if (msg == WM_NOTIFY) {
        LRESULT result = 0;
        if (!OnNotify(wParam, lParam, &result))
            return FALSE;
        *pResult = result;
        return TRUE;
    }
    const AFX_MSGMAP_ENTRY* entry = AfxFindMessageEntry(GetMessageMap(), msg, 0, 0);
    if (!entry)
        return FALSE;
    *pResult = entry->pfn(this, wParam, lParam, nullptr);
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT id = LOWORD(wParam);
    UINT code = HIWORD(wParam);
    auto control = reinterpret_cast<HWND>(lParam);
    if (!control) {
        if (id == 0)
            return FALSE;
        // A menu, accelerator or posted command: its update handler may refuse it.
        CCmdUI state;
        state.m_nID = id;
        OnCmdMsg(id, int(CN_UPDATE_COMMAND_UI), &state, nullptr);
        if (!state.m_bEnabled)
            return TRUE;
        code = CN_COMMAND;
    } else {
        if (g_lockoutNotifyWindow && g_lockoutNotifyWindow == m_hWnd)
            return TRUE;
        if (CWnd* child = FromHandlePermanent(control); child && child != this &&
            child->OnChildNotify(WM_COMMAND, wParam, lParam, nullptr))
            return TRUE;
        if (id == 0)
            return FALSE;
    }
    return OnCmdMsg(id, int(code), nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (!hdr)
        return FALSE;
    if (g_lockoutNotifyWindow && g_lockoutNotifyWindow == m_hWnd)
        return TRUE;
    if (CWnd* child = FromHandlePermanent(hdr->hwndFrom); child && child != this &&
        child->OnChildNotify(WM_NOTIFY, wParam, lParam, pResult))
        return TRUE;
    const AFX_MSGMAP_ENTRY* entry = AfxFindMessageEntry(GetMessageMap(), WM_NOTIFY, hdr->code, UINT(hdr->idFrom));
    if (!entry)
        return FALSE;
    entry->pfn(this, wParam, lParam, pResult);
    return TRUE;
}

BOOL CWnd::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    UINT code = msg == WM_NOTIFY ? reinterpret_cast<NMHDR*>(lParam)->code : HIWORD(wParam);
    const AFX_MSGMAP_ENTRY* entry = AfxFindMessageEntry(GetMessageMap(), WM_REFLECT_BASE + msg, code, 0);
    if (!entry)
        return FALSE;
    LRESULT ignored = 0;
    entry->pfn(this, wParam, lParam, pResult ? pResult : &ignored);
    return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    NativeWindow* native = Native();
    return native ? native->Message(msg, wParam, lParam) : 0;
}

LRESULT CWnd::Default() { return DefWindowProc(m_current.msg, m_current.wParam, m_current.lParam); }

void CWnd::OnDestroy() { Default(); }

void CWnd::OnClose() { Default(); }

void CWnd::OnSize(UINT, int, int) { Default(); }

void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }

void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }

HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return nullptr; }

void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
