/*
 * Plays queued scripts against modal dialogs. Start installs Run as the modal hook, Expect appends
 * to a single queue, and Run hands the front script a DialogScript for the dialog just shown. Its
 * actions look up controls by id, do nothing once the dialog has ended, and let posted messages
 * run before they return. The queue and the failure handler live in one static state, and failures
 * are reported, not thrown, so a script runs on after one. Start empties the queue, so it must
 * come before Expect; Stop must come last, to report what is left and remove the hook.
 */
#include "tests/support/DialogDriver.h"

#include "platform/ui/CDialog.h"
#include "platform/ui/ModalHooks.h"
#include "platform/ui/native/NativeButton.h"
#include "platform/ui/native/NativeComboBox.h"
#include "platform/ui/native/NativeDialog.h"
#include "platform/ui/native/NativeListView.h"
#include "platform/ui/VirtualKeys.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QTreeWidget>
#include <QKeyEvent>
#include <QWidget>

#include <deque>
#include <utility>

namespace {

struct Pending {
    int dialogId;
    DialogDriver::Script script;
};

struct DriverState {
    bool active = false;
    DialogDriver::FailureHandler onFailure;
    std::deque<Pending> pending;
};

DriverState& State()
{
    static DriverState state;
    return state;
}

void Report(const CString& text)
{
    // Without a handler, as before Start or after Stop, the text is dropped.
    if (State().onFailure)
        State().onFailure(text);
}

// What the event loop would run once the handler has returned: posted messages.
void Settle() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

Qt::KeyboardModifiers QtModifiers(UINT modifiers)
{
    Qt::KeyboardModifiers m;
    if (modifiers & DialogScript::Shift)
        m |= Qt::ShiftModifier;
    if (modifiers & DialogScript::Control)
        m |= Qt::ControlModifier;
    if (modifiers & DialogScript::Alt)
        m |= Qt::AltModifier;
    return m;
}

QWidget* FocusWidget()
{
    // Qt reports no focus widget while no window of the program is active; the modal window still
    // remembers which of its children has the focus.
    if (QWidget* focus = QApplication::focusWidget())
        return focus;
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal->focusWidget() : nullptr;
}

} // namespace

DialogScript::DialogScript(CDialog* dialog) : m_dialog(dialog) {}

bool DialogScript::IsOpen() const
{
    // A dialog without a native window fails the cast and counts as closed.
    auto* dialog = dynamic_cast<NativeDialog*>(m_dialog->Native());
    return dialog && !dialog->Ended();
}

NativeWindow* DialogScript::Find(int id) const
{
    NativeWindow* dialog = m_dialog->Native();
    NativeWindow* control = dialog ? dialog->FindChild(id) : nullptr;
    // Reported here, so callers simply return on null. A dialog that has no native window ends up
    // here too.
    if (!control) {
        CString text;
        text.Format("dialog %d has no control %d", int(m_dialog->m_nIDTemplate), id);
        Report(text);
    }
    return control;
}

void DialogScript::ClickInto(int id)
{
    NativeWindow* control = Find(id);
    if (!IsOpen() || !control || !control->IsEnabled() || !control->IsVisible())
        return;
    if (control->TakesFocus())
        control->Widget()->setFocus(Qt::MouseFocusReason);
    Settle();
}

void DialogScript::Click(int id)
{
    NativeWindow* control = Find(id);
    if (!IsOpen() || !control || !control->IsEnabled() || !control->IsVisible())
        return;
    if (control->TakesFocus())
        control->Widget()->setFocus(Qt::MouseFocusReason);
    // A message box opened by the focus change swallows the click.
    if (!AfxTakeSwallowedClick() && IsOpen()) {
        // The dialog is asked again whether it is open because the focus change may have ended it.
        // A control that is not a button only takes the focus.
        if (auto* button = dynamic_cast<NativeButton*>(control))
            button->Click();
    }
    Settle();
}

void DialogScript::SendKey(int qtKey, UINT modifiers, const QString& text)
{
    QWidget* target = FocusWidget();
    if (!target)
        target = m_dialog->GetQWidget();
    if (!target)
        return;
    QKeyEvent press(QEvent::KeyPress, qtKey, QtModifiers(modifiers), text);
    QApplication::sendEvent(target, &press);
    // The press may have moved the focus or destroyed the target, so the pointer is only compared,
    // and the release is sent only if the focus has stayed.
    if (QWidget* after = FocusWidget(); after == target) {
        QKeyEvent release(QEvent::KeyRelease, qtKey, QtModifiers(modifiers), text);
        QApplication::sendEvent(target, &release);
    }
    Settle();
}

void DialogScript::Key(int virtualKey, UINT modifiers)
{
    if (!IsOpen())
        return;
    int qtKey = AfxQtKeyFromVirtualKey(virtualKey);
    // Qt delivers Shift+Tab as a key of its own, Backtab, with Shift still set.
    if (qtKey == Qt::Key_Tab && (modifiers & Shift))
        qtKey = Qt::Key_Backtab;
    // Only Return and Space carry text here; a letter sent through Key inserts nothing, so
    // characters go through Type.
    QString text = qtKey == Qt::Key_Return ? QStringLiteral("\r") : qtKey == Qt::Key_Space ? QStringLiteral(" ") : QString();
    SendKey(qtKey, modifiers, text);
}

