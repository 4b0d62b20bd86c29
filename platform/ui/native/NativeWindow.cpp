/*
 * Keeps the tree of native windows and turns window-style calls into work on Qt widgets. A
 * constructed window enters the live set, gets its widget through SetWidget and its owner through
 * AddChild or AddTopLevel; handles are checked against the live set. ModifyStyle carries the
 * enabled and shown bits over to the widget. Destroy works in a fixed order: WM_DESTROY,
 * retirement of the whole subtree, last calls to the CWnds, then deletion through a Grave.
 */
#include "platform/ui/native/NativeWindow.h"

#include "platform/ui/controls/CButton.h"
#include "platform/ui/controls/CComboBox.h"
#include "platform/ui/controls/CDateTimeCtrl.h"
#include "platform/ui/controls/CEdit.h"
#include "platform/ui/controls/CListBox.h"
#include "platform/ui/controls/CListCtrl.h"
#include "platform/ui/controls/CScrollBar.h"
#include "platform/ui/controls/CStatic.h"
#include "platform/ui/controls/CTreeCtrl.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/WinApi.h"

#include <QCoreApplication>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <unordered_set>

namespace {

// Dynamic property of a widget that holds its window's address as a number. It stays on the widget
// after the window is retired, so FromWidget checks it before use.
const char* const kNativeProperty = "korvalinNativeWindow";

// Addresses of the windows not yet retired. A lookup compares pointer values only, so a stale
// handle is tested without being dereferenced.
std::unordered_set<const NativeWindow*>& Live()
{
    static std::unordered_set<const NativeWindow*> live;
    return live;
}

std::vector<std::unique_ptr<NativeWindow>>& TopLevels()
{
    static std::vector<std::unique_ptr<NativeWindow>> windows;
    return windows;
}

// One mark for the whole layer, not one per control.
bool g_swallowNextClick = false;

// A destroyed window whose widgets wait for the event loop (invariant 4).
// Deleting the grave deletes the window, its children and their widgets.
class Grave : public QObject {
public:
    // Each grave registers itself so that AfxDeleteDestroyedWindows can delete it early. The
    // destructor takes it out again, and Qt drops the pending deleteLater of an object that is
    // already gone.
    explicit Grave(std::unique_ptr<NativeWindow> window) : m_window(std::move(window)) { All().insert(this); }
    ~Grave() override { All().erase(this); }
    Grave(const Grave&) = delete;
    Grave& operator=(const Grave&) = delete;

    static std::unordered_set<Grave*>& All()
    {
        static std::unordered_set<Grave*> graves;
        return graves;
    }

private:
    std::unique_ptr<NativeWindow> m_window;
};

std::unique_ptr<CWnd> MakeWrapper(ControlClass cls)
{
    switch (cls) {
    case ControlClass::Static: return std::make_unique<CStatic>();
    case ControlClass::Edit: return std::make_unique<CEdit>();
    case ControlClass::Button: return std::make_unique<CButton>();
    case ControlClass::ComboBox: return std::make_unique<CComboBox>();
    case ControlClass::ListBox: return std::make_unique<CListBox>();
    case ControlClass::ScrollBar: return std::make_unique<CScrollBar>();
    case ControlClass::ListView: return std::make_unique<CListCtrl>();
    case ControlClass::DateTimePicker: return std::make_unique<CDateTimeCtrl>();
    case ControlClass::TreeView: return std::make_unique<CTreeCtrl>();
    default: return std::make_unique<CWnd>();
    }
}

} // namespace

NativeWindow::NativeWindow(ControlClass cls, DWORD style, DWORD exStyle, int id)
    : m_class(cls), m_style(style), m_exStyle(exStyle), m_id(id)
{
    Live().insert(this);
}

