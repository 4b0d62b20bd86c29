// CJGridCtrl: the program's grid on top of the platform grid window. It
// writes texts only when they differ, keeps the read-only look of cells,
// handles whole rows (text of a row, insert with the format of the row
// below, copy and paste through the clipboard, duplicate, delete), scans
// the user's selection, remembers the row the context menu was opened on,
// and sends command 30001 to its parent on Ctrl+U.
//
// Invariants:
// 1. Row operations never change the header rows (the fixed ones).
// 2. A row insertion drops the last row only when that row is empty, so
//    the row count stays as it was unless rows with text would be lost.
#pragma once

#include "platform/grid/CGridWnd.h"

#include <vector>

class CJGridCtrl : public CGridWnd {
    DECLARE_DYNAMIC(CJGridCtrl)
public:
    static constexpr COLORREF kReadOnlyColour = RGB(220, 220, 190);
    static constexpr COLORREF kMarkColour = RGB(255, 0, 0);

    CJGridCtrl() = default;
    ~CJGridCtrl() override = default;

    void InitGrid(int columns, int rows, int fixedRows);
    // widths ends with 0 (the last width then holds for the remaining
    // columns); a header id of 0 or below leaves its row alone.
    void SetHeaders(const int* widths, int header1, int header2, int header3);

    // Sets the text only when it differs; true when it did.
    bool SetItemText(int row, int col, const CString& text);
    template <typename... Args>
    bool SetItemTextFmt(int row, int col, const char* format, const Args&... args)
    {
        CString text;
        text.Format(format, args...);
        return SetItemText(row, col, text);
    }
    bool SetItemInt(int row, int col, int value) { return SetItemTextFmt(row, col, "%d", value); }
    bool SetItemTextRedraw(int row, int col, const CString& text);
    bool SetItemTextLocalized(int row, int col, const CString& text);
    bool SetItemTextLocalizedRedraw(int row, int col, const CString& text);

    // Sets or clears the read-only state (editable clears it) and, when
    // given, the text; true when the state changed.
    bool SetReadOnly(int row, int col, bool editable, const char* text = nullptr);
    bool SetReadOnlyRedraw(int row, int col, bool editable, const char* text = nullptr);
    void SetRowColourFlag(int row, int col, bool flag);
    void SetComboCell(int row, int col, const CStringArray& options);
    void CopyCellFormat(int fromRow, int fromCol, int toRow, int toCol);

    // The columns from 1 on, tab-joined.
    CString GetRowText(int row) const;
    void SetRowText(int row, const CString& text);
    bool IsCompleteRowText(const CString& text) const;
    // True when every cell from column 1 on is empty.
    bool IsRowEmpty(int row) const;

    // An empty row before row with the formats (and with copyText the texts
    // and data) of the row that was there; the index of the new row, -1 for
    // a header row.
    int InsertRowCopy(int row, bool copyText);

    // The first selected cell's row (scanning from the top left) and the
    // selected cells below it in its column; without a selection the context
    // row and 1.
    void GetSelectedRowBlock(int& first, int& count) const;
    bool GetSelectionBox(int& firstRow, int& lastRow, int& firstCol, int& lastCol) const;

    // The row commands of the context menu; they act from the first data
    // row on and return the rows they wrote.
    void CopyRows();
    // The inserted rows: first and count (0 when nothing was pasted).
    int PasteRows(int& first);
    void DuplicateRows();
    void DeleteRows();

    int GetContextRow() const { return m_nContextRow; }
    void SetContextRow(int row) { m_nContextRow = row; }
    // The first row the row commands change.
    int FirstDataRow() const { return GetFixedRowCount(); }

    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;

private:
    // Drops the last row when it is empty; false when it holds text.
    void DropEmptyLastRow();

    int m_nContextRow = -1;
};

// The CF_TEXT contents; empty when the clipboard cannot be opened or holds no text.
CString GetClipboardText(CWnd* owner);
