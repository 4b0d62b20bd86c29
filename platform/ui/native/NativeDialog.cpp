/*
 * Builds a top-level dialog or a scrollable child form from a template and gives it dialog
 * keyboard handling and a modal loop. An application-wide filter turns a key press into an MSG and
 * offers it to PreTranslateMessage of the focused control and then of its ancestors.
 * IsDialogMessage, given such an MSG, answers with a focus move, a click or a WM_COMMAND. The
 * close box also ends in a WM_COMMAND, so it is the command's handler that decides whether the
 * dialog ends. RunModalLoop shows nothing itself, so ShowModal has to come first.
 */
#include "platform/ui/native/NativeDialog.h"

#include "platform/ui/CWnd.h"
#include "platform/ui/DialogBuilder.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/native/NativeButton.h"
#include "platform/ui/native/NativeEdit.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WinApi.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollArea>
#include <QWidget>

namespace {

class DialogWidget : public QWidget {
public:
    DialogWidget(NativeDialog* owner, QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags), m_owner(owner) {}

protected:
    void closeEvent(QCloseEvent* e) override
    {
        // Ignoring the event keeps Qt from hiding the window by itself; the dialog stays open
        // until its command handling ends it.
        e->ignore();
        m_owner->CloseRequested();
    }

private:
    NativeDialog* m_owner;
};

// The widget key presses go to first; the filter acts only there, so an
// event that propagates to parents is seen once.
QWidget* KeyTarget()
{
    if (QWidget* focus = QApplication::focusWidget())
        return focus;
    // With no focus widget in the application, for example before the window is activated, the
    // modal window still knows which of its children is to have the focus.
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal->focusWidget() : nullptr;
}

class DialogKeyFilter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        QWidget* expected = KeyTarget();
        if (expected ? watched != expected : !static_cast<QWidget*>(watched)->isWindow())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        NativeWindow* target = NativeWindow::FromWidget(widget);
        // A widget in a separate top-level window, such as an open popup list, does not belong to
        // the root's window, and its keys stay with Qt.
        if (!target || widget->window() != target->Root()->Widget())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        int vk = AfxVirtualKeyFromQt(key->key(), key->modifiers());
        if (vk == 0)
            return false;
        // The low word of lParam is the repeat count of 1; bit 30 marks a key that was already
        // down, as in an auto-repeat.
        MSG msg{target->Handle(), (key->modifiers() & Qt::AltModifier) ? WM_SYSKEYDOWN : WM_KEYDOWN, WPARAM(vk),
                LPARAM(key->isAutoRepeat() ? 0x40000001 : 1), 0, POINT{0, 0}};
        // The previous values are kept and put back because a handler may open another modal
        // dialog, whose loop runs this filter again for its own keys.
        Qt::KeyboardModifiers previous = AfxKeyModifiers();
        QString previousText = AfxKeyText();
        AfxSetKeyModifiers(key->modifiers());
        AfxSetKeyText(key->text());
        bool consumed = false;
        for (NativeWindow* w = target; w && !consumed && NativeWindow::FromHandle(w->Handle()); w = w->Parent()) {
            if (CWnd* wnd = w->Attached(); wnd && wnd->PreTranslateMessage(&msg))
                consumed = true;
        }
        // The control is used again only if its handle still resolves, since a PreTranslateMessage
        // handler may have destroyed it.
        if (!consumed && NativeWindow::FromHandle(msg.hwnd))
            consumed = target->DispatchKeyDown(msg.message, msg.wParam, msg.lParam);
        AfxSetKeyModifiers(previous);
        AfxSetKeyText(previousText);
        return consumed;
    }
};

Qt::WindowFlags FlagsOf(DWORD style)
{
    // CustomizeWindowHint switches off Qt's default decorations, so that title and close button
    // appear only when the style asks for them. WS_CAPTION consists of two bits, one of them
    // WS_BORDER, so it is compared as a whole: a border alone gives no title bar.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    if ((style & WS_CAPTION) == WS_CAPTION)
        flags |= Qt::WindowTitleHint;
    if (style & WS_SYSMENU)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    return flags;
}

} // namespace

