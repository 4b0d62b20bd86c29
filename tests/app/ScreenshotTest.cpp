// Renders the main window with the selection view on the seeded database at
// the sizes a user gives it: the first start's 500 x 400, a large window and
// the maximised one. With KORVALIN_WRITE_SCREENS set (scripts/screens), the
// pictures are kept under tests/fixtures/screens/ for a person to look at.
#include "tests/app/AppFixture.h"

#include "platform/core/Profile.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/UserPathWindow.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <cstdlib>
#include <string>

namespace korvalin::test {
namespace {

struct Screen {
    const char* name;
    QSize outer; // empty: maximised
};

class ScreenshotTest : public AppTest, public testing::WithParamInterface<Screen> {};

TEST_P(ScreenshotTest, MainWindowWithTheSelectionViewRenders)
{
    Seeded ids = SeedMain();
    AfxWriteProfileInt("Last Selection", "BM_ID", ids.projectNord);
    AfxWriteProfileInt("Last Selection", "BL_ID", ids.workLos1);
    ASSERT_TRUE(Start());
    UserPathWindow window;
    if (GetParam().outer.isEmpty())
        window.Maximise();
    else
        window.Resize(GetParam().outer);
    QImage image = window.Widget()->grab().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), window.ClientRect().size());
    if (std::getenv("KORVALIN_WRITE_SCREENS")) {
        std::string path = std::string(KORVALIN_SCREENS_DIR "/selection-view-") + GetParam().name + ".png";
        EXPECT_TRUE(image.save(QString::fromStdString(path)));
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenshotTest,
                         testing::Values(Screen{"500x400", QSize(500, 400)}, Screen{"1400x900", QSize(1400, 900)},
                                         Screen{"maximised", QSize()}),
                         [](const testing::TestParamInfo<Screen>& info) {
                             return std::string(info.param.outer.isEmpty() ? "Maximised" : "Window") +
                                    (info.param.outer.isEmpty() ? "" : info.param.name);
                         });

} // namespace
} // namespace korvalin::test