NativeWindow::~NativeWindow()
{
    Live().erase(this);
    // Children go while this window's widget still exists; each deletes its own widget, which
    // thereby leaves its Qt parent.
    m_children.clear();
    if (m_attached)
        m_attached->m_hWnd = nullptr;
    m_attached = nullptr;
    if (m_wrapper)
        m_wrapper->m_hWnd = nullptr;
    m_wrapper.reset();
    // The connections go before the widget, so a signal sent while the widget is torn down reaches
    // no handler of the layer.
    m_signalContext.reset();
    // The QPointer reads null when Qt has already deleted the widget, and the delete then does
    // nothing.
    delete m_widget.data();
}

NativeWindow* NativeWindow::FromHandle(HWND hwnd)
{
    auto* window = reinterpret_cast<NativeWindow*>(hwnd);
    return hwnd && Live().count(window) ? window : nullptr;
}

NativeWindow* NativeWindow::FromWidget(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        QVariant v = widget->property(kNativeProperty);
        if (v.isValid()) {
            // The address may be used only after Live() has confirmed it. The widget comparison
            // then rejects a window whose own widget is a different one.
            auto* window = reinterpret_cast<NativeWindow*>(v.value<quintptr>());
            if (Live().count(window) && window->Widget() == widget)
                return window;
        }
    }
    return nullptr;
}

QObject* NativeWindow::SignalContext()
{
    if (!m_signalContext)
        m_signalContext = std::make_unique<QObject>();
    return m_signalContext.get();
}

void NativeWindow::SetWidget(QWidget* widget)
{
    m_widget = widget;
    widget->setProperty(kNativeProperty, QVariant::fromValue(quintptr(this)));
    // The initial disabled bit must be applied here, because ModifyStyle touches the widget only
    // for bits that change.
    widget->setEnabled(!(m_style & WS_DISABLED));
}

NativeWindow* NativeWindow::AddChild(std::unique_ptr<NativeWindow> child)
{
    child->m_parent = this;
    m_children.push_back(std::move(child));
    // The vector holds pointers, so the returned address stays valid when later children make it
    // grow.
    return m_children.back().get();
}

NativeWindow* NativeWindow::AddTopLevel(std::unique_ptr<NativeWindow> window)
{
    TopLevels().push_back(std::move(window));
    return TopLevels().back().get();
}

// Searches direct children only. When several share an id, the one created first is returned.
NativeWindow* NativeWindow::FindChild(int id) const
{
    for (const auto& child : m_children) {
        if (child->m_id == id)
            return child.get();
    }
    return nullptr;
}

NativeWindow* NativeWindow::Root()
{
    NativeWindow* w = this;
    while (w->m_parent)
        w = w->m_parent;
    return w;
}

void NativeWindow::ModifyStyle(DWORD remove, DWORD add)
{
    DWORD old = m_style;
    // Removal comes first, so a bit named in both masks ends up set.
    m_style = (m_style & ~remove) | add;
    if (!m_widget)
        return;
    if ((old ^ m_style) & WS_DISABLED)
        m_widget->setEnabled(!(m_style & WS_DISABLED));
    // For a window without parent only the bit changes here; its widget is not shown or hidden.
    if (((old ^ m_style) & WS_VISIBLE) && m_parent)
        m_widget->setVisible((m_style & WS_VISIBLE) != 0);
    StyleChanged(old);
}

void NativeWindow::StyleChanged(DWORD) {}

void NativeWindow::Enable(bool enable) { ModifyStyle(enable ? WS_DISABLED : 0, enable ? 0 : WS_DISABLED); }

void NativeWindow::Show(int cmd)
{
    ModifyStyle(cmd == SW_HIDE ? WS_VISIBLE : 0, cmd == SW_HIDE ? 0 : WS_VISIBLE);
    // Paints before returning, also when the widget was already shown. Qt's isVisible includes the
    // parent widgets, so nothing is painted inside a hidden one.
    if (m_widget && m_parent && m_widget->isVisible())
        m_widget->repaint();
}

bool NativeWindow::IsVisible() const
{
    for (const NativeWindow* w = this; w; w = w->m_parent) {
        if (!(w->m_style & WS_VISIBLE))
            return false;
    }
    return true;
}

