/*
 * Runs a report-style list on a QTreeWidget while keeping its own record of the rows in m_rows.
 * The vector and the top-level items stay in the same order, so a row number means the same in
 * both. State travels two ways: SetItemState changes the rows and PushToWidget copies them to the
 * widget, while SyncFromWidget takes the user's selection back into the rows. Both then report the
 * differences to the parent. m_pushing is set while the program changes the widget, so that the
 * resulting signals don't come back as user actions.
 */
#include "platform/ui/native/NativeListView.h"

#include <algorithm>

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTreeWidget>

namespace {

Qt::Alignment AlignmentOf(int format)
{
    // The two low bits hold the justification; other format flags are ignored.
    switch (format & 3) {
    case LVCFMT_RIGHT: return Qt::AlignRight | Qt::AlignVCenter;
    case LVCFMT_CENTER: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

NativeListView::NativeListView(DWORD style, DWORD exStyle, int id, QWidget* parent)
    : NativeWindow(ControlClass::ListView, style, exStyle, id)
{
    m_tree = new QTreeWidget(parent);
    m_tree->setRootIsDecorated(false);
    m_tree->setItemsExpandable(false);
    m_tree->setUniformRowHeights(true);
    m_tree->setSortingEnabled(false);
    m_tree->setAllColumnsShowFocus(true);
    m_tree->setColumnCount(0);
    m_tree->setFocusPolicy(Qt::StrongFocus);
    m_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tree->setSelectionMode((style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                                     : QAbstractItemView::ExtendedSelection);
    m_tree->header()->setStretchLastSection(false);
    m_tree->header()->setSectionsMovable(false);
    m_tree->header()->setVisible(!(style & LVS_NOCOLUMNHEADER));
    m_tree->header()->setSectionsClickable(!(style & LVS_NOSORTHEADER));
    // Selection and current row can change separately, so both signals are needed. When one click
    // raises both, the second pass finds no difference from the stored states for what was already
    // reported.
    QObject::connect(m_tree, &QTreeWidget::itemSelectionChanged, SignalContext(), [this] { SyncFromWidget(); });
    QObject::connect(m_tree, &QTreeWidget::currentItemChanged, SignalContext(), [this] { SyncFromWidget(); });
    QObject* context = SignalContext();
    QObject::connect(m_tree, &QTreeWidget::itemDoubleClicked, context, [this](QTreeWidgetItem* item, int column) {
        NMITEMACTIVATE activate{};
        activate.hdr.code = NM_DBLCLK;
        activate.iItem = IndexOf(item);
        activate.iSubItem = column;
        NotifyParent(activate.hdr);
    });
    QObject::connect(m_tree->header(), &QHeaderView::sectionClicked, SignalContext(), [this](int column) {
        NMLISTVIEW click{};
        click.hdr.code = LVN_COLUMNCLICK;
        // A header click belongs to no row, hence -1.
        click.iItem = -1;
        click.iSubItem = column;
        NotifyParent(click.hdr);
    });
    SetWidget(m_tree);
    ApplyLook();
}

NativeListView::~NativeListView() = default;

int NativeListView::IndexOf(const QTreeWidgetItem* item) const
{
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].item == item)
            return int(i);
    }
    return -1;
}

void NativeListView::ApplyLook()
{
    QString sheet;
    if (m_extended & LVS_EX_GRIDLINES)
        sheet += QStringLiteral("QTreeView::item { border-right: 1px solid #d4d4d4; border-bottom: 1px solid #d4d4d4; }");
    if (m_rowHeight > 0)
        sheet += QStringLiteral("QTreeView::item { height: %1px; }").arg(m_rowHeight);
    // An item rule replaces the style's own painting, selection included.
    if (!sheet.isEmpty())
        sheet += QStringLiteral("QTreeView::item:selected { background: palette(highlight); color: palette(highlighted-text); }");
    // A style sheet cuts the list and its header off from the dialog's font
    // (they fall back to the application's): the font stays as it was.
    QFont font = m_tree->font();
    m_tree->setStyleSheet(sheet);
    m_tree->setFont(font);
    m_tree->header()->setFont(font);
}

DWORD NativeListView::SetExtendedStyle(DWORD extended)
{
    DWORD old = m_extended;
    m_extended = extended;
    ApplyLook();
    return old;
}

// A height of 0 or less drops the height rule, and the rows take their natural height again.
void NativeListView::SetRowHeight(int pixels)
{
    m_rowHeight = pixels;
    ApplyLook();
}

int NativeListView::ColumnCount() const { return int(m_formats.size()); }

// The column must already have its entry in m_formats, so InsertColumn extends that vector before
// it aligns anything.
void NativeListView::Align(QTreeWidgetItem* item, int column) const
{
    item->setTextAlignment(column, AlignmentOf(column == 0 ? LVCFMT_LEFT : m_formats[size_t(column)]));
}

// An index beyond the last column appends, and the return value is the position really used.
// Headings and widths are collected in full first and written back after the column count has
// grown, since every column from the new one on moves by one.
int NativeListView::InsertColumn(int index, const CString& heading, int format, int width)
{
    if (index < 0)
        return -1;
    int count = ColumnCount();
    int at = index > count ? count : index;
    m_formats.insert(m_formats.begin() + at, at == 0 ? LVCFMT_LEFT : format);
    // The template row was aligned for the old columns, so the next InsertItem has to build a new
    // one.
    m_blankRow.reset();
    QStringList headings;
    for (int c = 0; c < count; ++c)
        headings << m_tree->headerItem()->text(c);
    headings.insert(at, AfxToQString(heading));
    std::vector<int> widths;
    for (int c = 0; c < count; ++c)
        widths.push_back(m_tree->columnWidth(c));
    widths.insert(widths.begin() + at, width);
    m_tree->setColumnCount(count + 1);
    m_tree->setHeaderLabels(headings);
    for (const Row& row : m_rows) {
        // Texts move right starting from the last column, so each is read before it is
        // overwritten. With 3 columns and at = 1, column 3 takes 2, column 2 takes 1, and column 1
        // is then emptied.
        for (int c = count; c > at; --c)
            row.item->setText(c, row.item->text(c - 1));
        row.item->setText(at, QString());
        for (int c = 0; c <= count; ++c)
            Align(row.item, c);
    }
    for (int c = 0; c <= count; ++c) {
        m_tree->headerItem()->setTextAlignment(c, AlignmentOf(m_formats[size_t(c)]));
        m_tree->setColumnWidth(c, widths[size_t(c)]);
    }
    return at;
}

BOOL NativeListView::DeleteColumn(int index)
{
    int count = ColumnCount();
    if (index < 0 || index >= count)
        return FALSE;
    for (const Row& row : m_rows) {
        // Here the texts move left, so the loop runs upwards: deleting column 1 of 4 copies 2 to
        // 1, then 3 to 2.
        for (int c = index; c + 1 < count; ++c)
            row.item->setText(c, row.item->text(c + 1));
    }
    QStringList headings;
    std::vector<int> widths;
    for (int c = 0; c < count; ++c) {
        if (c != index) {
            headings << m_tree->headerItem()->text(c);
            widths.push_back(m_tree->columnWidth(c));
        }
    }
    m_formats.erase(m_formats.begin() + index);
    m_blankRow.reset();
    // Keeps the rule that m_formats[0] is LVCFMT_LEFT, whichever column has become the first.
    if (!m_formats.empty())
        m_formats[0] = LVCFMT_LEFT;
    m_tree->setColumnCount(count - 1);
    m_tree->setHeaderLabels(headings);
    for (int c = 0; c < count - 1; ++c)
        m_tree->setColumnWidth(c, widths[size_t(c)]);
    return TRUE;
}

int NativeListView::ColumnWidth(int index) const
{
    return index >= 0 && index < ColumnCount() ? m_tree->columnWidth(index) : 0;
}

BOOL NativeListView::SetColumnWidth(int index, int width)
{
    if (index < 0 || index >= ColumnCount())
        return FALSE;
    // The two automatic widths are negative codes, not pixels, so they must be caught before
    // setColumnWidth. Both are handled alike.
    if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER)
        m_tree->resizeColumnToContents(index);
    else
        m_tree->setColumnWidth(index, width);
    return TRUE;
}

