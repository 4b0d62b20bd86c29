/*
 * Paints a GridModel in a scroll area and turns mouse, key, scroll and editor events into
 * GridEvents calls, while the model itself is only read. SyncLayout turns column widths into a
 * table of pixel positions, and geometry, hit testing, scrolling and painting work from that table
 * and one common row height, so it has to run after a change of shape before they are used. The
 * vertical bar counts rows and the horizontal bar pixels; fixed rows and columns ignore them. One
 * line edit and one combo box are reused for in-place editing, and m_editorCell tells which cell
 * is covered, or is invalid when none is.
 */
#include "platform/grid/GridWidget.h"

#include <QComboBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

// Pixels kept free left and right of a cell's text; the title tip subtracts the same margin to
// decide whether the text was cut.
constexpr int kTextMargin = 3;

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// Passes the length in bytes, not characters, because fromUtf8 counts bytes.
QString ToQString(const CString& s) { return QString::fromUtf8(s.GetString(), s.ByteLength()); }

// DT_LEFT is 0 and cannot be tested as a bit, so left is what remains when neither right nor
// centre is set; top is likewise the fallback for the vertical part. Right wins over centre if
// both bits are present.
Qt::Alignment AlignmentOf(UINT format)
{
    Qt::Alignment align = (format & DT_RIGHT) ? Qt::AlignRight : (format & DT_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft;
    align |= (format & DT_VCENTER) ? Qt::AlignVCenter : (format & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
    return align;
}

QColor Blend(const QColor& a, const QColor& b, double share)
{
    return QColor(int(a.red() * (1 - share) + b.red() * share), int(a.green() * (1 - share) + b.green() * share),
                  int(a.blue() * (1 - share) + b.blue() * share));
}

} // namespace

// The model comes through a function that is asked on each use, so the owner can switch to another
// model; SyncLayout notices the new address.
GridWidget::GridWidget(std::function<const GridModel*()> model, GridEvents* events, QWidget* parent)
    : QAbstractScrollArea(parent), m_model(std::move(model)), m_events(events)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    // Without tracking, move events arrive only while a button is held, which is all a drag needs.
    viewport()->setMouseTracking(false);
    // Both editors are children of the viewport, so a CellRect can be used as their geometry
    // unchanged and they are clipped to the visible area.
    m_lineEdit = new QLineEdit(viewport());
    m_lineEdit->setFrame(false);
    m_lineEdit->hide();
    m_lineEdit->installEventFilter(this);
    m_combo = new QComboBox(viewport());
    m_combo->setEditable(false);
    m_combo->hide();
    m_combo->installEventFilter(this);
    // activated fires only for a choice made by the user, so filling the list and setting its
    // index in OpenComboEditor does not report an option as chosen.
    QObject::connect(m_combo, &QComboBox::activated, this, [this](int) {
        if (ComboEditorOpen())
            m_events->EditorOptionChosen();
    });
}

int GridWidget::FixedWidth() const
{
    // The table has one entry more than there are columns, so its size less one caps the index; an
    // empty table gives -1 and therefore width 0.
    int fixed = std::min(Model().GetFixedColumnCount(), int(m_columnLeft.size()) - 1);
    return fixed > 0 ? m_columnLeft[size_t(fixed)] : 0;
}

int GridWidget::FixedHeight() const { return Model().GetFixedRowCount() * m_rowHeight; }

// Rebuilds the pixel table if the model object or its layout version changed, and otherwise costs
// two comparisons. Entry c is the left edge of column c before scrolling and the last entry is the
// total width: widths 60 and 80 at 120 dpi scale by 1.25 to the entries 0, 75, 175.
void GridWidget::SyncLayout()
{
    const GridModel& model = Model();
    if (&model == m_layoutModel && model.LayoutVersion() == m_layoutVersion)
        return;
    // Recorded before the scroll bars are touched: changing their range can move them and call
    // GridScrolled, and a SyncLayout from there then returns at once.
    m_layoutModel = &model;
    m_layoutVersion = model.LayoutVersion();
    const double scale = logicalDpiX() / 96.0;
    m_columnLeft.assign(size_t(model.GetColumnCount()) + 1, 0);
    for (int c = 0; c < model.GetColumnCount(); ++c)
        m_columnLeft[size_t(c) + 1] = m_columnLeft[size_t(c)] + int(std::lround(model.GetColumnWidth(c) * scale));
    m_rowHeight = fontMetrics().height() + 6;
    UpdateScrollBars();
}

