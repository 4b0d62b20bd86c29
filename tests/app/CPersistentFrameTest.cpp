// The main window's placement through the real window: the default and the
// stored rectangles are the window's outer rectangles (title bar and frame
// included), and what the user left at the close is where the next start
// puts the window.
#include "tests/app/AppFixture.h"

#include "platform/core/Profile.h"
#include "tests/support/UserPathWindow.h"
#include "tests/support/QtPrinters.h"

#include <QGuiApplication>
#include <QScreen>


namespace korvalin::test {
namespace {

class CPersistentFrameTest : public AppTest {
protected:
    bool StartAgain()
    {
        m_app.reset();
        m_app = std::make_unique<TestApp>();
        m_app->SetProgramFolder(m_folder.c_str());
        return Start() != FALSE;
    }
};

TEST_F(CPersistentFrameTest, FirstStartPutsTheWholeWindowAtTheDefaultRectangle)
{
    CreateMain();
    ASSERT_TRUE(Start());
    UserPathWindow window;
    EXPECT_EQ(window.OuterRect(), QRect(QPoint(10, 10), QPoint(500 - 1, 400 - 1)));
    EXPECT_GT(window.ClientRect().top(), window.OuterRect().top());
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(window.OuterRect()));
}

TEST_F(CPersistentFrameTest, TheRectangleTheUserLeftComesBackAtTheNextStart)
{
    CreateMain();
    ASSERT_TRUE(Start());
    UserPathWindow window;
    window.Resize(QSize(700, 520));
    window.Widget()->move(30, 40); // dragged by its title bar
    SettleEvents();
    QRect left = window.OuterRect();
    ASSERT_EQ(left, QRect(30, 40, 700, 520));
    ASSERT_TRUE(window.Close());
    EXPECT_EQ(AfxGetProfileString("Window size", "Rect", ""), "0030 0040 0730 0560");

    UserPathWindow again = StartProgramAgain([this] { return StartAgain(); });
    ASSERT_TRUE(again.IsOpen());
    EXPECT_EQ(again.OuterRect(), left);
}

// The last run was on a monitor that is gone: a rectangle that lies off
// every screen comes back onto the primary one with its size; one that
// still shares a part with a screen stays where it was.
TEST_F(CPersistentFrameTest, RectangleOffEveryScreenComesBackOntoThePrimaryOne)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* stored;
        QRect expected;
    } cases[] = {
        {"5000 4000 5400 4300", QRect(area.topLeft(), QSize(400, 300))},
        {"-900 -900 -500 -600", QRect(area.topLeft(), QSize(400, 300))},
        {"0700 0500 1100 0800", QRect(700, 500, 400, 300)},
    };
    CreateMain();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        AfxWriteProfileString("Window size", "Rect", c.stored);
        UserPathWindow window = StartProgramAgain([this] { return StartAgain(); });
        ASSERT_TRUE(window.IsOpen());
        EXPECT_EQ(window.OuterRect(), c.expected);
        EXPECT_TRUE(window.OuterRect().intersects(area));
        ASSERT_TRUE(window.Close());
    }
}

} // namespace
} // namespace korvalin::test