// An index past the end appends: with 5 rows, index 99 gives row 5. The new row starts with item
// data 0 and no state, and nothing is reported to the parent.
int NativeListView::InsertItem(int index, const CString& text)
{
    if (index < 0)
        return -1;
    int at = index > ItemCount() ? ItemCount() : index;
    if (!m_blankRow) {
        m_blankRow = std::make_unique<QTreeWidgetItem>();
        for (int c = 0; c < ColumnCount(); ++c)
            Align(m_blankRow.get(), c);
    }
    auto* item = new QTreeWidgetItem(*m_blankRow);
    item->setText(0, AfxToQString(text));
    // Until the row is in m_rows as well, the widget and the vector disagree, so a signal raised
    // by the insertion must not start a sync.
    m_pushing = true;
    m_tree->insertTopLevelItem(at, item);
    m_pushing = false;
    m_rows.insert(m_rows.begin() + at, Row{item, 0, 0});
    return at;
}

BOOL NativeListView::DeleteItem(int index)
{
    if (index < 0 || index >= ItemCount())
        return FALSE;
    // Deleting the item takes it out of the tree and may move the current row. A sync at that
    // moment would read an item being destroyed through m_rows, which still points to it until the
    // erase below.
    m_pushing = true;
    delete m_rows[size_t(index)].item;
    m_pushing = false;
    m_rows.erase(m_rows.begin() + index);
    return TRUE;
}

