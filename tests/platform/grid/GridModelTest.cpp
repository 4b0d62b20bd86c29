/*
 * Checks the grid's cell store without a window: rows and columns, cell attributes, modified
 * flags, edits, merges, selection and column defaults. The fixture builds a grid with fixed header
 * cells and counts the calls of the modified handler. Dress writes recognisable values into a row,
 * and ExpectDressed and ExpectDefault read a row back, so a test can follow rows through
 * insertions, deletions and changes of size. In the fixture's grid, rows 3 to 9 and columns 1 to 4
 * are the data area the cases build on.
 */
#include "platform/grid/GridModel.h"

#include <gtest/gtest.h>

namespace korvalin::test {
namespace {

// 10 rows of 5 columns, 3 fixed rows and 1 fixed column, as the sheet has.
class GridModelTest : public testing::Test {
protected:
    void SetUp() override
    {
        grid.SetColumnCount(5);
        grid.SetRowCount(10);
        grid.SetFixedRowCount(3);
        grid.SetFixedColumnCount(1);
        // Called on the turn from unmodified to modified, not for each write; the tests compare
        // the count.
        grid.SetModifiedHandler([this] { ++modifiedMessages; });
    }

    // Gives every cell of row distinct attributes, derived from tag.
    void Dress(int row, int tag)
    {
        // Tag 1 gives column 2 the text "12", the data 102 and the option "L1", so two tags differ
        // in each column and a mixed-up row or column shows.
        CStringArray options;
        options.Add("L" + CString(std::to_string(tag)));
        for (int c = 0; c < grid.GetColumnCount(); ++c) {
            grid.SetItemText(row, c, CString(std::to_string(tag * 10 + c)));
            grid.SetItemFormat(row, c, DT_RIGHT | DT_SINGLELINE);
            grid.SetItemBkColour(row, c, RGB(tag, c, 1));
            grid.SetItemFgColour(row, c, RGB(c, tag, 2));
            grid.SetItemState(row, c, GVIS_READONLY);
            grid.SetItemData(row, c, LPARAM(tag * 100 + c));
        }
        // Comes after the other writes and has to keep them: ExpectDressed still looks for the
        // text and the colours of column 2.
        grid.SetCellCombo(row, 2, options);
    }

    void ExpectDressed(int row, int tag)
    {
        for (int c = 0; c < grid.GetColumnCount(); ++c) {
            SCOPED_TRACE("row " + std::to_string(row) + " column " + std::to_string(c));
            EXPECT_EQ(grid.GetItemText(row, c), CString(std::to_string(tag * 10 + c)));
            EXPECT_EQ(grid.GetItemFormat(row, c), DT_RIGHT | DT_SINGLELINE);
            EXPECT_EQ(grid.GetItemBkColour(row, c), RGB(tag, c, 1));
            EXPECT_EQ(grid.GetItemFgColour(row, c), RGB(c, tag, 2));
            EXPECT_EQ(grid.GetItemState(row, c), GVIS_READONLY);
            EXPECT_EQ(grid.GetItemData(row, c), LPARAM(tag * 100 + c));
            EXPECT_TRUE(grid.GetModified(row, c));
        }
        // The options are dereferenced next, so a cell without a list must stop the check here.
        ASSERT_TRUE(grid.IsComboCell(row, 2));
        EXPECT_EQ(grid.GetCellOptions(row, 2)->front(), "L" + CString(std::to_string(tag)));
        EXPECT_FALSE(grid.IsComboCell(row, 1));
    }

    void ExpectDefault(int row)
    {
        for (int c = 0; c < grid.GetColumnCount(); ++c) {
            SCOPED_TRACE("row " + std::to_string(row) + " column " + std::to_string(c));
            EXPECT_EQ(grid.GetItemText(row, c), "");
            EXPECT_EQ(grid.GetItemFormat(row, c), GridModel::kDefaultFormat);
            EXPECT_EQ(grid.GetItemBkColour(row, c), CLR_DEFAULT);
            EXPECT_EQ(grid.GetItemFgColour(row, c), CLR_DEFAULT);
            EXPECT_EQ(grid.GetItemState(row, c), 0u);
            EXPECT_EQ(grid.GetItemData(row, c), 0);
            EXPECT_FALSE(grid.GetModified(row, c));
            EXPECT_FALSE(grid.IsComboCell(row, c));
        }
    }