void DialogScript::Type(const char* text)
{
    QString typed = QString::fromUtf8(text ? text : "");
    for (QChar c : typed) {
        // Asked before each character because a key can end the dialog: if Enter closes it, the
        // "abc" of "5\nabc" is dropped.
        if (!IsOpen())
            return;
        // Skipped so that "\r\n" is one Enter, not two.
        if (c == QLatin1Char('\r'))
            continue;
        // The text carries the exact character, and the key code only names the key: "a" is sent
        // as Key_A with text "a". Punctuation has no key code here and goes by its text alone.
        if (c == QLatin1Char('\n'))
            SendKey(Qt::Key_Return, None, QStringLiteral("\r"));
        else
            SendKey(c.isLetterOrNumber() ? int(c.toUpper().unicode()) : Qt::Key_unknown, None, QString(c));
    }
}

void DialogScript::Enter(int id, const char* text)
{
    ClickInto(id);
    NativeWindow* control = Find(id);
    // Keys go to whatever has the focus, so nothing is typed unless the click really brought it to
    // this control.
    if (!IsOpen() || !control || FocusWidget() != control->Widget())
        return;
    control->SelectAllText();
    // Deleting is a key press of its own, so an empty text still clears the edit.
    SendKey(Qt::Key_Delete, None, QString());
    Type(text);
}

void DialogScript::Choose(int id, int index)
{
    auto* combo = dynamic_cast<NativeComboBox*>(Find(id));
    if (!IsOpen() || !combo || !combo->IsEnabled() || !combo->IsVisible())
        return;
    combo->Widget()->setFocus(Qt::MouseFocusReason);
    // A bad index picks nothing, but the focus has moved by then, so its messages are still run.
    if (AfxTakeSwallowedClick() || !IsOpen() || index < 0 || index >= combo->Combo()->count()) {
        Settle();
        return;
    }
    combo->Combo()->setCurrentIndex(index);
    // Setting the index from code does not emit activated, Qt's signal for a user's pick, so it is
    // emitted by hand.
    emit combo->Combo()->activated(index);
    Settle();
}

void DialogScript::ClickRow(int id, int index)
{
    auto* list = dynamic_cast<NativeListView*>(Find(id));
    if (!IsOpen() || !list || !list->IsEnabled() || !list->IsVisible())
        return;
    list->Widget()->setFocus(Qt::MouseFocusReason);
    auto* tree = static_cast<QTreeWidget*>(list->Widget());
    if (AfxTakeSwallowedClick() || !IsOpen() || index < 0 || index >= tree->topLevelItemCount()) {
        Settle();
        return;
    }
    // What a press on the row does to the view's selection model.
    QModelIndex row = tree->model()->index(index, 0);
    tree->selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    Settle();
}

void DialogScript::ClickColumn(int id, int column)
{
    auto* list = dynamic_cast<NativeListView*>(Find(id));
    if (!IsOpen() || !list || !list->IsEnabled() || !list->IsVisible())
        return;
    auto* tree = static_cast<QTreeWidget*>(list->Widget());
    // Only the header's signal is raised; unlike ClickRow, the focus stays where it is.
    emit tree->header()->sectionClicked(column);
    Settle();
}

CString DialogScript::Text(int id) const
{
    NativeWindow* control = Find(id);
    return control ? control->Text() : CString();
}

int DialogScript::FocusId() const
{
    NativeWindow* focus = NativeWindow::FromWidget(FocusWidget());
    // Also 0 when the focus is on the dialog itself.
    return focus && focus != m_dialog->Native() ? focus->Id() : 0;
}

void DialogDriver::Start(FailureHandler onFailure)
{
    State().active = true;
    State().onFailure = std::move(onFailure);
    State().pending.clear();
    AfxSetDialogModalHook(&DialogDriver::Run);
}

void DialogDriver::Stop()
{
    for (const Pending& p : State().pending) {
        CString text;
        text.Format("dialog %d was expected but not shown", p.dialogId);
        Report(text);
    }
    // Cleared only after the reports above, which need the handler.
    State() = DriverState();
    AfxSetDialogModalHook({});
}

bool DialogDriver::Active() { return State().active; }

void DialogDriver::Expect(int dialogId, Script script) { State().pending.push_back({dialogId, std::move(script)}); }

void DialogDriver::Run(CDialog* dialog, int dialogId)
{
    auto& pending = State().pending;
    // Only the front entry is compared: with 100 and 200 queued, showing 200 first is a failure
    // and leaves both entries in the queue.
    if (pending.empty() || pending.front().dialogId != dialogId) {
        CString text;
        text.Format("dialog %d was shown without a script", dialogId);
        Report(text);
        dialog->EndDialog(IDCANCEL);
        return;
    }
    // Taken off the queue before it runs, because a script may open another dialog, which enters
    // Run again and needs its own script at the front.
    Script script = std::move(pending.front().script);
    pending.pop_front();
    Settle();
    DialogScript ui(dialog);
    script(ui);
    if (ui.IsOpen()) {
        CString text;
        text.Format("dialog %d is still open after its script", dialogId);
        Report(text);
        dialog->EndDialog(IDCANCEL);
    }
}
