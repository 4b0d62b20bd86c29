#include "platform/ui/controls/CListCtrl.h"

#include "platform/ui/controls/CImageList.h"

#include "tests/platform/ui/TestDialog.h"

#include <QImage>
#include <QItemSelectionModel>
#include <QPalette>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace korvalin::test {
namespace {

using Log = std::vector<std::string>;

// A list that handles its own column clicks, as a sorting list does.
class ReflectingList : public CListCtrl {
public:
    Log clicks;

protected:
    void OnColumnClick(NMHDR* hdr, LRESULT* result)
    {
        clicks.push_back("reflected " + std::to_string(reinterpret_cast<NMLISTVIEW*>(hdr)->iSubItem));
        *result = 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ReflectingList, CListCtrl)
    ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, &ReflectingList::OnColumnClick)
END_MESSAGE_MAP()

class CListCtrlTest : public DialogTestBase {
protected:
    // Runs check on the test dialog's list view, with three columns and rows.
    void WithList(const std::function<void(TestDialog&, CListCtrl&, DialogScript&)>& check)
    {
        TestDialog dialog;
        DialogDriver::Expect(IDD_TEST, [&](DialogScript& ui) {
            auto* list = static_cast<CListCtrl*>(ui.Dialog()->GetDlgItem(IDC_LIST));
            EXPECT_EQ(list->InsertColumn(0, "Nr.", LVCFMT_RIGHT, 40), 0);
            EXPECT_EQ(list->InsertColumn(1, "Station", LVCFMT_RIGHT, 80), 1);
            EXPECT_EQ(list->InsertColumn(5, "Bemerkung", LVCFMT_LEFT, 120), 2);
            for (const char* row : {"3", "2", "1"})
                list->SetItemData(list->InsertItem(0, row), DWORD_PTR(std::atoi(row)));
            dialog.log.clear();
            check(dialog, *list, ui);
            ui.Key(VK_ESCAPE);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
};

TEST_F(CListCtrlTest, ColumnsAndRowsAnswerAsInserted)
{
    WithList([](TestDialog&, CListCtrl& list, DialogScript&) {
        EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 3);
        EXPECT_EQ(list.GetColumnWidth(1), 80);
        EXPECT_TRUE(list.SetColumnWidth(1, 95));
        EXPECT_EQ(list.GetColumnWidth(1), 95);
        EXPECT_EQ(list.InsertColumn(-1, "x"), -1);
        ASSERT_EQ(list.GetItemCount(), 3);
        EXPECT_EQ(list.GetItemText(0, 0), "1"); // 0 inserts at the top
        EXPECT_TRUE(list.SetItemText(2, 1, "0 + 100,000"));
        EXPECT_EQ(list.GetItemText(2, 1), "0 + 100,000");
        EXPECT_FALSE(list.SetItemText(3, 0, "x"));
        EXPECT_FALSE(list.SetItemText(0, 3, "x"));
        EXPECT_EQ(list.GetItemData(1), 2u);
        EXPECT_EQ(list.InsertItem(99, "4"), 3);
        EXPECT_EQ(list.InsertItem(-1, "x"), -1);
        // Column 0 stays left-aligned whatever format it was given.
        auto* tree = static_cast<QTreeWidget*>(list.GetQWidget());
        EXPECT_EQ(tree->topLevelItem(0)->textAlignment(0) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        EXPECT_EQ(tree->topLevelItem(0)->textAlignment(1) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        EXPECT_TRUE(list.DeleteAllItems());
        EXPECT_EQ(list.GetItemCount(), 0);
    });
}

// Grid lines and the row height come from an item style; the selected row
// must still be painted in the highlight colour, or its text (highlighted
// text colour) vanishes on the plain background.
TEST_F(CListCtrlTest, SelectedRowOfAGridListIsPaintedHighlighted)
{
    WithList([](TestDialog&, CListCtrl& list, DialogScript&) {
        CImageList rows;
        rows.Create(1, 15, ILC_COLOR, 0, 1);
        list.SetImageList(&rows, LVSIL_SMALL);
        list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        auto* tree = static_cast<QTreeWidget*>(list.GetQWidget());
        QImage image = tree->viewport()->grab().toImage();
        QRect row = tree->visualItemRect(tree->topLevelItem(1));
        QColor highlight = tree->palette().color(QPalette::Inactive, QPalette::Highlight);
        QColor active = tree->palette().color(QPalette::Active, QPalette::Highlight);
        // Right of the row's short text, inside the visible part of the row.
        QColor seen = image.pixelColor(std::min(row.left() + 30, image.width() - 2), row.center().y());
        EXPECT_TRUE(seen == highlight || seen == active) << seen.name().toStdString();
        list.SetImageList(nullptr, LVSIL_SMALL);
    });
}

TEST_F(CListCtrlTest, StateChangesOfTheProgramAndTheUserAreReported)
{
    WithList([](TestDialog& dialog, CListCtrl& list, DialogScript& ui) {
        list.SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED);
        EXPECT_EQ(list.GetSelectedCount(), 3);
        EXPECT_EQ(dialog.log, (Log{"itemchanged 0 0>2", "itemchanged 1 0>2", "itemchanged 2 0>2"}));
        list.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
        EXPECT_EQ(list.GetNextItem(1, LVNI_SELECTED), -1);
        EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 1);
        ui.ClickInto(IDC_LIST);
        dialog.log.clear();
        ui.ClickRow(IDC_LIST, 2);
        // The old row's loss comes first.
        EXPECT_EQ(dialog.log, (Log{"itemchanged 1 3>0", "itemchanged 2 0>3"}));
        EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
        // The focused row need not be selected.
        list.SetItemState(2, 0, LVIS_SELECTED);
        EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), -1);
        EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 2);
    });
}