BOOL NativeListView::DeleteAllItems()
{
    // The tree deletes the items itself, so m_rows only has to forget its pointers. No
    // LVN_ITEMCHANGED is sent for rows that were selected.
    m_pushing = true;
    m_tree->clear();
    m_pushing = false;
    m_rows.clear();
    return TRUE;
}

BOOL NativeListView::SetItemText(int index, int column, const CString& text)
{
    if (index < 0 || index >= ItemCount() || column < 0 || column >= ColumnCount())
        return FALSE;
    m_rows[size_t(index)].item->setText(column, AfxToQString(text));
    return TRUE;
}

CString NativeListView::ItemText(int index, int column) const
{
    if (index < 0 || index >= ItemCount() || column < 0)
        return CString();
    return AfxFromQString(m_rows[size_t(index)].item->text(column));
}

BOOL NativeListView::SetItemData(int index, DWORD_PTR data)
{
    if (index < 0 || index >= ItemCount())
        return FALSE;
    m_rows[size_t(index)].data = data;
    return TRUE;
}

DWORD_PTR NativeListView::ItemData(int index) const
{
    return index >= 0 && index < ItemCount() ? m_rows[size_t(index)].data : 0;
}

// The index must be valid. The row's item data goes along in lParam, so the parent can identify
// the record without asking for it.
void NativeListView::Report(int index, UINT oldState, UINT newState)
{
    NMLISTVIEW change{};
    change.hdr.code = LVN_ITEMCHANGED;
    change.iItem = index;
    change.uOldState = oldState;
    change.uNewState = newState;
    change.uChanged = LVIF_STATE;
    change.lParam = LPARAM(m_rows[size_t(index)].data);
    NotifyParent(change.hdr);
}

