/*
 * Keeps the grid's cells, widths, merged ranges, selection and edit position, and draws nothing
 * itself. A row is stored only up to its last written column: reads go through CellAt, which falls
 * back to a default, and the item setters go through Writable, which widens the row first. Changes
 * to rows, columns and merges raise m_layoutVersion, so a view can tell that its layout is out of
 * date. The modified handler runs when the grid's flag goes from off to on.
 */
#include "platform/grid/GridModel.h"

namespace {

const GridModel::Cell kDefaultCell{};

} // namespace

// Entry 0 is a null list, so a cell whose options index is 0 is a plain text cell.
GridModel::GridModel() : m_options(1) {}

bool GridModel::SetRowCount(int rows)
{
    if (rows < 0)
        return false;
    if (m_edit.row >= rows)
        CancelEdit();
    m_rows.resize(size_t(rows));
    m_fixedRows = std::min(m_fixedRows, rows);
    // A merged range that reaches past the new end is removed whole, not shortened: rows 2 to 5 go
    // when 5 rows are left, as row 5 no longer exists.
    std::erase_if(m_merged, [rows](const CCellRange& r) { return r.GetMaxRow() >= rows; });
    ClampSelection();
    ++m_layoutVersion;
    return true;
}

bool GridModel::SetColumnCount(int columns)
{
    if (columns < 0)
        return false;
    if (m_edit.col >= columns)
        CancelEdit();
    // Added columns need no cells, because a row may be shorter than the grid. Removed ones must
    // be cut off, or their old contents would show again if the columns came back.
    if (columns < GetColumnCount()) {
        for (Row& row : m_rows) {
            if (row.size() > size_t(columns))
                row.resize(size_t(columns));
        }
    }
    m_widths.resize(size_t(columns), kDefaultColumnWidth);
    m_fixedColumns = std::min(m_fixedColumns, columns);
    std::erase_if(m_merged, [columns](const CCellRange& r) { return r.GetMaxCol() >= columns; });
    ClampSelection();
    ++m_layoutVersion;
    return true;
}

bool GridModel::SetFixedRowCount(int rows)
{
    if (rows < 0)
        return false;
    // Asking for more fixed rows than there are grows the grid, so the fixed count does not exceed
    // the row count.
    if (rows > GetRowCount())
        SetRowCount(rows);
    m_fixedRows = rows;
    if (IsEditing() && IsFixed(m_edit.row, m_edit.col))
        CancelEdit();
    ++m_layoutVersion;
    return true;
}

bool GridModel::SetFixedColumnCount(int columns)
{
    if (columns < 0)
        return false;
    if (columns > GetColumnCount())
        SetColumnCount(columns);
    m_fixedColumns = columns;
    if (IsEditing() && IsFixed(m_edit.row, m_edit.col))
        CancelEdit();
    ++m_layoutVersion;
    return true;
}

int GridModel::GetColumnWidth(int col) const
{
    return col >= 0 && col < GetColumnCount() ? m_widths[size_t(col)] : 0;
}

bool GridModel::SetColumnWidth(int col, int width)
{
    if (col < 0 || col >= GetColumnCount() || width < 0)
        return false;
    m_widths[size_t(col)] = width;
    ++m_layoutVersion;
    return true;
}

const GridModel::Cell& GridModel::CellAt(int row, int col) const
{
    if (!IsValid(row, col))
        return kDefaultCell;
    const Row& cells = m_rows[size_t(row)];
    if (size_t(col) < cells.size())
        return cells[size_t(col)];
    // The row is shorter than the grid here. Column 5 of a row with 3 stored cells reads as
    // ColumnDefault(5), but in a fixed row as the plain default, so column formats do not reach
    // the headings.
    return row < m_fixedRows ? kDefaultCell : ColumnDefault(col);
}

const GridModel::Cell& GridModel::ColumnDefault(int col) const
{
    return col >= 0 && size_t(col) < m_columnDefaults.size() ? m_columnDefaults[size_t(col)] : kDefaultCell;
}