// Needs a filled column table, since it reads the last entry. Only rows that fit completely count
// as a page: with 100 rows, 1 of them fixed, 20 pixels each in a height of 210, a page is 190 / 20
// = 9 rows and the bar ends at 99 - 9 = 90, where rows 91 to 99 are in view.
void GridWidget::UpdateScrollBars()
{
    const GridModel& model = Model();
    const QSize area = viewport()->size();
    const int scrollRows = model.GetRowCount() - model.GetFixedRowCount();
    // At least one row, so that a view lower than a row can still scroll to each row.
    const int fullRows = std::max(1, (area.height() - FixedHeight()) / std::max(1, m_rowHeight));
    verticalScrollBar()->setRange(0, std::max(0, scrollRows - fullRows));
    verticalScrollBar()->setPageStep(fullRows);
    verticalScrollBar()->setSingleStep(1);
    const int scrollWidth = m_columnLeft.back() - FixedWidth();
    const int available = std::max(0, area.width() - FixedWidth());
    horizontalScrollBar()->setRange(0, std::max(0, scrollWidth - available));
    horizontalScrollBar()->setPageStep(std::max(1, available));
    horizontalScrollBar()->setSingleStep(20);
}

int GridWidget::TopRow() const { return Model().GetFixedRowCount() + verticalScrollBar()->value(); }

// Viewport x of a column's left edge; negative or under the fixed columns when it is scrolled
// away.
int GridWidget::ColumnLeft(int col) const
{
    int x = m_columnLeft[size_t(col)];
    return col < Model().GetFixedColumnCount() ? x : x - horizontalScrollBar()->value();
}

// Takes x in unscrolled grid coordinates and finds the last column starting at or before it. With
// entries 0, 60, 60, 120, x = 60 gives column 2, so a column of width 0 is never hit; x = 120
// lands on the closing entry and gives -1.
int GridWidget::ColumnAt(int x) const
{
    auto it = std::upper_bound(m_columnLeft.begin(), m_columnLeft.end(), x);
    int col = int(it - m_columnLeft.begin()) - 1;
    return col >= 0 && col < int(m_columnLeft.size()) - 1 ? col : -1;
}

// Viewport rectangle of a cell, or of the whole merge that holds it. It is empty when the cell is
// out of view, outside the grid or the table does not match the column count. A partly hidden cell
// returns its full rectangle, so painting must clip it.
QRect GridWidget::CellRect(int row, int col) const
{
    const GridModel& model = Model();
    if (!model.IsValid(row, col) || int(m_columnLeft.size()) != model.GetColumnCount() + 1)
        return QRect();
    CCellRange range = model.GetMergedRange(row, col);
    if (!range.IsValid())
        range = CCellRange(row, col, row, col);
    auto top = [&](int r) { return r < model.GetFixedRowCount() ? r * m_rowHeight : FixedHeight() + (r - TopRow()) * m_rowHeight; };
    // The corners of a QRect built from two points are both inside it, hence the -1 on the right
    // and bottom edges.
    QRect rect(QPoint(ColumnLeft(range.GetMinCol()), top(range.GetMinRow())),
               QPoint(ColumnLeft(range.GetMaxCol()) + m_columnLeft[size_t(range.GetMaxCol()) + 1] -
                          m_columnLeft[size_t(range.GetMaxCol())] - 1,
                      top(range.GetMaxRow()) + m_rowHeight - 1));
    // Scrolled cells show only below and right of the fixed ones.
    QRect visible(QPoint(range.GetMinCol() < model.GetFixedColumnCount() ? 0 : FixedWidth(),
                         range.GetMinRow() < model.GetFixedRowCount() ? 0 : FixedHeight()),
                  viewport()->rect().bottomRight());
    return rect.intersects(visible) ? rect : QRect();
}

