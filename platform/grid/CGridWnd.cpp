/*
 * Joins a cell model to the Qt widget that paints it and to the messages its parent windows
 * expect. Calls that change what is shown update m_model, then repaint through Refresh or the cell
 * redraws, which do nothing without a window or while m_redraw is off. Key and mouse input ends in
 * a selection change or in EditCell. An edit begun there has two ways out: EndEditing stores the
 * text and may notify the parent, CancelEditing drops it.
 */
#include "platform/grid/CGridWnd.h"

#include "platform/grid/NativeGrid.h"
#include "platform/ui/DialogBuilder.h"
#include "platform/ui/PendingEdit.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WinApi.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>

IMPLEMENT_DYNAMIC(CGridWnd, CWnd)

BEGIN_MESSAGE_MAP(CGridWnd, CWnd)
    {WM_KEYDOWN, 0, 0, 0, &afx::KeyDown<&CGridWnd::OnGridKeyDown>},
END_MESSAGE_MAP()

namespace {

bool ControlDown() { return (AfxKeyModifiers() & Qt::ControlModifier) != 0; }
bool ShiftDown() { return (AfxKeyModifiers() & Qt::ShiftModifier) != 0; }
bool AltDown() { return (AfxKeyModifiers() & Qt::AltModifier) != 0; }

} // namespace

void CGridWnd::RegisterWindowClass()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    AfxRegisterControlClass("MFCGridCtrl", [](const ControlTemplate& t, QWidget* parent) -> std::unique_ptr<NativeWindow> {
        return std::make_unique<NativeGrid>(t.style, t.exStyle, t.id, parent);
    });
}

CGridWnd::CGridWnd()
{
    RegisterWindowClass();
    // The model calls this only when the grid turns from unmodified to modified: a hundred
    // SetItemText calls in a row send one round of messages.
    m_model.SetModifiedHandler([this] { SendModified(); });
}

// EditCell registers a callback that captures this. It must be gone before the object is, or a
// later command would reach a destroyed grid.
CGridWnd::~CGridWnd() { AfxClearPendingEdit(this); }

BOOL CGridWnd::Create(const RECT& rect, CWnd* parent, UINT id, DWORD style)
{
    if (m_hWnd)
        return FALSE;
    NativeWindow* parentWindow = parent ? parent->Native() : nullptr;
    if (parent && !parentWindow)
        return FALSE;
    auto window = std::make_unique<NativeGrid>(style, 0, int(id), parentWindow ? parentWindow->ClientWidget() : nullptr);
    // Taken before the move below empties window; the widget lives on with its new owner.
    QWidget* widget = window->Widget();
    NativeWindow* created = parentWindow ? parentWindow->AddChild(std::move(window))
                                         : NativeWindow::AddTopLevel(std::move(window));
    widget->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    widget->setVisible((style & WS_VISIBLE) != 0);
    return Attach(created->Handle());
}

NativeGrid* CGridWnd::Window() const { return dynamic_cast<NativeGrid*>(Native()); }

GridWidget* CGridWnd::Widget() const
{
    NativeGrid* window = Window();
    return window ? window->Grid() : nullptr;
}

void CGridWnd::Refresh()
{
    // A repaint asked for while m_redraw is off is dropped, not queued; SetRedraw(TRUE) makes up
    // for it with a full one.
    if (GridWidget* widget = Widget(); widget && m_redraw)
        widget->RedrawAll();
}

void CGridWnd::SendModified()
{
    NativeWindow* window = Native();
    // The model has set its flag by now, so a message held back here is not made up for later; the
    // next one comes after the flag was cleared and set again.
    if (!window || window->NotificationsBlocked())
        return;
    // Handles first: a handler may destroy windows on the way up.
    std::vector<HWND> ancestors;
    for (NativeWindow* w = window->Parent(); w; w = w->Parent())
        ancestors.push_back(w->Handle());
    for (HWND ancestor : ancestors) {
        if (NativeWindow::FromHandle(ancestor))
            SendMessageA(ancestor, WM_GRID_MODIFIED, WPARAM(m_hWnd), 1);
    }
}

