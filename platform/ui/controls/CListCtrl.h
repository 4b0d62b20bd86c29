// CListCtrl: a list view in report mode (columns, rows with sub-item texts,
// item data and selection states); CHeaderCtrl: its column header, as far as
// the program asks it (the column count).
#pragma once

#include "platform/ui/controls/CImageList.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/controls/ListViewTypes.h"

class CListCtrl;
class NativeListView;

class CHeaderCtrl {
public:
    explicit CHeaderCtrl(const CListCtrl* list) : m_list(list) {}
    int GetItemCount() const;

private:
    const CListCtrl* m_list;
};

class CListCtrl : public CWnd {
    DECLARE_DYNAMIC(CListCtrl)
public:
    CListCtrl() : m_header(this) {}

    // The column's index, -1 on failure; column 0 is always left-aligned.
    int InsertColumn(int column, LPCTSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
    BOOL DeleteColumn(int column);
    int GetColumnWidth(int column) const;
    BOOL SetColumnWidth(int column, int width);
    CHeaderCtrl* GetHeaderCtrl() { return &m_header; }

    // The row's index, -1 on failure; 0 inserts at the top.
    int InsertItem(int item, LPCTSTR text);
    BOOL DeleteItem(int item);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    BOOL SetItemText(int item, int subItem, LPCTSTR text);
    CString GetItemText(int item, int subItem) const;
    int GetItemText(int item, int subItem, LPTSTR buffer, int size) const;
    BOOL SetItemData(int item, DWORD_PTR data);
    DWORD_PTR GetItemData(int item) const;
    // item -1 applies to every row.
    BOOL SetItemState(int item, UINT state, UINT mask);
    UINT GetItemState(int item, UINT mask) const;
    int GetNextItem(int item, int flags) const;
    int GetSelectedCount() const;
    POSITION GetFirstSelectedItemPosition() const;
    int GetNextSelectedItem(POSITION& pos) const;
    BOOL EnsureVisible(int item, BOOL partialOK);
    BOOL SortItems(PFNLVCOMPARE compare, DWORD_PTR data);

    DWORD SetExtendedStyle(DWORD extended);
    DWORD GetExtendedStyle() const;
    // A small image list sets the row height to its image height.
    CImageList* SetImageList(CImageList* list, int kind);

    NativeListView* View() const;

private:
    CHeaderCtrl m_header;
    CImageList* m_smallImages = nullptr;
};
