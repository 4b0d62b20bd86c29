// The normal rectangle of a top-level window is its outer rectangle: given
// before the window is shown, the frame lands there (title bar included);
// read back while maximised or minimised, it is the rectangle the window
// returns to.
#include "platform/ui/FramePlacement.h"

#include "tests/support/QtPrinters.h"

#include <QApplication>
#include <QMainWindow>

#include <gtest/gtest.h>

namespace korvalin::test {
namespace {

void Settle()
{
    for (int round = 0; round < 3; ++round)
        QApplication::processEvents();
}

TEST(FramePlacementTest, OuterRectangleGivenBeforeTheFirstShowHoldsTheFrame)
{
    const QRect outer(10, 10, 490, 390);
    struct Case {
        const char* name;
        Qt::WindowState shownAs;
    };
    const Case cases[] = {{"normal", Qt::WindowNoState}, {"maximised", Qt::WindowMaximized}, {"minimised", Qt::WindowMinimized}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QMainWindow window;
        window.resize(800, 600);
        AfxSetNormalFrameRect(&window, outer);
        window.setWindowState(c.shownAs);
        window.show();
        Settle();
        EXPECT_EQ(AfxNormalFrameRect(&window), outer);
        window.showNormal();
        Settle();
        EXPECT_EQ(window.frameGeometry(), outer);
        EXPECT_GT(window.geometry().top(), outer.top()); // the title bar is inside the rectangle
        EXPECT_EQ(AfxNormalFrameRect(&window), outer);
    }
}

TEST(FramePlacementTest, NormalRectangleFollowsTheUsersChangesAndSurvivesMaximising)
{
    QMainWindow window;
    AfxSetNormalFrameRect(&window, QRect(40, 50, 600, 480));
    window.show();
    Settle();
    window.resize(700, 500); // the user drags the border
    window.move(60, 70);
    Settle();
    QRect moved = window.frameGeometry();
    EXPECT_EQ(moved.topLeft(), QPoint(60, 70));
    EXPECT_EQ(AfxNormalFrameRect(&window), moved);
    window.showMaximized();
    Settle();
    EXPECT_NE(window.frameGeometry(), moved);
    EXPECT_EQ(AfxNormalFrameRect(&window), moved);
    window.showNormal();
    Settle();
    EXPECT_EQ(window.frameGeometry(), moved);

    AfxSetNormalFrameRect(&window, QRect(20, 30, 500, 400)); // while shown
    Settle();
    EXPECT_EQ(window.frameGeometry(), QRect(20, 30, 500, 400));
}

} // namespace
} // namespace korvalin::test
