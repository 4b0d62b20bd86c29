/*
 * Puts a QComboBox behind the Win32 combo box interface. Message decodes CB_ requests into calls
 * on the widget, while popup, focus and selection events travel the other way and reach the parent
 * window as CBN_ notifications. Item text and item data live in the Qt widget alone, so there is
 * no second list to keep in step. Additions by AddString and by CB_INSERTSTRING both pass through
 * InsertItem, which guards the selection.
 */
#include "platform/ui/native/NativeComboBox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>

#include <cstring>

namespace {

class ComboWidget : public QComboBox {
public:
    ComboWidget(NativeComboBox* owner, QWidget* parent) : QComboBox(parent), m_owner(owner) {}

    void showPopup() override
    {
        // The parent hears CBN_DROPDOWN before the list opens, so items that its handler adds at
        // that moment already show in the popup. Closing reports afterwards instead.
        m_owner->DroppedDown(true);
        QComboBox::showPopup();
    }
    void hidePopup() override
    {
        QComboBox::hidePopup();
        m_owner->DroppedDown(false);
    }

protected:
    void focusInEvent(QFocusEvent* e) override
    {
        QComboBox::focusInEvent(e);
        m_owner->FocusIn(e);
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        QComboBox::focusOutEvent(e);
        m_owner->FocusOut(e);
    }

private:
    NativeComboBox* m_owner;
};

// Decomposition splits an accented letter into its base letter and a combining mark, and the loop
// then drops the mark: "É" becomes "e", and "Co-op" and "coop" both become "coop".
QString PrimaryKey(const QString& s)
{
    QString decomposed = s.normalized(QString::NormalizationForm_D);
    QString key;
    for (QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing || c == QLatin1Char('-') || c == QLatin1Char('\''))
            continue;
        key += c;
    }
    return key.toCaseFolded();
}

} // namespace

// The case-folded full text decides only between equal primary keys, so "cote" comes before "côte"
// and both before "coth". Texts that differ just in case are less in neither direction, which lets
// AddString keep their insertion order.
bool AfxListSortLess(const QString& a, const QString& b)
{
    int primary = PrimaryKey(a).compare(PrimaryKey(b));
    if (primary != 0)
        return primary < 0;
    return a.toCaseFolded().compare(b.toCaseFolded()) < 0;
}

NativeComboBox::NativeComboBox(DWORD style, DWORD exStyle, int id, QWidget* parent)
    : NativeWindow(ControlClass::ComboBox, style, exStyle, id)
{
    auto* combo = new ComboWidget(this, parent);
    // CBS_DROPDOWNLIST (3) shares its bits with CBS_SIMPLE (1) and CBS_DROPDOWN (2), so the whole
    // mask is compared. A plain bit test would take the edit field away from those two styles as
    // well.
    combo->setEditable((style & CBS_DROPDOWNLIST) != CBS_DROPDOWNLIST);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setFocusPolicy(Qt::StrongFocus);
    combo->setMaxVisibleItems(12);
    // QComboBox emits activated for a user's choice but not for setCurrentIndex, which keeps
    // CB_SETCURSEL and CB_SELECTSTRING silent.
    QObject::connect(combo, QOverload<int>::of(&QComboBox::activated), SignalContext(), [this] { UserSelected(); });
    if (QLineEdit* line = combo->lineEdit()) {
        QObject::connect(line, &QLineEdit::textEdited, SignalContext(), [this] { NotifyParent(CBN_EDITCHANGE); });
    }
    m_combo = combo;
    SetWidget(combo);
}

CString NativeComboBox::Text() const
{
    if (m_combo->isEditable())
        return AfxFromQString(m_combo->currentText());
    int index = m_combo->currentIndex();
    return index < 0 ? CString() : AfxFromQString(m_combo->itemText(index));
}

void NativeComboBox::SetText(const CString& text)
{
    NativeWindow::SetText(text);
    if (m_combo->isEditable())
        m_combo->setEditText(AfxToQString(text));
}

void NativeComboBox::SelectAllText()
{
    if (QLineEdit* line = m_combo->lineEdit())
        line->selectAll();
}

int NativeComboBox::AddString(const CString& text)
{
    QString item = AfxToQString(text);
    int index = m_combo->count();
    if (Style() & CBS_SORT) {
        // After the last item that does not sort after the new one.
        index = 0;
        // The scan relies on the list already being in order. With "Apfel" and "Birne" present, a
        // new "apfel" passes "Apfel", stops at "Birne" and goes in at 1.
        while (index < m_combo->count() && !AfxListSortLess(item, m_combo->itemText(index)))
            ++index;
    }
    InsertItem(index, item);
    return index;
}