// The reverse of CellRect: a point within a merge gives its top-left cell, and one beyond the
// cells an invalid id.
CCellID GridWidget::CellAt(const QPoint& point) const
{
    const GridModel& model = Model();
    // An unfilled table never has columns + 1 entries, so this also returns before the division by
    // a row height that SyncLayout has yet to set.
    if (point.x() < 0 || point.y() < 0 || int(m_columnLeft.size()) != model.GetColumnCount() + 1)
        return CCellID();
    int row = point.y() < FixedHeight() ? point.y() / m_rowHeight : TopRow() + (point.y() - FixedHeight()) / m_rowHeight;
    int col = point.x() < FixedWidth() ? ColumnAt(point.x()) : ColumnAt(point.x() + horizontalScrollBar()->value());
    if (row >= model.GetRowCount() || col < 0)
        return CCellID();
    CCellRange merged = model.GetMergedRange(row, col);
    return merged.IsValid() ? merged.GetTopLeft() : CCellID(row, col);
}

// Scrolls as little as needed, and not at all along an axis where the cell is fixed or already in
// full view. The layout is synced first because setValue is limited to the bar's current range.
void GridWidget::EnsureVisible(int row, int col)
{
    SyncLayout();
    const GridModel& model = Model();
    if (!model.IsValid(row, col))
        return;
    // With 9 full rows and the bar at 0, offset 12 moves it to 12 - 9 + 1 = 4, making the row the
    // last full one.
    if (row >= model.GetFixedRowCount()) {
        const int fullRows = verticalScrollBar()->pageStep();
        const int offset = row - model.GetFixedRowCount();
        QScrollBar* bar = verticalScrollBar();
        if (offset < bar->value())
            bar->setValue(offset);
        else if (offset >= bar->value() + fullRows)
            bar->setValue(offset - fullRows + 1);
    }
    if (col >= model.GetFixedColumnCount()) {
        QScrollBar* bar = horizontalScrollBar();
        const int left = m_columnLeft[size_t(col)] - FixedWidth();
        const int right = m_columnLeft[size_t(col) + 1] - FixedWidth();
        const int available = std::max(0, viewport()->width() - FixedWidth());
        // The minimum favours the left edge when a column is wider than the view: for edges 300
        // and 420 and 100 pixels available, it picks 300 over 320.
        if (left < bar->value())
            bar->setValue(left);
        else if (right > bar->value() + available)
            bar->setValue(std::min(left, right - available));
    }
}

// Rounds up to count a row cut off at the bottom, unlike the scroll bar's page: 190 pixels with
// rows of 20 give 10 here and 9 there.
int GridWidget::VisibleRowCount() const
{
    const GridModel& model = Model();
    const int below = std::max(0, viewport()->height() - FixedHeight());
    const int scrolled = (below + m_rowHeight - 1) / std::max(1, m_rowHeight);
    return std::min(model.GetFixedRowCount(), model.GetRowCount()) +
           std::min(scrolled, model.GetRowCount() - TopRow());
}

int GridWidget::VisibleColumnCount() const
{
    const GridModel& model = Model();
    if (int(m_columnLeft.size()) != model.GetColumnCount() + 1)
        return 0;
    int count = 0;
    for (int c = 0; c < model.GetColumnCount(); ++c) {
        int left = ColumnLeft(c);
        int right = left + m_columnLeft[size_t(c) + 1] - m_columnLeft[size_t(c)];
        int minLeft = c < model.GetFixedColumnCount() ? 0 : FixedWidth();
        if (right > minLeft && left < viewport()->width())
            ++count;
    }
    return count;
}

// For a cell in a merge the whole merge is repainted, as CellRect returns its rectangle.
void GridWidget::RedrawCell(int row, int col)
{
    QRect rect = CellRect(row, col);
    if (!rect.isEmpty())
        viewport()->update(rect);
}

