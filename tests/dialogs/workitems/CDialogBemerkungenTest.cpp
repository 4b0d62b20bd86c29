// The remark dialog driven on an evaluation: a remark is stored on leaving
// its edit, before "OK", into the measurement the evaluation reads, so it
// survives a recomputation; Enter on the edit stores it as well; the last
// chosen point is offered again.
#include "dialogs/workitems/CDialogBemerkungen.h"
#include "tests/dialogs/workitems/WorkItemFixture.h"

#include "platform/ui/WinMessages.h"
#include "res/resource.h"

#include <gtest/gtest.h>

namespace korvalin::test {
namespace {

// The work item has three points, numbered 1 to 3, with no remarks. The dialog gets a pointer to
// the fixture's own evaluation, so a test can check both the stored measurement and the evaluation
// after a recomputation.
class CDialogBemerkungenTest : public WorkItemTest {
protected:
    void SetUp() override
    {
        WorkItemTest::SetUp();
        // The last chosen index is static and outlives a dialog. Without the reset a test would
        // start on the point an earlier one had left.
        CDialogBemerkungen::s_nLetzterIndex = 0;
        StoreWorkItem({0.0f, 0.02f, 0.04f});
    }
    INT_PTR Run(DialogDriver::Script script)
    {
        CDialogBemerkungen dialog;
        dialog.m_pAuswertung = &m_auswertung;
        return Drive(dialog, IDD_BEMERKUNGEN, std::move(script));
    }
};

TEST_F(CDialogBemerkungenTest, RemarkIsStoredOnLeavingTheEditAndSurvivesARecomputation)
{
    EXPECT_EQ(Run([this](DialogScript& ui) {
                  // List positions count from 0 and point numbers from 1, so index 0 shows "1".
                  EXPECT_EQ(ui.Text(IDC_BEM_MESSPUNKT), "1");
                  ui.Choose(IDC_BEM_MESSPUNKT, 1);
                  ui.Enter(IDC_BEM_TEXT, "Riss im Belag");
                  // Moving the focus out of the edit is what triggers the write.
                  ui.ClickInto(IDC_BEM_MESSPUNKT);
                  // Written before OK.
                  EXPECT_EQ(StoredRemark(2), "Riss im Belag");
                  // Going to another point and back makes the edit reload, so the text seen
                  // afterwards is not merely what was left in the control.
                  ui.Choose(IDC_BEM_MESSPUNKT, 0);
                  EXPECT_EQ(ui.Text(IDC_BEM_TEXT), "");
                  ui.Choose(IDC_BEM_MESSPUNKT, 1);
                  EXPECT_EQ(ui.Text(IDC_BEM_TEXT), "Riss im Belag");
                  ui.Click(IDOK);
              }),
              IDOK);
    EXPECT_EQ(StoredRemark(1), "");
    // Rows count from 0, so row 1 is point 2. Its remark comes back because it was stored in the
    // measurement that the evaluation is rebuilt from.
    Recompute();
    EXPECT_EQ(m_auswertung.GetZeile(1).Bemerkung, "Riss im Belag");
}

TEST_F(CDialogBemerkungenTest, EnterInTheEditStoresTheRemarkAndTheNextOpeningOffersThatPoint)
{
    EXPECT_EQ(Run([](DialogScript& ui) {
                  ui.Choose(IDC_BEM_MESSPUNKT, 2);
                  ui.Enter(IDC_BEM_TEXT, "Naht");
                  // Enter does two things: it stores the remark and closes the dialog with IDOK,
                  // as no click on "OK" follows.
                  ui.Key(VK_RETURN);
              }),
              IDOK);
    EXPECT_EQ(StoredRemark(3), "Naht");
    EXPECT_EQ(Run([](DialogScript& ui) {
                  // The first dialog object is gone by now. Only the static index 2 brings point
                  // "3" up again.
                  EXPECT_EQ(ui.Text(IDC_BEM_MESSPUNKT), "3");
                  EXPECT_EQ(ui.Text(IDC_BEM_TEXT), "Naht");
                  ui.Click(IDOK);
              }),
              IDOK);
}

TEST_F(CDialogBemerkungenTest, RemarkIsLimitedToFiftyCharacters)
{
    // Ten characters more than fit, so 50 of the 60 must arrive.
    const std::string typed(60, 'x');
    Run([&typed](DialogScript& ui) {
        ui.Enter(IDC_BEM_TEXT, typed.c_str());
        ui.Click(IDOK);
    });
    EXPECT_EQ(StoredRemark(1), CString(std::string(50, 'x').c_str()));
}

TEST_F(CDialogBemerkungenTest, WithoutAPointTheRemarkCannotBeEdited)
{
    // With three points the valid indexes are 0 to 2. An index left over from a longer list must
    // select nothing, and text entered then must not land in a point's remark.
    CDialogBemerkungen::s_nLetzterIndex = 7; // more than the evaluation offers now
    Run([](DialogScript& ui) {
        EXPECT_EQ(ui.Text(IDC_BEM_MESSPUNKT), "");
        ui.Enter(IDC_BEM_TEXT, "nichts");
        ui.Click(IDOK);
    });
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(StoredRemark(n), "") << n;
}

} // namespace
} // namespace korvalin::test
