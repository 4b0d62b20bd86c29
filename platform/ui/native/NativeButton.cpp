/*
 * Maps Win32 button styles and messages onto Qt button widgets, with the check state rules kept
 * here and not in Qt. A click makes Qt call nextCheckState, which leads to NextCheckState, and
 * then emit clicked, which leads to BN_CLICKED; the parent thus already sees the new state.
 * BM_SETCHECK goes straight to SetCheck and sends nothing. Radio groups are not stored but worked
 * out on demand from the order of the parent's children and their WS_GROUP styles.
 */
#include "platform/ui/native/NativeButton.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QIcon>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The class is tested as well, because in other control classes the same low style bits have a
// different meaning.
bool IsRadioWindow(const NativeWindow* w)
{
    DWORD type = w->Style() & BS_TYPEMASK;
    return w->Class() == ControlClass::Button && (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON);
}

// Qt's buttons with the state change and the press left to NativeButton.
template <typename Base>
class Button : public Base {
public:
    Button(NativeButton* owner, QWidget* parent) : Base(parent), m_owner(owner) {}

protected:
    void nextCheckState() override { m_owner->NextCheckState(); }
    void mousePressEvent(QMouseEvent* e) override
    {
        // The focus change of this press opened a message box: no click.
        if (AfxTakeSwallowedClick()) {
            e->accept();
            return;
        }
        Base::mousePressEvent(e);
    }

private:
    NativeButton* m_owner;
};

} // namespace

