// The style-B editors (counter-poles, measuring methods, schemes, places,
// QS numbers, TPD and ZTVT rule sets) driven as a user drives them: text
// typed and confirmed by Enter reaches the table, "Abbrechen" writes
// nothing, and each member's own rules.
#include "dialogs/CDialogDbGegenpol.h"
#include "dialogs/CDialogDbLZA.h"
#include "dialogs/CDialogDbTPD.h"
#include "tests/dialogs/EditorFixture.h"

#include "data/tables/CTable_Aufmassblatt.h"
#include "data/tables/CTable_Gegenpol.h"
#include "data/tables/CTable_LZA.h"
#include "data/tables/CTable_Messmethode.h"
#include "data/tables/CTable_Ort.h"
#include "data/tables/CTable_QSNr.h"
#include "data/tables/CTable_TPD.h"
#include "data/tables/CTable_ZTVT.h"

#include "platform/ui/VirtualKeys.h"
#include "platform/ui/controls/CButton.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace korvalin::test {
namespace {

// Rows of the table whose column holds text.
template <typename Table, typename Text>
int RowsWith(CDb& db, Text text, const char* wanted)
{
    // Opens its own view of the table, so the count reflects the stored rows and not what a dialog
    // still holds.
    Table table(&db.m_Database);
    table.Open(dbOpenDynaset);
    int count = 0;
    // The table object stands on one row at a time, and text picks the column from that row.
    // Wrapping it in CString compares contents, and the whole text has to match.
    for (; !table.IsEOF(); table.MoveNext())
        count += CString(text(table)) == wanted ? 1 : 0;
    table.Close();
    return count;
}

// What the shared tests need to know about one editor, so that their scripts need not name its
// dialog or table class.
struct ListEditor {
    // Ends the test name and the name of the saved picture, so it must be unique and free of
    // blanks and punctuation.
    const char* name;
    int dialog;
    // The field that holds the entry's text. It must also be the one that gets the focus after a
    // click on New, since a test checks that.
    int edit;
    // A factory instead of a dialog, because the array outlives the single test and each test
    // needs a dialog in its opening state.
    std::function<std::unique_ptr<CDialog>()> make;
    // Hides the table type behind a plain call; each entry binds RowsWith to its own table and
    // column.
    std::function<int(CDb&, const char*)> rowsWith;
};

// One entry here puts an editor through every ListEditorTest: seven entries and four tests make 28
// runs.
const ListEditor kEditors[] = {
    {"Gegenpol", IDD_DB_GEGENPOL, IDC_DB_GEGENPOL, [] { return std::make_unique<CDialogDbGegenpol>(); },
     [](CDb& db, const char* t) { return RowsWith<CTable_Gegenpol>(db, [](CTable_Gegenpol& r) { return r.Gegenpol; }, t); }},
    {"Messmethode", IDD_DB_MESSMETHODE, IDC_DB_MESSMETHODE, [] { return std::make_unique<DialogDbMessmethode>(); },
     [](CDb& db, const char* t) {
         return RowsWith<CTable_Messmethode>(db, [](CTable_Messmethode& r) { return r.Messmethode; }, t);
     }},
    {"LZA", IDD_DB_LZA, IDC_DB_LZA, [] { return std::make_unique<CDialogDbLZA>(); },
     [](CDb& db, const char* t) { return RowsWith<CTable_LZA>(db, [](CTable_LZA& r) { return r.LZA; }, t); }},
    {"Ort", IDD_DB_ORT, IDC_DB_ORT, [] { return std::make_unique<CDialogDbOrt>(); },
     [](CDb& db, const char* t) { return RowsWith<CTable_Ort>(db, [](CTable_Ort& r) { return r.Ort; }, t); }},
    {"QSNr", IDD_DB_QSNR, IDC_DB_QSNR, [] { return std::make_unique<CDialogDbQSNr>(); },
     [](CDb& db, const char* t) { return RowsWith<CTable_QSNr>(db, [](CTable_QSNr& r) { return r.QSNr; }, t); }},
    {"TPD", IDD_DB_TPD, IDC_DB_TPD_VORSCHRIFT, [] { return std::make_unique<CDialogDbTPD>(); },
     [](CDb& db, const char* t) { return RowsWith<CTable_TPD>(db, [](CTable_TPD& r) { return r.Vorschrift; }, t); }},
    {"ZTVT", IDD_DB_ZTVT, IDC_DB_ZTVT_VORSCHRIFT, [] { return std::make_unique<CDialogDbZTVT>(); },
     [](CDb& db, const char* t) {
         // This table keeps its columns inside m_Data, unlike the other six, where the column is a
         // direct member.
         return RowsWith<CTable_ZTVT>(db, [](CTable_ZTVT& r) { return r.m_Data.Vorschrift; }, t);
     }},
};

// No table is emptied here, so the tests must hold for whatever rows the fixture brings. The texts
// they type must therefore not occur among those rows, or the counts of 1 and 0 would be off.
class ListEditorTest : public EditorTest, public testing::WithParamInterface<ListEditor> {};

TEST_P(ListEditorTest, NewTextConfirmedByEnterWithoutLeavingTheFieldReachesTheTable)
{
    const ListEditor& e = GetParam();
    auto dialog = e.make();
    EXPECT_EQ(Drive(*dialog, e.dialog, [&e](DialogScript& ui) {
        ui.Click(IDC_DB_NEU);
        EXPECT_EQ(ui.FocusId(), e.edit);
        EXPECT_FALSE(ui.Dialog()->GetDlgItem(IDC_DB_LOESCHEN)->IsWindowEnabled());
        ui.Enter(e.edit, "Neuer Eintrag");
        // The focus is still in the field, so it has sent no leave notice yet. OK has to take over
        // the typed text itself, or the entry would be lost.
        ui.Key(VK_RETURN);
    }), IDOK);
    EXPECT_EQ(e.rowsWith(m_db, "Neuer Eintrag"), 1);
    EXPECT_TRUE(m_db.m_bModified);
}

TEST_P(ListEditorTest, AbbrechenAfterAnAddLeavesTheTableAndTheModifiedFlag)
{
    const ListEditor& e = GetParam();
    auto dialog = e.make();
    CountWrites();
    EXPECT_EQ(Drive(*dialog, e.dialog, [&e](DialogScript& ui) {
        ui.Click(IDC_DB_NEU);
        ui.Enter(e.edit, "Verworfen");
        // Moving away makes the typed text an entry of the dialog's list. Cancel then has to drop
        // an accepted entry and not just unfinished text.
        ui.Click(IDC_DB_ERSTER);
        ui.Click(IDCANCEL);
    }), IDCANCEL);
    EXPECT_EQ(e.rowsWith(m_db, "Verworfen"), 0);
    EXPECT_EQ(Writes(), 0);
    EXPECT_FALSE(m_db.m_bModified);
}

TEST_P(ListEditorTest, OkWithoutAChangeWritesNothing)
{
    const ListEditor& e = GetParam();
    // An empty table opens on a pending "<leer>" that becomes an entry; give these one.
    CGegenpol pole;
    pole.Gegenpol = "AL 30x50";
    ASSERT_TRUE(m_db.AddGegenpol(pole));
    CMessmethode method;
    method.Messmethode_ID = 0;
    method.Messmethode = "Nivellement";
    ASSERT_TRUE(m_db.AddMessmethode(method));
    // Both rows go in whichever editor is under test. The flag is cleared and the write count
    // started only after them, so the setup does not count as a change.
    m_db.m_bModified = false;
    auto dialog = e.make();
    CountWrites();
    EXPECT_EQ(Drive(*dialog, e.dialog, [](DialogScript& ui) {
        // Each move leaves a record and runs the check for changes; an untouched record must not
        // come out of it as changed.
        ui.Click(IDC_DB_LETZTER);
        ui.Click(IDC_DB_ERSTER);
        ui.Click(IDOK);
    }), IDOK);
    EXPECT_EQ(Writes(), 0);
    EXPECT_FALSE(m_db.m_bModified);
}

// Also covers the screen test defined further down: gtest joins tests and instantiations at
// startup, whatever their order in the source.
INSTANTIATE_TEST_SUITE_P(Editors, ListEditorTest, testing::ValuesIn(kEditors),
                         [](const testing::TestParamInfo<ListEditor>& info) { return std::string(info.param.name); });

// Works on a table emptied in SetUp, so the IDs are known: the first pole the dialog stores is 0,
// the next one 1.
class CDialogDbGegenpolTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        EmptyTable<CTable_Gegenpol>(m_db);
    }
    // Leaves the modified flag as the insert left it; the tests of this class do not look at the
    // flag.
    void AddGegenpol(SHORT id, const char* name)
    {
        CGegenpol row;
        row.Gegenpol_ID = id;
        row.Gegenpol = name;
        ASSERT_TRUE(m_db.AddGegenpol(row));
    }
    INT_PTR Run(DialogDriver::Script script)
    {
        CDialogDbGegenpol dialog;
        dialog.m_strTitle = "Gegenpol bearbeiten";
        return Drive(dialog, IDD_DB_GEGENPOL, std::move(script));
    }
};