void CGridWnd::Notify(UINT code, int row, int col)
{
    NativeGrid* window = Window();
    if (!window)
        return;
    NM_GRIDVIEW view{};
    view.hdr.code = code;
    view.iRow = row;
    view.iColumn = col;
    window->NotifyParent(view.hdr);
}

BOOL CGridWnd::SetRowCount(int rows)
{
    // Shrinking stores the open edit first, while its cell still exists. The model alone would
    // cancel an edit in a removed row, and the typed text would be lost.
    if (rows < m_model.GetRowCount())
        EndEditing();
    BOOL ok = m_model.SetRowCount(rows);
    Refresh();
    return ok;
}

BOOL CGridWnd::SetColumnCount(int columns)
{
    if (columns < m_model.GetColumnCount())
        EndEditing();
    BOOL ok = m_model.SetColumnCount(columns);
    Refresh();
    return ok;
}

BOOL CGridWnd::SetFixedRowCount(int rows)
{
    BOOL ok = m_model.SetFixedRowCount(rows);
    Refresh();
    return ok;
}

BOOL CGridWnd::SetFixedColumnCount(int columns)
{
    BOOL ok = m_model.SetFixedColumnCount(columns);
    Refresh();
    return ok;
}

BOOL CGridWnd::SetColumnWidth(int col, int width)
{
    BOOL ok = m_model.SetColumnWidth(col, width);
    Refresh();
    return ok;
}

void CGridWnd::SetEditable(BOOL editable)
{
    if (!editable)
        EndEditing();
    m_model.SetEditable(editable != FALSE);
}

void CGridWnd::SetRedraw(BOOL redraw, BOOL)
{
    // m_redraw stops the repaints this class asks for, the viewport setting those Qt starts
    // itself. Counts or widths may have changed meanwhile, hence the sync before the repaint.
    m_redraw = redraw;
    if (GridWidget* widget = Widget()) {
        widget->viewport()->setUpdatesEnabled(redraw != FALSE);
        if (redraw) {
            widget->SyncLayout();
            widget->RedrawAll();
        }
    }
}

void CGridWnd::SetTextBkColor(COLORREF colour)
{
    m_model.SetTextBkColor(colour);
    Refresh();
}

void CGridWnd::SetGridLineColor(COLORREF colour)
{
    m_model.SetGridLineColor(colour);
    Refresh();
}

BOOL CGridWnd::SetItemText(int row, int col, LPCTSTR text)
{
    if (!m_model.SetItemText(row, col, CString(text)))
        return FALSE;
    RedrawCell(row, col);
    return TRUE;
}

BOOL CGridWnd::SetItemFormat(int row, int col, UINT format)
{
    if (!m_model.SetItemFormat(row, col, format))
        return FALSE;
    RedrawCell(row, col);
    return TRUE;
}

BOOL CGridWnd::SetItemState(int row, int col, UINT state)
{
    // The model would end this edit by itself, but it knows nothing of the widget's editor.
    // CancelEditing closes both, and must run while the model still counts as editing.
    if ((state & GVIS_READONLY) && m_model.GetEditCell() == CCellID(row, col))
        CancelEditing();
    if (!m_model.SetItemState(row, col, state))
        return FALSE;
    RedrawCell(row, col);
    return TRUE;
}

BOOL CGridWnd::SetItemBkColour(int row, int col, COLORREF colour)
{
    if (!m_model.SetItemBkColour(row, col, colour))
        return FALSE;
    RedrawCell(row, col);
    return TRUE;
}

BOOL CGridWnd::SetItemFgColour(int row, int col, COLORREF colour)
{
    if (!m_model.SetItemFgColour(row, col, colour))
        return FALSE;
    RedrawCell(row, col);
    return TRUE;
}

BOOL CGridWnd::SetItemData(int row, int col, LPARAM data) { return m_model.SetItemData(row, col, data); }

BOOL CGridWnd::SetCellCombo(int row, int col, const CStringArray& options, DWORD)
{
    return m_model.SetCellCombo(row, col, options);
}

BOOL CGridWnd::SetCellText(int row, int col) { return m_model.SetCellText(row, col); }

BOOL CGridWnd::MergeCells(int minRow, int minCol, int maxRow, int maxCol)
{
    BOOL ok = m_model.MergeCells(minRow, minCol, maxRow, maxCol);
    Refresh();
    return ok;
}