bool GridModel::SetColumnDefault(int col, const Cell& cell)
{
    if (col < 0 || col >= GetColumnCount())
        return false;
    if (m_columnDefaults.size() < size_t(GetColumnCount()))
        m_columnDefaults.resize(size_t(GetColumnCount()));
    Cell& stored = m_columnDefaults[size_t(col)];
    stored = cell;
    // A default is shared by the column's unwritten cells, so a text in it would appear in all of
    // them and a modified flag would report changes that were not made.
    stored.text.Empty();
    stored.modified = false;
    return true;
}

GridModel::Cell* GridModel::Writable(int row, int col)
{
    if (!IsValid(row, col))
        return nullptr;
    Row& cells = m_rows[size_t(row)];
    if (cells.size() <= size_t(col)) {
        // Only up to the written column, so a row with a few set cells stays small.
        const size_t from = cells.size();
        // Writing column 4 of a row with 2 cells creates columns 2, 3 and 4. They take the column
        // defaults, as CellAt returned for them before, so filling them in does not change how
        // they read.
        cells.resize(size_t(col) + 1);
        if (row >= m_fixedRows)
            for (size_t c = from; c < cells.size(); ++c)
                cells[c] = ColumnDefault(int(c));
    }
    return &cells[size_t(col)];
}

void GridModel::MarkModified(Cell& cell)
{
    cell.modified = true;
    MarkGridModified();
}

void GridModel::MarkGridModified()
{
    if (m_modified)
        return;
    // Set before the handler runs: if the handler changes more cells, the inner call returns above
    // instead of running it again.
    m_modified = true;
    if (m_onModified)
        m_onModified();
}

bool GridModel::SetItemText(int row, int col, const CString& text)
{
    Cell* cell = Writable(row, col);
    if (!cell)
        return false;
    cell->text = text;
    MarkModified(*cell);
    return true;
}

CString GridModel::GetItemText(int row, int col) const { return CellAt(row, col).text; }

bool GridModel::SetItemFormat(int row, int col, UINT format)
{
    Cell* cell = Writable(row, col);
    if (!cell)
        return false;
    cell->format = uint16_t(format);
    return true;
}

UINT GridModel::GetItemFormat(int row, int col) const { return CellAt(row, col).format; }

bool GridModel::SetItemState(int row, int col, UINT state)
{
    Cell* cell = Writable(row, col);
    if (!cell)
        return false;
    cell->state = uint8_t(state);
    if (m_edit == CCellID(row, col) && (state & GVIS_READONLY))
        CancelEdit();
    return true;
}

UINT GridModel::GetItemState(int row, int col) const { return CellAt(row, col).state; }

bool GridModel::SetItemBkColour(int row, int col, COLORREF colour)
{
    Cell* cell = Writable(row, col);
    if (!cell)
        return false;
    cell->bk = colour;
    return true;
}

COLORREF GridModel::GetItemBkColour(int row, int col) const { return CellAt(row, col).bk; }

bool GridModel::SetItemFgColour(int row, int col, COLORREF colour)
{
    Cell* cell = Writable(row, col);
    if (!cell)
        return false;
    cell->fg = colour;
    return true;
}

COLORREF GridModel::GetItemFgColour(int row, int col) const { return CellAt(row, col).fg; }

bool GridModel::SetItemData(int row, int col, LPARAM data)
{
    Cell* cell = Writable(row, col);
    if (!cell)
        return false;
    cell->data = data;
    return true;
}

LPARAM GridModel::GetItemData(int row, int col) const { return CellAt(row, col).data; }

// Returns the index of an equal list or adds a new one. The loop skips the null entry at 0: with 3
// entries it looks at 2, then 1. Nothing is removed, so indices held by cells stay good.
uint32_t GridModel::Intern(const Options& options)
{
    // Whole columns of cells share one list: look at the newest first.
    for (size_t i = m_options.size(); i-- > 1;) {
        if (*m_options[i] == options)
            return uint32_t(i);
    }
    m_options.push_back(std::make_shared<const Options>(options));
    return uint32_t(m_options.size() - 1);
}