// Two blanks come up and one is kept. The first becomes entry 0 at the first New. The second is
// refused at the next New and stays on screen, where "Platte" overwrites it and becomes entry 1,
// which makes two rows.
TEST_F(CDialogDbGegenpolTest, EmptyTableOpensOnThePendingBlankAndStoresItAsABlank)
{
    EXPECT_EQ(Run([](DialogScript& ui) {
        EXPECT_EQ(ui.Text(IDC_DB_GEGENPOL), "<leer>");
        // Nothing to delete at the pending position.
        EXPECT_FALSE(ui.Dialog()->GetDlgItem(IDC_DB_LOESCHEN)->IsWindowEnabled());
        ui.Click(IDC_DB_NEU); // leaves the field: the blank becomes an entry
        // The second blank becomes an entry too, and is refused as a duplicate.
        ExpectMessageBox("Dieser Eintrag ist bereits in der Datenbank vorhanden!\n", IDOK, MB_ICONWARNING);
        ui.Click(IDC_DB_NEU);
        EXPECT_EQ(ui.Text(IDC_DB_GEGENPOL), "<leer>");
        ui.Enter(IDC_DB_GEGENPOL, "Platte");
        ui.Click(IDOK);
    }), IDOK);
    EXPECT_EQ(CountRows<CTable_Gegenpol>(m_db), 2);
    EXPECT_EQ(m_db.GetGegenpolName(0), " ");
    EXPECT_EQ(m_db.GetGegenpolName(1), "Platte");
}