// A Windows combo box keeps "no selection" when items are added; QComboBox
// would select the first one.
void NativeComboBox::InsertItem(int index, const QString& text)
{
    // Has to be read before the insertion, which can itself change the current index.
    const bool noSelection = m_combo->currentIndex() < 0;
    m_combo->insertItem(index, text, QVariant::fromValue<qulonglong>(0));
    if (noSelection && !m_combo->isEditable())
        m_combo->setCurrentIndex(-1);
}

int NativeComboBox::Find(int start, const CString& text, bool exact) const
{
    int count = m_combo->count();
    if (count == 0)
        return CB_ERR;
    QString wanted = AfxToQString(text);
    // The start item is tried last: with 3 items and start 0 the order is 1, 2, 0. Start 2 gives
    // first = 3, which the modulo below brings back to 0. A start outside the list, such as -1,
    // begins at item 0.
    int first = start < 0 || start >= count ? 0 : start + 1;
    for (int n = 0; n < count; ++n) {
        int i = (first + n) % count;
        QString item = m_combo->itemText(i);
        bool match = exact ? item.compare(wanted, Qt::CaseInsensitive) == 0 : item.startsWith(wanted, Qt::CaseInsensitive);
        if (match)
            return i;
    }
    return CB_ERR;
}

void NativeComboBox::UserSelected() { NotifyParent(CBN_SELCHANGE); }

void NativeComboBox::FocusIn(QFocusEvent* event)
{
    if (event->reason() != Qt::PopupFocusReason)
        NotifyParent(CBN_SETFOCUS);
}

void NativeComboBox::FocusOut(QFocusEvent* event)
{
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::MenuBarFocusReason)
        NotifyParent(CBN_KILLFOCUS);
}

void NativeComboBox::DroppedDown(bool open) { NotifyParent(open ? CBN_DROPDOWN : CBN_CLOSEUP); }

LRESULT NativeComboBox::Message(UINT msg, WPARAM wParam, LPARAM lParam)
{
    int count = m_combo->count();
    int index = int(wParam);
    bool valid = index >= 0 && index < count;
    switch (msg) {
    case CB_ADDSTRING:
        return AddString(CString(reinterpret_cast<const char*>(lParam)));
    case CB_INSERTSTRING: {
        if (index > count)
            return CB_ERR;
        // A negative index appends and the position is taken as given, without regard to CBS_SORT.
        int at = index < 0 ? count : index;
        InsertItem(at, AfxToQString(CString(reinterpret_cast<const char*>(lParam))));
        return at;
    }
    case CB_DELETESTRING:
        if (!valid)
            return CB_ERR;
        m_combo->removeItem(index);
        return m_combo->count();
    case CB_RESETCONTENT:
        m_combo->clear();
        return CB_OKAY;
    case CB_GETCOUNT:
        return count;
    case CB_GETCURSEL:
        return m_combo->currentIndex() < 0 ? CB_ERR : m_combo->currentIndex();
    case CB_SETCURSEL:
        // An index outside the list, usually -1, clears the selection and still returns CB_ERR.
        m_combo->setCurrentIndex(valid ? index : -1);
        return valid ? index : CB_ERR;
    case CB_GETLBTEXTLEN:
        return valid ? LRESULT(m_combo->itemText(index).toUtf8().size()) : CB_ERR;
    case CB_GETLBTEXT: {
        if (!valid || !lParam)
            return CB_ERR;
        QByteArray bytes = m_combo->itemText(index).toUtf8();
        // Copies the terminating zero too. The caller's buffer needs one byte more than
        // CB_GETLBTEXTLEN reports, and that length counts UTF-8 bytes, not characters: "Ä" takes
        // 2.
        std::memcpy(reinterpret_cast<char*>(lParam), bytes.constData(), size_t(bytes.size()) + 1);
        return bytes.size();
    }
    case CB_GETITEMDATA:
        return valid ? LRESULT(m_combo->itemData(index).value<qulonglong>()) : CB_ERR;
    case CB_SETITEMDATA:
        if (!valid)
            return CB_ERR;
        m_combo->setItemData(index, QVariant::fromValue<qulonglong>(qulonglong(DWORD_PTR(lParam))));
        return CB_OKAY;
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
        return Find(index, CString(reinterpret_cast<const char*>(lParam)), msg == CB_FINDSTRINGEXACT);
    case CB_SELECTSTRING: {
        int found = Find(index, CString(reinterpret_cast<const char*>(lParam)), false);
        if (found != CB_ERR)
            m_combo->setCurrentIndex(found);
        return found;
    }
    case CB_LIMITTEXT:
        if (QLineEdit* line = m_combo->lineEdit())
            line->setMaxLength(wParam ? int(wParam) : 32767);
        return TRUE;
    case CB_SHOWDROPDOWN:
        if (wParam)
            m_combo->showPopup();
        else
            m_combo->hidePopup();
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return m_combo->view() && m_combo->view()->isVisible();
    default:
        return NativeWindow::Message(msg, wParam, lParam);
    }
}
