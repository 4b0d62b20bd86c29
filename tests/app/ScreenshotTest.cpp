// Renders the main window with the selection view on the seeded database.
// With KORVALIN_WRITE_SCREENS set (scripts/screens), the picture is kept
// under tests/fixtures/screens/ for a person to look at.
#include "tests/app/AppFixture.h"
#include "tests/support/Screens.h"

#include "platform/core/Profile.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>


namespace korvalin::test {
namespace {

using ScreenshotTest = AppTest;

TEST_F(ScreenshotTest, MainWindowWithTheSelectionViewRenders)
{
    Seeded ids = SeedMain();
    AfxWriteProfileInt("Last Selection", "BM_ID", ids.projectNord);
    AfxWriteProfileInt("Last Selection", "BL_ID", ids.workLos1);
    AfxWriteProfileString("Window size", "Rect", "0000 0000 1180 0760");
    ASSERT_TRUE(Start());
    QWidget* window = Frame()->GetQWidget();
    QApplication::processEvents();
    QImage image = window->grab().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.width(), 1000);
    EXPECT_GE(image.height(), 600);
    EXPECT_TRUE(SaveScreen(image, "selection-view"));
}

} // namespace
} // namespace korvalin::test