// No sheet refers to either row, so the lock on the first cannot come from a usage. The second row
// shows that an unused pole with a name of its own stays open to change and deletion.
TEST_F(CDialogDbGegenpolTest, BuiltInNameIsLockedWhetherOrNotUsed)
{
    AddGegenpol(0, "AL RO 12");
    AddGegenpol(1, "Eigener");
    EXPECT_EQ(Run([](DialogScript& ui) {
        // A failed ASSERT ends the script, not the test function. It is used here because the
        // checks after it mean nothing unless the dialog stands on the built-in pole.
        ASSERT_EQ(ui.Text(IDC_DB_GEGENPOL), "AL RO 12");
        EXPECT_FALSE(ui.Dialog()->GetDlgItem(IDC_DB_GEGENPOL)->IsWindowEnabled());
        EXPECT_FALSE(ui.Dialog()->GetDlgItem(IDC_DB_LOESCHEN)->IsWindowEnabled());
        ui.Click(IDC_DB_NAECHSTER);
        EXPECT_TRUE(ui.Dialog()->GetDlgItem(IDC_DB_GEGENPOL)->IsWindowEnabled());
        EXPECT_TRUE(ui.Dialog()->GetDlgItem(IDC_DB_LOESCHEN)->IsWindowEnabled());
        ui.Click(IDOK);
    }), IDOK);
}

TEST_F(CDialogDbGegenpolTest, UsedBySheetOnlyShowsTheWorkItemAndIsRefusedAfterTheQuestion)
{
    AddGegenpol(0, "Platte");
    const LONG work = AddWorkItem(AddProject("Nord"), "Los 7");
    CAufmassblatt sheet;
    sheet.Aufmassblatt_ID = -1;
    sheet.Bauleistung_ID = work;
    sheet.LfdNr = 1;
    for (SHORT& slot : sheet.Gegenpol)
        slot = -1;
    // Only the third slot names the pole, so a search that looked at the first slot alone would
    // miss this usage.
    sheet.Gegenpol[2] = 0;
    ASSERT_TRUE(m_db.AddAufmassblatt(sheet));
    EXPECT_EQ(Run([](DialogScript& ui) {
        EXPECT_EQ(ui.Text(IDC_DB_VERWENDUNG1), "Dieser Gegenpol ist vorhanden in Aufmassblatt:");
        EXPECT_EQ(ui.Text(IDC_DB_VERWENDUNG2), "Los 7");
        EXPECT_FALSE(ui.Dialog()->GetDlgItem(IDC_DB_GEGENPOL)->IsWindowEnabled());
        ui.Click(IDOK);
    }), IDOK);
    EXPECT_EQ(CountRows<CTable_Gegenpol>(m_db), 1);
}

