// The menus "Wertelisten" and "Optionen" from the frame: each command,
// clicked in the real menu bar, opens its editor with its title.
#include "tests/app/AppFixture.h"
#include "tests/app/FrameMenu.h"
#include "tests/support/DialogDriver.h"

#include "platform/ui/CDialog.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <string>

namespace korvalin::test {
namespace {

// Row of the test table: a menu command, the dialog resource it must open and that dialog's exact
// caption.
struct EditorCommand {
    const char* name;
    UINT command;
    int dialog;
    const char* title;
};

class CMainFrameEditorsTest : public AppTest, public testing::WithParamInterface<EditorCommand> {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Text that the driver passes to this callback fails the test.
        DialogDriver::Start([](const CString& text) { ADD_FAILURE() << text.GetString(); });
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the driver stops before AppTest takes its own part down.
        DialogDriver::Stop();
        AppTest::TearDown();
    }
};

TEST_P(CMainFrameEditorsTest, MenuItemOpensTheEditorWithItsTitle)
{
    const EditorCommand& c = GetParam();
    CreateMain();
    ASSERT_TRUE(Start());
    // The expectations in the script run only if the dialog opens, so this flag is what fails the
    // test when no editor appears.
    bool shown = false;
    // Registered before the click, since the script has to have run by the time ClickMenuItem
    // returns.
    DialogDriver::Expect(c.dialog, [&](DialogScript& ui) {
        shown = true;
        CString caption;
        ui.Dialog()->GetWindowText(caption);
        EXPECT_EQ(caption, c.title);
        ui.Click(IDCANCEL);
    });
    EXPECT_TRUE(ClickMenuItem(Frame(), c.command));
    EXPECT_TRUE(shown);
    // The editor was left with Cancel, so opening it must not mark the database as changed.
    EXPECT_FALSE(Db()->m_bModified);
}

// The name field becomes the test's suffix, where GoogleTest accepts letters, digits and
// underscores; a title with blanks and quotes could not serve.
INSTANTIATE_TEST_SUITE_P(
    Commands, CMainFrameEditorsTest,
    testing::Values(
        EditorCommand{"Auftraggeber", ID_DB_AUFTRAGGEBER, IDD_DB_AG, "Auftraggeber bearbeiten"},
        EditorCommand{"Auftragnehmer", ID_DB_AUFTRAGNEHMER, IDD_DB_AN, "Auftragnehmer bearbeiten"},
        EditorCommand{"ZTVT", ID_DB_ZTVT, IDD_DB_ZTVT, "ZTVT"},
        EditorCommand{"TPD", ID_DB_TPD, IDD_DB_TPD, "TPD"},
        EditorCommand{"LZA", ID_DB_LZA, IDD_DB_LZA, "\"Lage zur Achse\" Typen bearbeiten"},
        EditorCommand{"Gegenpol", ID_DB_GEGENPOL, IDD_DB_GEGENPOL, "Gegenpol bearbeiten"},
        EditorCommand{"Messmethode", ID_DB_MESSMETHODE, IDD_DB_MESSMETHODE, "Messmethoden bearbeiten"},
        EditorCommand{"QSNr", ID_DB_QSNR, IDD_DB_QSNR, "Qualitätssicherungs-Nummern bearbeiten"},
        EditorCommand{"Ort", ID_DB_ORT, IDD_DB_ORT, "Ortsbezeichnungen für Aufmaßblätter bearbeiten"}),
    [](const testing::TestParamInfo<EditorCommand>& info) { return std::string(info.param.name); });

} // namespace
} // namespace korvalin::test
