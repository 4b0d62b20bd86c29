// The selection view's project and work-item buttons open their dialogs:
// "Neu" for a project makes it current and listed, "Bearbeiten" of a work
// item hands the sheet list's five layer flags to the editor, and a
// cancelled editor changes nothing.
#include "tests/app/AppFixture.h"
#include "tests/support/DialogDriver.h"

#include "app/CViewAuswahl.h"
#include "app/ListBM.h"
#include "dialogs/workitems/CDialogBauleistung.h"

#include "data/gateway/CDb.h"
#include "data/records/CBaumassnahme.h"

#include "platform/core/Profile.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/controls/CComboBox.h"
#include "res/resource.h"

#include <gtest/gtest.h>

namespace korvalin::test {
namespace {

// Drives the selection view's buttons with scripted dialogs. Each test seeds the database, starts
// the program, hands DialogDriver::Expect the script for the coming dialog and then clicks the
// button that opens it, so the script must be registered before the click. The script looks at the
// open editor and closes it with OK or Cancel; what the test checks after the click is the state
// that this left in Db() and the view. The driver's own messages become test failures through the
// handler given in SetUp.
class SelectionEditorsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        DialogDriver::Start([](const CString& text) { ADD_FAILURE() << text.GetString(); });
    }
    void TearDown() override
    {
        // Reverse of SetUp: the driver stops while the application it works on still exists.
        DialogDriver::Stop();
        AppTest::TearDown();
    }
    static void ChooseFirst(DialogScript& ui, int combo)
    {
        auto* box = static_cast<CComboBox*>(ui.Dialog()->GetDlgItem(combo));
        // A fatal assertion leaves just this helper, so with an empty list nothing is chosen and
        // the calling script goes on to its next step.
        ASSERT_GT(box->GetCount(), 0) << combo;
        ui.Choose(combo, 0);
    }
};

TEST_F(SelectionEditorsTest, NewProjectBecomesCurrentAndListed)
{
    SeedMain();
    ASSERT_TRUE(Start());
    DialogDriver::Expect(IDD_BAUMASSNAHME, [](DialogScript& ui) {
        CString title;
        ui.Dialog()->GetWindowText(title);
        EXPECT_EQ(title, "Neue Baumaßnahme");
        ui.Enter(IDC_BM_NAME, "Umgehung Süd");
        ChooseFirst(ui, IDC_BM_AN);
        ChooseFirst(ui, IDC_BM_AG);
        ui.Enter(IDC_BM_KOSTENSTELLE, "KS 12");
        ui.Click(IDOK);
    });
    ClickButton(IDC_BM_NEU);
    CBaumassnahme project;
    // The lookup goes through the current project id, so an id that still named the old project
    // would show up as a wrong name below.
    project.Baumassnahme_ID = Db()->m_BM_ID;
    ASSERT_TRUE(Db()->GetBaumassnahme(project));
    EXPECT_EQ(project.Name, "Umgehung Süd");
    EXPECT_EQ(project.Kostenstelle, "KS 12");
    // The new project has no work item yet; -1 stands for none, and a work item of the previous
    // project must not stay current.
    EXPECT_EQ(Db()->m_BL_ID, -1);
    ListBM& list = View()->GetProjectList();
    const int row = list.GetSelectedIndex();
    ASSERT_GE(row, 0);
    // Each list row carries its project's id as item data, which ties the selected row to the
    // stored record independently of the displayed text.
    EXPECT_EQ(LONG(list.GetItemData(row)), project.Baumassnahme_ID);
}

TEST_F(SelectionEditorsTest, EditWorkItemHandsOverTheFiveLayerFlags)
{
    const Seeded ids = SeedMain();
    // Both ids must be in the profile before Start, which takes the last selection from there.
    AfxWriteProfileInt("Last Selection", "BM_ID", ids.projectNord);
    AfxWriteProfileInt("Last Selection", "BL_ID", ids.workLos1);
    ASSERT_TRUE(Start());
    // DS, BS, TS2, TS1, FS.
    const BYTE flags[5] = {1, 0, 1, 0, 1};
    // Alternating values make a shift by one place or a swap of neighbouring layers visible in the
    // checks below.
    for (int k = 0; k < 5; ++k)
        View()->GetSheetList().m_Messwerte[k] = flags[k];
    DialogDriver::Expect(IDD_BAULEISTUNG, [&ids](DialogScript& ui) {
        auto* editor = dynamic_cast<CDialogBauleistung*>(ui.Dialog());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->m_BauleistungId, ids.workLos1);
        EXPECT_EQ(editor->m_Titel, "Bauleistung bearbeiten");
        EXPECT_EQ(editor->m_MesswerteDS, 1);
        EXPECT_EQ(editor->m_MesswerteBS, 0);
        EXPECT_EQ(editor->m_MesswerteTS2, 1);
        EXPECT_EQ(editor->m_MesswerteTS1, 0);
        EXPECT_EQ(editor->m_MesswerteFS, 1);
        EXPECT_EQ(ui.Text(IDC_BL_NAME), "Los 1");
        ui.Click(IDCANCEL);
    });
    // Cleared after the start, so that a set flag afterwards can come from nothing but the editor.
    Db()->m_bModified = false;
    ClickButton(IDC_BL_BEARBEITEN);
    EXPECT_FALSE(Db()->m_bModified);
    EXPECT_EQ(Db()->m_BL_ID, ids.workLos1);
}

TEST_F(SelectionEditorsTest, NewWorkItemStartsWithoutLayerFlags)
{
    const Seeded ids = SeedMain();
    AfxWriteProfileInt("Last Selection", "BM_ID", ids.projectNord);
    AfxWriteProfileInt("Last Selection", "BL_ID", ids.workLos1);
    ASSERT_TRUE(Start());
    // All flags are set to 1 beforehand; the editor's empty state then proves that a new work item
    // does not take them over from the sheet list.
    for (BYTE& flag : View()->GetSheetList().m_Messwerte)
        flag = 1;
    DialogDriver::Expect(IDD_BAULEISTUNG, [](DialogScript& ui) {
        auto* editor = dynamic_cast<CDialogBauleistung*>(ui.Dialog());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->m_BauleistungId, -1);
        EXPECT_FALSE(editor->HasMeasuredValues());
        ui.Click(IDCANCEL);
    });
    ClickButton(IDC_BL_NEU);
}

} // namespace
} // namespace korvalin::test
