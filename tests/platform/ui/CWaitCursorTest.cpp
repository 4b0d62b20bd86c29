/*
 * Checks that nested wait cursors share one depth count, and that a wait cursor set through
 * SetCursor ends when the event loop runs.
 */
#include "platform/ui/CWaitCursor.h"

#include <QApplication>
#include <QCursor>

#include <gtest/gtest.h>

namespace {

bool WaitShown() { return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor; }

TEST(CWaitCursorTest, ScopedWaitCursorsNestAndEndWithTheLastOne)
{
    {
        CWaitCursor outer;
        {
            CWaitCursor inner;
            EXPECT_EQ(AfxWaitCursorDepth(), 2);
        }
        EXPECT_TRUE(WaitShown());
        // Restore keeps the wait cursor while outer is still in scope; the depth reaches 0 when
        // outer is destroyed.
        outer.Restore();
        EXPECT_TRUE(WaitShown());
    }
    EXPECT_EQ(AfxWaitCursorDepth(), 0);
    EXPECT_FALSE(WaitShown());
    AfxEndWaitCursor(); // one too many does nothing
    EXPECT_EQ(AfxWaitCursorDepth(), 0);
}

TEST(CWaitCursorTest, WaitCursorFromSetCursorEndsWhenTheEventLoopRuns)
{
    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    EXPECT_EQ(previous, LoadCursor(nullptr, IDC_ARROW));
    EXPECT_TRUE(WaitShown());
    QApplication::processEvents();
    EXPECT_FALSE(WaitShown());
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
    // The arrow ends the wait cursor at once, with no event loop pass between.
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    EXPECT_FALSE(WaitShown());
}

} // namespace
