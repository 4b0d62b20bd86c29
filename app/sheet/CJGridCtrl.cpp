/*
 * Funnels cell writes through a SetItemText that compares first, so its Redraw variants repaint a
 * cell just when its text changed. The row commands are built from a few parts: GetRowText and
 * SetRowText turn a row into tab-joined text and back, and InsertRowCopy makes room with the look
 * of the row below. Paste, duplicate and delete begin with m_nContextRow, which must be set to a
 * data row beforehand; otherwise they change no row. They end with Invalidate, so the single steps
 * need not repaint.
 */
#include "app/sheet/CJGridCtrl.h"

#include "app/CopyTextToClipboard.h"
#include "app/sheet/GridClipboardText.h"

#include "data/text/NumberText.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/WinApi.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CJGridCtrl, CGridWnd)

void CJGridCtrl::InitGrid(int columns, int rows, int fixedRows)
{
    // Redraw stays off when this returns; the caller turns it on again once the grid is set up.
    SetRedraw(FALSE);
    SetEditable(TRUE);
    SetListMode(FALSE);
    SetTextBkColor(RGB(255, 255, 224));
    SetGridLineColor(RGB(192, 192, 192));
    SetColumnCount(columns);
    SetRowCount(rows);
    SetFixedRowCount(fixedRows);
    SetFixedColumnCount(1);
}

void CJGridCtrl::SetHeaders(const int* widths, int header1, int header2, int header3)
{
    const int headers[3] = {header1, header2, header3};
    for (int row = 0; row < 3 && row < GetRowCount(); ++row) {
        if (headers[row] <= 0)
            continue;
        CString text;
        text.LoadString(UINT(headers[row]));
        const std::string& s = text.Str();
        size_t start = 0;
        for (int col = 0; col < GetColumnCount(); ++col) {
            const size_t tab = s.find('\t', start);
            SetItemText(row, col, CString(s.substr(start, tab == std::string::npos ? std::string::npos : tab - start)));
            if (tab == std::string::npos)
                break;
            start = tab + 1;
        }
    }
    int width = 0;
    bool repeat = false;
    for (int col = 0; col < GetColumnCount(); ++col) {
        // The first 0 ends the reading of widths, so the array may be shorter than the column
        // count: 30, 70, 0 on five columns gives 30, 70, 70, 70, 70.
        if (!repeat && widths && widths[col] == 0)
            repeat = true;
        if (!repeat && widths)
            width = widths[col];
        SetColumnWidth(col, width);
    }
}

bool CJGridCtrl::SetItemText(int row, int col, const CString& text)
{
    // A cell outside the grid counts as unchanged. The qualified call below is needed because this
    // method hides the base one and would otherwise call itself.
    if (!Model().IsValid(row, col) || GetItemText(row, col) == text)
        return false;
    return CGridWnd::SetItemText(row, col, text) != FALSE;
}

bool CJGridCtrl::SetItemTextRedraw(int row, int col, const CString& text)
{
    if (!SetItemText(row, col, text))
        return false;
    RedrawCell(row, col);
    return true;
}

bool CJGridCtrl::SetItemTextLocalized(int row, int col, const CString& text)
{
    return SetItemText(row, col, LocalizeDecimalPointNumber(text));
}

bool CJGridCtrl::SetItemTextLocalizedRedraw(int row, int col, const CString& text)
{
    return SetItemTextRedraw(row, col, LocalizeDecimalPointNumber(text));
}

bool CJGridCtrl::SetReadOnly(int row, int col, bool editable, const char* text)
{
    // Just the read-only bit is switched, the other state bits stay. The text is written whether
    // or not the state changes, but the result speaks of the state alone.
    const UINT state = GetItemState(row, col);
    const UINT wanted = editable ? (state & ~GVIS_READONLY) : (state | GVIS_READONLY);
    if (text)
        SetItemText(row, col, CString(text));
    if (state == wanted)
        return false;
    SetItemState(row, col, wanted);
    SetItemBkColour(row, col, editable ? CLR_DEFAULT : kReadOnlyColour);
    return true;
}

bool CJGridCtrl::SetReadOnlyRedraw(int row, int col, bool editable, const char* text)
{
    if (!SetReadOnly(row, col, editable, text))
        return false;
    RedrawCell(row, col);
    return true;
}