// The text is cut at the semicolons, each field is trimmed, and the fields are joined again with "
// ; ". Empty fields are kept: ";;" has three of them, so two separators in a row remain, giving "
// ;  ; ". A scheme already in this form comes back unchanged.
TEST(NormalizeSchemeTest, TrimsTheFieldsAndJoinsThemWithBlankSemicolonBlank)
{
    const std::pair<const char*, const char*> cases[] = {
        {" li;mi ;  re ", "li ; mi ; re"}, {";;", " ;  ; "}, {"", ""}, {"  mitte ", "mitte"}, {"a ; b", "a ; b"},
    };
    for (const auto& [typed, shown] : cases)
        EXPECT_EQ(CDialogDbLZA::NormalizeScheme(typed), shown) << typed;
}

TEST_F(EditorTest, UsedSchemeCannotBeChangedAndOkAfterTheRefusalKeepsTheDialogOpen)
{
    EmptyTable<CTable_LZA>(m_db);
    CLZA scheme;
    scheme.LZA_ID = 0;
    scheme.LZA = "li ; re";
    ASSERT_TRUE(m_db.AddLZA(scheme));
    AddWorkItem(AddProject("Süd"), "Los 2", [](CBauleistung& w) { w.LZA_ID = 0; });
    CDialogDbLZA dialog;
    EXPECT_EQ(Drive(dialog, IDD_DB_LZA, [](DialogScript& ui) {
        // The field of a used scheme stays open for typing; the refusal comes only when the change
        // is to be taken over.
        ui.Enter(IDC_DB_LZA, "li;mi;re");
        ExpectMessageBox("Dieses Schema \"Lage zur Achse\" ist in mindestens\neiner Bauleistung ausgewählt worden und\n"
                         "darf daher NICHT VERÄNDERT werden!\n",
                         IDOK, MB_ICONWARNING);
        ui.Key(VK_RETURN);
        EXPECT_TRUE(ui.IsOpen());
        EXPECT_EQ(ui.Text(IDC_DB_LZA), "li ; re");
        // The refusal has put the old text back, so this OK finds no change and can close the
        // dialog.
        ui.Click(IDOK);
    }), IDOK);
    CLZA stored;
    stored.LZA_ID = 0;
    ASSERT_TRUE(m_db.GetLZA(stored));
    EXPECT_EQ(stored.LZA, "li ; re");
}

TEST_F(EditorTest, ThePlaceOfTheDefaultsCannotBeDeletedOthersCan)
{
    EmptyTable<CTable_Ort>(m_db);
    for (SHORT id : {0, 1}) {
        COrt place;
        place.Ort_ID = id;
        place.Ort = id == 0 ? "Berlin" : "Potsdam";
        ASSERT_TRUE(m_db.AddOrt(place));
    }
    // Only OrtAuswertung_ID protects its place here: "Berlin" (0) is refused, while "Potsdam" (1)
    // can be deleted although OrtAufmassblatt_ID names it.
    m_db.m_Standard.OrtAuswertung_ID = 0;
    m_db.m_Standard.OrtAufmassblatt_ID = 1;
    m_db.UpdateStandard();
    CDialogDbOrt dialog;
    EXPECT_EQ(Drive(dialog, IDD_DB_ORT, [](DialogScript& ui) {
        ASSERT_EQ(ui.Text(IDC_DB_ORT), "Berlin");
        ExpectMessageBox("Wollen Sie den Datensatz wirklich löschen?\n", IDYES);
        // One click raises two boxes in this order: the question comes first, and the check for a
        // usage runs only after Yes.
        ExpectMessageBox("Dieser Orteintrag ist als Standard\nausgewählt worden und\nkann daher NICHT GELÖSCHT werden!\n",
                         IDOK, MB_ICONWARNING);
        ui.Click(IDC_DB_LOESCHEN);
        ui.Click(IDC_DB_NAECHSTER);
        ExpectMessageBox("Wollen Sie den Datensatz wirklich löschen?\n", IDYES);
        ui.Click(IDC_DB_LOESCHEN);
        // With the second of two records gone, the dialog falls back to the one that is left.
        EXPECT_EQ(ui.Text(IDC_DB_ORT), "Berlin");
        ui.Click(IDOK);
    }), IDOK);
    EXPECT_EQ(CountRows<CTable_Ort>(m_db), 1);
}