int CGridWnd::InsertRow(LPCTSTR heading, int before)
{
    // Stored before the rows shift, so that GVN_ENDLABELEDIT names the cell by the row number it
    // had during the edit.
    EndEditing();
    int row = m_model.InsertRow(CString(heading), before);
    if (row >= 0)
        Refresh();
    return row;
}

BOOL CGridWnd::DeleteRow(int row)
{
    EndEditing();
    if (!m_model.DeleteRow(row))
        return FALSE;
    Refresh();
    return TRUE;
}

void CGridWnd::Invalidate(BOOL)
{
    if (GridWidget* widget = Widget())
        widget->RedrawAll();
}

void CGridWnd::RedrawCell(int row, int col)
{
    if (GridWidget* widget = Widget(); widget && m_redraw)
        widget->RedrawCell(row, col);
}

void CGridWnd::RedrawRow(int row)
{
    if (GridWidget* widget = Widget(); widget && m_redraw)
        widget->RedrawRow(row);
}

void CGridWnd::EnsureVisible(int row, int col)
{
    if (GridWidget* widget = Widget())
        widget->EnsureVisible(row, col);
}

BOOL CGridWnd::GetCellRect(int row, int col, LPRECT rect) const
{
    GridWidget* widget = Widget();
    if (!widget)
        return FALSE;
    widget->SyncLayout();
    QRect cell = widget->CellRect(row, col);
    if (cell.isEmpty())
        return FALSE;
    // CellRect counts from the viewport, the result from the whole widget. QRect::right() is the
    // last pixel inside, so a cell 50 wide at 0 has right() 49, and the RECT gets 50.
    QPoint origin = widget->viewport()->mapTo(widget, QPoint(0, 0));
    cell.translate(origin);
    *rect = RECT{cell.left(), cell.top(), cell.right() + 1, cell.bottom() + 1};
    return TRUE;
}

void CGridWnd::SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol)
{
    m_model.SetSelectedRange(CCellRange(minRow, minCol, maxRow, maxCol));
    Refresh();
}

void CGridWnd::SetFocusCell(int row, int col)
{
    m_model.SetFocusCell(CCellID(row, col));
    Refresh();
}

void CGridWnd::SetModified(BOOL modified, int row, int col)
{
    m_model.SetModified(modified != FALSE, row, col);
    if (row >= 0 && col >= 0)
        RedrawCell(row, col);
}

BOOL CGridWnd::EditCell(int row, int col, const CString& typed)
{
    // Committing comes before the test below, as a GVN_ENDLABELEDIT handler may make the new cell
    // read-only.
    if (m_model.IsEditing())
        EndEditing();
    if (!m_model.IsCellEditable(row, col))
        return FALSE;
    GridWidget* widget = Widget();
    // Scrolling ends an edit: the cell comes into view first.
    if (widget)
        widget->EnsureVisible(row, col);
    // Starts after the scroll: OnScrolled calls EndEditing, which does nothing as long as the
    // model is not editing.
    m_model.BeginEdit(row, col);
    if (!widget)
        return TRUE; // a grid without a window edits through the model alone
    m_model.SetFocusCell(CCellID(row, col));
    m_model.SetSelectedRange(CCellRange(row, col, row, col));
    QString text = AfxToQString(m_model.GetItemText(row, col));
    if (const GridModel::Options* options = m_model.GetCellOptions(row, col)) {
        QString current = text;
        // A typed character picks the first option that begins with it.
        if (!typed.IsEmpty()) {
            // With Red, Green and Grey, typing g picks Green. When nothing matches, the cell's
            // present text stays the choice.
            QString start = AfxToQString(typed);
            for (const CString& option : *options) {
                if (AfxToQString(option).startsWith(start, Qt::CaseInsensitive)) {
                    current = AfxToQString(option);
                    break;
                }
            }
        }
        widget->OpenComboEditor(CCellID(row, col), *options, current);
    } else if (!typed.IsEmpty()) {
        // The typed character goes in unselected, otherwise the next key would replace it; the old
        // text below goes in selected.
        widget->OpenEditor(CCellID(row, col), AfxToQString(typed), false);
    } else {
        widget->OpenEditor(CCellID(row, col), text, true);
    }
    // Lets the program commit this edit before it handles a command. EndEditing, CancelEditing and
    // the destructor each take the entry out again.
    AfxSetPendingEdit(this, [this] { EndEditing(); });
    Refresh();
    return TRUE;
}

