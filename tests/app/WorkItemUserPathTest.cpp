// A newcomer's first project and work item through the running program: the
// selection view's "Neu" buttons with the real dialogs, "Datei" > "Speichern",
// a new start that shows everything as typed in "Bearbeiten", and a change to
// an object alone that makes the close ask whether to save.
#include "tests/app/AppFixture.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/MessageBoxQueue.h"
#include "tests/support/UserPath.h"

#include "app/CViewAuswahl.h"
#include "dialogs/JCComboBox.h"

#include "data/gateway/CDb.h"
#include "data/records/CAG.h"
#include "data/records/CLZA.h"
#include "data/records/CTPD.h"
#include "data/records/ZTVA_Data.h"
#include "data/tables/CTable_Objekt.h"

#include "platform/ui/CDialog.h"
#include "platform/ui/controls/CComboBox.h"
#include "platform/ui/controls/CListCtrl.h"
#include "res/resource.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace korvalin::test {
namespace {

namespace up = userpath;

// Drives the program as a user would, over several starts on the same program folder. Run()
// performs the steps while the program's own loop is running, Restart() puts a fresh application
// in place, and the static helpers build or shorten the dialog scripts. What a later start shows
// can only have come from the saved files.
class WorkItemUserPathTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        DialogDriver::Start([](const CString& text) { ADD_FAILURE() << text.GetString(); });
    }
    void TearDown() override
    {
        DialogDriver::Stop();
        AppTest::TearDown();
    }
    // The old application is destroyed before the new one is built; assigning directly would
    // construct the second while the first still exists. The program folder must be set before
    // Start(), and being the same folder it brings back what was saved.
    void Restart()
    {
        m_app.reset();
        m_app = std::make_unique<TestApp>();
        m_app->SetProgramFolder(m_folder.c_str());
        ASSERT_TRUE(Start());
    }
    QWidget* Window() const { return Frame()->GetQWidget(); }
    // Gives back the exit status of the program. Both callers end their steps with "Beenden" and
    // expect 0.
    int Run(const std::function<void()>& steps)
    {
        return up::RunProgram([this] { return m_app->Run(); }, steps);
    }
    // As a click does: the focus moves to the button, then it is pressed.
    void ClickViewButton(int id) const
    {
        View()->GetDlgItem(id)->GetQWidget()->setFocus(Qt::MouseFocusReason);
        ClickButton(id);
    }
    // Scripts name an entry by its record id, kept as the item's data, while Choose takes a
    // position, so the id is looked up first. If no entry has it the test fails and nothing is
    // chosen.
    static void ChooseId(DialogScript& ui, int combo, int value)
    {
        const int index = ComboFindItemData(*static_cast<CComboBox*>(ui.Dialog()->GetDlgItem(combo)), value);
        ASSERT_GE(index, 0) << combo << " " << value;
        ui.Choose(combo, index);
    }
    // For entries picked by their visible text. The first exact match is chosen; without one the
    // test fails and the box stays as it was.
    static void ChooseText(DialogScript& ui, int combo, const char* text)
    {
        auto* box = static_cast<CComboBox*>(ui.Dialog()->GetDlgItem(combo));
        for (int i = 0; i < box->GetCount(); ++i) {
            CString entry;
            box->GetLBText(i, entry);
            if (entry == text) {
                ui.Choose(combo, i);
                return;
            }
        }
        ADD_FAILURE() << "no entry " << text;
    }
    static int SelectedId(DialogScript& ui, int combo)
    {
        return ComboGetSelectedItemData(*static_cast<CComboBox*>(ui.Dialog()->GetDlgItem(combo)));
    }
    // Returns a script for a later Expect and does not run anything itself. The capture copies the
    // pointers, not the characters, so the strings must outlive the call, as literals do.
    static DialogDriver::Script Object(const char* name, const char* start, const char* end, bool measured)
    {
        return [=](DialogScript& obj) {
            obj.Enter(IDC_OBJ_NAME, name);
            obj.Enter(IDC_OBJ_ANFANG, start);
            obj.Enter(IDC_OBJ_ENDE, end);
            obj.Click(measured ? IDC_OBJ_JA : IDC_OBJ_NEIN);
            obj.Click(IDOK);
        };
    }
    // What a newcomer adds under "Wertelisten" first.
    void AddReferenceData()
    {
        // Goes straight to the database, not through dialogs, and so needs a started application.
        // The ids 77, 50 and 40 set below are the ones the test later picks with ChooseId.
        CAG client;
        client.Auftraggeber_ID = 7;
        client.AG1 = "Stadt Nordheim";
        ASSERT_TRUE(Db()->AddAG(client));
        CAN contractor;
        contractor.Auftragnehmer_ID = 7;
        contractor.AN1 = "Straßenbau GmbH";
        ASSERT_TRUE(Db()->AddAN(contractor));
        CLZA scheme;
        scheme.LZA_ID = 77;
        scheme.LZA = "li ; re";
        ASSERT_TRUE(Db()->AddLZA(scheme));
        ZTVA_Data rules;
        rules.ZTV_Asphalt_ID = 50;
        rules.Vorschrift = "ZTV Asphalt-StB";
        rules.Fassung = "07/13";
        rules.eigene_Def = TRUE;
        ASSERT_TRUE(Db()->AddZTVA(rules));
        CTPD tpd;
        tpd.TPD_ID = 40;
        tpd.Vorschrift = "TP D-StB";
        ASSERT_TRUE(Db()->AddTPD(tpd));
    }
};