bool GridModel::SetCellCombo(int row, int col, const Options& options)
{
    if (!IsValid(row, col))
        return false;
    // An empty list still makes a combo cell, because its index is not 0.
    uint32_t index = Intern(options);
    Writable(row, col)->options = index;
    return true;
}

bool GridModel::SetCellCombo(int row, int col, const CStringArray& options)
{
    Options list;
    list.reserve(size_t(options.GetSize()));
    for (INT_PTR i = 0; i < options.GetSize(); ++i)
        list.push_back(options.GetAt(i));
    return SetCellCombo(row, col, list);
}

bool GridModel::SetCellText(int row, int col)
{
    Cell* cell = Writable(row, col);
    if (!cell)
        return false;
    cell->options = 0;
    return true;
}

const GridModel::Options* GridModel::GetCellOptions(int row, int col) const
{
    uint32_t index = CellAt(row, col).options;
    // The lists are held by shared_ptr, so this pointer stays good when m_options grows and moves
    // its entries.
    return index ? m_options[index].get() : nullptr;
}

bool GridModel::MergeCells(int minRow, int minCol, int maxRow, int maxCol)
{
    CCellRange range(minRow, minCol, maxRow, maxCol);
    if (!range.IsValid() || !IsValid(maxRow, maxCol) || range.Count() < 2)
        return false;
    for (const CCellRange& other : m_merged) {
        // Ranges must not overlap, as GetMergedRange returns the first hit. Rows 0 to 1 and 2 to 3
        // are apart; 0 to 2 and 2 to 3 are not, if their columns meet.
        bool apart = other.GetMaxRow() < minRow || other.GetMinRow() > maxRow || other.GetMaxCol() < minCol ||
                     other.GetMinCol() > maxCol;
        if (!apart)
            return false;
    }
    m_merged.push_back(range);
    ++m_layoutVersion;
    return true;
}

CCellRange GridModel::GetMergedRange(int row, int col) const
{
    for (const CCellRange& range : m_merged) {
        if (range.InRange(row, col))
            return range;
    }
    return CCellRange();
}

int GridModel::InsertRow(const CString& heading, int before)
{
    int at = before < 0 ? GetRowCount() : before;
    // With one fixed row, 0 is refused, 1 makes the first non-fixed row and a negative number
    // appends.
    if (at > GetRowCount() || at < m_fixedRows)
        return -1;
    m_rows.insert(m_rows.begin() + at, Row());
    if (GetColumnCount() > 0 && !heading.IsEmpty())
        Writable(at, 0)->text = heading;
    for (CCellRange& range : m_merged) {
        // Ranges at or below the new row move down, one around it grows. Rows 2 to 4 become 3 to 5
        // for an insert at 2, and 2 to 5 for an insert at 3.
        if (range.GetMinRow() >= at)
            range = CCellRange(range.GetMinRow() + 1, range.GetMinCol(), range.GetMaxRow() + 1, range.GetMaxCol());
        else if (range.GetMaxRow() >= at)
            range = CCellRange(range.GetMinRow(), range.GetMinCol(), range.GetMaxRow() + 1, range.GetMaxCol());
    }
    if (m_edit.row >= at)
        ++m_edit.row;
    // The old positions would now name other rows, so selection, focus and anchor are cleared
    // rather than shifted.
    m_selection = CCellRange();
    m_focus = m_anchor = CCellID();
    ++m_layoutVersion;
    return at;
}

bool GridModel::DeleteRow(int row)
{
    if (row < m_fixedRows || row >= GetRowCount())
        return false;
    m_rows.erase(m_rows.begin() + row);
    std::vector<CCellRange> kept;
    for (const CCellRange& range : m_merged) {
        // Ranges below move up, and one that contains the row loses it: rows 2 to 4 become 2 to 3.
        // A merge of rows 2 to 3 in one column is dropped, since one cell is left.
        if (range.GetMinRow() > row)
            kept.emplace_back(range.GetMinRow() - 1, range.GetMinCol(), range.GetMaxRow() - 1, range.GetMaxCol());
        else if (range.GetMaxRow() < row)
            kept.push_back(range);
        else if (range.GetMaxRow() > range.GetMinRow() || range.GetMaxCol() > range.GetMinCol()) {
            CCellRange shrunk(range.GetMinRow(), range.GetMinCol(), range.GetMaxRow() - 1, range.GetMaxCol());
            if (shrunk.Count() >= 2)
                kept.push_back(shrunk);
        }
    }
    m_merged = std::move(kept);
    if (m_edit.row == row)
        CancelEdit();
    else if (m_edit.row > row)
        --m_edit.row;
    m_selection = CCellRange();
    m_focus = m_anchor = CCellID();
    ++m_layoutVersion;
    return true;
}

