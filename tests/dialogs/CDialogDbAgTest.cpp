// The client and contractor editors, driven as a user drives them: the
// commit that updates instead of deleting and reinserting, the empty table,
// the usage texts and locks of a used client, Enter without leaving a
// field, "Abbrechen", and a failing row write in the commit.
#include "dialogs/CDialogDbAg.h"
#include "tests/dialogs/EditorFixture.h"

#include "data/tables/CTable_AG.h"
#include "data/tables/CTable_AbrBer.h"

#include "platform/ui/VirtualKeys.h"
#include "res/resource.h"

#include <gtest/gtest.h>

namespace korvalin::test {
namespace {

// Base of the client and contractor tests. Each test fills the tables, runs the editor with a
// script of user actions, and then checks the rows, the number of row writes and m_bModified.
class CDialogDbAgTest : public EditorTest {
protected:
    void SetUp() override
    {
        // The base class goes first because the lines below work on m_db. Both tables are emptied
        // so that ids and row counts depend only on what a test adds.
        EditorTest::SetUp();
        EmptyTable<CTable_AG>(m_db);
        EmptyTable<CTable_AN>(m_db);
    }
    void AddClient(SHORT id, const char* line1, const char* line2 = "", const char* line3 = "")
    {
        CAG record;
        record.Auftraggeber_ID = id;
        record.AG1 = line1;
        record.AG2 = line2;
        record.AG3 = line3;
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(m_db.AddAG(record));
    }
    CAG Client(int id)
    {
        CAG record;
        // The result is not checked here, so a row that cannot be read shows only in the fields a
        // test compares.
        m_db.GetAG(record, id);
        return record;
    }
    void SixClients()
    {
        for (SHORT id = 0; id < 6; ++id) {
            CString name;
            name.Format("Kunde %d", id);
            AddClient(id, name, "Hauptstraße 1", "12345 Ort");
        }
        // Reset after the inserts, so that a flag found set later comes from the editor.
        m_db.m_bModified = false;
    }
    // Opens the client editor on the client with the first line name.
    static void GoTo(DialogScript& ui, const char* name)
    {
        // Starts from the first client wherever the editor stands; "Kunde 3" is then three clicks
        // away. The limit of 20 turns a missing name into a failed check instead of an endless
        // loop.
        ui.Click(IDC_DB_ERSTER);
        for (int i = 0; i < 20 && ui.Text(IDC_DB_AG1) != name; ++i)
            ui.Click(IDC_DB_NAECHSTER);
        ASSERT_EQ(ui.Text(IDC_DB_AG1), name);
    }
    INT_PTR RunClients(DialogDriver::Script script)
    {
        CDialogDbAg dialog;
        dialog.m_strTitle = "Auftraggeber bearbeiten";
        return Drive(dialog, IDD_DB_AG, std::move(script));
    }
};

TEST_F(CDialogDbAgTest, DeletedIdTakenByANewClientIsUpdatedInPlace)
{
    SixClients();
    CountWrites();
    EXPECT_EQ(RunClients([](DialogScript& ui) {
        GoTo(ui, "Kunde 3");
        // Announced before the click, because the box opens while Click is still running.
        ExpectMessageBox("Wollen Sie den Datensatz wirklich löschen?\n", IDYES, MB_YESNOCANCEL | MB_ICONQUESTION);
        ui.Click(IDC_DB_LOESCHEN);
        // The new client gets the freed id 3 and not 6, so on OK the row exists both before and
        // after and differs only in its content.
        ui.Click(IDC_DB_NEU);
        EXPECT_EQ(ui.FocusId(), IDC_DB_AG1);
        ui.Enter(IDC_DB_AG1, "Neukunde");
        ui.Enter(IDC_DB_AG2, "Am Markt 2");
        ui.Click(IDOK);
    }), IDOK);
    // One row write: the update of row 3; nothing deleted, nothing inserted.
    EXPECT_EQ(Writes(), 1);
    EXPECT_EQ(CountRows<CTable_AG>(m_db), 6);
    const CAG updated = Client(3);
    EXPECT_EQ(updated.AG1, "Neukunde");
    EXPECT_EQ(updated.AG2, "Am Markt 2");
    // The old row 3 had "12345 Ort" here; an update that wrote only the filled lines would leave
    // it behind.
    EXPECT_EQ(updated.AG3, "");
    EXPECT_TRUE(m_db.m_bModified);
}

TEST_F(CDialogDbAgTest, OkWithoutAChangeWritesNothing)
{
    SixClients();
    CountWrites();
    EXPECT_EQ(RunClients([](DialogScript& ui) {
        // Moving between clients passes through the code that takes over the fields, which must
        // not count unchanged text as a change.
        ui.Click(IDC_DB_NAECHSTER);
        ui.Click(IDC_DB_LETZTER);
        ui.Click(IDOK);
    }), IDOK);
    EXPECT_EQ(Writes(), 0);
    EXPECT_FALSE(m_db.m_bModified);
}

TEST_F(CDialogDbAgTest, EmptyTableOpensOnIdZeroAndRefusesOkUntilTheFirstLineIsFilled)
{
    EXPECT_EQ(RunClients([](DialogScript& ui) {
        EXPECT_EQ(ui.Text(IDC_DB_AG1), "");
        EXPECT_FALSE(ui.Dialog()->GetDlgItem(IDC_DB_ERSTER)->IsWindowEnabled());
        EXPECT_FALSE(ui.Dialog()->GetDlgItem(IDC_DB_LETZTER)->IsWindowEnabled());
        ExpectMessageBox("Das 1. Eingabefeld darf nicht leer sein!\n", IDOK, MB_ICONWARNING);
        ui.Click(IDOK);
        // The refusal keeps the same dialog open, so the script can fill in the line and confirm
        // again.
        EXPECT_TRUE(ui.IsOpen());
        ui.Enter(IDC_DB_AG1, "Erster Kunde");
        ui.Click(IDOK);
    }), IDOK);
    EXPECT_EQ(CountRows<CTable_AG>(m_db), 1);
    EXPECT_EQ(Client(0).AG1, "Erster Kunde");
}

TEST_F(CDialogDbAgTest, TextTypedAndOkByEnterReachesTheTable)
{
    SixClients();
    EXPECT_EQ(RunClients([](DialogScript& ui) {
        ui.ClickInto(IDC_DB_AG2);
        // Puts the caret behind the existing text, so " b" is appended to "Hauptstraße 1". The
        // newline then confirms while the field still has the focus, so the editor cannot rely on
        // the field being left first.
        ui.Key(VK_END);
        ui.Type(" b\n");
    }), IDOK);
    EXPECT_EQ(Client(0).AG2, "Hauptstraße 1 b");
}

TEST_F(CDialogDbAgTest, AbbrechenAfterAddsChangesAndDeletesLeavesEveryRow)
{
    SixClients();
    // Counting starts after the six inserts. Zero writes at the end mean the editor held back the
    // change, the deletion and the new client until OK, and did not write and undo them.
    CountWrites();
    EXPECT_EQ(RunClients([](DialogScript& ui) {
        ui.Enter(IDC_DB_AG1, "Geändert");
        ui.Click(IDC_DB_NAECHSTER);
        ExpectMessageBox("Wollen Sie den Datensatz wirklich löschen?\n", IDYES);
        ui.Click(IDC_DB_LOESCHEN);
        ui.Click(IDC_DB_NEU);
        ui.Enter(IDC_DB_AG1, "Neu");
        // Leaves the new client before cancelling, so it is a finished entry and not just text in
        // the fields.
        ui.Click(IDC_DB_ERSTER);
        ui.Click(IDCANCEL);
    }), IDCANCEL);
    EXPECT_EQ(Writes(), 0);
    EXPECT_FALSE(m_db.m_bModified);
    EXPECT_EQ(CountRows<CTable_AG>(m_db), 6);
    EXPECT_EQ(Client(0).AG1, "Kunde 0");
    EXPECT_EQ(Client(1).AG1, "Kunde 1");
}

TEST_F(CDialogDbAgTest, EqualLinesAreRefusedAndLetterCaseCounts)
{
    AddClient(0, "Stadt Nord", "Rathaus", "");
    EXPECT_EQ(RunClients([](DialogScript& ui) {
        ui.Click(IDC_DB_NEU);
        ui.Enter(IDC_DB_AG1, "Stadt Nord");
        ui.Enter(IDC_DB_AG2, "Rathaus");
        ExpectMessageBox("Dieser Eintrag ist bereits in der Datenbank vorhanden!\n", IDOK, MB_ICONWARNING);
        ui.Click(IDOK);
        EXPECT_TRUE(ui.IsOpen());
        // Differs from the stored client only in the first letter, and is accepted. The check
        // before it refused the entry with all three lines equal, the empty third one included.
        ui.Enter(IDC_DB_AG1, "stadt Nord");
        ui.Click(IDOK);
    }), IDOK);
    EXPECT_EQ(CountRows<CTable_AG>(m_db), 2);
}

// Where a client is used, and what the editor shows and locks for it.
struct UsageCase {
    // Becomes part of the test name, so only letters, digits and underscores are possible.
    const char* name;
    int referrer; // 0 work item, 1 project only, 2 billing area only
    const char* first;
    const char* second;
};

// Uses WithParamInterface because the base class already is a test fixture; TestWithParam would
// bring in a second one.
class ClientUsageTest : public CDialogDbAgTest, public testing::WithParamInterface<UsageCase> {};

TEST_P(ClientUsageTest, UsedClientShowsWhereAndCannotBeChangedOrDeleted)
{
    const UsageCase& c = GetParam();
    AddClient(0, "Landkreis Süd");
    // 0 is a valid client id and -1 stands for none. Each case sets exactly one reference to
    // client 0, so the usage text can only come from that one.
    const LONG project = AddProject("Ortsumgehung", c.referrer == 1 ? 0 : -1);
    // A named function pointer gives both branches of the conditional below a common type; a
    // lambda and nullptr have none.
    void (*byClient)(CBauleistung&) = [](CBauleistung& w) { w.Auftraggeber_ID = 0; };
    const LONG work = AddWorkItem(project, "Los 1", c.referrer == 0 ? byClient : nullptr);
    if (c.referrer == 2) {
        CTable_AbrBer area(&m_db.m_Database);
        area.Open();
        area.AddNew();
        // The area hangs on a work item that has no client itself, so the editor must find the
        // client through the area and still name project and work item.
        area.Bauleistung_ID = work;
        area.AbrBer_ID = 0;
        area.Auftraggeber_ID = 0;
        area.Auftragnehmer_ID = -1;
        area.Update();
        area.Close();
    }
    EXPECT_EQ(RunClients([&c](DialogScript& ui) {
        EXPECT_EQ(ui.Text(IDC_DB_VERWENDUNG1), c.first);
        EXPECT_EQ(ui.Text(IDC_DB_VERWENDUNG2), c.second);
        for (int id : {IDC_DB_AG1, IDC_DB_AG2, IDC_DB_AG3, IDC_DB_LOESCHEN})
            EXPECT_FALSE(ui.Dialog()->GetDlgItem(id)->IsWindowEnabled()) << id;
        ui.Click(IDC_DB_LOESCHEN); // disabled: no question
        ui.Click(IDOK);
    }), IDOK);
    EXPECT_EQ(CountRows<CTable_AG>(m_db), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Referrers, ClientUsageTest,
    testing::Values(UsageCase{"WorkItem", 0, "Wird u. a. verwendet in Bauleistung:", "Ortsumgehung, Los 1"},
                    UsageCase{"Project", 1, "Wird u. a. verwendet in Baumaßnahme:", "Ortsumgehung"},
                    UsageCase{"BillingArea", 2, "Wird u. a. verwendet in Abrechnungsbereich:", "Ortsumgehung, Los 1"}),
    [](const testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.name); });

TEST_F(CDialogDbAgTest, FailingRowWriteShowsTheDaoBoxAndTheCommitGoesOn)
{
    SixClients();
    EXPECT_EQ(RunClients([](DialogScript& ui) {
        ui.Enter(IDC_DB_AG1, "Kunde 0 neu");
        ui.Click(IDC_DB_NEU);
        ui.Enter(IDC_DB_AG1, "Kunde 6");
        // Armed only just before OK, so the six inserts are not counted. The first write of the
        // commit is the update of client 0, the second the insert of client 6.
        korvalin::dao::FailNthRowWrite(1);
        ExpectMessageBox(DaoErrorBox(3026).c_str(), IDOK);
        ui.Click(IDOK);
        EXPECT_FALSE(ui.IsOpen());
    }), IDOK);
    // The update of row 0 failed; the insert after it went in.
    EXPECT_EQ(Client(0).AG1, "Kunde 0");
    EXPECT_EQ(Client(6).AG1, "Kunde 6");
}

TEST_F(CDialogDbAgTest, ContractorEditorWritesTheContractorTable)
{
    CAN existing;
    existing.Auftragnehmer_ID = 0;
    existing.AN1 = "Bau GmbH";
    ASSERT_TRUE(m_db.AddAN(existing));
    // No client, but contractor 0, so the editor opens on a contractor in use and shows the usage
    // text checked below.
    const LONG project = AddProject("Brücke", -1, 0);
    (void)project;
    CDialogDbAn dialog;
    dialog.m_strTitle = "Auftragnehmer bearbeiten";
    EXPECT_EQ(Drive(dialog, IDD_DB_AN, [](DialogScript& ui) {
        CString caption;
        ui.Dialog()->GetWindowText(caption);
        EXPECT_EQ(caption, "Auftragnehmer bearbeiten");
        EXPECT_EQ(ui.Text(IDC_DB_VERWENDUNG1), "Wird u. a. verwendet in Baumaßnahme:");
        ui.Click(IDC_DB_NEU);
        ui.Enter(IDC_DB_AN1, "Straßenbau AG");
        ui.Click(IDOK);
    }), IDOK);
    CAN added;
    // Id 0 is taken, so the new contractor is expected under 1.
    ASSERT_TRUE(m_db.GetAN(added, 1));
    EXPECT_EQ(added.AN1, "Straßenbau AG");
}

} // namespace
} // namespace korvalin::test