TEST_F(WorkItemUserPathTest, FirstProjectAndWorkItemSurviveARestart)
{
    CreateMain();
    // Serves as the first start here, which is why the main database has to be created before it.
    Restart();
    AddReferenceData();
    EXPECT_EQ(Run([this] {
                  // A script is queued before the click that opens its dialog, because the dialog
                  // is worked through during that click.
                  DialogDriver::Expect(IDD_BAUMASSNAHME, [](DialogScript& ui) {
                      ui.Enter(IDC_BM_NAME, "Ortsumgehung");
                      ChooseText(ui, IDC_BM_AN, "Straßenbau GmbH");
                      ChooseText(ui, IDC_BM_AG, "Stadt Nordheim");
                      ui.Click(IDOK);
                  });
                  ClickViewButton(IDC_BM_NEU);
                  DialogDriver::Expect(IDD_BAULEISTUNG, [](DialogScript& ui) {
                      ui.Enter(IDC_BL_NAME, "Los 1");
                      ChooseId(ui, IDC_BL_LZA, 77);
                      ui.Enter(IDC_BL_ANFANG, "0");
                      ui.Enter(IDC_BL_ENDE, "2");
                      // The ids 5 and 3 are not among the reference data added above, so the
                      // program or its database has to offer them already.
                      ChooseId(ui, IDC_BL_DS, 5);
                      ui.Enter(IDC_BL_SOLL_DS, "4");
                      ChooseId(ui, IDC_BL_BS, 3);
                      ui.Enter(IDC_BL_SOLL_BS, "8");
                      ChooseId(ui, IDC_BL_TS2, 3);
                      ui.Enter(IDC_BL_SOLL_TS2, "10");
                      ChooseId(ui, IDC_BL_ZTVA, 50);
                      ChooseId(ui, IDC_BL_TPD, 40);
                      // The object dialog opens from within the work item dialog. Its scripts are
                      // thus queued inside the outer script, each right before the click that
                      // needs it.
                      DialogDriver::Expect(IDD_BL_OBJEKT, Object("Brücke", "0", "1", true));
                      ui.Click(IDC_BL_OBJEKT_NEU);
                      DialogDriver::Expect(IDD_BL_OBJEKT, Object("Damm", "1", "2", false));
                      ui.Click(IDC_BL_OBJEKT_NEU);
                      ui.Click(IDOK);
                  });
                  ClickViewButton(IDC_BL_NEU);
                  // Saving first means that "Beenden" has nothing to ask, so no message box is
                  // queued for this run.
                  up::ChooseMenu(Window(), {"Datei", "Speichern"});
                  up::ChooseMenu(Window(), {"Datei", "Beenden"});
              }),
              0);
    Restart();
    EXPECT_EQ(Run([this] {
                  DialogDriver::Expect(IDD_BAULEISTUNG, [](DialogScript& ui) {
                      EXPECT_EQ(ui.Text(IDC_BL_BM_NAME), "Ortsumgehung");
                      EXPECT_EQ(ui.Text(IDC_BL_NAME), "Los 1");
                      EXPECT_EQ(SelectedId(ui, IDC_BL_LZA), 77);
                      // The dialog formats what it loads: the typed "2" comes back as "2 + 000",
                      // and the "8" below as "8.0".
                      EXPECT_EQ(ui.Text(IDC_BL_ENDE), "2 + 000");
                      EXPECT_EQ(SelectedId(ui, IDC_BL_DS), 5);
                      EXPECT_EQ(SelectedId(ui, IDC_BL_BS), 3);
                      EXPECT_EQ(SelectedId(ui, IDC_BL_TS2), 3);
                      EXPECT_EQ(ui.Text(IDC_BL_SOLL_BS), "8.0");
                      EXPECT_EQ(ui.Text(IDC_BL_SOLL_TS2), "10.0");
                      EXPECT_EQ(SelectedId(ui, IDC_BL_ZTVA), 50);
                      EXPECT_EQ(SelectedId(ui, IDC_BL_TPD), 40);
                      auto& list = *static_cast<CListCtrl*>(ui.Dialog()->GetDlgItem(IDC_BL_OBJEKTE));
                      // The checks below read rows 0 and 1, so a different count must stop the
                      // script. Column 3 holds the measured flag: "Damm" was entered with false
                      // and shows "nein".
                      ASSERT_EQ(list.GetItemCount(), 2);
                      EXPECT_EQ(list.GetItemText(0, 0), "Brücke");
                      EXPECT_EQ(list.GetItemText(1, 3), "nein");
                      // Only an object changes.
                      ui.ClickRow(IDC_BL_OBJEKTE, 1);
                      DialogDriver::Expect(IDD_BL_OBJEKT, [](DialogScript& obj) {
                          obj.Enter(IDC_OBJ_NAME, "Damm Nord");
                          obj.Click(IDOK);
                      });
                      // No field of the work item itself is touched, so the question on closing
                      // can only stem from the object.
                      ui.Click(IDC_BL_OBJEKT_AENDERN);
                      ui.Click(IDOK);
                  });
                  ClickViewButton(IDC_BL_BEARBEITEN);
                  // Unlike in the first run nothing is saved by menu. The answer IDYES is what
                  // writes the change, and the next start depends on it.
                  ExpectMessageBox("Änderungen speichern?", IDYES, MB_YESNOCANCEL | MB_ICONQUESTION);
                  up::ChooseMenu(Window(), {"Datei", "Beenden"});
              }),
              0);
    Restart();
    // Reads the table itself and not a view of it, so the check covers what is stored. The sort
    // field must be set before Open; stations 0 and 1 then give "Brücke" ahead of the renamed
    // object.
    CTable_Objekt objects(&Db()->m_Database);
    objects.m_strSort = "Station_Anfang";
    objects.Open(dbOpenDynaset);
    std::vector<CString> names;
    for (; !objects.IsEOF(); objects.MoveNext())
        names.push_back(objects.Name);
    objects.Close();
    // Comparing the full list also shows that the change replaced "Damm" and did not add a third
    // object.
    EXPECT_EQ(names, (std::vector<CString>{"Brücke", "Damm Nord"}));
}

} // namespace
} // namespace korvalin::test
