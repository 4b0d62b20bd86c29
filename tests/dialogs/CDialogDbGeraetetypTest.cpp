// The gauge-type editor driven as a user drives it: the blank type shown as
// "<leer>", the usage of a type by a sheet or only by a work item, and a used
// type whose hint stays editable.
#include "dialogs/CDialogDbGeraetetyp.h"
#include "tests/dialogs/EditorFixture.h"

#include "data/records/CAufmassblatt.h"
#include "data/tables/CTable_Geraetetyp.h"

#include "platform/ui/VirtualKeys.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <string>

namespace korvalin::test {
namespace {

// Runs the gauge-type editor on a table that starts empty, so a test decides exactly which rows
// the dialog meets. AddType puts rows in, Run plays a script of user actions on a fresh dialog,
// and Type or CountRows then reads the database to see what OK or Cancel left there. An expected
// message box is announced before the click or key that raises it, and a script ends by closing
// the dialog itself.
class CDialogDbGeraetetypTest : public EditorTest {
protected:
    // Emptying comes after the base setup, so no row from there survives. The tests count on it:
    // the first new type gets ID 0, and row counts cover the test's own rows only.
    void SetUp() override
    {
        EditorTest::SetUp();
        EmptyTable<CTable_Geraetetyp>(m_db);
    }
    // A failed ASSERT leaves only this helper and the calling test runs on, so the first reported
    // failure is the one to read. Clearing the modified flag keeps the insert from looking like a
    // change made by the dialog.
    void AddType(SHORT id, const char* type, const char* name = "", const char* info = "")
    {
        CGeraetetyp row;
        row.Geraetetyp_ID = id;
        row.Geraetetyp = type;
        row.Geraetename = name;
        row.Info = info;
        ASSERT_TRUE(m_db.AddGeraetetyp(row));
        m_db.m_bModified = false;
    }
    CGeraetetyp Type(SHORT id)
    {
        CGeraetetyp row;
        m_db.GetGeraetetyp(row, id);
        return row;
    }
    INT_PTR Run(DialogDriver::Script script)
    {
        CDialogDbGeraetetyp dialog;
        dialog.m_strTitle = "Gegerätetypen bearbeiten";
        return Drive(dialog, IDD_DB_GERAETETYP, std::move(script));
    }
};

TEST_F(CDialogDbGeraetetypTest, NewTypeIsShownAsLeerStoredAsABlankAndListedAsLeerAgain)
{
    EXPECT_EQ(Run([](DialogScript& ui) {
        EXPECT_EQ(ui.Text(IDC_DB_GERAETETYP), "<leer>");
        ui.Enter(IDC_DB_GERAETENAME, "MIT-SCAN");
        ui.Click(IDOK);
    }), IDOK);
    // The row holds one blank, neither "<leer>" nor an empty text. The second Run then shows that
    // this blank is turned back into "<leer>".
    EXPECT_EQ(Type(0).Geraetetyp, " ");
    EXPECT_EQ(Type(0).Geraetename, "MIT-SCAN");
    EXPECT_EQ(Run([](DialogScript& ui) {
        EXPECT_EQ(ui.Text(IDC_DB_GERAETETYP), "<leer>");
        ui.Click(IDCANCEL);
    }), IDCANCEL);
}

TEST_F(CDialogDbGeraetetypTest, EmptyTypeAndEqualTypesAreRefusedTheHintIsNotCompared)
{
    AddType(0, "MIT", "Scan", "alt");
    EXPECT_EQ(Run([](DialogScript& ui) {
        ui.Click(IDC_DB_NEU);
        EXPECT_EQ(ui.FocusId(), IDC_DB_GERAETETYP);
        ui.Enter(IDC_DB_GERAETETYP, "");
        ExpectMessageBox("Das Eingabefeld darf nicht leer sein!\n", IDOK, MB_ICONWARNING);
        ui.Click(IDOK);
        ui.Enter(IDC_DB_GERAETETYP, "MIT");
        ui.Enter(IDC_DB_GERAETENAME, "Scan");
        ui.Enter(IDC_DB_INFO, "neu");
        ExpectMessageBox("Dieser Eintrag ist bereits in der Datenbank vorhanden!\n", IDOK, MB_ICONWARNING);
        // Moving to another record checks the entry just as OK does. Type and name equal those of
        // row 0, and the different hint ("neu" against "alt") does not make it a new type.
        ui.Click(IDC_DB_ERSTER);
        EXPECT_TRUE(ui.IsOpen());
        // The calibration does count in the comparison: with "2026" the entry differs from row 0,
        // so Enter can store it as ID 1.
        ui.Enter(IDC_DB_LASTCALIB, "2026");
        ui.Key(VK_RETURN);
    }), IDOK);
    EXPECT_EQ(CountRows<CTable_Geraetetyp>(m_db), 2);
    EXPECT_EQ(Type(1).Lastcalib, "2026");
}

// Where a gauge type is used and what the editor shows for it.
struct TypeUsageCase {
    // Becomes the end of the test name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    bool bySheet; // else only by the work item
    const char* first;
};

class GeraetetypUsageTest : public CDialogDbGeraetetypTest, public testing::WithParamInterface<TypeUsageCase> {};

TEST_P(GeraetetypUsageTest, UsedTypeLocksAllButTheHintAndCannotBeDeleted)
{
    const TypeUsageCase& c = GetParam();
    AddType(0, "MIT", "Scan", "alt");
    // The plus turns the lambda into a function pointer; without it the conditional finds no
    // common type with nullptr.
    const LONG work = AddWorkItem(AddProject("Nord"), "Los 1",
                                  c.bySheet ? nullptr : +[](CBauleistung& w) { w.Geraetetyp_ID = 0; });
    if (c.bySheet) {
        CAufmassblatt sheet;
        sheet.Aufmassblatt_ID = -1;
        sheet.Bauleistung_ID = work;
        sheet.LfdNr = 4;
        sheet.GeraeteTyp_ID = 0;
        // 0 is a valid counter-pole ID, so unused slots need -1.
        for (SHORT& slot : sheet.Gegenpol)
            slot = -1;
        ASSERT_TRUE(m_db.AddAufmassblatt(sheet));
    }
    m_db.m_bModified = false;
    EXPECT_EQ(Run([&c](DialogScript& ui) {
        EXPECT_EQ(ui.Text(IDC_DB_VERWENDUNG1), c.first);
        EXPECT_EQ(ui.Text(IDC_DB_VERWENDUNG2), "Bm.: Nord, Bl.: Los 1");
        for (int id : {IDC_DB_GERAETETYP, IDC_DB_GERAETENAME, IDC_DB_LASTCALIB, IDC_DB_LOESCHEN})
            EXPECT_FALSE(ui.Dialog()->GetDlgItem(id)->IsWindowEnabled()) << id;
        EXPECT_TRUE(ui.Dialog()->GetDlgItem(IDC_DB_INFO)->IsWindowEnabled());
        ui.Enter(IDC_DB_INFO, "neu kalibrieren");
        ui.Click(IDC_DB_LOESCHEN); // disabled: nothing happens
        ui.Click(IDOK);
    }), IDOK);
    EXPECT_EQ(CountRows<CTable_Geraetetyp>(m_db), 1);
    EXPECT_EQ(Type(0).Info, "neu kalibrieren");
    EXPECT_EQ(Type(0).Geraetetyp, "MIT");
}

INSTANTIATE_TEST_SUITE_P(
    Referrers, GeraetetypUsageTest,
    testing::Values(TypeUsageCase{"Sheet", true, "Wird u. a. verwendet in Aufmassblatt 4:"},
                    TypeUsageCase{"WorkItemOnly", false, "Wird u. a. verwendet in Bauleistung:"}),
    [](const testing::TestParamInfo<TypeUsageCase>& info) { return std::string(info.param.name); });

TEST_F(CDialogDbGeraetetypTest, AbbrechenAfterAddsChangesAndDeletesLeavesEveryRow)
{
    AddType(0, "A");
    AddType(1, "B");
    // Counting starts after the setup rows, so the zero below covers the dialog alone. It holds
    // only if the changed "A2", the deleted "B" and the new "C" all stay in the dialog until OK.
    CountWrites();
    EXPECT_EQ(Run([](DialogScript& ui) {
        ui.Enter(IDC_DB_GERAETETYP, "A2");
        ui.Click(IDC_DB_NAECHSTER);
        ExpectMessageBox("Wollen Sie den Datensatz wirklich löschen?\n", IDYES);
        ui.Click(IDC_DB_LOESCHEN);
        ui.Click(IDC_DB_NEU);
        ui.Enter(IDC_DB_GERAETETYP, "C");
        ui.Click(IDCANCEL);
    }), IDCANCEL);
    EXPECT_EQ(Writes(), 0);
    EXPECT_FALSE(m_db.m_bModified);
    EXPECT_EQ(Type(0).Geraetetyp, "A");
    EXPECT_EQ(Type(1).Geraetetyp, "B");
}

TEST_F(CDialogDbGeraetetypTest, ScreenOfTheEditor)
{
    AddType(0, "MIT", "Scan 2", "Hinweis");
    EXPECT_EQ(Run([](DialogScript& ui) {
        EXPECT_TRUE(SaveScreen(ui.Dialog()->GetQWidget(), "dialog191_Geraetetyp"));
        ui.Click(IDCANCEL);
    }), IDCANCEL);
}

} // namespace
} // namespace korvalin::test