void NativeWindow::Attach(CWnd* wnd)
{
    // The previous CWnd loses its handle first, so two attached objects never point to the same
    // window.
    if (m_attached && m_attached != wnd)
        m_attached->m_hWnd = nullptr;
    m_attached = wnd;
    wnd->m_hWnd = Handle();
}

void NativeWindow::Detach(CWnd* wnd)
{
    if (m_attached == wnd) {
        m_attached = nullptr;
        wnd->m_hWnd = nullptr;
    }
}

CWnd* NativeWindow::Wrapper()
{
    if (m_attached)
        return m_attached;
    // Built on first demand and kept, so later calls return the same object as long as no CWnd is
    // attached.
    if (!m_wrapper) {
        m_wrapper = MakeWrapper(m_class);
        m_wrapper->m_hWnd = Handle();
    }
    return m_wrapper.get();
}

CString NativeWindow::Text() const { return m_text; }

void NativeWindow::SetText(const CString& text) { m_text = text; }

LRESULT NativeWindow::Message(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_SETTEXT:
        SetText(CString(reinterpret_cast<const char*>(lParam)));
        return TRUE;
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<char*>(lParam);
        if (!buffer || wParam == 0)
            return 0;
        CString text = Text();
        // Whole characters only: never cut a UTF-8 sequence.
        size_t n = std::min(size_t(text.ByteLength()), size_t(wParam - 1));
        // With the bytes 61 C3 A9 and a buffer of 3, n starts at 2; byte 2 (A9) continues a
        // character, so n drops to 1, where C3 starts one. The result is "a", a terminator and the
        // return value 1. When the whole text fits, n equals its length and the loop does not run.
        while (n > 0 && n < size_t(text.ByteLength()) && (static_cast<unsigned char>(text.GetString()[n]) & 0xC0) == 0x80)
            --n;
        std::memcpy(buffer, text.GetString(), n);
        buffer[n] = '\0';
        return LRESULT(n);
    }
    case WM_GETTEXTLENGTH:
        return Text().GetLength();
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // Reached when the key message comes through to the default handling; DispatchKeyDown
        // reads the flag to let the control have the key.
        m_keyDefault = true;
        return 0;
    default:
        return 0;
    }
}

BOOL NativeWindow::DispatchKeyDown(UINT msg, WPARAM key, LPARAM flags)
{
    CWnd* wnd = m_attached;
    // Without a handler in the message map nothing is sent, and the control sees the key directly.
    if (!wnd || !AfxFindMessageEntry(wnd->GetMessageMap(), msg, 0, 0))
        return FALSE;
    m_keyDefault = false;
    HWND self = Handle();
    SendMessageA(self, msg, key, flags);
    // The handler may have destroyed this window, so the handle is checked before the member is
    // read. A key that destroyed its window counts as consumed.
    return !FromHandle(self) || !m_keyDefault;
}

bool NativeWindow::NotificationsBlocked() const
{
    // Climbs the parents, so ending a dialog silences its controls at any depth without marking
    // them.
    for (const NativeWindow* w = this; w; w = w->m_parent) {
        if (w->m_destroying || w->m_ended)
            return true;
    }
    return false;
}

void NativeWindow::NotifyParent(UINT code)
{
    if (!m_parent || NotificationsBlocked())
        return;
    // The id goes into the low word and the code into the high word: id 0x3E9 with code 0x300
    // gives 0x030003E9.
    SendMessageA(m_parent->Handle(), WM_COMMAND, MAKEWPARAM(UINT(m_id), code), LPARAM(Handle()));
}

LRESULT NativeWindow::NotifyParent(NMHDR& hdr)
{
    if (!m_parent || NotificationsBlocked())
        return 0;
    hdr.hwndFrom = Handle();
    hdr.idFrom = UINT_PTR(m_id);
    return SendMessageA(m_parent->Handle(), WM_NOTIFY, WPARAM(m_id), LPARAM(&hdr));
}