void AfxInstallDialogKeyFilter()
{
    static DialogKeyFilter* filter = nullptr;
    // A call made before the application object exists installs nothing and leaves the pointer
    // null, so a later call can still do it.
    if (!filter && qApp) {
        filter = new DialogKeyFilter;
        qApp->installEventFilter(filter);
    }
}

NativeDialog::NativeDialog(const DialogTemplate& dialog, QWidget* owner)
    : NativeWindow(ControlClass::Custom, dialog.style & ~WS_VISIBLE, dialog.exStyle, dialog.id)
{
    AfxInstallDialogKeyFilter();
    auto* widget = new DialogWidget(this, owner, FlagsOf(dialog.style));
    widget->setAttribute(Qt::WA_DeleteOnClose, false);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(dialog.fontSize > 0 ? dialog.fontSize : 8);
    widget->setFont(font);
    widget->setFixedSize(AfxDialogUnitsToPixelsX(dialog.cx), AfxDialogUnitsToPixelsY(dialog.cy));
    // Must come before SetText, which sets the window title only if Widget() exists, and before
    // the controls are created, because ClientWidget() returns this widget here.
    SetWidget(widget);
    SetText(dialog.caption);
    AfxCreateDialogControls(dialog, this);
    FindDefaultButton(dialog);
    // Position: centred (DS_CENTER) or at x, y, over the owner, else the screen.
    QRect area = owner ? owner->window()->geometry()
                       : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry() : QRect());
    // Without an owner the dialog is centred whatever its style says. An owner at (100, 100) of
    // 400 x 300 has its QRect centre at (299, 249), so a 200 x 100 dialog goes to (199, 199).
    QPoint at = (dialog.style & DS_CENTER) || !owner
                    ? area.center() - QPoint(widget->width() / 2, widget->height() / 2)
                    : area.topLeft() + QPoint(AfxDialogUnitsToPixelsX(dialog.x), AfxDialogUnitsToPixelsY(dialog.y));
    widget->move(at);
}

NativeDialog::NativeDialog(const DialogTemplate& dialog, QWidget* parentWidget, int id)
    : NativeWindow(ControlClass::Custom, (dialog.style & ~(WS_POPUP | WS_CAPTION)) | WS_CHILD | WS_VISIBLE, dialog.exStyle, id)
{
    AfxInstallDialogKeyFilter();
    // The form is never smaller than its template (the scroll size): a
    // smaller view scrolls, a larger one widens the form to fill it.
    auto* area = new QScrollArea(parentWidget);
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    m_client = new QWidget;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(dialog.fontSize > 0 ? dialog.fontSize : 8);
    m_client->setFont(font);
    QSize templateSize(AfxDialogUnitsToPixelsX(dialog.cx), AfxDialogUnitsToPixelsY(dialog.cy));
    m_client->setMinimumSize(templateSize);
    m_client->resize(templateSize);
    area->setWidget(m_client);
    SetWidget(area);
    // By now m_client is set, so ClientWidget() returns the canvas and not the scroll area around
    // it.
    AfxCreateDialogControls(dialog, this);
    FindDefaultButton(dialog);
}