int CompareKeys(LPARAM a, LPARAM b, LPARAM)
{
    // Ties answer "first stays first" (-1): not a strict weak order.
    return a / 10 > b / 10 ? 1 : -1;
}

TEST_F(CListCtrlTest, SortItemsIsStableAndMovesARowOnlyForAPositiveAnswer)
{
    WithList([](TestDialog&, CListCtrl& list, DialogScript&) {
        list.DeleteAllItems();
        const int keys[] = {30, 11, 20, 12, 10};
        for (int i = 0; i < 5; ++i)
            list.SetItemData(list.InsertItem(i, std::to_string(keys[i]).c_str()), DWORD_PTR(keys[i]));
        list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        EXPECT_TRUE(list.SortItems(&CompareKeys, 0));
        const char* order[] = {"11", "12", "10", "20", "30"};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(list.GetItemText(i, 0), order[i]) << i;
        EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 4); // the state moves with its row
    });
}

int g_comparisons = 0;

int CompareCounted(LPARAM a, LPARAM b, LPARAM)
{
    ++g_comparisons;
    return a > b ? 1 : a < b ? -1 : 0;
}

// The list comparators read two records per call, so a long list must not
// cost a number of calls that grows with the square of its rows.
TEST_F(CListCtrlTest, SortItemsOfAThousandRowsAsksTheComparatorAboutNLogNTimes)
{
    WithList([](TestDialog&, CListCtrl& list, DialogScript&) {
        list.DeleteAllItems();
        const int rows = 1024;
        for (int i = 0; i < rows; ++i)
            list.SetItemData(list.InsertItem(i, std::to_string(rows - i).c_str()), DWORD_PTR(rows - i));
        g_comparisons = 0;
        EXPECT_TRUE(list.SortItems(&CompareCounted, 0));
        EXPECT_LE(g_comparisons, rows * 10);
        for (int i = 0; i < rows; ++i)
            ASSERT_EQ(list.GetItemData(i), DWORD_PTR(i + 1)) << i;
    });
}