void NativeWindow::SendDestroy()
{
    // Each window gets WM_DESTROY once, also when its handler destroys an ancestor.
    if (m_destroying)
        return;
    // Set before the message goes out, so a handler that calls Destroy on this window again
    // returns at once.
    m_destroying = true;
    if (m_attached)
        SendMessageA(Handle(), WM_DESTROY, 0, 0);
    for (const auto& child : m_children)
        child->SendDestroy();
}

namespace {

// The attached CWnds of window's subtree, children before their parent.
void CollectAttached(const NativeWindow* window, std::vector<CWnd*>& out)
{
    // A parent CWnd may hold its children's CWnds as members, so they need their last call before
    // its own call can delete it.
    for (const auto& child : window->Children())
        CollectAttached(child.get(), out);
    if (window->Attached())
        out.push_back(window->Attached());
}

} // namespace

void NativeWindow::Retire()
{
    // The handle becomes invalid first; WindowDestroyed below therefore runs for a window that
    // FromHandle no longer finds, while its widget still exists.
    Live().erase(this);
    if (m_attached)
        m_attached->m_hWnd = nullptr;
    m_attached = nullptr;
    // The wrapper may be in use up the stack: it stays, without its window.
    if (m_wrapper)
        m_wrapper->m_hWnd = nullptr;
    m_signalContext.reset();
    WindowDestroyed();
    for (const auto& child : m_children)
        child->Retire();
}

void NativeWindow::Destroy(NativeWindow* window)
{
    if (!FromHandle(window->Handle()) || window->m_destroying)
        return;
    window->SendDestroy();
    // A WM_DESTROY handler destroyed an ancestor, and this window with it.
    if (!FromHandle(window->Handle()))
        return;
    // Collected before Retire, which clears the attached pointers.
    std::vector<CWnd*> attached;
    CollectAttached(window, attached);
    std::vector<std::unique_ptr<NativeWindow>>& list = window->m_parent ? window->m_parent->m_children : TopLevels();
    auto it = std::find_if(list.begin(), list.end(), [window](const auto& p) { return p.get() == window; });
    if (it == list.end())
        return;
    // Ownership moves out before the erase, which then removes an empty pointer and leaves the
    // window alive for the steps below.
    std::unique_ptr<NativeWindow> owned = std::move(*it);
    list.erase(it);
    owned->m_parent = nullptr;
    owned->Retire();
    if (QWidget* widget = owned->m_widget) {
        widget->hide();
        // A later deletion of the parent widget must not take this one along.
        if (widget->parentWidget())
            widget->setParent(nullptr);
    }
    // The windows are gone: each C++ object gets its last call (views and frames delete themselves).
    for (CWnd* wnd : attached)
        wnd->PostNcDestroy();
    // Without an application object no event loop will come, so owned deletes the window on
    // return.
    if (QCoreApplication::instance())
        (new Grave(std::move(owned)))->deleteLater();
}

void AfxDeleteDestroyedWindows()
{
    // Each deletion changes the set, so the first element is fetched anew and no iterator is kept.
    while (!Grave::All().empty())
        delete *Grave::All().begin();
}

QString AfxToQString(const CString& text) { return QString::fromUtf8(text.GetString(), text.ByteLength()); }

CString AfxFromQString(const QString& text) { return CString(text.toUtf8().toStdString()); }

// A "&" is dropped and the character after it is copied unseen, which turns "&Save && E&xit" into
// "Save & Exit". A "&" at the very end has nothing after it and just goes.
QString AfxStripMnemonics(const CString& text)
{
    QString in = AfxToQString(text);
    QString out;
    for (int i = 0; i < in.size(); ++i) {
        if (in[i] != QLatin1Char('&'))
            out += in[i];
        else if (++i < in.size())
            out += in[i];
    }
    return out;
}

void AfxSwallowNextClick()
{
    g_swallowNextClick = true;
    // The timer touches only the global flag, so the control that set the mark may be gone when it
    // fires.
    QTimer::singleShot(0, [] { g_swallowNextClick = false; });
}

bool AfxTakeSwallowedClick()
{
    // Read and cleared together, so one mark swallows at most one click.
    bool swallow = g_swallowNextClick;
    g_swallowNextClick = false;
    return swallow;
}