void NativeDialog::FindDefaultButton(const DialogTemplate& dialog)
{
    // The button type is a number in the masked bits, not a flag, hence the comparison. The first
    // match wins; without one m_defaultId stays IDOK.
    for (const ControlTemplate& control : dialog.controls) {
        if (control.cls == ControlClass::Button && (control.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
            m_defaultId = control.id;
            break;
        }
    }
}

NativeDialog::~NativeDialog()
{
    if (m_loop)
        m_loop->exit();
}

CString NativeDialog::Text() const { return NativeWindow::Text(); }

void NativeDialog::SetText(const CString& text)
{
    NativeWindow::SetText(text);
    if (Widget())
        Widget()->setWindowTitle(AfxToQString(text));
}

LRESULT NativeDialog::Message(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case DM_GETDEFID:
        return MAKELONG(unsigned(m_defaultId), DC_HASDEFID);
    case DM_SETDEFID: {
        int old = m_defaultId;
        m_defaultId = int(wParam);
        // The default frame moves with the default id.
        for (int id : {old, m_defaultId}) {
            NativeWindow* child = FindChild(id);
            auto* button = dynamic_cast<NativeButton*>(child);
            if (button && button->IsPushButton())
                button->Message(BM_SETSTYLE, id == m_defaultId ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
        }
        return TRUE;
    }
    case WM_CLOSE:
        SendMessageA(Handle(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return 0;
    default:
        return NativeWindow::Message(msg, wParam, lParam);
    }
}

void NativeDialog::CloseRequested()
{
    // Once EndModal has run, a late close event must not send another IDCANCEL.
    if (!Ended())
        SendMessageA(Handle(), WM_CLOSE, 0, 0);
}

void NativeDialog::Command(int id)
{
    NativeWindow* control = FindChild(id);
    // The command goes out even when no control has this id; lParam is then null.
    SendMessageA(Handle(), WM_COMMAND, MAKEWPARAM(unsigned(id), BN_CLICKED), LPARAM(control ? control->Handle() : nullptr));
}

NativeWindow* NativeDialog::NextTabItem(NativeWindow* from, bool previous) const
{
    const auto& children = Children();
    long count = long(children.size());
    if (count == 0)
        return nullptr;
    // When from is null or not a child, the search starts just outside the list: forward from the
    // last index, so that step 1 reaches 0, and backward from 0, so that it reaches the last.
    long start = previous ? 0 : count - 1;
    for (long i = 0; i < count; ++i) {
        if (children[size_t(i)].get() == from)
            start = i;
    }
    for (long step = 1; step <= count; ++step) {
        // Adding count keeps the remainder from being negative: with 4 children, going back from 0
        // gives (-1 + 4) % 4 = 3. The last step comes back to the start, so a lone tab stop finds
        // itself.
        long i = ((start + (previous ? -step : step)) % count + count) % count;
        NativeWindow* child = children[size_t(i)].get();
        if ((child->Style() & WS_TABSTOP) && child->IsEnabled() && child->IsVisible() && child->TakesFocus())
            return child;
    }
    return nullptr;
}

void NativeDialog::GotoControl(NativeWindow* control)
{
    if (!control || !control->Widget() || !control->IsEnabled())
        return;
    control->Widget()->setFocus(Qt::TabFocusReason);
    control->SelectAllText();
}

BOOL NativeDialog::ArrowInGroup(NativeWindow* focus, bool forward)
{
    auto* radio = dynamic_cast<NativeButton*>(focus);
    if (!radio || !radio->IsRadio())
        return FALSE;
    std::vector<NativeWindow*> group = AfxRadioGroupOf(focus);
    std::vector<NativeWindow*> reachable;
    for (NativeWindow* w : group) {
        if (w->IsEnabled() && w->IsVisible())
            reachable.push_back(w);
    }
    // With nowhere to go the key still counts as handled and does not reach the button.
    if (reachable.size() < 2)
        return TRUE;
    size_t at = 0;
    for (size_t i = 0; i < reachable.size(); ++i) {
        if (reachable[i] == focus)
            at = i;
    }
    // Going back adds size - 1 rather than subtracting 1, because size_t cannot go below zero:
    // with 3 buttons, from 0 it gives 2. The cast relies on AfxRadioGroupOf returning nothing but
    // buttons.
    auto* next = static_cast<NativeButton*>(reachable[(at + (forward ? 1 : reachable.size() - 1)) % reachable.size()]);
    next->Widget()->setFocus(Qt::TabFocusReason);
    // Other radio types receive the focus without being clicked.
    if (next->Type() == BS_AUTORADIOBUTTON)
        next->Click();
    return TRUE;
}

BOOL NativeDialog::Mnemonic(QChar key)
{
    const auto& children = Children();
    for (size_t i = 0; i < children.size(); ++i) {
        NativeWindow* child = children[i].get();
        // The text of these two is content, not a caption, so an "&" in it marks no letter.
        if (!child->IsVisible() || child->Class() == ControlClass::Edit || child->Class() == ControlClass::ComboBox)
            continue;
        QString text = AfxToQString(child->Text());
        int amp = -1;
        // A doubled "&&" stands for a plain ampersand and is skipped as a pair: in "R&&D &Log" the
        // scan passes the pair at 1 and 2 and finds "L" at 6. A single "&" at the very end marks
        // nothing.
        for (int at = 0; at + 1 < text.size(); ++at) {
            if (text[at] == QLatin1Char('&')) {
                if (text[at + 1] != QLatin1Char('&')) {
                    amp = at + 1;
                    break;
                }
                ++at;
            }
        }
        if (amp < 0 || text[amp].toUpper() != key.toUpper())
            continue;
        auto* button = dynamic_cast<NativeButton*>(child);
        if (button && button->Type() != BS_GROUPBOX) {
            // The key is used up even though the button is disabled, so a later control with the
            // same letter gets no turn.
            if (!button->IsEnabled())
                return TRUE;
            button->Widget()->setFocus(Qt::ShortcutFocusReason);
            button->Click();
            return TRUE;
        }
        // A label or group box: the next control that takes the focus.
        for (size_t j = i + 1; j < children.size(); ++j) {
            NativeWindow* next = children[j].get();
            if (next->TakesFocus() && next->IsEnabled() && next->IsVisible()) {
                GotoControl(next);
                return TRUE;
            }
        }
        return TRUE;
    }
    return FALSE;
}

BOOL NativeDialog::IsDialogMessage(const MSG& msg)
{
    if (msg.message == WM_SYSKEYDOWN) {
        // Alt + the letter marked with "&" in a caption.
        int vk = int(msg.wParam);
        // The virtual key codes of letters and digits equal their character codes, which makes the
        // QChar conversion valid for just these ranges.
        bool letter = (vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9');
        return letter && Mnemonic(QChar(vk));
    }
    if (msg.message != WM_KEYDOWN)
        return FALSE;
    NativeWindow* focus = NativeWindow::FromHandle(msg.hwnd);
    // A key sent to the dialog itself has no focused control. With null the casts below fail
    // harmlessly and Tab begins at the end of the list that fits its direction.
    if (focus == this)
        focus = nullptr;
    bool shift = (AfxKeyModifiers() & Qt::ShiftModifier) != 0;
    bool control = (AfxKeyModifiers() & Qt::ControlModifier) != 0;
    switch (int(msg.wParam)) {
    case VK_RETURN: {
        if (auto* edit = dynamic_cast<NativeEdit*>(focus); edit && edit->WantsReturn())
            return FALSE;
        if (auto* button = dynamic_cast<NativeButton*>(focus); button && button->IsPushButton()) {
            Command(button->Id());
            return TRUE;
        }
        NativeWindow* defaultButton = FindChild(m_defaultId);
        if (defaultButton && !defaultButton->IsEnabled())
            return TRUE; // a disabled default button: Enter does nothing
        // Reached also when no control has the default id, so a dialog without an OK button still
        // gets its IDOK command.
        Command(m_defaultId);
        return TRUE;
    }
    case VK_ESCAPE:
        Command(IDCANCEL);
        return TRUE;
    case VK_TAB:
        if (control)
            return FALSE;
        GotoControl(NextTabItem(focus, shift));
        return TRUE;
    case VK_UP:
    case VK_LEFT:
        return ArrowInGroup(focus, false);
    case VK_DOWN:
    case VK_RIGHT:
        return ArrowInGroup(focus, true);
    default:
        return FALSE;
    }
}

void NativeDialog::ShowModal()
{
    QWidget* widget = Widget();
    widget->setWindowModality(Qt::ApplicationModal);
    ModifyStyle(0, WS_VISIBLE);
    widget->show();
    widget->activateWindow();
    QApplication::setActiveWindow(widget);
}

void NativeDialog::RunModalLoop()
{
    // EndModal may already have run, for instance while the dialog was being set up. A loop
    // entered now would have nothing left to end it.
    if (Ended())
        return;
    QEventLoop loop;
    m_loop = &loop;
    loop.exec(QEventLoop::DialogExec);
    m_loop = nullptr;
}

void NativeDialog::EndModal()
{
    // Marked first, so that a close request arriving from here on is ignored and a RunModalLoop
    // not yet started returns at once. Exiting the loop below does not unwind the caller:
    // RunModalLoop returns after the current handler has finished.
    SetEnded(true);
    ModifyStyle(WS_VISIBLE, 0);
    if (Widget())
        Widget()->hide();
    if (m_loop)
        m_loop->exit();
}