// Taking out and putting back each row made the view lay out all rows per
// row; the sorted order reaches the widget in one removal and one insertion.
TEST_F(CListCtrlTest, SortItemsMovesTheRowsOfTheWidgetInOneStep)
{
    WithList([](TestDialog&, CListCtrl& list, DialogScript&) {
        list.DeleteAllItems();
        const int rows = 500;
        for (int i = 0; i < rows; ++i)
            list.SetItemData(list.InsertItem(i, std::to_string(rows - i).c_str()), DWORD_PTR(rows - i));
        list.SetItemState(7, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        auto* tree = static_cast<QTreeWidget*>(list.GetQWidget());
        int removals = 0;
        int insertions = 0;
        QObject::connect(tree->model(), &QAbstractItemModel::rowsRemoved, [&] { ++removals; });
        QObject::connect(tree->model(), &QAbstractItemModel::rowsInserted, [&] { ++insertions; });
        EXPECT_TRUE(list.SortItems(&CompareCounted, 0));
        EXPECT_LE(removals, 1);
        EXPECT_LE(insertions, 1);
        ASSERT_EQ(tree->topLevelItemCount(), rows);
        for (int i = 0; i < rows; ++i)
            ASSERT_EQ(tree->topLevelItem(i)->text(0).toStdString(), std::to_string(i + 1)) << i;
        // The selected row (text "493") keeps its state at its new place.
        EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), rows - 8);
        EXPECT_TRUE(tree->topLevelItem(rows - 8)->isSelected());
        EXPECT_EQ(tree->currentItem(), tree->topLevelItem(rows - 8));
    });
}

// An item's own setSelected looks its row up among all rows, so handing the
// states to the widget row by row cost n² steps per change: each change and
// each sort reaches the widget as one new selection, which shows exactly the
// rows' states.
TEST_F(CListCtrlTest, RowStatesReachTheWidgetInOneSelectionPerChange)
{
    WithList([](TestDialog&, CListCtrl& list, DialogScript&) {
        list.DeleteAllItems();
        const int rows = 2000;
        for (int i = 0; i < rows; ++i)
            list.SetItemData(list.InsertItem(i, std::to_string(rows - i).c_str()), DWORD_PTR(rows - i));
        auto* tree = static_cast<QTreeWidget*>(list.GetQWidget());
        int selections = 0;
        QObject::connect(tree->selectionModel(), &QItemSelectionModel::selectionChanged, [&] { ++selections; });
        const UINT both = LVIS_SELECTED | LVIS_FOCUSED;
        struct Case {
            const char* what;
            std::function<void()> change;
            int selections; // at most
            int selected;
        };
        const Case cases[] = {
            {"one row selected and focused", [&] { list.SetItemState(10, both, both); }, 1, 1},
            {"a second row selected", [&] { list.SetItemState(11, LVIS_SELECTED, LVIS_SELECTED); }, 1, 2},
            {"a block selected one by one",
             [&] {
                 for (int i = 500; i < 510; ++i)
                     list.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
             },
             10, 12},
            // Taking the rows out drops their selection first.
            {"sorted", [&] { list.SortItems(&CompareCounted, 0); }, 2, 12},
            {"every row selected", [&] { list.SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED); }, 1, rows},
            {"none selected", [&] { list.SetItemState(-1, 0, LVIS_SELECTED); }, 1, 0},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            selections = 0;
            c.change();
            EXPECT_LE(selections, c.selections);
            EXPECT_EQ(list.GetSelectedCount(), c.selected);
            int focused = -1;
            for (int i = 0; i < rows; ++i) {
                ASSERT_EQ(tree->topLevelItem(i)->isSelected(), list.GetItemState(i, LVIS_SELECTED) != 0) << i;
                if (list.GetItemState(i, LVIS_FOCUSED))
                    focused = i;
            }
            ASSERT_GE(focused, 0);
            EXPECT_EQ(tree->currentItem(), tree->topLevelItem(focused));
        }
        // The focused row (text "1990") is at its sorted place, and still current.
        EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), rows - 11);
    });
}

TEST_F(CListCtrlTest, ColumnClickIsReflectedToTheControlFirst)
{
    ReflectingList reflecting;
    WithList([&](TestDialog& dialog, CListCtrl&, DialogScript& ui) {
        ui.ClickColumn(IDC_LIST, 1);
        EXPECT_EQ(dialog.log, (Log{"columnclick 1"}));
        dialog.log.clear();
        ASSERT_TRUE(reflecting.SubclassDlgItem(IDC_LIST, ui.Dialog()));
        ui.ClickColumn(IDC_LIST, 2);
        EXPECT_EQ(reflecting.clicks, (Log{"reflected 2"}));
        EXPECT_TRUE(dialog.log.empty());
    });
    EXPECT_EQ(reflecting.m_hWnd, nullptr);
}

} // namespace
} // namespace korvalin::test
