/*
 * Forwards the list-view interface to the NativeListView behind the window, which holds the
 * columns, rows, item data and selection. This side keeps just the header object and the current
 * small image list. The view is looked up again for each call, and without one the methods fall
 * back to FALSE, 0, -1, null or an empty string. The header has no data of its own and asks the
 * list's view for the column count.
 */
#include "platform/ui/controls/CListCtrl.h"

#include "platform/ui/native/NativeListView.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

int CHeaderCtrl::GetItemCount() const
{
    NativeListView* view = m_list->View();
    return view ? view->ColumnCount() : 0;
}

// Null when there is no native window or it is not a list view, so callers must test the result.
NativeListView* CListCtrl::View() const { return dynamic_cast<NativeListView*>(Native()); }

// A negative width, which is the default, becomes 100; the last argument, the sub-item, is
// ignored.
int CListCtrl::InsertColumn(int column, LPCTSTR heading, int format, int width, int)
{
    NativeListView* view = View();
    return view ? view->InsertColumn(column, CString(heading), format, width < 0 ? 100 : width) : -1;
}

BOOL CListCtrl::DeleteColumn(int column)
{
    NativeListView* view = View();
    return view && view->DeleteColumn(column);
}

int CListCtrl::GetColumnWidth(int column) const
{
    NativeListView* view = View();
    return view ? view->ColumnWidth(column) : 0;
}

BOOL CListCtrl::SetColumnWidth(int column, int width)
{
    NativeListView* view = View();
    return view && view->SetColumnWidth(column, width);
}

int CListCtrl::InsertItem(int item, LPCTSTR text)
{
    NativeListView* view = View();
    return view ? view->InsertItem(item, CString(text)) : -1;
}

BOOL CListCtrl::DeleteItem(int item)
{
    NativeListView* view = View();
    return view && view->DeleteItem(item);
}

BOOL CListCtrl::DeleteAllItems()
{
    NativeListView* view = View();
    return view && view->DeleteAllItems();
}

int CListCtrl::GetItemCount() const
{
    NativeListView* view = View();
    return view ? view->ItemCount() : 0;
}

BOOL CListCtrl::SetItemText(int item, int subItem, LPCTSTR text)
{
    NativeListView* view = View();
    return view && view->SetItemText(item, subItem, CString(text));
}

CString CListCtrl::GetItemText(int item, int subItem) const
{
    NativeListView* view = View();
    return view ? view->ItemText(item, subItem) : CString();
}

// Copies at most size - 1 bytes, adds a NUL and returns the bytes copied without it. A null buffer
// or a size below 1 writes nothing and returns 0.
int CListCtrl::GetItemText(int item, int subItem, LPTSTR buffer, int size) const
{
    if (!buffer || size <= 0)
        return 0;
    CString text = GetItemText(item, subItem);
    int n = text.ByteLength() < size - 1 ? text.ByteLength() : size - 1;
    // When the text is cut, backs up to the start of a UTF-8 character, since bytes of the form
    // 10xxxxxx continue one. For "aé" (3 bytes) and size 3, n starts at 2, falls on a continuation
    // byte and drops to 1, so only "a" is copied.
    while (n > 0 && n < text.ByteLength() && (static_cast<unsigned char>(text.GetString()[n]) & 0xC0) == 0x80)
        --n;
    std::memcpy(buffer, text.GetString(), size_t(n));
    buffer[n] = '\0';
    return n;
}

BOOL CListCtrl::SetItemData(int item, DWORD_PTR data)
{
    NativeListView* view = View();
    return view && view->SetItemData(item, data);
}

DWORD_PTR CListCtrl::GetItemData(int item) const
{
    NativeListView* view = View();
    return view ? view->ItemData(item) : 0;
}

BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask)
{
    NativeListView* view = View();
    return view && view->SetItemState(item, state, mask);
}

UINT CListCtrl::GetItemState(int item, UINT mask) const
{
    NativeListView* view = View();
    return view ? view->ItemState(item, mask) : 0;
}

int CListCtrl::GetNextItem(int item, int flags) const
{
    NativeListView* view = View();
    return view ? view->NextItem(item, UINT(flags)) : -1;
}

int CListCtrl::GetSelectedCount() const
{
    NativeListView* view = View();
    return view ? view->SelectedCount() : 0;
}

// A position is the row index + 1, so that NULL ends the walk.
POSITION CListCtrl::GetFirstSelectedItemPosition() const
{
    // Starting from -1 puts row 0 within the search.
    int first = GetNextItem(-1, LVNI_SELECTED);
    return first < 0 ? nullptr : reinterpret_cast<POSITION>(intptr_t(first + 1));
}

// Returns the row that pos stands for and moves pos to the next selected one. With rows 2 and 5
// selected, pos 3 returns 2 and becomes 6; the next call returns 5 and sets pos to null. Do not
// call it with a null pos: that returns -1 and starts the walk again. Positions are plain row
// numbers, so inserting or deleting rows during a walk shifts what they mean.
int CListCtrl::GetNextSelectedItem(POSITION& pos) const
{
    int item = int(reinterpret_cast<intptr_t>(pos)) - 1;
    int next = GetNextItem(item, LVNI_SELECTED);
    pos = next < 0 ? nullptr : reinterpret_cast<POSITION>(intptr_t(next + 1));
    return item;
}

// The partialOK argument is ignored.
BOOL CListCtrl::EnsureVisible(int item, BOOL)
{
    NativeListView* view = View();
    return view && view->EnsureVisible(item);
}

// The comparator sees item data rather than row numbers, so the rows need their SetItemData before
// sorting.
BOOL CListCtrl::SortItems(PFNLVCOMPARE compare, DWORD_PTR data)
{
    NativeListView* view = View();
    return view && view->SortItems(compare, LPARAM(data));
}

DWORD CListCtrl::SetExtendedStyle(DWORD extended)
{
    NativeListView* view = View();
    return view ? view->SetExtendedStyle(extended) : 0;
}

DWORD CListCtrl::GetExtendedStyle() const
{
    NativeListView* view = View();
    return view ? view->ExtendedStyle() : 0;
}

// Takes LVSIL_SMALL only; another kind changes nothing and returns null. The list is stored as a
// bare pointer and never deleted here, so it stays the caller's.
CImageList* CListCtrl::SetImageList(CImageList* list, int kind)
{
    if (kind != LVSIL_SMALL)
        return nullptr;
    CImageList* old = m_smallImages;
    m_smallImages = list;
    // The height is read at this moment; a null list passes 0.
    if (NativeListView* view = View())
        view->SetRowHeight(list ? list->Height() : 0);
    return old;
}
