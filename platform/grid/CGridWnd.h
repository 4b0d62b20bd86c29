// CGridWnd: the editable grid window the program's grid classes derive
// from, on the window class "MFCGridCtrl" (a dialog template's custom
// control, attached with SubclassDlgItem) or made with Create. It owns the
// GridModel and forwards the calls the program makes to it; the window
// paints only the cells in view.
//
// What the parent gets:
// - WM_USER + 1 (wParam the grid's handle, lParam 1), sent to the parent and
//   every further ancestor, when the grid turns from unmodified to modified;
// - WM_NOTIFY GVN_ENDLABELEDIT (NM_GRIDVIEW) after an in-place edit was
//   committed with a changed text, once the text is stored and the editor
//   closed; an unchanged or cancelled edit sends nothing;
// - WM_NOTIFY NM_RCLICK (NM_GRIDVIEW of the cell under the mouse, row -1
//   outside the cells); the selection stays as it was.
//
// Keys while the grid has the focus: arrows, Home/End (with Ctrl: first and
// last row), Page Up/Down and Tab move the focus cell, Shift extends the
// selection; F2, a double-click or a typed character open the editor.
// In the editor Enter, Tab, Up/Down (and Left/Right at the ends of the
// text) commit, Escape cancels, and so does nothing else: losing the focus
// commits. An open editor is committed before any command is handled.
// OnKeyDown runs for keys while the grid itself (not its editor) has the
// focus, its base doing the grid's own handling.
#pragma once

#include "platform/grid/GridModel.h"
#include "platform/ui/CWnd.h"

#include <Qt>

class GridWidget;
class NativeGrid;

class CGridWnd : public CWnd {
    DECLARE_DYNAMIC(CGridWnd)
public:
    CGridWnd();
    ~CGridWnd() override;

    // Registers the window class "MFCGridCtrl" for dialog templates; the
    // constructor does it too.
    static void RegisterWindowClass();
    // A grid window as child of parent (NULL: a top-level window).
    BOOL Create(const RECT& rect, CWnd* parent, UINT id, DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP);

    GridModel& Model() { return m_model; }
    const GridModel& Model() const { return m_model; }

    int GetRowCount() const { return m_model.GetRowCount(); }
    BOOL SetRowCount(int rows);
    int GetColumnCount() const { return m_model.GetColumnCount(); }
    BOOL SetColumnCount(int columns);
    int GetFixedRowCount() const { return m_model.GetFixedRowCount(); }
    BOOL SetFixedRowCount(int rows);
    int GetFixedColumnCount() const { return m_model.GetFixedColumnCount(); }
    BOOL SetFixedColumnCount(int columns);
    // Pixels at 96 DPI; the window scales them to the screen.
    int GetColumnWidth(int col) const { return m_model.GetColumnWidth(col); }
    BOOL SetColumnWidth(int col, int width);

    void SetEditable(BOOL editable = TRUE);
    BOOL IsEditable() const { return m_model.IsEditable(); }
    void SetListMode(BOOL listMode = TRUE) { m_model.SetListMode(listMode != FALSE); }
    BOOL GetListMode() const { return m_model.GetListMode(); }
    // FALSE suspends painting; TRUE repaints.
    void SetRedraw(BOOL redraw, BOOL resetScrollBars = FALSE);
    BOOL GetRedraw() const { return m_redraw; }
    // Background of the non-fixed default cells; RGB(255, 255, 224) at first.
    void SetTextBkColor(COLORREF colour);
    COLORREF GetTextBkColor() const { return m_model.GetTextBkColor(); }
    void SetGridLineColor(COLORREF colour);
    COLORREF GetGridLineColor() const { return m_model.GetGridLineColor(); }

