/*
 * Checks that the grid widget's painting, scrolling and hit testing depend on what is visible and
 * not on how many rows exist. The fixture builds a filled grid with three fixed rows, one fixed
 * column and merged header cells. The tests render it into an image and read back the widget's
 * count of painted cells, or ask for cell rectangles and the cell under a point. Build must run
 * first, since it creates the window that the other helpers use.
 */
#include "platform/grid/GridWidget.h"

#include "platform/grid/CGridWnd.h"
#include "tests/platform/grid/GridInput.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <string>

namespace korvalin::test {
namespace {

constexpr int kColumns = 14;

// A top-level grid of the sheet's shape, every cell filled.
class GridPaintTest : public testing::Test {
protected:
    void Build(int rows)
    {
        ASSERT_TRUE(grid.Create(RECT{0, 0, 900, 500}, nullptr, 1235));
        // Redraw stays off while the cells are filled; the matching call at the end is needed,
        // because the viewport's updates remain disabled until then.
        grid.SetRedraw(FALSE);
        grid.SetColumnCount(kColumns);
        grid.SetRowCount(rows);
        grid.SetFixedRowCount(3);
        grid.SetFixedColumnCount(1);
        const int widths[kColumns] = {30, 70, 70, 100, 100, 100, 100, 100, 70, 70, 70, 70, 70, 200};
        for (int c = 0; c < kColumns; ++c)
            grid.SetColumnWidth(c, widths[c]);
        for (int r = 0; r < rows; ++r) {
            // The text encodes the position: row 4, column 2 holds "402". Columns stay below 100,
            // so no two cells share a text.
            for (int c = 0; c < kColumns; ++c)
                grid.SetItemText(r, c, CString(std::to_string(r * 100 + c)));
        }
        grid.MergeCells(0, 3, 0, 7);
        grid.MergeCells(0, 8, 0, 12);
        grid.SetRedraw(TRUE);
    }

    GridWidget* Widget() const { return static_cast<GridWidget*>(grid.GetQWidget()); }

    // Paints the window once and gives the number of cells drawn.
    int Paint() const
    {
        QImage image(Widget()->size(), QImage::Format_ARGB32);
        Widget()->render(&image);
        return Widget()->LastPaintedCells();
    }

    // Rows that fit the viewport at least partly, times all columns.
    int VisibleBound() const
    {
        int height = Widget()->viewport()->height();
        int rowHeight = Widget()->RowHeight();
        // Rounds up so that a partly visible row counts: a height of 100 with rows of 30 gives 129
        // / 30 = 4 rows, hence 56 cells.
        return ((height + rowHeight - 1) / rowHeight) * kColumns;
    }

    CGridWnd grid;
};

TEST_F(GridPaintTest, OnePaintDrawsNoMoreThanTheVisibleCells)
{
    Build(1000);
    int cells = Paint();
    EXPECT_GT(cells, 20);
    EXPECT_LE(cells, VisibleBound());
}

TEST_F(GridPaintTest, AHugeGridPaintsAsManyCellsAsASmallOne)
{
    Build(1000);
    int small = Paint();
    // Only the row count grows, with the viewport unchanged, so an equal count shows that painting
    // does not walk the rows outside it.
    grid.SetRowCount(200000);
    EXPECT_EQ(Paint(), small);
}

TEST_F(GridPaintTest, EnsureVisibleScrollsTheLastRowIntoViewUnderTheFixedRows)
{
    Build(1000);
    RECT rect{};
    EXPECT_FALSE(grid.GetCellRect(999, 1, &rect));
    grid.EnsureVisible(999, 13);
    EXPECT_TRUE(grid.GetCellRect(999, 13, &rect));
    EXPECT_TRUE(grid.GetCellRect(0, 13, &rect)) << "fixed rows stay on top";
    EXPECT_TRUE(grid.GetCellRect(999, 0, &rect)) << "the fixed column stays at the left";
    // Row 3 is the first row that scrolls, as rows 0 to 2 are fixed.
    EXPECT_FALSE(grid.GetCellRect(3, 1, &rect));
    int cells = Paint();
    EXPECT_GT(cells, 0);
    EXPECT_LE(cells, VisibleBound());

    grid.EnsureVisible(3, 1);
    EXPECT_TRUE(grid.GetCellRect(3, 1, &rect));
    EXPECT_EQ(Widget()->verticalScrollBar()->value(), 0);
    EXPECT_EQ(Widget()->horizontalScrollBar()->value(), 0);
}

TEST_F(GridPaintTest, CellUnderAPointFollowsScrollingAndMergedHeadersAnswerTheirFirstCell)
{
    Build(1000);
    EXPECT_EQ(Widget()->CellAt(CellCentre(grid, 4, 2)), CCellID(4, 2));
    EXPECT_EQ(Widget()->CellAt(CellCentre(grid, 0, 5)), CCellID(0, 3));
    grid.EnsureVisible(500, 1);
    QPoint point = CellCentre(grid, 500, 1);
    EXPECT_EQ(Widget()->CellAt(point), CCellID(500, 1));
    EXPECT_EQ(Widget()->CellAt(QPoint(-1, 5)), CCellID());
}

TEST_F(GridPaintTest, PaintingIsSuspendedWhileRedrawIsOff)
{
    Build(50);
    grid.SetRedraw(FALSE);
    EXPECT_FALSE(Widget()->viewport()->updatesEnabled());
    grid.SetRedraw(TRUE);
    EXPECT_TRUE(Widget()->viewport()->updatesEnabled());
    EXPECT_GT(Paint(), 0);
}

} // namespace
} // namespace korvalin::test