void GridWidget::RedrawRow(int row)
{
    if (row < 0 || row >= Model().GetRowCount())
        return;
    int top = row < Model().GetFixedRowCount() ? row * m_rowHeight : FixedHeight() + (row - TopRow()) * m_rowHeight;
    viewport()->update(QRect(0, top, viewport()->width(), m_rowHeight));
}

void GridWidget::RedrawAll() { viewport()->update(); }

// Paints up to four regions: the fixed corner, the fixed rows, the fixed columns and the scrolled
// cells. Only rows and columns in view are visited, so the cost follows the size of the window and
// not of the grid.
void GridWidget::paintEvent(QPaintEvent*)
{
    SyncLayout();
    const GridModel& model = Model();
    QPainter painter(viewport());
    const QRect area = viewport()->rect();
    painter.fillRect(area, palette().color(QPalette::Window));
    m_paintedCells = 0;
    if (model.GetRowCount() == 0 || model.GetColumnCount() == 0)
        return;
    const int fixedRows = model.GetFixedRowCount();
    const int fixedCols = model.GetFixedColumnCount();
    const int fixedW = FixedWidth();
    const int fixedH = FixedHeight();
    const int top = TopRow();
    const int below = std::max(0, area.height() - fixedH);
    // Last row in view, a partly shown one included, and never past the end of the grid.
    const int bottom = std::min(model.GetRowCount() - 1, top + (below + m_rowHeight - 1) / m_rowHeight - 1);
    const int scroll = horizontalScrollBar()->value();
    const int rawFirst = ColumnAt(fixedW + scroll);
    const int firstCol = rawFirst < 0 ? -1 : std::max(fixedCols, rawFirst);
    // -1 means the view reaches beyond the last column, so painting goes up to that column.
    int lastCol = ColumnAt(scroll + area.width() - 1);
    if (lastCol < 0)
        lastCol = model.GetColumnCount() - 1;
    // Shared by the regions so that a merge is painted once although several of its cells are
    // visited.
    std::vector<CCellRange> drawnMerges;
    const int right = area.width();
    const int lower = area.height();
    if (fixedRows > 0 && fixedCols > 0)
        PaintRegion(painter, QRect(0, 0, fixedW, fixedH), 0, fixedRows - 1, 0, fixedCols - 1, drawnMerges);
    if (fixedRows > 0 && firstCol >= 0)
        PaintRegion(painter, QRect(fixedW, 0, right - fixedW, fixedH), 0, fixedRows - 1, firstCol, lastCol, drawnMerges);
    if (fixedCols > 0 && top <= bottom)
        PaintRegion(painter, QRect(0, fixedH, fixedW, lower - fixedH), top, bottom, 0, fixedCols - 1, drawnMerges);
    if (firstCol >= 0 && top <= bottom)
        PaintRegion(painter, QRect(fixedW, fixedH, right - fixedW, lower - fixedH), top, bottom, firstCol, lastCol,
                    drawnMerges);
}

void GridWidget::PaintRegion(QPainter& painter, const QRect& area, int firstRow, int lastRow, int firstCol, int lastCol,
                             std::vector<CCellRange>& drawnMerges)
{
    if (area.isEmpty() || firstCol < 0 || firstCol > lastCol)
        return;
    const GridModel& model = Model();
    const bool anyMerges = !model.MergedRanges().empty();
    painter.save();
    // Keeps a half-scrolled cell, whose rectangle reaches under the fixed cells, from painting
    // over them.
    painter.setClipRect(area);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int col = firstCol; col <= lastCol; ++col) {
            if (anyMerges) {
                CCellRange merged = model.GetMergedRange(row, col);
                if (merged.IsValid()) {
                    if (std::find(drawnMerges.begin(), drawnMerges.end(), merged) != drawnMerges.end())
                        continue;
                    drawnMerges.push_back(merged);
                    // Painted from the top-left cell, which holds the text, even if that cell is
                    // scrolled out and the merge was met through another one.
                    PaintCell(painter, CellRect(merged.GetMinRow(), merged.GetMinCol()), merged.GetMinRow(),
                              merged.GetMinCol());
                    continue;
                }
            }
            PaintCell(painter, CellRect(row, col), row, col);
        }
    }
    painter.restore();
}