// Colours a single cell. Clearing the flag sets the default colour, which also replaces
// kReadOnlyColour.
void CJGridCtrl::SetRowColourFlag(int row, int col, bool flag)
{
    const COLORREF wanted = flag ? kMarkColour : CLR_DEFAULT;
    if (GetItemBkColour(row, col) != wanted)
        SetItemBkColour(row, col, wanted);
}

void CJGridCtrl::SetComboCell(int row, int col, const CStringArray& options)
{
    SetCellCombo(row, col, options, CBS_DROPDOWNLIST);
}

// State, text, data and combo options are not part of the format; InsertRowCopy copies those
// itself.
void CJGridCtrl::CopyCellFormat(int fromRow, int fromCol, int toRow, int toCol)
{
    SetItemFormat(toRow, toCol, GetItemFormat(fromRow, fromCol));
    SetItemFgColour(toRow, toCol, GetItemFgColour(fromRow, fromCol));
    SetItemBkColour(toRow, toCol, GetItemBkColour(fromRow, fromCol));
}

CString CJGridCtrl::GetRowText(int row) const
{
    std::string text;
    for (int col = GetFixedColumnCount(); col < GetColumnCount(); ++col) {
        if (col > GetFixedColumnCount())
            text += '\t';
        text += GetItemText(row, col).Str();
    }
    return CString(std::move(text));
}

