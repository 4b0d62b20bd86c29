// The list view in report mode: a QTreeWidget with one top-level item per
// row. Each row keeps its item data and its state (LVIS_SELECTED,
// LVIS_FOCUSED); every state change, the user's and the program's, sends
// LVN_ITEMCHANGED, losses before gains (a click on another row reports the
// old row's deselection first). Column 0 is always left-aligned. SortItems
// is a stable merge sort that moves a row before an earlier one only when
// the comparator returns > 0, so comparators that are no strict weak order
// still give a defined order; the widget gets the new order in one step.
#pragma once

#include "platform/ui/controls/ListViewTypes.h"
#include "platform/ui/native/NativeWindow.h"

#include <memory>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

class NativeListView : public NativeWindow {
public:
    NativeListView(DWORD style, DWORD exStyle, int id, QWidget* parent);
    ~NativeListView() override;

    bool TakesFocus() const override { return true; }

    int InsertColumn(int index, const CString& heading, int format, int width);
    BOOL DeleteColumn(int index);
    int ColumnCount() const;
    int ColumnWidth(int index) const;
    BOOL SetColumnWidth(int index, int width);

    int InsertItem(int index, const CString& text);
    BOOL DeleteItem(int index);
    BOOL DeleteAllItems();
    int ItemCount() const { return int(m_rows.size()); }
    BOOL SetItemText(int index, int column, const CString& text);
    CString ItemText(int index, int column) const;
    BOOL SetItemData(int index, DWORD_PTR data);
    DWORD_PTR ItemData(int index) const;
    // index -1 applies to every row.
    BOOL SetItemState(int index, UINT state, UINT mask);
    UINT ItemState(int index, UINT mask) const;
    int NextItem(int start, UINT flags) const;
    int SelectedCount() const;
    BOOL SortItems(PFNLVCOMPARE compare, LPARAM lParamSort);
    BOOL EnsureVisible(int index);

    DWORD ExtendedStyle() const { return m_extended; }
    DWORD SetExtendedStyle(DWORD extended);
    void SetRowHeight(int pixels);

private:
    struct Row {
        QTreeWidgetItem* item;
        DWORD_PTR data;
        UINT state;
    };

    void ApplyLook();
    void Align(QTreeWidgetItem* item, int column) const;
    // Takes the widget's selection and current row into the rows' states,
    // reporting each change.
    void SyncFromWidget();
    void PushToWidget();
    void Report(int index, UINT oldState, UINT newState);
    int IndexOf(const QTreeWidgetItem* item) const;

    QTreeWidget* m_tree = nullptr;
    std::vector<Row> m_rows;
    std::vector<int> m_formats;
    // An empty row with the columns' alignments, copied for every new row:
    // the copies share its alignments instead of setting each of them.
    std::unique_ptr<QTreeWidgetItem> m_blankRow;
    DWORD m_extended = 0;
    int m_rowHeight = 0;
    bool m_pushing = false;
};
