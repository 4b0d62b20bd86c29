// A work item numbered by profiles, 100 000 of them on two lanes: the sheet
// view loads its 2·10⁵ grid rows, shows a stored reading in its place near
// the end, and Ctrl+End scrolls there painting no more than the visible
// cells.
#include "tests/app/SheetFixture.h"

#include "data/records/CAufmassblatt.h"
#include "platform/grid/GridWidget.h"
#include "tests/platform/grid/GridInput.h"
#include "tests/support/UserPath.h"

#include <QCoreApplication>
#include <QImage>
#include <QScrollBar>

namespace korvalin::test {
namespace {

constexpr int kProfiles = 100000;

using SheetLargeTest = SheetTest;

TEST_F(SheetLargeTest, ProfileWorkItemOfTwoHundredThousandRowsLoadsAndScrollsToTheEnd)
{
    StartOn();
    CBauleistung work;
    Db()->GetCurrentBauleistung(work);
    work.Bauleistung_ID = -1;
    work.Name = "Profile";
    work.ProfilNr = TRUE;
    work.Station_Anfang = 1.0f;
    work.Station_Ende = float(kProfiles);
    // One row per profile and lane.
    work.Station_Abstand = 1000;
    ASSERT_TRUE(Db()->AddBauleistung(work));
    CAufmassblatt sheet;
    sheet.Aufmassblatt_ID = -1;
    sheet.InitFromBauleistung(work);
    sheet.LfdNr = 1;
    ASSERT_TRUE(Db()->AddAufmassblatt(sheet));
    m_ids.work = work.Bauleistung_ID;
    AddMeasurement(sheet.Aufmassblatt_ID, 1, float(kProfiles - 1), "re", 3.3f);
    Db()->m_BL_ID = work.Bauleistung_ID;

    ASSERT_NE(OpenSheet(sheet.Aufmassblatt_ID), nullptr);
    const int last = CViewAufmass2::FIXED_ROWS + 2 * kProfiles - 1;
    ASSERT_GT(Grid().GetRowCount(), last);
    EXPECT_EQ(Row(3), "1|li|||||||||||");
    EXPECT_EQ(Row(4), "\"\"|re|||||||||||");
    const int stored = last - 2;
    EXPECT_EQ(Row(stored - 1), "99999|li|||||||||||");
    EXPECT_EQ(Row(stored), "\"\"|re|3,3|||||||||3,3|");
    EXPECT_EQ(Row(last - 1), "100000|li|||||||||||");
    EXPECT_TRUE(Grid().IsRowEmpty(last + 1));

    // Ctrl+End in the grid: the last row comes into view.
    ClickCell(Grid(), 3, 1);
    userpath::TypeKey(Frame()->GetQWidget(), Qt::Key_End, Qt::ControlModifier);
    QCoreApplication::processEvents();
    auto* widget = static_cast<GridWidget*>(Grid().GetQWidget());
    RECT rect{};
    EXPECT_EQ(Grid().GetFocusCell().row, Grid().GetRowCount() - 1);
    EXPECT_TRUE(Grid().GetCellRect(Grid().GetRowCount() - 1, CViewAufmass2::COL_BEMERKUNG, &rect));
    EXPECT_FALSE(Grid().GetCellRect(3, 1, &rect));
    EXPECT_GT(widget->verticalScrollBar()->value(), 0);
    QImage image(widget->size(), QImage::Format_ARGB32);
    widget->render(&image);
    const int rowHeight = widget->RowHeight();
    const int visibleRows = (widget->viewport()->height() + rowHeight - 1) / rowHeight;
    EXPECT_GT(widget->LastPaintedCells(), 0);
    EXPECT_LE(widget->LastPaintedCells(), visibleRows * CViewAufmass2::COL_COUNT);
}

} // namespace
} // namespace korvalin::test
