// The windows of the layer, as Windows keeps them apart from the C++ objects
// that wrap them: a NativeWindow owns one Qt widget, carries the control id,
// the style bits and the window class's own behaviour (its messages), and
// knows the CWnd attached to it, if any. An HWND is a NativeWindow's address;
// it is valid while that window lives (IsWindow).
//
// Invariants:
// 1. A window owns its children; they are listed in creation (template)
//    order, which is also z-order and tab order.
// 2. WS_DISABLED and WS_VISIBLE always mirror the widget's enabled and
//    explicitly shown states; Qt never changes them behind the style.
// 3. Notifications reach the parent only while the window is not being
//    destroyed and its dialog has not ended (NotifyParent drops them).
// 4. A destroyed window is gone for the program at once (no handle, no
//    CWnd, no signal connection of the layer, its widget hidden and taken
//    from its parent widget), but its widgets are deleted later, from the
//    event loop: the destruction may run inside a Qt signal or event handler
//    of one of them (a menu's "triggered", a button's "clicked", a key).
// 5. The layer's signal connections use SignalContext() as their context.
#pragma once

#include "platform/core/CString.h"
#include "platform/ui/rc/ResourceScript.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinStyles.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class CWnd;

class NativeWindow {
public:
    NativeWindow(ControlClass cls, DWORD style, DWORD exStyle, int id);
    virtual ~NativeWindow();
    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;

    static NativeWindow* FromHandle(HWND hwnd); // nullptr unless the window lives
    // The window of widget or of its nearest ancestor that has one.
    static NativeWindow* FromWidget(const QWidget* widget);
    HWND Handle() const { return reinterpret_cast<HWND>(const_cast<NativeWindow*>(this)); }

    ControlClass Class() const { return m_class; }
    QWidget* Widget() const { return m_widget; }
    // Where child windows' widgets go: the widget itself, a frame's client area.
    virtual QWidget* ClientWidget() const { return m_widget; }
    NativeWindow* Parent() const { return m_parent; }
    const std::vector<std::unique_ptr<NativeWindow>>& Children() const { return m_children; }
    NativeWindow* AddChild(std::unique_ptr<NativeWindow> child);
    // Keeps a window without parent (a dialog) until Destroy.
    static NativeWindow* AddTopLevel(std::unique_ptr<NativeWindow> window);
    NativeWindow* FindChild(int id) const;
    // The top-level window this one belongs to (itself for a top-level).
    NativeWindow* Root();

    int Id() const { return m_id; }
    void SetId(int id) { m_id = id; }
    DWORD Style() const { return m_style; }
    DWORD ExStyle() const { return m_exStyle; }
    void SetExStyle(DWORD exStyle) { m_exStyle = exStyle; }
    void ModifyStyle(DWORD remove, DWORD add);

    void Enable(bool enable);
    bool IsEnabled() const { return !(m_style & WS_DISABLED); }
    void Show(int cmd);
    // Visible with all its parents.
    bool IsVisible() const;

    CWnd* Attached() const { return m_attached; }
    void Attach(CWnd* wnd);
    void Detach(CWnd* wnd);
    // The attached CWnd, else a wrapper of this window's kind owned by it.
    CWnd* Wrapper();

    // The class's window procedure: what DefWindowProc does with msg.
    virtual LRESULT Message(UINT msg, WPARAM wParam, LPARAM lParam);
    virtual CString Text() const;
    virtual void SetText(const CString& text);
    // Whether the control takes the focus from Tab and clicks.
    virtual bool TakesFocus() const { return false; }
    virtual void SelectAllText() {}

    // WM_COMMAND (id, code) to the parent from this control.
    void NotifyParent(UINT code);
    // WM_NOTIFY with hdr (hwndFrom, idFrom filled in) to the parent.
    LRESULT NotifyParent(NMHDR& hdr);
    bool NotificationsBlocked() const;
    // A dialog's windows are quiet once it has ended.
    void SetEnded(bool ended) { m_ended = ended; }
    bool Ended() const { return m_ended; }

    // Key messages reach the attached CWnd's ON_WM_KEYDOWN handler before the
    // control sees the key; the control handles it only when the handler
    // asked for the default (the base OnKeyDown). TRUE: the key was consumed.
    BOOL DispatchKeyDown(UINT msg, WPARAM key, LPARAM flags);

    // The context object of the layer's signal connections to this window's
    // widgets: it goes when the window is destroyed, so no handler runs for a
    // destroyed window whose widgets wait for their deletion.
    QObject* SignalContext();

    // Destroys window and its children: WM_DESTROY to each, parents first,
    // then PostNcDestroy to their CWnds; the widgets follow from the event loop.
    static void Destroy(NativeWindow* window);

protected:
    void SetWidget(QWidget* widget);
    // The window has just been destroyed (invariant 4); its widget stays until
    // the event loop deletes it.
    virtual void WindowDestroyed() {}
    // Style bits of the class changed (ES_READONLY, ...): update the widget.
    virtual void StyleChanged(DWORD oldStyle);

private:
    void SendDestroy();
    // Takes the window and its children out of the program's reach (invariant 4).
    void Retire();

    ControlClass m_class;
    DWORD m_style;
    DWORD m_exStyle;
    int m_id;
    QPointer<QWidget> m_widget;
    NativeWindow* m_parent = nullptr;
    std::vector<std::unique_ptr<NativeWindow>> m_children;
    CWnd* m_attached = nullptr;
    std::unique_ptr<CWnd> m_wrapper;
    std::unique_ptr<QObject> m_signalContext;
    CString m_text;
    bool m_ended = false;
    bool m_destroying = false;
    bool m_keyDefault = false;
};

// Deletes at once the widgets of destroyed windows that still wait for the
// event loop; run where no handler of theirs can be running, before the Qt
// application goes away.
void AfxDeleteDestroyedWindows();

// Plain window text of a control whose caption may hold "&" mnemonics:
// "&&" becomes "&", a single "&" goes.
QString AfxStripMnemonics(const CString& text);
QString AfxToQString(const CString& text);
CString AfxFromQString(const QString& text);

// A click on a control first moves the focus; when that focus change opens
// a message box (an EN_KILLFOCUS handler's warning), the click is swallowed.
// The control that lost the focus marks it; the clicked one takes the mark.
// A mark nobody takes is dropped when the event loop next runs.
void AfxSwallowNextClick();
bool AfxTakeSwallowedClick();