void GridWidget::PaintCell(QPainter& painter, const QRect& rect, int row, int col)
{
    if (rect.isEmpty())
        return;
    ++m_paintedCells;
    const GridModel& model = Model();
    const GridModel::Cell& cell = model.CellAt(row, col);
    const bool fixed = model.IsFixed(row, col);
    // The cell's own colour comes first, then the button colour for fixed cells or the model's
    // text background for the others.
    QColor background = cell.bk != CLR_DEFAULT ? ToQColor(cell.bk)
                        : fixed               ? palette().color(QPalette::Button)
                                              : ToQColor(model.GetTextBkColor());
    if (!fixed && model.IsCellSelected(row, col))
        background = Blend(background, palette().color(QPalette::Highlight), 0.35);
    painter.fillRect(rect, background);
    // Light top and left edges with darker right and bottom ones make fixed cells look raised;
    // other cells draw only right and bottom lines, as their neighbours supply the rest.
    if (fixed) {
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(rect.topLeft(), rect.topRight());
        painter.drawLine(rect.topLeft(), rect.bottomLeft());
        painter.setPen(palette().color(QPalette::Mid));
    } else {
        painter.setPen(ToQColor(model.GetGridLineColor()));
    }
    painter.drawLine(rect.topRight(), rect.bottomRight());
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    // The text is left out under an open editor, so the old text does not show around it.
    if (!cell.text.IsEmpty() && !(m_editorCell == CCellID(row, col))) {
        QRect textRect = rect.adjusted(kTextMargin, 1, -kTextMargin, -1);
        QString text = ToQString(cell.text);
        if (cell.format & DT_END_ELLIPSIS)
            text = painter.fontMetrics().elidedText(text, Qt::ElideRight, textRect.width());
        painter.setPen(cell.fg != CLR_DEFAULT ? ToQColor(cell.fg)
                                              : palette().color(fixed ? QPalette::ButtonText : QPalette::Text));
        int flags = int(AlignmentOf(cell.format)) | ((cell.format & DT_SINGLELINE) ? Qt::TextSingleLine : Qt::TextWordWrap);
        painter.drawText(textRect, flags, text);
    }
    if (!fixed && model.GetFocusCell() == CCellID(row, col)) {
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
        // drawRect reaches one pixel further than the rectangle's size, so taking off 2 right and
        // bottom puts the frame just inside the grid lines.
        painter.drawRect(rect.adjusted(1, 1, -2, -2));
    }
}

void GridWidget::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    SyncLayout();
    UpdateScrollBars();
}

void GridWidget::mousePressEvent(QMouseEvent* event)
{
    SyncLayout();
    // Taking the focus from an open editor triggers EditorFocusLost, so the edit's owner hears of
    // that before the press.
    if (!hasFocus() && event->button() == Qt::LeftButton)
        setFocus(Qt::MouseFocusReason);
    m_events->GridMousePress(CellAt(event->position().toPoint()), event->button(), event->modifiers());
}

void GridWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        m_events->GridMouseDrag(CellAt(event->position().toPoint()));
}

void GridWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_events->GridDoubleClick(CellAt(event->position().toPoint()));
}

// Passes on only printable text typed without Ctrl, Alt or Meta. Anything else, such as arrows or
// Enter, is ignored so that Qt offers it to the parent widget.
void GridWidget::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!command && !text.isEmpty() && text.at(0).isPrint()) {
        m_events->GridTextTyped(text);
        event->accept();
        return;
    }
    event->ignore();
}

// Repaints everything instead of shifting pixels, because the fixed cells stay in place and the
// vertical distance is in rows.
void GridWidget::scrollContentsBy(int, int)
{
    viewport()->update();
    m_events->GridScrolled();
}