    GridModel grid;
    int modifiedMessages = 0;
};

TEST_F(GridModelTest, NewModelHasNoRowsColumnsOrFixedCells)
{
    GridModel fresh;
    EXPECT_EQ(fresh.GetRowCount(), 0);
    EXPECT_EQ(fresh.GetColumnCount(), 0);
    EXPECT_EQ(fresh.GetFixedRowCount(), 0);
    EXPECT_EQ(fresh.GetFixedColumnCount(), 0);
    EXPECT_FALSE(fresh.GetModified());
    // With no cells at all, a write is refused with false and a read returns an empty text.
    EXPECT_FALSE(fresh.SetItemText(0, 0, "x"));
    EXPECT_EQ(fresh.GetItemText(0, 0), "");
}

TEST_F(GridModelTest, InsertAndDeleteMoveEveryCellAttributeWithTheRow)
{
    Dress(4, 1);
    Dress(5, 2);
    Dress(9, 3);

    // Rows from 5 on move down by one, so the row dressed with 2 goes to 6 and the one with 3 to
    // 10, while row 4 stays. The text lands in column 0 of the new row.
    EXPECT_EQ(grid.InsertRow("neu", 5), 5);
    EXPECT_EQ(grid.GetRowCount(), 11);
    ExpectDressed(4, 1);
    EXPECT_EQ(grid.GetItemText(5, 0), "neu");
    // Takes back the text and its modified mark, the two things in which the new row differs from
    // a default one.
    grid.SetItemText(5, 0, "");
    grid.SetModified(false, 5, 0);
    ExpectDefault(5);
    ExpectDressed(6, 2);
    ExpectDressed(10, 3);

    EXPECT_TRUE(grid.DeleteRow(4));
    EXPECT_EQ(grid.GetRowCount(), 10);
    ExpectDefault(4);
    ExpectDressed(5, 2);
    ExpectDressed(9, 3);

    EXPECT_TRUE(grid.DeleteRow(4));
    ExpectDressed(4, 2);
    ExpectDressed(8, 3);
    // After one insertion and two deletions the grid has 9 rows, so row 9 is outside it; reading
    // there gives the default values.
    ExpectDefault(9);
}

TEST_F(GridModelTest, InsertAppendsAndRefusesFixedRowsAndPlacesOutsideTheGrid)
{
    struct Case {
        int before;
        int expected;
    };
    // With 10 rows, 3 of them fixed, -1 and 10 append, 3 is the first place allowed, 0 and 2 lie
    // within the header and 11 is past the end.
    const Case cases[] = {{-1, 10}, {10, 10}, {3, 3}, {2, -1}, {0, -1}, {11, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("before " + std::to_string(c.before));
        GridModel model;
        model.SetColumnCount(2);
        model.SetRowCount(10);
        model.SetFixedRowCount(3);
        model.SetItemText(2, 1, "Kopf");
        EXPECT_EQ(model.InsertRow("", c.before), c.expected);
        EXPECT_EQ(model.GetRowCount(), c.expected < 0 ? 10 : 11);
        EXPECT_EQ(model.GetItemText(2, 1), "Kopf");
    }
}

TEST_F(GridModelTest, DeleteRefusesFixedRowsAndRowsOutsideTheGrid)
{
    grid.SetItemText(2, 1, "Kopf");
    for (int row : {0, 1, 2, 10, -1}) {
        SCOPED_TRACE(row);
        EXPECT_FALSE(grid.DeleteRow(row));
    }
    EXPECT_EQ(grid.GetRowCount(), 10);
    EXPECT_EQ(grid.GetItemText(2, 1), "Kopf");
    EXPECT_TRUE(grid.DeleteRow(3));
    EXPECT_EQ(grid.GetRowCount(), 9);
}

TEST_F(GridModelTest, OneModifiedMessagePerTurnFromUnmodifiedToModified)
{
    grid.SetItemText(3, 1, "a");
    grid.SetItemText(4, 1, "b");
    grid.SetItemText(3, 1, "a");
    // Marks the grid as a whole and not its cells, so (5, 1) stays unmodified; the grid was
    // modified already, so no message follows.
    grid.SetModified(true);
    EXPECT_EQ(modifiedMessages, 1);
    EXPECT_TRUE(grid.GetModified());
    EXPECT_TRUE(grid.GetModified(4, 1));
    EXPECT_FALSE(grid.GetModified(5, 1));

    // Clearing the whole grid sends nothing and clears every cell.
    grid.SetModified(false);
    EXPECT_EQ(modifiedMessages, 1);
    EXPECT_FALSE(grid.GetModified());
    EXPECT_FALSE(grid.GetModified(3, 1));

    // An unchanged edit marks nothing; a changed one turns the grid again.
    ASSERT_TRUE(grid.BeginEdit(3, 1));
    // Returns false as the text is the same, and the mark cleared above stays cleared.
    EXPECT_FALSE(grid.CommitEdit("a"));
    EXPECT_EQ(modifiedMessages, 1);
    EXPECT_FALSE(grid.GetModified());
    ASSERT_TRUE(grid.BeginEdit(3, 1));
    EXPECT_TRUE(grid.CommitEdit("c"));
    EXPECT_EQ(grid.GetItemText(3, 1), "c");
    EXPECT_EQ(modifiedMessages, 2);
    grid.SetItemText(5, 2, "d");
    EXPECT_EQ(modifiedMessages, 2);

    // Clearing one cell leaves the grid modified.
    grid.SetModified(false, 3, 1);
    EXPECT_FALSE(grid.GetModified(3, 1));
    EXPECT_TRUE(grid.GetModified());
}

TEST_F(GridModelTest, EditStartsOnlyOnEditableCellsAndCancelLeavesTheText)
{
    grid.SetItemText(4, 2, "alt");
    grid.SetItemState(5, 2, GVIS_READONLY);
    EXPECT_FALSE(grid.BeginEdit(1, 2)); // fixed row
    EXPECT_FALSE(grid.BeginEdit(4, 0)); // fixed column
    EXPECT_FALSE(grid.BeginEdit(5, 2)); // read-only
    EXPECT_FALSE(grid.BeginEdit(10, 2));
    EXPECT_FALSE(grid.IsEditing());

    ASSERT_TRUE(grid.BeginEdit(4, 2));
    EXPECT_EQ(grid.GetEditCell(), CCellID(4, 2));
    grid.CancelEdit();
    EXPECT_FALSE(grid.IsEditing());
    // With the edit cancelled there is nothing to commit, so the call returns false and the text
    // stays.
    EXPECT_FALSE(grid.CommitEdit("neu"));
    EXPECT_EQ(grid.GetItemText(4, 2), "alt");

    grid.SetEditable(false);
    EXPECT_FALSE(grid.BeginEdit(4, 2));
}

TEST_F(GridModelTest, RowsInsertedOrDeletedAboveAnEditMoveItWithItsRow)
{
    ASSERT_TRUE(grid.BeginEdit(6, 1));
    // The edit follows its row: the insertion at 4 moves it from 6 to 7, the deletion of 3 back to
    // 6. Deleting row 6 itself ends it.
    grid.InsertRow("", 4);
    EXPECT_EQ(grid.GetEditCell(), CCellID(7, 1));
    grid.DeleteRow(3);
    EXPECT_EQ(grid.GetEditCell(), CCellID(6, 1));
    grid.DeleteRow(6);
    EXPECT_FALSE(grid.IsEditing());
}

TEST_F(GridModelTest, RowCountGrowsWithDefaultCellsAndShrinksFromTheEnd)
{
    Dress(5, 7);
    grid.SetRowCount(200000);
    EXPECT_EQ(grid.GetRowCount(), 200000);
    ExpectDressed(5, 7);
    ExpectDefault(199999);
    grid.SetRowCount(6);
    ExpectDressed(5, 7);
    // Fewer rows than the 3 fixed ones lowers the fixed count to 2. Growing again doesn't bring
    // back the cells cut off, so row 5 reads as default.
    grid.SetRowCount(2);
    EXPECT_EQ(grid.GetFixedRowCount(), 2);
    grid.SetRowCount(10);
    ExpectDefault(5);
}

TEST_F(GridModelTest, ColumnsShrinkFromTheEndAndKeepTheirWidths)
{
    grid.SetColumnWidth(1, 70);
    grid.SetItemText(4, 4, "weg");
    grid.SetColumnCount(4);
    EXPECT_EQ(grid.GetItemText(4, 4), "");
    grid.SetColumnCount(5);
    EXPECT_EQ(grid.GetItemText(4, 4), "");
    EXPECT_EQ(grid.GetColumnWidth(1), 70);
    // Column 4 was dropped and added again, so it starts with the default width, while column 1
    // kept its 70.
    EXPECT_EQ(grid.GetColumnWidth(4), GridModel::kDefaultColumnWidth);
    EXPECT_FALSE(grid.SetColumnWidth(5, 10));
}

TEST_F(GridModelTest, MergesAreRefusedWhenSingleOverlappingOrOutside)
{
    EXPECT_TRUE(grid.MergeCells(0, 1, 0, 3));
    // This and the next two are refused for different reasons: column 3 already belongs to the
    // first merge, a single cell is no merge, and column 5 doesn't exist.
    EXPECT_FALSE(grid.MergeCells(0, 3, 0, 4));
    EXPECT_FALSE(grid.MergeCells(1, 1, 1, 1));
    EXPECT_FALSE(grid.MergeCells(0, 4, 0, 5));
    EXPECT_TRUE(grid.MergeCells(1, 1, 1, 2));
    EXPECT_EQ(grid.GetMergedRange(0, 2), CCellRange(0, 1, 0, 3));
    EXPECT_FALSE(grid.GetMergedRange(0, 4).IsValid());

    // A data row inserted below the header leaves the header merges alone.
    grid.InsertRow("", 3);
    EXPECT_EQ(grid.GetMergedRange(0, 2), CCellRange(0, 1, 0, 3));
}

TEST_F(GridModelTest, ClickSelectsACellShiftExtendsAndTheFixedColumnSelectsTheRow)
{
    grid.SelectCell(CCellID(4, 2), false);
    EXPECT_EQ(grid.GetSelectedCellRange(), CCellRange(4, 2, 4, 2));
    EXPECT_EQ(grid.GetFocusCell(), CCellID(4, 2));
    // The anchor (4, 2) and the new corner (6, 1) are put in order per axis, which gives (4, 1) to
    // (6, 2).
    grid.SelectCell(CCellID(6, 1), true);
    EXPECT_EQ(grid.GetSelectedCellRange(), CCellRange(4, 1, 6, 2));
    EXPECT_TRUE(grid.IsCellSelected(5, 1));
    EXPECT_FALSE(grid.IsCellSelected(5, 3));

    grid.SelectCell(CCellID(7, 0), false);
    EXPECT_EQ(grid.GetSelectedCellRange(), CCellRange(7, 1, 7, 4));

    // A default CCellRange is invalid and clears the selection.
    grid.SetSelectedRange(CCellRange());
    EXPECT_FALSE(grid.GetSelectedCellRange().IsValid());
    EXPECT_FALSE(grid.IsCellSelected(7, 1));
}

TEST_F(GridModelTest, CellsOfAComboColumnShareOneOptionList)
{
    CStringArray lanes;
    lanes.Add("L");
    lanes.Add("R");
    for (int r = 3; r < 10; ++r)
        grid.SetCellCombo(r, 2, lanes);
    // Compares the pointers, not the contents: seven separate calls with equal options must end in
    // one shared list.
    EXPECT_EQ(grid.GetCellOptions(3, 2), grid.GetCellOptions(9, 2));
    ASSERT_EQ(grid.GetCellOptions(3, 2)->size(), 2u);
    // Turns the cell back into a text cell, which drops its options.
    EXPECT_TRUE(grid.SetCellText(3, 2));
    EXPECT_EQ(grid.GetCellOptions(3, 2), nullptr);
}

// Column defaults: what untouched cells of the data rows read as.
TEST_F(GridModelTest, MissingCellsReadAsTheirColumnDefaultOnlyInDataRows)
{
    GridModel::Cell lane;
    // Text and modified are set just to show that SetColumnDefault leaves them out.
    lane.text = "ignored";
    lane.modified = true;
    lane.format = DT_CENTER | DT_SINGLELINE;
    lane.bk = RGB(220, 220, 190);
    lane.fg = RGB(1, 2, 3);
    lane.state = GVIS_READONLY;
    lane.data = 7;
    ASSERT_TRUE(grid.SetColumnDefault(2, lane));
    EXPECT_FALSE(grid.SetColumnDefault(5, lane));
    EXPECT_FALSE(grid.SetColumnDefault(-1, lane));
    EXPECT_EQ(grid.ColumnDefault(2).text, "") << "a default has no text";
    EXPECT_FALSE(grid.ColumnDefault(2).modified);
    for (int row : {3, 9}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(grid.GetItemText(row, 2), "");
        EXPECT_EQ(grid.GetItemFormat(row, 2), UINT(DT_CENTER | DT_SINGLELINE));
        EXPECT_EQ(grid.GetItemBkColour(row, 2), RGB(220, 220, 190));
        EXPECT_EQ(grid.GetItemFgColour(row, 2), RGB(1, 2, 3));
        EXPECT_EQ(grid.GetItemState(row, 2), UINT(GVIS_READONLY));
        EXPECT_EQ(grid.GetItemData(row, 2), 7);
        EXPECT_FALSE(grid.GetModified(row, 2));
        EXPECT_FALSE(grid.IsCellEditable(row, 2));
    }
    // Header rows and the other columns keep the plain default.
    EXPECT_EQ(grid.GetItemFormat(1, 2), GridModel::kDefaultFormat);
    EXPECT_EQ(grid.GetItemState(1, 2), 0u);
    EXPECT_EQ(grid.GetItemFormat(3, 1), GridModel::kDefaultFormat);
    EXPECT_FALSE(grid.GetModified());
    // Rows added later read as the default too.
    grid.SetRowCount(20);
    EXPECT_EQ(grid.GetItemData(19, 2), 7);
    // InsertRow returns the new row's index, 4, which is then read back as untouched.
    EXPECT_EQ(grid.GetItemData(grid.InsertRow("", 4), 2), 7);
}

TEST_F(GridModelTest, AFirstWriteStartsFromTheDefaultsAndStoredCellsKeepThemAfterAChange)
{
    GridModel::Cell right;
    right.format = DT_RIGHT | DT_SINGLELINE;
    grid.SetColumnDefault(1, right);
    grid.SetColumnDefault(3, right);
    // A write to column 3 stores the cells up to it, each from its column's default.
    ASSERT_TRUE(grid.SetItemText(5, 3, "4,2"));
    EXPECT_EQ(grid.GetItemFormat(5, 3), UINT(DT_RIGHT | DT_SINGLELINE));
    EXPECT_EQ(grid.GetItemFormat(5, 1), UINT(DT_RIGHT | DT_SINGLELINE));
    EXPECT_FALSE(grid.GetModified(5, 1));
    EXPECT_TRUE(grid.GetModified(5, 3));
    // A changed default reaches the untouched cells only.
    GridModel::Cell centred;
    centred.format = DT_CENTER | DT_SINGLELINE;
    // Row 5 stores its cells up to column 3, so (5, 1) stays right-aligned. Row 6 was not written
    // and column 4 of row 5 lies beyond the stored cells, so both follow the new defaults.
    grid.SetColumnDefault(1, centred);
    grid.SetColumnDefault(4, centred);
    EXPECT_EQ(grid.GetItemFormat(5, 1), UINT(DT_RIGHT | DT_SINGLELINE));
    EXPECT_EQ(grid.GetItemFormat(6, 1), UINT(DT_CENTER | DT_SINGLELINE));
    EXPECT_EQ(grid.GetItemFormat(5, 4), UINT(DT_CENTER | DT_SINGLELINE)) << "beyond the last written cell";
    // The stored row moves with an insertion; the new row reads as the defaults.
    ASSERT_EQ(grid.InsertRow("", 5), 5);
    EXPECT_EQ(grid.GetItemText(6, 3), "4,2");
    EXPECT_EQ(grid.GetItemFormat(6, 1), UINT(DT_RIGHT | DT_SINGLELINE));
    EXPECT_EQ(grid.GetItemFormat(5, 1), UINT(DT_CENTER | DT_SINGLELINE));
}

TEST_F(GridModelTest, AComboDefaultMakesEveryUntouchedCellOfTheColumnAComboCell)
{
    CStringArray lanes;
    lanes.Add("li");
    lanes.Add("re");
    ASSERT_TRUE(grid.SetCellCombo(3, 2, lanes));
    // Copies a cell that is already a combo cell, options included, to serve as the column's
    // default; the header row 1 still doesn't take it.
    GridModel::Cell lane = grid.CellAt(3, 2);
    grid.SetColumnDefault(2, lane);
    EXPECT_TRUE(grid.IsComboCell(8, 2));
    ASSERT_NE(grid.GetCellOptions(8, 2), nullptr);
    EXPECT_EQ(grid.GetCellOptions(8, 2)->back(), "re");
    EXPECT_FALSE(grid.IsComboCell(1, 2));
    EXPECT_FALSE(grid.IsComboCell(8, 3));
}

} // namespace
} // namespace korvalin::test
