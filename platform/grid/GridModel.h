// The grid without a window: rows and columns of cells (text, format,
// colours, state, data and combo options), fixed rows and columns, merged
// cells, the selection, the modified flags and the in-place edit. The
// widget paints it and the grid window drives it; tests drive it directly.
// Indexes always count the fixed rows and columns.
//
// Invariants:
// 1. A row holds no cells until one of its cells is written, and then the
//    cells up to that one; a missing cell reads as its column's default. Cells live in their row, so inserting or
//    deleting a row moves every attribute of the cells below with them, and
//    costs one move per row.
// 2. The fixed rows and columns are the first ones; they are never edited,
//    inserted before or deleted.
// 3. The grid is modified from the first cell marked until the whole grid
//    is cleared; the modified handler runs once per such turn.
// 4. At most one cell is being edited; its text changes only by CommitEdit.
#pragma once

#include "platform/core/CArray.h"
#include "platform/core/CString.h"
#include "platform/grid/GridTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class GridModel {
public:
    // What a cell shows and keeps; a default cell has no text, the default
    // format and colours, state 0, data 0 and no options.
    struct Cell {
        CString text;
        LPARAM data = 0;
        COLORREF bk = CLR_DEFAULT;
        COLORREF fg = CLR_DEFAULT;
        uint32_t options = 0; // 0: a text cell, else the interned list of a combo cell
        uint16_t format = kDefaultFormat;
        uint8_t state = 0;
        bool modified = false;
    };
    using Options = std::vector<CString>;

    static constexpr uint16_t kDefaultFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
    static constexpr int kDefaultColumnWidth = 60;

    GridModel();

    // Shape. Growing adds default cells; shrinking drops from the end (and
    // lowers the fixed counts when they no longer fit).
    int GetRowCount() const { return int(m_rows.size()); }
    bool SetRowCount(int rows);
    int GetColumnCount() const { return int(m_widths.size()); }
    bool SetColumnCount(int columns);
    int GetFixedRowCount() const { return m_fixedRows; }
    bool SetFixedRowCount(int rows);
    int GetFixedColumnCount() const { return m_fixedColumns; }
    bool SetFixedColumnCount(int columns);
    int GetColumnWidth(int col) const;
    bool SetColumnWidth(int col, int width);

    bool IsValid(int row, int col) const { return row >= 0 && col >= 0 && row < GetRowCount() && col < GetColumnCount(); }
    bool IsFixed(int row, int col) const { return row < m_fixedRows || col < m_fixedColumns; }

    // Cells. Setters fail (false) outside the grid; getters give the default.
    // Setting a text marks the cell modified every time.
    bool SetItemText(int row, int col, const CString& text);
    CString GetItemText(int row, int col) const;
    bool SetItemFormat(int row, int col, UINT format);
    UINT GetItemFormat(int row, int col) const;
    bool SetItemState(int row, int col, UINT state);
    UINT GetItemState(int row, int col) const;
    bool SetItemBkColour(int row, int col, COLORREF colour);
    COLORREF GetItemBkColour(int row, int col) const;
    bool SetItemFgColour(int row, int col, COLORREF colour);
    COLORREF GetItemFgColour(int row, int col) const;
    bool SetItemData(int row, int col, LPARAM data);
    LPARAM GetItemData(int row, int col) const;
    // A combo cell edits as a drop-down list of options; SetCellText makes it a text cell again.
    bool SetCellCombo(int row, int col, const CStringArray& options);
    bool SetCellCombo(int row, int col, const Options& options);
    bool SetCellText(int row, int col);
    bool IsComboCell(int row, int col) const { return CellAt(row, col).options != 0; }
    // The options of a combo cell; nullptr for a text cell.
    const Options* GetCellOptions(int row, int col) const;
    // The stored cell, or the default cell.
    const Cell& CellAt(int row, int col) const;
    // The cell that a missing cell of the column reads as in the non-fixed
    // rows (format, colours, state, data and options; no text), and that a
    // first write there starts from. Cells already stored keep theirs.
    bool SetColumnDefault(int col, const Cell& cell);
    const Cell& ColumnDefault(int col) const;

    // Merged cells draw as one with the top-left cell's text and format.
    // Refused outside the grid, for a single cell and for a range that
    // overlaps another merge.
    bool MergeCells(int minRow, int minCol, int maxRow, int maxCol);
    // The merge that holds the cell; invalid when none.
    CCellRange GetMergedRange(int row, int col) const;
    const std::vector<CCellRange>& MergedRanges() const { return m_merged; }

    // Inserts a default row before `before` (-1: at the end) with heading in
    // column 0; the new index, or -1 before a fixed row or outside the grid.
    int InsertRow(const CString& heading, int before = -1);
    // Removes a non-fixed row; false for fixed rows and outside the grid.
    bool DeleteRow(int row);

    // The user's rectangular selection; invalid when nothing is selected.
    CCellRange GetSelectedCellRange() const { return m_selection; }
    void SetSelectedRange(const CCellRange& range);
    bool IsCellSelected(int row, int col) const { return m_selection.InRange(row, col); }
    CCellID GetFocusCell() const { return m_focus; }
    void SetFocusCell(const CCellID& cell);
    // Focus to cell and select it; with extend, select from the anchor to it.
    // A fixed-column cell selects the non-fixed part of its row.
    void SelectCell(const CCellID& cell, bool extend);

    // row -1, col -1: the grid as a whole.
    bool GetModified(int row = -1, int col = -1) const;
    // Clearing the whole grid runs no handler; marking may (invariant 3).
    void SetModified(bool modified, int row = -1, int col = -1);
    void SetModifiedHandler(std::function<void()> handler) { m_onModified = std::move(handler); }

    void SetEditable(bool editable) { m_editable = editable; }
    bool IsEditable() const { return m_editable; }
    void SetListMode(bool listMode) { m_listMode = listMode; }
    bool GetListMode() const { return m_listMode; }
    // In range, not fixed, not read-only, and the grid editable.
    bool IsCellEditable(int row, int col) const;

    // The in-place edit: BeginEdit fails on a cell that is not editable.
    // CommitEdit stores a changed text (marking it modified) and tells
    // whether it changed; either call ends the edit.
    bool BeginEdit(int row, int col);
    bool IsEditing() const { return m_edit.IsValid(); }
    CCellID GetEditCell() const { return m_edit; }
    bool CommitEdit(const CString& text);
    void CancelEdit() { m_edit = CCellID(); }

    // The background of non-fixed default cells and the grid lines.
    COLORREF GetTextBkColor() const { return m_textBk; }
    void SetTextBkColor(COLORREF colour) { m_textBk = colour; }
    COLORREF GetGridLineColor() const { return m_gridLines; }
    void SetGridLineColor(COLORREF colour) { m_gridLines = colour; }

    // Counts changes of shape (rows, columns, fixed counts, widths, merges);
    // the widget re-lays itself out when it moved.
    unsigned LayoutVersion() const { return m_layoutVersion; }

private:
    using Row = std::vector<Cell>;

    Cell* Writable(int row, int col);
    uint32_t Intern(const Options& options);
    void MarkModified(Cell& cell);
    void MarkGridModified();
    void ClampSelection();

    std::vector<Row> m_rows;
    std::vector<int> m_widths;
    std::vector<Cell> m_columnDefaults; // empty: the default cell everywhere
    int m_fixedRows = 0;
    int m_fixedColumns = 0;
    std::vector<CCellRange> m_merged;
    std::vector<std::shared_ptr<const Options>> m_options; // index 0 unused
    CCellRange m_selection;
    CCellID m_focus;
    CCellID m_anchor;
    CCellID m_edit;
    bool m_modified = false;
    bool m_editable = true;
    bool m_listMode = false;
    COLORREF m_textBk = RGB(255, 255, 224);
    COLORREF m_gridLines = RGB(192, 192, 192);
    unsigned m_layoutVersion = 0;
    std::function<void()> m_onModified;
};