bool GridWidget::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        // Title tip: the whole text of a cell too narrow for it.
        auto* help = static_cast<QHelpEvent*>(event);
        CCellID cell = CellAt(help->pos());
        QRect rect = CellRect(cell.row, cell.col);
        QString text = ToQString(Model().GetItemText(cell.row, cell.col));
        if (!rect.isEmpty() && fontMetrics().horizontalAdvance(text) > rect.width() - 2 * kTextMargin)
            QToolTip::showText(help->globalPos(), text, viewport(), rect);
        else
            QToolTip::hideText();
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

bool GridWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && (watched == m_lineEdit || watched == m_combo)) {
        auto* focus = static_cast<QFocusEvent*>(event);
        // Opening the combo's own list takes the focus with the popup reason and must not end the
        // edit. The EditorOpen test silences the focus loss caused by CloseEditor hiding the
        // editor.
        if (focus->reason() != Qt::PopupFocusReason && EditorOpen())
            m_events->EditorFocusLost();
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

// Shows the editor over a cell, which must be in view, as CellRect is empty otherwise.
// m_editorCell is set first, so EditorOpen already holds when the focus moves.
void GridWidget::PlaceEditor(QWidget* editor, const CCellID& cell)
{
    m_editorCell = cell;
    QRect rect = CellRect(cell.row, cell.col);
    // One pixel less on the right and bottom leaves the grid lines visible.
    editor->setGeometry(rect.adjusted(0, 0, -1, -1));
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
    viewport()->update(rect);
}

void GridWidget::OpenEditor(const CCellID& cell, const QString& text, bool selectAll)
{
    SyncLayout();
    m_lineEdit->setAlignment(AlignmentOf(Model().GetItemFormat(cell.row, cell.col)) & Qt::AlignHorizontal_Mask);
    m_lineEdit->setText(text);
    // Selected text is replaced by the next key typed; otherwise the caret goes to the end and
    // typing continues the text.
    if (selectAll)
        m_lineEdit->selectAll();
    else
        m_lineEdit->end(false);
    PlaceEditor(m_lineEdit, cell);
}

void GridWidget::OpenComboEditor(const CCellID& cell, const GridModel::Options& options, const QString& current)
{
    SyncLayout();
    m_combo->clear();
    for (const CString& option : options)
        m_combo->addItem(ToQString(option));
    // A current text that is not among the options gives index -1, so the combo starts with
    // nothing chosen.
    m_combo->setCurrentIndex(m_combo->findText(current, Qt::MatchExactly));
    PlaceEditor(m_combo, cell);
}

bool GridWidget::EditorOpen() const { return m_editorCell.IsValid(); }

// isVisibleTo ignores whether the window itself is shown, so the answer stays right while the
// window is hidden.
bool GridWidget::ComboEditorOpen() const { return EditorOpen() && m_combo->isVisibleTo(viewport()); }

bool GridWidget::EditorHasFocus() const { return m_lineEdit->hasFocus() || m_combo->hasFocus(); }

// Read it before CloseEditor: once the combo is hidden this returns the line edit's text instead.
QString GridWidget::EditorText() const { return ComboEditorOpen() ? m_combo->currentText() : m_lineEdit->text(); }

// Looks at the line edit only. A selection counts as not at the start, even with the caret at
// position 0.
bool GridWidget::EditorCaretAtStart() const { return !m_lineEdit->hasSelectedText() && m_lineEdit->cursorPosition() == 0; }

bool GridWidget::EditorCaretAtEnd() const
{
    return !m_lineEdit->hasSelectedText() && m_lineEdit->cursorPosition() == m_lineEdit->text().size();
}

// Takes the rectangle before the cell is forgotten, and forgets the cell before hiding, so that
// the resulting focus loss is not reported as EditorFocusLost. With no editor open it has no
// visible effect.
void GridWidget::CloseEditor()
{
    QRect rect = CellRect(m_editorCell.row, m_editorCell.col);
    m_editorCell = CCellID();
    m_lineEdit->hide();
    m_combo->hide();
    viewport()->update(rect);
}
