/*
 * Exercises a program start at its edges: the lock that keeps a second instance out, and the main
 * window a successful start leaves. Each test creates the main database first and then calls
 * Start(). While that instance runs, a further guard must refuse and bring the minimized window
 * back; a lock path that cannot be opened must end the start with a message and status 1. The
 * remaining tests look at toolbar, status bar, icon and pictures of the running window.
 */
#include "tests/app/AppFixture.h"

#include "app/SingleInstanceGuard.h"

#include "platform/ui/CControlBar.h"
#include "platform/ui/SingleInstance.h"
#include "tests/support/MessageBoxQueue.h"
#include "tests/support/TemporaryHome.h"
#include "res/resource.h"

#include <QAction>
#include <QLabel>
#include <QToolBar>
#include <QWidget>

#include <filesystem>
#include <string>

namespace korvalin::test {
namespace {

using SingleInstanceGuardTest = AppTest;

TEST_F(SingleInstanceGuardTest, SecondStartRestoresTheRunningMainWindowAndEnds)
{
    CreateMain();
    ASSERT_TRUE(Start());
    EXPECT_EQ(m_app->GetGuard().GetClassName(), "Korvalin Class");
    QWidget* window = Frame()->GetQWidget();
    window->showMinimized();
    ASSERT_TRUE(window->isMinimized());

    // Create must report false while the first guard is in place, and restoring the window is part
    // of that same call.
    SingleInstanceGuard second;
    EXPECT_FALSE(second.Create(IDR_MAINFRAME));
    EXPECT_FALSE(window->isMinimized());
    EXPECT_NE(Frame(), nullptr);
}

// A lock file in the runtime folder that cannot be opened is no running
// instance: the start ends with a German message and status 1.
TEST_F(SingleInstanceGuardTest, LockFileThatCannotBeOpenedEndsTheStartWithAMessageAndStatusOne)
{
    CreateMain();
    const std::string lock = AfxMutexLockPath("Korvalin Class").toStdString();
    // create_symlink throws if the path exists, so a lock file left there has to go first.
    std::filesystem::remove(lock);
    // The link leads into a folder that does not exist, so opening fails even for root, whom
    // permissions would not stop.
    std::filesystem::create_symlink(NewScratchFolder() + "/fehlt/korvalin.lock", lock);
    std::string text = "Die Sperrdatei gegen einen zweiten Programmstart:\n" + lock +
                       "\nkann nicht angelegt oder geöffnet werden.\n\nDie Anwendung kann deshalb nicht geöffnet "
                       "werden !\n";
    ExpectMessageBox(text.c_str(), IDOK, MB_OK | MB_ICONERROR);
    EXPECT_FALSE(Start());
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
    EXPECT_EQ(m_app->ExitInstance(), 1);
    // The checks above are all non-fatal, so the link is removed even after a failed one and
    // cannot disturb later starts.
    std::filesystem::remove(lock);
}

TEST_F(SingleInstanceGuardTest, MainFrameCarriesToolbarAndStatusBarWithTheIdleText)
{
    CreateMain();
    ASSERT_TRUE(Start());
    EXPECT_NE(AfxFindControlBar(Frame(), AFX_IDW_TOOLBAR), nullptr);
    auto* status = dynamic_cast<CStatusBar*>(AfxFindControlBar(Frame(), AFX_IDW_STATUS_BAR));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->GetPaneText(0), "Bereit");
    EXPECT_EQ(status->GetPaneText(1), ""); // "UF" only while Caps Lock is on
}

TEST_F(SingleInstanceGuardTest, MainWindowToolbarAndSelectionFormShowTheProgramsPictures)
{
    CreateMain();
    ASSERT_TRUE(Start());
    EXPECT_FALSE(Frame()->GetQWidget()->windowIcon().isNull());
    auto* bar = qobject_cast<QToolBar*>(AfxFindControlBar(Frame(), AFX_IDW_TOOLBAR)->GetQWidget());
    ASSERT_NE(bar, nullptr);
    int buttons = 0;
    for (QAction* action : bar->actions()) {
        if (action->isSeparator())
            continue;
        ++buttons;
        EXPECT_FALSE(action->icon().isNull()) << action->toolTip().toStdString();
    }
    // The exact count keeps an empty toolbar from passing, since the loop would then check
    // nothing.
    EXPECT_EQ(buttons, 9);
    int pictures = 0;
    for (QLabel* label : View()->GetQWidget()->findChildren<QLabel*>()) {
        if (!label->pixmap().isNull())
            ++pictures;
    }
    EXPECT_EQ(pictures, 2);
}

} // namespace
} // namespace korvalin::test