    // Marks the cell modified every time; FALSE outside the grid.
    BOOL SetItemText(int row, int col, LPCTSTR text);
    CString GetItemText(int row, int col) const { return m_model.GetItemText(row, col); }
    BOOL SetItemFormat(int row, int col, UINT format);
    UINT GetItemFormat(int row, int col) const { return m_model.GetItemFormat(row, col); }
    BOOL SetItemState(int row, int col, UINT state);
    UINT GetItemState(int row, int col) const { return m_model.GetItemState(row, col); }
    // CLR_DEFAULT: the grid's default colour.
    BOOL SetItemBkColour(int row, int col, COLORREF colour = CLR_DEFAULT);
    COLORREF GetItemBkColour(int row, int col) const { return m_model.GetItemBkColour(row, col); }
    BOOL SetItemFgColour(int row, int col, COLORREF colour = CLR_DEFAULT);
    COLORREF GetItemFgColour(int row, int col) const { return m_model.GetItemFgColour(row, col); }
    BOOL SetItemData(int row, int col, LPARAM data);
    LPARAM GetItemData(int row, int col) const { return m_model.GetItemData(row, col); }
    // The editor of a combo cell is a drop-down list of options (style
    // CBS_DROPDOWNLIST); the chosen option becomes the text.
    BOOL SetCellCombo(int row, int col, const CStringArray& options, DWORD style = CBS_DROPDOWNLIST);
    BOOL SetCellText(int row, int col);
    BOOL IsCellCombo(int row, int col) const { return m_model.IsComboCell(row, col); }

    BOOL MergeCells(int minRow, int minCol, int maxRow, int maxCol);

    // A default row before `before` (-1: at the end), heading in column 0;
    // -1 before a fixed row. The cells below move with all their attributes.
    int InsertRow(LPCTSTR heading, int before = -1);
    // FALSE for a fixed row.
    BOOL DeleteRow(int row);

    // Repaints the whole grid (the window's Invalidate reaches only its frame).
    void Invalidate(BOOL erase = TRUE);
    void RedrawCell(int row, int col);
    void RedrawRow(int row);
    void EnsureVisible(int row, int col);
    // The cell's rectangle in client coordinates; FALSE when out of view.
    BOOL GetCellRect(int row, int col, LPRECT rect) const;

    BOOL IsCellSelected(int row, int col) const { return m_model.IsCellSelected(row, col); }
    CCellRange GetSelectedCellRange() const { return m_model.GetSelectedCellRange(); }
    void SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol);
    CCellID GetFocusCell() const { return m_model.GetFocusCell(); }
    void SetFocusCell(int row, int col);

    BOOL GetModified(int row = -1, int col = -1) const { return m_model.GetModified(row, col); }
    void SetModified(BOOL modified = TRUE, int row = -1, int col = -1);

    // Opens the in-place editor on the cell; with a character the editor
    // starts with it, else with the cell's text selected. FALSE when the cell
    // is not editable.
    BOOL EditCell(int row, int col, const CString& typed = CString());
    BOOL IsEditing() const { return m_model.IsEditing(); }
    // Commits an open editor (GVN_ENDLABELEDIT when the text changed).
    void EndEditing();
    void CancelEditing();

    // The grid's own key handling; derived classes call it first.
    virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void OnGridKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()

private:
    friend class NativeGrid;

    NativeGrid* Window() const;
    GridWidget* Widget() const;
    void Refresh();
    void SendModified();
    void Notify(UINT code, int row, int col);
    // Moves the focus cell by rows and columns (clamped to the non-fixed
    // cells); extend keeps the anchor.
    void MoveFocus(int rows, int cols, bool extend);
    void MoveFocusTo(const CCellID& cell, bool extend);

    // From the window.
    void OnMousePress(const CCellID& cell, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void OnMouseDrag(const CCellID& cell);
    void OnDoubleClick(const CCellID& cell);
    void OnTextTyped(const CString& text);
    void OnScrolled();
    void OnEditorFocusLost();

    GridModel m_model;
    BOOL m_redraw = TRUE;
    bool m_ending = false;
};
