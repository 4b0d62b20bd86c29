// Mnemonics in the frame's menus, typed as a person types them.
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/rc/ResourceScript.h"
#include "tests/fixtures/rc/resource.h"
#include "tests/support/UserPath.h"

#include <QAction>
#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

namespace korvalin::test {
namespace {

namespace up = userpath;

// Counts the OnSave calls so that the test body can read them; SetUp puts it back to 0 before each
// test.
int g_saves = 0;

// Menu IDR_CLASH: "&Seite einrichten" has no handler (greyed), "&Speichern" has one.
class MnemonicFrame : public CFrameWnd {
protected:
    void OnSave() { ++g_saves; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(MnemonicFrame, CFrameWnd)
    ON_COMMAND(ID_FILE_SAVE_WORK, &MnemonicFrame::OnSave)
END_MESSAGE_MAP()

class PopupMenuTest : public testing::Test {
protected:
    void SetUp() override
    {
        CString error;
        ASSERT_TRUE(AfxLoadResourceScript(&error)) << error.GetString();
        g_saves = 0;
        m_frame = new MnemonicFrame;
        ASSERT_TRUE(m_frame->LoadFrame(IDR_CLASH));
        m_frame->ActivateFrame();
    }
    void TearDown() override
    {
        // Popups can be nested, so closing goes on until Qt reports no active one, and only then
        // is the frame destroyed.
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        m_frame->DestroyWindow();
    }
    QWidget* Window() const { return m_frame->GetQWidget(); }

    MnemonicFrame* m_frame = nullptr;
};

TEST_F(PopupMenuTest, MnemonicSharedWithAGreyedItemChoosesTheEnabledOne)
{
    // The s fits both "&Seite einrichten" and "&Speichern"; typed once, it must run OnSave exactly
    // once and leave no menu open.
    up::TypeMnemonics(Window(), "ds");
    EXPECT_EQ(g_saves, 1);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // Confirms the premise: if this item were enabled, the count above would say nothing about
    // passing over greyed items.
    QAction* greyed = up::FindMenuItem(Window(), {"Datei", "Seite einrichten"});
    ASSERT_NE(greyed, nullptr);
    EXPECT_FALSE(greyed->isEnabled());
}

} // namespace
} // namespace korvalin::test
