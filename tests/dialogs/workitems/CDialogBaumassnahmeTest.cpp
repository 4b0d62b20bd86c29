// The project dialog driven on a real database file: the checks of "OK" in
// their order, the defaults a new project starts from, renaming, and a
// failed insert that still closes but leaves the current project.
#include "dialogs/workitems/CDialogBaumassnahme.h"
#include "tests/dialogs/EditorFixture.h"

#include "data/tables/CTable_AG.h"

#include "res/resource.h"

#include <gtest/gtest.h>

namespace korvalin::test {
namespace {

// Each test starts from emptied client and contractor tables with one client, one contractor and
// one project, "Ortsumgehung", that is also the current project. Run opens the dialog and plays a
// script of user input against it. The tests then compare the returned button, the row read back
// through Stored, and m_BM_ID, the current project that a successful insert moves and a failed one
// must not.
class CDialogBaumassnahmeTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        EmptyTable<CTable_AG>(m_db);
        EmptyTable<CTable_AN>(m_db);
        CAG client;
        client.Auftraggeber_ID = 0;
        client.AG1 = "Stadt Nordheim";
        client.AG2 = "Tiefbauamt";
        ASSERT_TRUE(m_db.AddAG(client));
        CAN contractor;
        contractor.Auftragnehmer_ID = 0;
        contractor.AN1 = "Straßenbau GmbH";
        contractor.AN3 = "Nordheim";
        ASSERT_TRUE(m_db.AddAN(contractor));
        // With no default client a new project opens with an empty client field, which the client
        // check of "OK" depends on. The contractor default stays at 0, the id of the only
        // contractor, so that one is preselected.
        m_db.m_Standard.AG_ID = -1; // the defaults name no client
        m_db.m_Standard.AN_ID = 0;
        m_existing = AddProject("Ortsumgehung", 0, 0);
        // The project is made current so that a later change of m_BM_ID can only come from the
        // dialog.
        m_db.m_BM_ID = m_existing;
    }
    INT_PTR Run(LONG id, DialogDriver::Script script)
    {
        CDialogBaumassnahme dialog;
        // A negative id stands for a new project here, and the title follows the same distinction.
        dialog.m_strTitel = id < 0 ? "Neue Baumaßnahme" : "Baumaßnahme bearbeiten";
        dialog.m_nBaumassnahmeId = id;
        return Drive(dialog, IDD_BAUMASSNAHME, std::move(script));
    }
    CBaumassnahme Stored(LONG id)
    {
        CBaumassnahme project;
        project.Baumassnahme_ID = id;
        EXPECT_TRUE(m_db.GetBaumassnahme(project));
        return project;
    }
    LONG m_existing = -1;
};

TEST_F(CDialogBaumassnahmeTest, OkChecksNameThenContractorThenClient)
{
    EXPECT_EQ(Run(-1,
                  [](DialogScript& ui) {
                      // The default contractor is preselected, no client.
                      EXPECT_EQ(ui.Text(IDC_BM_AN), "Straßenbau GmbH");
                      EXPECT_EQ(ui.Text(IDC_BM_AN3), "Nordheim");
                      EXPECT_EQ(ui.Text(IDC_BM_AG), "");
                      // An expected message box has to be announced before the click that raises
                      // it, because Click runs the handler of "OK".
                      ExpectMessageBox("Sie müssen der Baumaßnahme einen Namen geben!", IDOK, MB_ICONWARNING);
                      ui.Click(IDOK);
                      ui.Enter(IDC_BM_NAME, "Ortsumgehung");
                      ExpectMessageBox("Der Name der Baumaßnahme ist bereits\nfür eine andere Baumaßnahme vergeben!\n"
                                       "\nWählen Sie bitte einen anderen Namen aus.",
                                       IDOK, MB_ICONWARNING);
                      ui.Click(IDOK);
                      // The check for a taken name compares case exactly, so this spelling passes
                      // although "Ortsumgehung" exists. The next refusal is therefore about the
                      // client.
                      ui.Enter(IDC_BM_NAME, "ortsumgehung"); // differs in case only
                      ExpectMessageBox("Sie müssen einen Auftraggeber wählen!", IDOK, MB_ICONWARNING);
                      ui.Click(IDOK);
                      // Three refused clicks on "OK" must leave the dialog open, otherwise the
                      // rest of the script has nothing to act on.
                      ASSERT_TRUE(ui.IsOpen());
                      ui.Choose(IDC_BM_AG, 0);
                      EXPECT_EQ(ui.Text(IDC_BM_AG2), "Tiefbauamt");
                      ui.Enter(IDC_BM_BEMERKUNGEN, "intern");
                      ui.Click(IDOK);
                  }),
              IDOK);
    // If the current project had not moved, Stored would read the old row and the checks below
    // would look at the wrong project.
    ASSERT_NE(m_db.m_BM_ID, m_existing);
    const CBaumassnahme project = Stored(m_db.m_BM_ID);
    EXPECT_EQ(project.Name, "ortsumgehung");
    EXPECT_EQ(project.Auftraggeber_ID, 0);
    EXPECT_EQ(project.Auftragnehmer_ID, 0);
    EXPECT_EQ(project.Bemerkungen, "intern");
}

TEST_F(CDialogBaumassnahmeTest, RenamingToItsOwnNameNeedsNoScanAndKeepsTheOrdinals)
{
    CBaumassnahme project = Stored(m_existing);
    // The script never touches OZ1. Setting it in the database first shows that "OK" updates the
    // loaded record and does not write one with blank fields.
    project.OZ1 = "01";
    ASSERT_TRUE(m_db.UpdateBaumassnahme(project));
    EXPECT_EQ(Run(m_existing,
                  [](DialogScript& ui) {
                      EXPECT_EQ(ui.Text(IDC_BM_NAME), "Ortsumgehung");
                      EXPECT_EQ(ui.Text(IDC_BM_AG2), "Tiefbauamt");
                      // The name is left as it was, so "OK" meets the project's own row under that
                      // name and must not report it as taken. No message box is expected here.
                      ui.Enter(IDC_BM_KOSTENSTELLE, "4711");
                      ui.Click(IDOK);
                  }),
              IDOK);
    const CBaumassnahme changed = Stored(m_existing);
    EXPECT_EQ(changed.Kostenstelle, "4711");
    EXPECT_EQ(changed.OZ1, "01");
    EXPECT_EQ(m_db.m_BM_ID, m_existing);
}

TEST_F(CDialogBaumassnahmeTest, FailedInsertClosesButKeepsTheCurrentProject)
{
    EXPECT_EQ(Run(-1,
                  [](DialogScript& ui) {
                      ui.Enter(IDC_BM_NAME, "Neu");
                      ui.Choose(IDC_BM_AG, 0);
                      // The failure is armed only after the input is complete, so it hits the
                      // first row write after this point, the insert behind "OK". The database
                      // error box comes first, then the dialog's own warning.
                      korvalin::dao::FailNthRowWrite(1);
                      ExpectMessageBox(DaoErrorBox(3026).c_str(), IDOK);
                      ExpectMessageBox("Die Baumaßnahme konnte nicht hinzugefügt werden!", IDOK, MB_ICONWARNING);
                      ui.Click(IDOK);
                  }),
              IDOK);
    // Run returned IDOK even though nothing was inserted, so the unchanged current project is the
    // sign of the failure.
    EXPECT_EQ(m_db.m_BM_ID, m_existing);
}

} // namespace
} // namespace korvalin::test