// Typed ZTVT limits: what is stored and what the field shows afterwards.
struct LimitCase {
    // A std::string and not a pointer, because one case builds its text at run time.
    std::string typed;
    float stored;
    // The field's text after it was left. A limit of 0 is shown as an empty field, not as "0.0".
    const char* shown;
};

class ZtvtLimitTest : public EditorTest, public testing::WithParamInterface<LimitCase> {};

TEST_P(ZtvtLimitTest, TypedLimitIsStoredAndShownWithOneDecimal)
{
    const LimitCase& c = GetParam();
    EmptyTable<CTable_ZTVT>(m_db);
    CDialogDbZTVT dialog;
    EXPECT_EQ(Drive(dialog, IDD_DB_ZTVT, [&c](DialogScript& ui) {
        ui.Enter(IDC_DB_ZTVT_VORSCHRIFT, "Eigene");
        ui.Enter(IDC_DB_ZTVT_ED_ATS, c.typed.c_str());
        // Leaving the field is what converts the text and writes it back in its display form, so
        // the check has to come after Tab.
        ui.Key(VK_TAB);
        EXPECT_EQ(ui.Text(IDC_DB_ZTVT_ED_ATS), c.shown);
        ui.Click(IDOK);
    }), IDOK);
    ZTVT_Data stored;
    // The table was emptied and the dialog opened on a pending entry, so the new rule set gets ID
    // 0.
    ASSERT_TRUE(m_db.GetZTVT(stored, 0));
    EXPECT_FLOAT_EQ(stored.ED_ATS, c.stored);
    EXPECT_TRUE(stored.eigene_Def);
}

// What is not a usable limit becomes 0. "inf", "nan" and "0x10" are here because the C library's
// strtod would accept them, the last as 16. The 300 nines are close to 1e300: finite as a double,
// but far above the float maximum of about 3.4e38, so they must end as 0 and not as infinity.
// Without a name function the twelve cases are numbered /0 to /11.
INSTANTIATE_TEST_SUITE_P(Malformed, ZtvtLimitTest,
                         testing::Values(LimitCase{"2,5", 2.5f, "2.5"}, LimitCase{"1.5", 1.5f, "1.5"},
                                         LimitCase{"0", 0.0f, ""}, LimitCase{"-1", 0.0f, ""}, LimitCase{"", 0.0f, ""},
                                         LimitCase{" 7 ", 7.0f, "7.0"}, LimitCase{"abc", 0.0f, ""},
                                         LimitCase{"1e3", 1000.0f, "1000.0"}, LimitCase{"inf", 0.0f, ""},
                                         LimitCase{"nan", 0.0f, ""}, LimitCase{"0x10", 0.0f, ""},
                                         LimitCase{std::string(300, '9'), 0.0f, ""}));

} // namespace
} // namespace korvalin::test

namespace korvalin::test {
namespace {

// Every editor of the family as a picture (scripts/screens), with the arrow
// icons on its navigation buttons.
TEST_P(ListEditorTest, ScreenShowsTheArrowIcons)
{
    const ListEditor& e = GetParam();
    auto dialog = e.make();
    EXPECT_EQ(Drive(*dialog, e.dialog, [&e](DialogScript& ui) {
        for (int id : {IDC_DB_ERSTER, IDC_DB_VORIGER, IDC_DB_NAECHSTER, IDC_DB_LETZTER}) {
            // GetDlgItem returns the general window type, and the icon can only be asked of a
            // CButton. A null result means that the control is missing or of another class.
            auto* button = dynamic_cast<CButton*>(ui.Dialog()->GetDlgItem(id));
            ASSERT_NE(button, nullptr) << id;
            EXPECT_NE(button->GetIcon(), nullptr) << id;
        }
        // The dialog number and the name together give each editor a picture of its own, so no run
        // overwrites another's.
        const std::string name = "dialog" + std::to_string(e.dialog) + "_" + e.name;
        EXPECT_TRUE(SaveScreen(ui.Dialog()->GetQWidget(), name.c_str()));
        ui.Click(IDCANCEL);
    }), IDCANCEL);
}

} // namespace
} // namespace korvalin::test