void CGridWnd::EndEditing()
{
    // Giving the focus back or closing the editor can lead here again through OnEditorFocusLost.
    // m_ending makes that inner call return, so the text is stored once.
    if (!m_model.IsEditing() || m_ending)
        return;
    m_ending = true;
    AfxClearPendingEdit(this);
    CCellID cell = m_model.GetEditCell();
    CString text = m_model.GetItemText(cell.row, cell.col);
    if (GridWidget* widget = Widget(); widget && widget->EditorOpen()) {
        text = AfxFromQString(widget->EditorText());
        // Only an editor that has the focus hands it to the grid; if the user went to another
        // control, the focus stays there.
        if (widget->EditorHasFocus())
            widget->setFocus(Qt::OtherFocusReason);
        widget->CloseEditor();
    }
    bool changed = m_model.CommitEdit(text);
    m_ending = false;
    RedrawCell(cell.row, cell.col);
    // Comes last, when the model holds the new text and no edit is running, so the handler can
    // read the cell or open another edit.
    if (changed)
        Notify(GVN_ENDLABELEDIT, cell.row, cell.col);
}

void CGridWnd::CancelEditing()
{
    if (!m_model.IsEditing() || m_ending)
        return;
    m_ending = true;
    AfxClearPendingEdit(this);
    CCellID cell = m_model.GetEditCell();
    m_model.CancelEdit();
    if (GridWidget* widget = Widget(); widget && widget->EditorOpen()) {
        if (widget->EditorHasFocus())
            widget->setFocus(Qt::OtherFocusReason);
        widget->CloseEditor();
    }
    m_ending = false;
    RedrawCell(cell.row, cell.col);
}

void CGridWnd::MoveFocusTo(const CCellID& cell, bool extend)
{
    m_model.SelectCell(cell, extend);
    EnsureVisible(cell.row, cell.col);
    Refresh();
}

void CGridWnd::MoveFocus(int rows, int cols, bool extend)
{
    const int firstRow = m_model.GetFixedRowCount();
    const int firstCol = m_model.GetFixedColumnCount();
    const int lastRow = m_model.GetRowCount() - 1;
    const int lastCol = m_model.GetColumnCount() - 1;
    // An empty grid or one that is all fixed cells has nowhere to go, and std::clamp needs its
    // lower bound not above the upper.
    if (firstRow > lastRow || firstCol > lastCol)
        return;
    CCellID focus = m_model.GetFocusCell();
    // Without a focus cell the first key goes to the first non-fixed cell. Otherwise the step is
    // clamped: with one fixed row, -5 from row 3 ends in row 1.
    if (!focus.IsValid())
        focus = CCellID(firstRow, firstCol);
    else
        focus = CCellID(std::clamp(focus.row + rows, firstRow, lastRow), std::clamp(focus.col + cols, firstCol, lastCol));
    MoveFocusTo(focus, extend);
}

void CGridWnd::OnGridKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Keys for the editor are the editor's.
    if (m_model.IsEditing()) {
        Default();
        return;
    }
    OnKeyDown(nChar, nRepCnt, nFlags);
}

void CGridWnd::OnKeyDown(UINT nChar, UINT, UINT)
{
    if (m_model.IsEditing()) {
        Default();
        return;
    }
    const bool shift = ShiftDown();
    const bool control = ControlDown();
    const int page = std::max(1, Widget() ? Widget()->verticalScrollBar()->pageStep() : 1);
    switch (int(nChar)) {
    case VK_UP: MoveFocus(-1, 0, shift); return;
    case VK_DOWN: MoveFocus(1, 0, shift); return;
    case VK_LEFT: MoveFocus(0, -1, shift); return;
    case VK_RIGHT: MoveFocus(0, 1, shift); return;
    case VK_PRIOR: MoveFocus(-page, 0, shift); return;
    case VK_NEXT: MoveFocus(page, 0, shift); return;
    // The full count reaches at least to the edge, and MoveFocus clamps it: with 100 rows,
    // Ctrl+Home steps -100 from row 40 and stops at the first non-fixed row.
    case VK_HOME: MoveFocus(control ? -m_model.GetRowCount() : 0, -m_model.GetColumnCount(), shift); return;
    case VK_END: MoveFocus(control ? m_model.GetRowCount() : 0, m_model.GetColumnCount(), shift); return;
    case VK_TAB: MoveFocus(0, shift ? -1 : 1, false); return;
    case VK_F2: {
        CCellID focus = m_model.GetFocusCell();
        EditCell(focus.row, focus.col);
        return;
    }
    // Swallowed, so that Enter and Escape in the grid do not go on to press a dialog's default
    // button or close it.
    case VK_RETURN:
    case VK_ESCAPE: return;
    default: break;
    }
    QString text = AfxKeyText();
    if (!control && !AltDown() && !text.isEmpty() && text.at(0).isPrint()) {
        OnTextTyped(AfxFromQString(text));
        return;
    }
    Default();
}