void CJGridCtrl::SetRowText(int row, const CString& text)
{
    const std::string& s = text.Str();
    size_t start = 0;
    bool more = true;
    for (int col = GetFixedColumnCount(); col < GetColumnCount(); ++col) {
        CString field;
        // Once the fields run out the remaining cells are cleared: a, tab, b on three text columns
        // writes a, b and an empty text. Surplus fields are ignored.
        if (more) {
            const size_t tab = s.find('\t', start);
            field = CString(s.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
            more = tab != std::string::npos;
            start = more ? tab + 1 : s.size();
        }
        SetItemTextRedraw(row, col, field);
    }
}

bool CJGridCtrl::IsCompleteRowText(const CString& text) const
{
    return CountTabFields(text) >= GetColumnCount() - GetFixedColumnCount();
}

bool CJGridCtrl::IsRowEmpty(int row) const
{
    for (int col = GetFixedColumnCount(); col < GetColumnCount(); ++col)
        if (!GetItemText(row, col).IsEmpty())
            return false;
    return true;
}

void CJGridCtrl::DropEmptyLastRow()
{
    const int last = GetRowCount() - 1;
    if (last >= GetFixedRowCount() && IsRowEmpty(last))
        DeleteRow(last);
}

int CJGridCtrl::InsertRowCopy(int row, bool copyText)
{
    if (row < GetFixedRowCount() || row >= GetRowCount())
        return -1;
    const int inserted = InsertRow("", row);
    if (inserted < 0)
        return -1;
    // The old row now sits at inserted + 1, unless it was itself the empty last row and goes here:
    // with 10 rows and row 9 empty, the new row is 9, below is 10 and nothing is left to copy
    // from.
    DropEmptyLastRow();
    const int below = inserted + 1;
    if (below >= GetRowCount())
        return inserted;
    for (int col = GetFixedColumnCount(); col < GetColumnCount(); ++col) {
        CopyCellFormat(below, col, inserted, col);
        SetItemState(inserted, col, GetItemState(below, col));
        if (const GridModel::Options* options = Model().GetCellOptions(below, col)) {
            CStringArray list;
            for (const CString& option : *options)
                list.Add(option);
            SetCellCombo(inserted, col, list);
        }
        if (copyText) {
            SetItemText(inserted, col, GetItemText(below, col));
            SetItemData(inserted, col, GetItemData(below, col));
        }
    }
    return inserted;
}

void CJGridCtrl::GetSelectedRowBlock(int& first, int& count) const
{
    const CCellRange range = GetSelectedCellRange();
    if (!range.IsValid()) {
        first = m_nContextRow;
        count = 1;
        return;
    }
    first = range.GetMinRow();
    count = range.GetMaxRow() - range.GetMinRow() + 1;
}

bool CJGridCtrl::GetSelectionBox(int& firstRow, int& lastRow, int& firstCol, int& lastCol) const
{
    const CCellRange range = GetSelectedCellRange();
    if (!range.IsValid())
        return false;
    firstRow = range.GetMinRow();
    lastRow = range.GetMaxRow();
    firstCol = range.GetMinCol();
    lastCol = range.GetMaxCol();
    return true;
}

void CJGridCtrl::CopyRows()
{
    std::string rows;
    const int textColumn = GetFixedColumnCount();
    for (int row = 0; row < GetRowCount(); ++row) {
        // The first text column decides whether a row counts as selected; a selection that leaves
        // it out falls back to the context row below.
        if (IsCellSelected(row, textColumn))
            rows += GetRowText(row).Str() + "\n";
    }
    if (rows.empty() && m_nContextRow >= 0 && m_nContextRow < GetRowCount())
        rows = GetRowText(m_nContextRow).Str() + "\n";
    if (rows.empty())
        return;
    CopyTextToClipboard(this, (GetRowText(0).Str() + "\n" + rows).c_str());
}

int CJGridCtrl::PasteRows(int& first)
{
    first = m_nContextRow;
    if (m_nContextRow < FirstDataRow() || m_nContextRow >= GetRowCount())
        return 0;
    const std::vector<CString> rows = SplitPastedRows(GetClipboardText(this), GetColumnCount() - GetFixedColumnCount());
    int target = m_nContextRow;
    for (const CString& text : rows) {
        // Inserting at target and then moving on keeps the clipboard's order: 3 rows at context
        // row 5 land in 5, 6 and 7, the old row 5 moves to 8, and 3 is returned. Texts are not
        // copied, as SetRowText fills the text columns anyway.
        if (InsertRowCopy(target, false) < 0)
            break;
        SetRowText(target, text);
        ++target;
    }
    Invalidate();
    return target - m_nContextRow;
}

void CJGridCtrl::DuplicateRows()
{
    if (m_nContextRow < FirstDataRow())
        return;
    int first = 0;
    int count = 0;
    GetSelectedRowBlock(first, count);
    // The selection can begin in the header although the context row does not.
    if (first < FirstDataRow())
        return;
    for (int i = 0; i < count; ++i)
        InsertRowCopy(first, true);
    Invalidate();
}

void CJGridCtrl::DeleteRows()
{
    if (m_nContextRow < FirstDataRow())
        return;
    std::vector<int> rows;
    const CCellRange range = GetSelectedCellRange();
    if (range.IsValid()) {
        for (int row = range.GetMinRow(); row <= range.GetMaxRow() && int(rows.size()) < GetRowCount(); ++row)
            if (row >= FirstDataRow())
                rows.push_back(row);
    }
    // Each deletion moves the later rows up by one: rows 5, 6 and 7 are all deleted at index 5. As
    // many empty rows follow, so the row count stays.
    for (size_t i = 0; i < rows.size(); ++i)
        DeleteRow(rows[i] - int(i));
    for (size_t i = 0; i < rows.size(); ++i)
        InsertRow("");
    SetSelectedRange(-1, -1, -1, -1);
    Invalidate();
}

void CJGridCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CGridWnd::OnKeyDown(nChar, nRepCnt, nFlags);
    // A negative GetKeyState means Ctrl is held down. SendMessage waits until the parent has
    // handled the command, and the handle tells it which grid sent it.
    if (nChar == 0x55 && GetKeyState(VK_CONTROL) < 0) {
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_COMMAND, MAKEWPARAM(30001, 0), LPARAM(GetSafeHwnd()));
    }
}

CString GetClipboardText(CWnd* owner)
{
    CString text;
    if (!OpenClipboard(owner ? owner->GetSafeHwnd() : nullptr))
        return text;
    if (HGLOBAL memory = GetClipboardData(CF_TEXT)) {
        if (const char* bytes = static_cast<const char*>(GlobalLock(memory))) {
            // GlobalSize bounds the search, since the block need not hold a terminating zero. The
            // memory stays the clipboard's and is just unlocked, not freed.
            text = CString(bytes, int(strnlen(bytes, GlobalSize(memory))));
            GlobalUnlock(memory);
        }
    }
    // Must be reached after each successful open, or other programs could not open the clipboard.
    CloseClipboard();
    return text;
}
