// CWnd: the C++ side of a window. It is attached to a NativeWindow (m_hWnd)
// and sees every message sent to that window first, through its message map;
// what the map does not handle goes to the window class (DefWindowProc).
// GetDlgItem on a control nobody attached gives a wrapper of the control's
// kind (CEdit, CComboBox, ...) owned by the window.
#pragma once

#include "platform/core/CRect.h"
#include "platform/core/CString.h"
#include "platform/ui/CCmdTarget.h"
#include "platform/ui/WinApi.h"
#include "platform/ui/WinStyles.h"

class CDataExchange;
class CFont;
class CScrollBar;
class NativeWindow;
class QWidget;

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd() = default;
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;

    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return GetSafeHwnd(); }
    // The attached CWnd, else the window's own wrapper; NULL for a dead handle.
    static CWnd* FromHandle(HWND hwnd);
    // The attached CWnd only.
    static CWnd* FromHandlePermanent(HWND hwnd);

    BOOL Attach(HWND hwnd);
    HWND Detach();
    BOOL SubclassWindow(HWND hwnd);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    HWND UnsubclassWindow();
    virtual BOOL DestroyWindow();

    CWnd* GetDlgItem(int id) const;
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int id);
    CWnd* GetParent() const;
    CWnd* GetTopLevelParent() const;
    // GW_CHILD, GW_HWNDNEXT, GW_HWNDPREV, GW_HWNDFIRST, GW_HWNDLAST in z-order.
    CWnd* GetWindow(UINT cmd) const;
    CWnd* GetNextDlgTabItem(CWnd* control, BOOL previous = FALSE) const;

    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL ShowWindow(int cmd);
    BOOL IsWindowVisible() const;
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);

    void SetWindowText(LPCTSTR text);
    int GetWindowText(LPTSTR buffer, int size) const;
    void GetWindowText(CString& text) const;
    int GetWindowTextLength() const;
    void SetDlgItemText(int id, LPCTSTR text);
    int GetDlgItemText(int id, CString& text) const;
    int GetDlgItemText(int id, LPTSTR buffer, int size) const;
    void SetDlgItemInt(int id, UINT value, BOOL bSigned = TRUE);
    UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL bSigned = TRUE) const;
    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;
    void CheckRadioButton(int firstId, int lastId, int checkId);
    int GetCheckedRadioButton(int firstId, int lastId) const;

    LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;
    LRESULT SendDlgItemMessage(int id, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;

    CWnd* SetFocus();
    static CWnd* GetFocus();

    void GetWindowRect(LPRECT rect) const;
    // Client coordinates: those of the area the window's children stand on.
    void GetClientRect(LPRECT rect) const;
    void ScreenToClient(LPPOINT point) const;
    void ScreenToClient(LPRECT rect) const;
    void ClientToScreen(LPPOINT point) const;
    void ClientToScreen(LPRECT rect) const;
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
    // The window shows its text in font (a screen font: MM_TEXT heights in pixels).
    void SetFont(CFont* font, BOOL redraw = TRUE);
    // The font set with SetFont, else NULL (the dialog's own font).
    CFont* GetFont() const;
    void Invalidate(BOOL erase = TRUE);
    void UpdateWindow();

    // Runs DoDataExchange; FALSE when a step failed (its message was shown
    // and the focus is on the failing control).
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX);

    // Sees the key messages of this window and its children first; TRUE consumes.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // A notification reflected back to the control that sent it.
    virtual BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    // The window class's handling of the message being handled.
    LRESULT Default();
    virtual void PostNcDestroy() {}

    // Handlers the message-map macros name; the bases do the default.
    void OnDestroy();
    void OnClose();
    void OnSize(UINT type, int cx, int cy);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnVScroll(UINT code, UINT pos, CScrollBar* scrollBar);
    void OnHScroll(UINT code, UINT pos, CScrollBar* scrollBar);
    // NULL: the control's own colours. A brush (a CBrush's handle) paints its background.
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

    // The layer's window behind m_hWnd; nullptr when there is none.
    NativeWindow* Native() const;
    QWidget* GetQWidget() const;

private:
    CFont* m_pFont = nullptr;
    struct CurrentMessage {
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
    };
    CurrentMessage m_current{0, 0, 0};
};