NativeButton::NativeButton(DWORD style, DWORD exStyle, int id, QWidget* parent)
    : NativeWindow(ControlClass::Button, style, exStyle, id)
{
    switch (style & BS_TYPEMASK) {
    // A group box leaves m_button null, which is why the other methods test it. It takes neither
    // focus nor mouse input, so clicks reach the controls lying inside the frame.
    case BS_GROUPBOX: {
        auto* box = new QGroupBox(parent);
        box->setFocusPolicy(Qt::NoFocus);
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        SetWidget(box);
        return;
    }
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE: {
        auto* check = new Button<QCheckBox>(this, parent);
        DWORD type = style & BS_TYPEMASK;
        check->setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
        m_button = check;
        break;
    }
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: {
        auto* radio = new Button<QRadioButton>(this, parent);
        // Qt's own exclusivity would join all radio buttons of the same parent, regardless of
        // WS_GROUP, and would refuse to uncheck the checked one. NextCheckState does the grouping
        // instead.
        radio->setAutoExclusive(false);
        m_button = radio;
        break;
    }
    default: {
        auto* push = new Button<QPushButton>(this, parent);
        // With autoDefault on, a push button in a Qt dialog would become the default button as
        // soon as it got the focus.
        push->setAutoDefault(false);
        push->setDefault((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
        m_button = push;
        break;
    }
    }
    m_button->setCheckable(!IsPushButton());
    m_button->setFocusPolicy(Qt::StrongFocus);
    // Connected to clicked and not to toggled, since toggled also fires when the program changes
    // the state and would send BN_CLICKED for BM_SETCHECK.
    QObject::connect(m_button, &QAbstractButton::clicked, SignalContext(), [this] { Clicked(); });
    SetWidget(m_button);
}

void NativeButton::SetText(const CString& text)
{
    NativeWindow::SetText(text);
    // Mnemonics are the dialog's (IsDialogMessage), not Qt's own shortcuts.
    if (auto* box = qobject_cast<QGroupBox*>(Widget())) {
        box->setTitle(AfxStripMnemonics(text));
    } else if (m_button) {
        // setText creates a shortcut from the letter after "&", so the shortcut has to be cleared
        // after it, and again for each new text.
        m_button->setText(AfxToQString(text));
        m_button->setShortcut(QKeySequence());
    }
}

int NativeButton::Check() const
{
    auto* check = qobject_cast<QCheckBox*>(m_button);
    if (check)
        return check->checkState() == Qt::Checked ? BST_CHECKED
             : check->checkState() == Qt::PartiallyChecked ? BST_INDETERMINATE
                                                           : BST_UNCHECKED;
    return m_button && m_button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void NativeButton::SetCheck(int state)
{
    if (IsPushButton() || !m_button)
        return;
    if (auto* check = qobject_cast<QCheckBox*>(m_button)) {
        // BST_INDETERMINATE needs a three-state box; on a two-state one it gives unchecked.
        check->setCheckState(state == BST_CHECKED ? Qt::Checked
                             : state == BST_INDETERMINATE && check->isTristate() ? Qt::PartiallyChecked
                                                                                : Qt::Unchecked);
        return;
    }
    m_button->setChecked(state == BST_CHECKED);
}

void NativeButton::NextCheckState()
{
    switch (Type()) {
    case BS_AUTOCHECKBOX:
        SetCheck(Check() == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
        break;
    case BS_AUTO3STATE:
        // The cycle runs unchecked, checked, indeterminate and back to unchecked.
        SetCheck(Check() == BST_UNCHECKED ? BST_CHECKED : Check() == BST_CHECKED ? BST_INDETERMINATE : BST_UNCHECKED);
        break;
    case BS_AUTORADIOBUTTON:
        // Clears only the other auto radio buttons of the group; manual ones keep their state.
        // This button is checked whatever its state was, so a second click on a checked radio
        // button leaves it checked.
        for (NativeWindow* other : AfxRadioGroupOf(this)) {
            if (other != this && (other->Style() & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
                other->Message(BM_SETCHECK, BST_UNCHECKED, 0);
        }
        SetCheck(BST_CHECKED);
        break;
    default:
        break; // the manual kinds change only through BM_SETCHECK
    }
}

void NativeButton::Clicked() { NotifyParent(BN_CLICKED); }

void NativeButton::SetIcon(const QPixmap& icon)
{
    if (!m_button)
        return;
    m_button->setIcon(QIcon(icon));
    m_button->setIconSize(icon.size());
    if (Style() & BS_ICON)
        m_button->setText(QString());
}

void NativeButton::Click()
{
    // Goes through Qt's click so that a click from the keyboard or BM_CLICK takes the same path as
    // the mouse: state change first, then BN_CLICKED. A disabled button does nothing.
    if (!m_button || !IsEnabled())
        return;
    m_button->click();
}

LRESULT NativeButton::Message(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case BM_GETCHECK:
        return Check();
    case BM_SETCHECK:
        SetCheck(int(wParam));
        return 0;
    case BM_CLICK:
        Click();
        return 0;
    case BM_SETSTYLE: {
        // Replaces the type bits and keeps the remaining style. The Qt widget stays the one made
        // by the constructor; for a push button only the default mark follows the new type.
        ModifyStyle(BS_TYPEMASK, DWORD(wParam) & BS_TYPEMASK);
        if (auto* push = qobject_cast<QPushButton*>(m_button))
            push->setDefault(Type() == BS_DEFPUSHBUTTON);
        return 0;
    }
    default:
        return NativeWindow::Message(msg, wParam, lParam);
    }
}

std::vector<NativeWindow*> AfxRadioGroupFrom(NativeWindow* first)
{
    std::vector<NativeWindow*> group;
    NativeWindow* parent = first ? first->Parent() : nullptr;
    if (!parent)
        return group;
    bool inGroup = false;
    // The WS_GROUP style of first itself does not end the walk, as it is tested only on later
    // children. For radio A with WS_GROUP, an edit field, radio B and a button with WS_GROUP, the
    // result is A and B: the edit field is skipped and the button ends the group.
    for (const auto& child : parent->Children()) {
        if (child.get() == first)
            inGroup = true;
        else if (inGroup && (child->Style() & WS_GROUP))
            break;
        if (inGroup && IsRadioWindow(child.get()))
            group.push_back(child.get());
    }
    return group;
}

std::vector<NativeWindow*> AfxRadioGroupOf(NativeWindow* member)
{
    NativeWindow* parent = member ? member->Parent() : nullptr;
    if (!parent)
        return {};
    NativeWindow* start = nullptr;
    // Remembers the last WS_GROUP child up to and including member. The style is checked before
    // the loop stops, so a member that starts a group itself counts as its start.
    for (const auto& child : parent->Children()) {
        if (child->Style() & WS_GROUP)
            start = child.get();
        if (child.get() == member)
            break;
    }
    // Without a WS_GROUP child up to member, the group starts at the parent's first child.
    return AfxRadioGroupFrom(start ? start : parent->Children().front().get());
}