// Neighbouring selected rows are joined into one range: with rows 2, 3, 4 and 7 selected, the
// selection holds the ranges 2 to 4 and 7 to 7.
void NativeListView::PushToWidget()
{
    // One selection of all selected rows: an item's own setSelected looks
    // its row up among all rows, so a push row by row cost n² steps.
    QAbstractItemModel* model = m_tree->model();
    const int lastColumn = std::max(ColumnCount() - 1, 0);
    QItemSelection selection;
    int current = -1;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].state & LVIS_FOCUSED)
            current = int(i);
        if (!(m_rows[i].state & LVIS_SELECTED))
            continue;
        size_t last = i;
        while (last + 1 < m_rows.size() && (m_rows[last + 1].state & LVIS_SELECTED)) {
            ++last;
            // The outer loop skips the rest of this run, so a focused row inside it has to be
            // noticed here.
            if (m_rows[last].state & LVIS_FOCUSED)
                current = int(last);
        }
        selection.select(model->index(int(i), 0), model->index(int(last), lastColumn));
        i = last;
    }
    m_pushing = true;
    // ClearAndSelect replaces whatever the widget had selected, so an empty selection clears it.
    m_tree->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // NoUpdate moves the current row without touching the selection just made. Without a focused
    // row the widget's current row is left as it is.
    if (current >= 0)
        m_tree->selectionModel()->setCurrentIndex(model->index(current, 0), QItemSelectionModel::NoUpdate);
    m_pushing = false;
}

// Only bits in mask change, to their value in state. With state LVIS_SELECTED and mask
// LVIS_SELECTED | LVIS_FOCUSED, the row becomes selected and loses the focus. Bits other than
// these two are ignored.
BOOL NativeListView::SetItemState(int index, UINT state, UINT mask)
{
    if (index < -1 || index >= ItemCount())
        return FALSE;
    mask &= LVIS_SELECTED | LVIS_FOCUSED;
    // All old states are kept, not just that of index, because the exclusive rules below can
    // change other rows too.
    std::vector<UINT> old;
    for (const Row& row : m_rows)
        old.push_back(row.state);
    for (int i = 0; i < ItemCount(); ++i) {
        if (index != -1 && i != index)
            continue;
        Row& row = m_rows[size_t(i)];
        row.state = (row.state & ~mask) | (state & mask);
    }
    // One focused row at most; a single-selection list keeps one selected row.
    if (index != -1 && (mask & state & LVIS_FOCUSED)) {
        for (int i = 0; i < ItemCount(); ++i) {
            if (i != index)
                m_rows[size_t(i)].state &= ~LVIS_FOCUSED;
        }
    }
    if ((Style() & LVS_SINGLESEL) && index != -1 && (mask & state & LVIS_SELECTED)) {
        for (int i = 0; i < ItemCount(); ++i) {
            if (i != index)
                m_rows[size_t(i)].state &= ~LVIS_SELECTED;
        }
    }
    // The widget is brought up to date before the first report, so a handler that looks at the
    // list finds rows and widget in agreement.
    PushToWidget();
    // Pass 0 reports the rows that lost a bit, pass 1 those that only gained. When the selection
    // moves from row 5 to row 2, row 5 is reported first despite its higher number. A row that
    // loses one bit and gains the other is reported once, in pass 0.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < ItemCount(); ++i) {
            UINT now = m_rows[size_t(i)].state;
            bool loses = (old[size_t(i)] & ~now) != 0;
            if (now != old[size_t(i)] && (pass == 0) == loses)
                Report(i, old[size_t(i)], now);
        }
    }
    return TRUE;
}

UINT NativeListView::ItemState(int index, UINT mask) const
{
    return index >= 0 && index < ItemCount() ? m_rows[size_t(index)].state & mask : 0;
}

