// Renders the main window with the measurement-sheet view at 1400 x 900: a
// stored sheet with an object row, ditto marks, a red station outside its
// range and a reading being typed, and a new sheet. With
// KORVALIN_WRITE_SCREENS set (scripts/screens), the pictures are kept under
// tests/fixtures/screens/.
#include "tests/app/SheetFixture.h"

#include "data/records/CBLObjekt.h"
#include "res/resource.h"
#include "tests/platform/grid/GridInput.h"
#include "tests/support/Screens.h"
#include "tests/support/UserPathWindow.h"

#include <QImage>
#include <QPixmap>

namespace korvalin::test {
namespace {

using SheetScreenshotTest = SheetTest;

TEST_F(SheetScreenshotTest, StoredSheetWithAnObjectDittoMarksARedStationAndAnOpenEdit)
{
    StartOn();
    CBLObjekt bridge;
    bridge.Bauleistung_ID = m_ids.work;
    bridge.LfdNr = 1;
    bridge.Station_Anfang = bridge.Station_Ende = 0.05f;
    bridge.Name = "Brücke Mühlbach";
    ASSERT_TRUE(Db()->AddObjekt(bridge));
    AddMeasurement(m_ids.sheetA, 20, 0.15f, "li", 3.9f);
    UserPathWindow window(Frame()->GetQWidget());
    window.Resize(QSize(1400, 900));
    ASSERT_NE(OpenSheet(m_ids.sheetA), nullptr);
    SettleEvents();
    ASSERT_EQ(Cell(5, 0), "-");
    ClickCell(Grid(), 9, 3);
    Type("3,8");
    ASSERT_TRUE(Grid().IsEditing());
    QImage image = window.Widget()->grab().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(SaveScreen(image, "sheet-view-stored"));
}

TEST_F(SheetScreenshotTest, NewSheet)
{
    StartOn();
    UserPathWindow window(Frame()->GetQWidget());
    window.Resize(QSize(1400, 900));
    ClickButton(IDC_AB_NEU);
    ASSERT_NE(Sheet(), nullptr);
    SettleEvents();
    QImage image = window.Widget()->grab().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(SaveScreen(image, "sheet-view-new"));
}

} // namespace
} // namespace korvalin::test