// Positions outside the resized grid are cleared, not moved to the edge.
void GridModel::ClampSelection()
{
    if (m_selection.IsValid() && !IsValid(m_selection.GetMaxRow(), m_selection.GetMaxCol()))
        m_selection = CCellRange();
    if (!IsValid(m_focus.row, m_focus.col))
        m_focus = CCellID();
    if (!IsValid(m_anchor.row, m_anchor.col))
        m_anchor = CCellID();
}

void GridModel::SetSelectedRange(const CCellRange& range)
{
    m_selection = range.IsValid() && IsValid(range.GetMinRow(), range.GetMinCol()) &&
                          IsValid(range.GetMaxRow(), range.GetMaxCol())
                      ? range
                      : CCellRange();
}

void GridModel::SetFocusCell(const CCellID& cell)
{
    m_focus = IsValid(cell.row, cell.col) ? cell : CCellID();
    m_anchor = m_focus;
}

void GridModel::SelectCell(const CCellID& cell, bool extend)
{
    if (!IsValid(cell.row, cell.col))
        return;
    int lastCol = GetColumnCount() - 1;
    // A cell in the fixed columns below the fixed rows stands for its whole row. The last test
    // makes sure there is a non-fixed column for the focus to go to.
    bool wholeRow = cell.col < m_fixedColumns && cell.row >= m_fixedRows && m_fixedColumns <= lastCol;
    CCellID target = wholeRow ? CCellID(cell.row, m_fixedColumns) : cell;
    if (!extend || !m_anchor.IsValid())
        m_anchor = target;
    m_focus = target;
    CCellRange range = CCellRange::Spanning(m_anchor, target);
    // With the anchor in row 2 and the target in row 5, this selects rows 2 to 5 from the first
    // non-fixed column to the last.
    if (wholeRow || m_listMode)
        range = CCellRange(range.GetMinRow(), m_fixedColumns, range.GetMaxRow(), lastCol);
    m_selection = range;
}

bool GridModel::GetModified(int row, int col) const
{
    if (row < 0 && col < 0)
        return m_modified;
    return CellAt(row, col).modified;
}

void GridModel::SetModified(bool modified, int row, int col)
{
    if (row < 0 && col < 0) {
        if (modified) {
            MarkGridModified();
            return;
        }
        // Only stored cells need a visit; SetColumnDefault keeps the flag off in the defaults.
        for (Row& cells : m_rows) {
            for (Cell& cell : cells)
                cell.modified = false;
        }
        m_modified = false;
        return;
    }
    if (!IsValid(row, col))
        return;
    if (modified)
        MarkModified(*Writable(row, col));
    else if (Cell* cell = Writable(row, col))
        cell->modified = false;
}

bool GridModel::IsCellEditable(int row, int col) const
{
    // CellAt also covers unwritten cells, so a read-only column default blocks editing as well.
    return m_editable && IsValid(row, col) && !IsFixed(row, col) && !(CellAt(row, col).state & GVIS_READONLY);
}

bool GridModel::BeginEdit(int row, int col)
{
    if (!IsCellEditable(row, col))
        return false;
    m_edit = CCellID(row, col);
    return true;
}

bool GridModel::CommitEdit(const CString& text)
{
    if (!IsEditing())
        return false;
    CCellID cell = m_edit;
    // Ends the edit before the text is stored: SetItemText can run the modified handler, which
    // then finds no edit in progress.
    m_edit = CCellID();
    if (GetItemText(cell.row, cell.col) == text)
        return false;
    SetItemText(cell.row, cell.col, text);
    return true;
}