void NativeListView::SyncFromWidget()
{
    if (m_pushing)
        return;
    QTreeWidgetItem* current = m_tree->currentItem();
    std::vector<UINT> old;
    // Every row gets its new state before anything is reported, so a handler that calls ItemState
    // or SelectedCount sees the finished selection.
    for (Row& row : m_rows) {
        old.push_back(row.state);
        row.state = (row.item->isSelected() ? LVIS_SELECTED : 0) | (row.item == current ? LVIS_FOCUSED : 0);
    }
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < ItemCount(); ++i) {
            UINT now = m_rows[size_t(i)].state;
            bool loses = (old[size_t(i)] & ~now) != 0;
            if (now != old[size_t(i)] && (pass == 0) == loses)
                Report(i, old[size_t(i)], now);
        }
    }
}

// The search begins after start, so -1 covers the whole list and passing each result back in walks
// all matches. If both flags are given, a row must meet both; with neither, the next row matches.
int NativeListView::NextItem(int start, UINT flags) const
{
    UINT wanted = flags & (LVNI_SELECTED | LVNI_FOCUSED);
    for (int i = start + 1; i < ItemCount(); ++i) {
        UINT state = m_rows[size_t(i)].state;
        bool match = (!(wanted & LVNI_SELECTED) || (state & LVIS_SELECTED)) &&
                     (!(wanted & LVNI_FOCUSED) || (state & LVIS_FOCUSED));
        if (match)
            return i;
    }
    return -1;
}

int NativeListView::SelectedCount() const
{
    int n = 0;
    for (const Row& row : m_rows)
        n += (row.state & LVIS_SELECTED) ? 1 : 0;
    return n;
}

// The comparator receives the item data of two rows, not their numbers, so SetItemData has to come
// before sorting. States travel with their rows.
BOOL NativeListView::SortItems(PFNLVCOMPARE compare, LPARAM lParamSort)
{
    if (!compare)
        return FALSE;
    // A stable merge sort that asks only "does a come after b": n log n
    // calls of a comparator that may read records, and a defined result even
    // for a comparator that is not a strict order.
    std::vector<Row> rows = m_rows;
    std::vector<Row> merged(rows.size());
    // Each pass merges neighbouring sorted runs of the given width. With 5 rows the widths are 1,
    // 2 and 4, and the last pass merges rows 0 to 3 with row 4; the min calls cut off runs that
    // would pass the end.
    for (size_t width = 1; width < rows.size(); width *= 2) {
        for (size_t left = 0; left < rows.size(); left += 2 * width) {
            const size_t middle = std::min(left + width, rows.size());
            const size_t right = std::min(left + 2 * width, rows.size());
            size_t a = left, b = middle, out = left;
            // On a tie the row from the left run goes first, which is what keeps the sort stable.
            while (a < middle && b < right)
                merged[out++] = compare(LPARAM(rows[a].data), LPARAM(rows[b].data), lParamSort) > 0 ? rows[b++] : rows[a++];
            while (a < middle)
                merged[out++] = rows[a++];
            while (b < right)
                merged[out++] = rows[b++];
        }
        rows.swap(merged);
    }
    // All rows out and back in one step each: the view lays its rows out
    // twice, not twice per row.
    m_pushing = true;
    QList<QTreeWidgetItem*> ordered;
    ordered.reserve(qsizetype(rows.size()));
    for (const Row& row : rows)
        ordered.append(row.item);
    // takeChildren hands the items over without deleting them, so the pointers in rows stay valid.
    m_tree->invisibleRootItem()->takeChildren();
    m_tree->addTopLevelItems(ordered);
    m_pushing = false;
    m_rows = std::move(rows);
    // Taking the rows out lost the widget's selection and current row. They are restored from the
    // states, which must wait until m_rows has the new order. Nothing is reported, as no row
    // changed its state.
    PushToWidget();
    return TRUE;
}

BOOL NativeListView::EnsureVisible(int index)
{
    if (index < 0 || index >= ItemCount())
        return FALSE;
    m_tree->scrollToItem(m_rows[size_t(index)].item);
    return TRUE;
}