// Sees keys before the dialog or the editor does: TRUE uses the key up, FALSE lets it travel on.
// That is how Enter can end an edit.
BOOL CGridWnd::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN || ControlDown() || AltDown())
        return FALSE;
    const int key = int(pMsg->wParam);
    if (!m_model.IsEditing()) {
        // The dialog keyboard would take these; they are the grid's.
        if (key == VK_RETURN || key == VK_ESCAPE || key == VK_TAB) {
            SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
            return TRUE;
        }
        return FALSE;
    }
    GridWidget* widget = Widget();
    // In a combo editor the arrows belong to the list, so they leave the cell only from a line
    // editor.
    const bool line = widget && !widget->ComboEditorOpen();
    switch (key) {
    case VK_RETURN: EndEditing(); return TRUE;
    case VK_ESCAPE: CancelEditing(); return TRUE;
    case VK_TAB:
        EndEditing();
        // The focus is on the edited cell, so this goes to its neighbour; in the last column Tab
        // commits and stays.
        MoveFocus(0, ShiftDown() ? -1 : 1, false);
        return TRUE;
    case VK_UP:
    case VK_DOWN:
        if (!line)
            return FALSE;
        EndEditing();
        MoveFocus(key == VK_UP ? -1 : 1, 0, false);
        return TRUE;
    case VK_LEFT:
    case VK_RIGHT:
        // With abc and the caret after b, Right only moves the caret; pressed again at the end, it
        // commits and goes to the next cell.
        if (!line || !(key == VK_LEFT ? widget->EditorCaretAtStart() : widget->EditorCaretAtEnd()))
            return FALSE;
        EndEditing();
        MoveFocus(0, key == VK_LEFT ? -1 : 1, false);
        return TRUE;
    default: return FALSE;
    }
}

void CGridWnd::OnMousePress(const CCellID& cell, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // Handled ahead of EndEditing, so a right click by itself changes neither an open edit nor the
    // selection.
    if (button == Qt::RightButton) {
        Notify(NM_RCLICK, cell.IsValid() ? cell.row : -1, cell.IsValid() ? cell.col : -1);
        return;
    }
    if (button != Qt::LeftButton)
        return;
    EndEditing();
    // Fixed columns are let through, because SelectCell turns a click there into a whole-row
    // selection.
    if (!cell.IsValid() || cell.row < m_model.GetFixedRowCount())
        return;
    m_model.SelectCell(cell, (modifiers & Qt::ShiftModifier) != 0);
    Refresh();
}

void CGridWnd::OnMouseDrag(const CCellID& cell)
{
    if (!cell.IsValid() || cell.row < m_model.GetFixedRowCount() || m_model.IsEditing())
        return;
    MoveFocusTo(cell, true);
}

void CGridWnd::OnDoubleClick(const CCellID& cell)
{
    if (cell.IsValid())
        EditCell(cell.row, cell.col);
}

void CGridWnd::OnTextTyped(const CString& text)
{
    CCellID focus = m_model.GetFocusCell();
    if (!m_model.IsEditing() && focus.IsValid())
        EditCell(focus.row, focus.col, text);
}

// The editor sits where the cell was drawn, so after a scroll it would cover another one.
void CGridWnd::OnScrolled() { EndEditing(); }

void CGridWnd::OnEditorFocusLost() { EndEditing(); }
