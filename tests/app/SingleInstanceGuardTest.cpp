#include "tests/app/AppFixture.h"

#include "app/SingleInstanceGuard.h"

#include "platform/ui/CControlBar.h"
#include "res/resource.h"

#include <QAction>
#include <QLabel>
#include <QToolBar>
#include <QWidget>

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

    SingleInstanceGuard second;
    EXPECT_FALSE(second.Create(IDR_MAINFRAME));
    EXPECT_FALSE(window->isMinimized());
    EXPECT_NE(Frame(), nullptr);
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
