/*
 * Wraps a QListWidget so that it answers LB_ messages and tells its parent about selections and
 * double clicks through LBN_ notifications. Message reads or changes the widget directly, because
 * the rows, their texts and their item data live in the QListWidget and nowhere else. The widget
 * signals a change of the current row whoever caused it, so code that changes rows or the
 * selection sets m_programmatic around the change, and the handler then stays quiet.
 */
#include "platform/ui/native/NativeListBox.h"

#include "platform/ui/native/NativeComboBox.h"

#include <QListWidget>

#include <cstring>

namespace {

const int kDataRole = Qt::UserRole;

} // namespace

NativeListBox::NativeListBox(DWORD style, DWORD exStyle, int id, QWidget* parent)
    : NativeWindow(ControlClass::ListBox, style, exStyle, id)
{
    m_list = new QListWidget(parent);
    m_list->setFocusPolicy(Qt::StrongFocus);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    QObject::connect(m_list, &QListWidget::currentRowChanged, SignalContext(), [this] {
        if (!m_programmatic && (Style() & LBS_NOTIFY))
            NotifyParent(LBN_SELCHANGE);
    });
    QObject::connect(m_list, &QListWidget::itemDoubleClicked, SignalContext(), [this] {
        if (Style() & LBS_NOTIFY)
            NotifyParent(LBN_DBLCLK);
    });
    SetWidget(m_list);
}

// An index below 0 removes the selection as well as the current row. Callers check the upper
// bound.
void NativeListBox::SetCurrent(int index)
{
    m_programmatic = true;
    if (index < 0) {
        m_list->setCurrentRow(-1);
        m_list->clearSelection();
    } else {
        m_list->setCurrentRow(index);
    }
    m_programmatic = false;
}

// The search begins after start, wraps round and tests start itself last: with 5 rows and start 3
// the order is 4, 0, 1, 2, 3. A start of -1 or out of range begins at row 0.
int NativeListBox::Find(int start, const CString& text, bool exact) const
{
    int count = m_list->count();
    QString wanted = AfxToQString(text);
    int first = start < 0 || start >= count ? 0 : start + 1;
    for (int n = 0; n < count; ++n) {
        int i = (first + n) % count;
        QString item = m_list->item(i)->text();
        if (exact ? item.compare(wanted, Qt::CaseInsensitive) == 0 : item.startsWith(wanted, Qt::CaseInsensitive))
            return i;
    }
    return LB_ERR;
}

LRESULT NativeListBox::Message(UINT msg, WPARAM wParam, LPARAM lParam)
{
    int count = m_list->count();
    int index = int(wParam);
    bool valid = index >= 0 && index < count;
    auto text = [lParam] { return AfxToQString(CString(reinterpret_cast<const char*>(lParam))); };
    switch (msg) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
        QString item = text();
        int at = count;
        if (msg == LB_INSERTSTRING) {
            // Inserting at count is still allowed and appends, as does a negative index.
            if (index > count)
                return LB_ERR;
            at = index < 0 ? count : index;
        } else if (Style() & LBS_SORT) {
            at = 0;
            while (at < count && !AfxListSortLess(item, m_list->item(at)->text()))
                ++at;
        }
        m_programmatic = true;
        auto* row = new QListWidgetItem(item);
        row->setData(kDataRole, QVariant::fromValue<qulonglong>(0));
        m_list->insertItem(at, row);
        m_programmatic = false;
        return at;
    }
    case LB_DELETESTRING:
        if (!valid)
            return LB_ERR;
        // Removing the current row makes Qt pick another one, which would otherwise reach the
        // parent as a user's selection.
        m_programmatic = true;
        delete m_list->takeItem(index);
        m_programmatic = false;
        return m_list->count();
    case LB_RESETCONTENT:
        m_programmatic = true;
        m_list->clear();
        m_programmatic = false;
        return 0;
    case LB_GETCOUNT:
        return count;
    case LB_GETCURSEL:
        // A row can be current without being selected, so both are checked.
        return m_list->currentRow() < 0 || !m_list->currentItem()->isSelected() ? LB_ERR : m_list->currentRow();
    case LB_SETCURSEL:
        SetCurrent(valid ? index : -1);
        return valid ? index : LB_ERR;
    case LB_GETTEXTLEN:
        // The length is in UTF-8 bytes, not characters: "é" counts as 2.
        return valid ? LRESULT(m_list->item(index)->text().toUtf8().size()) : LB_ERR;
    case LB_GETTEXT: {
        if (!valid || !lParam)
            return LB_ERR;
        QByteArray bytes = m_list->item(index)->text().toUtf8();
        // The extra byte copies the terminating zero of the QByteArray, so the caller's buffer
        // needs LB_GETTEXTLEN + 1 bytes.
        std::memcpy(reinterpret_cast<char*>(lParam), bytes.constData(), size_t(bytes.size()) + 1);
        return bytes.size();
    }
    case LB_GETITEMDATA:
        return valid ? LRESULT(m_list->item(index)->data(kDataRole).value<qulonglong>()) : LB_ERR;
    case LB_SETITEMDATA:
        if (!valid)
            return LB_ERR;
        m_list->item(index)->setData(kDataRole, QVariant::fromValue<qulonglong>(qulonglong(DWORD_PTR(lParam))));
        return 0;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
        return Find(index, CString(reinterpret_cast<const char*>(lParam)), msg == LB_FINDSTRINGEXACT);
    case LB_SELECTSTRING: {
        int found = Find(index, CString(reinterpret_cast<const char*>(lParam)), false);
        if (found != LB_ERR)
            SetCurrent(found);
        return found;
    }
    default:
        return NativeWindow::Message(msg, wParam, lParam);
    }
}
