// The work-item editor driven as a user drives it: a new work item typed and
// saved, typed stations read alike by the leave handler and the save, Enter
// committing the focused station first, the layer controls that follow the
// base course and the 2026 rules, the schemes left to a work item with
// measured values, the preview request and Cancel.
#include "dialogs/workitems/CDialogBauleistung.h"
#include "tests/dialogs/EditorFixture.h"

#include "data/records/CBLObjekt.h"
#include "data/records/CLZA.h"
#include "data/records/CTPD.h"
#include "data/records/ZTVA_Data.h"
#include "data/tables/CTable_Bauleistung.h"
#include "data/tables/CTable_LZA.h"
#include "data/tables/CTable_TPD.h"
#include "data/tables/CTable_Objekt.h"
#include "data/tables/CTable_ZTVA.h"
#include "data/text/NumberText.h"

#include "platform/ui/WinMessages.h"
#include "platform/ui/controls/CComboBox.h"
#include "platform/ui/controls/CListCtrl.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace korvalin::test {
namespace {

// Item data in the surface course combo. It lies above 4, so the id is also among those still
// offered once measured values exist.
constexpr int kDeckschichtAC11 = 5;
constexpr int kTragschichtTDS = 2; // kind 3

// Gives the tests a database whose combo rows are known exactly, plus helpers to pick rows by id
// and to read back what was saved. The ids written in SetUp are the ones the tests compare
// against, so changing a row there changes expected lists further down.
class CDialogBauleistungTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // Emptied before the fixture's own rows go in, because tests compare complete id lists
        // such as {0, 1, 2}; one leftover row would break them.
        EmptyTable<CTable_LZA>(m_db);
        EmptyTable<CTable_ZTVA>(m_db);
        EmptyTable<CTable_TPD>(m_db);
        // Ids follow the array order. Both lanes of scheme 0 also occur in scheme 1 but not in
        // scheme 2, and the test with measured values depends on exactly that overlap.
        const char* schemes[] = {"1 ; 2", "1 ; 2 ; 3", "3 ; 4"};
        for (SHORT id = 0; id < 3; ++id) {
            CLZA scheme;
            scheme.LZA_ID = id;
            scheme.LZA = schemes[id];
            ASSERT_TRUE(m_db.AddLZA(scheme));
        }
        // Id 0 is a valid key in these tables, so the tests choose and expect 0 as a real row, not
        // as "nothing chosen".
        for (SHORT id : {0, 1}) {
            ZTVA_Data rules;
            rules.ZTV_Asphalt_ID = id;
            rules.Vorschrift = "ZTV Asphalt-StB";
            rules.Fassung = id == 0 ? "07/13" : "26";
            rules.eigene_Def = TRUE;
            // The id doubles as the flag: rules 0 are the older edition with the option off, rules
            // 1 the 2026 edition with it on.
            rules.OptZTVA_2026 = id;
            ASSERT_TRUE(m_db.AddZTVA(rules));
            CTPD tpd;
            // Both rows get the same title and edition, so the id alone tells them apart and a
            // lookup by text could not prove which one was chosen.
            tpd.TPD_ID = id;
            tpd.Vorschrift = "TP D-StB"; // equal titles
            tpd.Fassung = "89";
            ASSERT_TRUE(m_db.AddTPD(tpd));
        }
        // Makes the new project the current one; a work item created in the dialog is stored under
        // this id.
        m_db.m_BM_ID = AddProject("Ortsumgehung");
    }
    INT_PTR Run(CDialogBauleistung& dialog, DialogDriver::Script script)
    {
        return Drive(dialog, IDD_BAULEISTUNG, std::move(script));
    }
    static CComboBox& Combo(DialogScript& ui, int id) { return *static_cast<CComboBox*>(ui.Dialog()->GetDlgItem(id)); }
    // Picks a row by its item data, because the position of an id changes when the dialog filters
    // a combo. A failed ASSERT leaves only this helper, so the calling script still goes on.
    static void ChooseId(DialogScript& ui, int combo, int value)
    {
        const int index = ComboFindItemData(Combo(ui, combo), value);
        ASSERT_GE(index, 0) << combo << " " << value;
        ui.Choose(combo, index);
    }
    // Returns the item data in row order, so comparing with a literal vector checks the order of
    // the rows as well as their set.
    static std::vector<int> Ids(DialogScript& ui, int combo)
    {
        std::vector<int> ids;
        for (int i = 0; i < Combo(ui, combo).GetCount(); ++i)
            ids.push_back(int(Combo(ui, combo).GetItemData(i)));
        return ids;
    }
    // What every save needs besides the stations.
    static void FillRequired(DialogScript& ui)
    {
        ui.Enter(IDC_BL_NAME, "Deckschicht Nord");
        ChooseId(ui, IDC_BL_LZA, 0);
        ChooseId(ui, IDC_BL_ZTVA, 0);
        // Takes the second of the two rows with equal titles, so that a save matching by title
        // could end up with id 0 and be noticed.
        ChooseId(ui, IDC_BL_TPD, 1);
        ChooseId(ui, IDC_BL_DS, kDeckschichtAC11);
        ui.Enter(IDC_BL_SOLL_DS, "4,27");
    }
    // Reads the record back from the database, not from the dialog. If the row is missing the
    // expectation fails, but a default record is returned and the test continues.
    CBauleistung Stored(LONG id)
    {
        CBauleistung work;
        EXPECT_TRUE(m_db.GetBauleistung(work, id));
        return work;
    }
};

// Follows one new record from typing to the database, covering reformatted fields, chosen ids and
// values the user never touched.
TEST_F(CDialogBauleistungTest, NewWorkItemIsStoredWithWhatWasTyped)
{
    CDialogBauleistung dialog;
    dialog.m_Titel = "Neue Bauleistung";
    EXPECT_EQ(Run(dialog,
                  [](DialogScript& ui) {
                      EXPECT_EQ(ui.Text(IDC_BL_BM_NAME), "Ortsumgehung");
                      // A new work item is offered every scheme.
                      EXPECT_EQ(Ids(ui, IDC_BL_LZA), (std::vector<int>{0, 1, 2}));
                      FillRequired(ui);
                      ui.Enter(IDC_BL_ANFANG, "0");
                      ui.Enter(IDC_BL_ENDE, "1+200");
                      // Moving the focus away runs the leave handlers, which rewrite the typed
                      // text; before that the field still holds the raw "1+200".
                      ui.ClickInto(IDC_BL_ABSTAND);
                      EXPECT_EQ(ui.Text(IDC_BL_ENDE), "1 + 200");
                      // The thickness is rounded to one decimal, 4,27 to 4.3, and the rounded
                      // value is also what gets stored, as the check on Soll_Deckschicht shows.
                      EXPECT_EQ(ui.Text(IDC_BL_SOLL_DS), "4.3");
                      ui.Enter(IDC_BL_ABSTAND, "20");
                      ui.Enter(IDC_BL_BEMERKUNGEN, "nur Fahrstreifen 1");
                      ui.Click(IDOK);
                  }),
              IDOK);
    // The save puts the new id here. It is -1 without a save, so the test stops before reading a
    // record that does not exist.
    ASSERT_GE(m_db.m_BL_ID, 0);
    const CBauleistung work = Stored(m_db.m_BL_ID);
    EXPECT_EQ(work.Name, "Deckschicht Nord");
    EXPECT_EQ(work.Baumassnahme_ID, m_db.m_BM_ID);
    EXPECT_EQ(work.LZA_ID, 0);
    EXPECT_EQ(work.TPD_ID, 1); // by id, though both titles are equal
    // The script makes no choice in this combo, so 1 is what the dialog supplies for a new work
    // item.
    EXPECT_EQ(work.ZTVT_ID, 1);
    // The part after the plus counts metres: 1 + 200 is 1 km and 200 m, hence 1.2.
    EXPECT_NEAR(work.Station_Ende, 1.2, 1e-6);
    EXPECT_EQ(work.Station_Abstand, 20);
    EXPECT_EQ(work.Deckschicht_ID, kDeckschichtAC11);
    EXPECT_FLOAT_EQ(work.Soll_Deckschicht, 4.3f);
    EXPECT_EQ(work.Bemerkungen, "nur Fahrstreifen 1");
    EXPECT_TRUE(work.PlusNotation);
    EXPECT_EQ(dialog.m_Druckvorschau, 0);
}

// A row counts as refused only if the limit message appears. Text that is not refused may still
// leave the field empty, and the test handles that case separately.
struct TypedStation {
    const char* typed;
    bool refused;
};

// The rows around the limit are the pair 9999,999, which passes, and 10000, which does not. "1e4"
// is the same 10000 in exponent form and must be refused as well.
const TypedStation kTypedStations[] = {
    {"", false},      {"abc", false},      {"12+50", false},  {"12,05", false},
    {" 1 2 + 5 ", false}, {"-3", false}, {"9999,999", false}, {"10000", true},
    {"1e4", true},    {"inf", false},      {"nan", false},    {"0x10", false},
};

class TypedStationTest : public CDialogBauleistungTest, public ::testing::WithParamInterface<TypedStation> {};

// Compares two readers of the same text: what the leave handler shows must, when read again, give
// the value the save stores. An input that leaves the field empty must instead stop the save.
TEST_P(TypedStationTest, LeaveHandlerAndSaveReadTheSameValue)
{
    const TypedStation& c = GetParam();
    // Lives outside the script because the checks after Run need it when the dialog has already
    // closed.
    CString shown;
    CDialogBauleistung dialog;
    const INT_PTR result = Run(dialog, [&](DialogScript& ui) {
        FillRequired(ui);
        // With the end station and the required fields filled in for each case, an empty start is
        // the one thing left for the save to object to.
        ui.Enter(IDC_BL_ENDE, "9999,9999");
        ui.Enter(IDC_BL_ANFANG, c.typed);
        // The expectation has to be registered before the focus moves, since leaving the field is
        // what raises the message.
        if (c.refused)
            ExpectMessageBox("Stationswerte müssen kleiner als 10.000 km sein!", IDOK, MB_OK);
        ui.ClickInto(IDC_BL_ABSTAND);
        shown = ui.Text(IDC_BL_ANFANG);
        if (c.refused) {
            EXPECT_EQ(shown, "");
        }
        // Reached by refused input and by any text that leaves nothing in the field. OK must keep
        // the dialog open and put the focus on the start station; the script then cancels, because
        // Run returns only once the dialog has closed.
        if (shown.IsEmpty()) {
            ExpectMessageBox("Sie müssen den Anfang und das Ende der Station eintragen!", IDOK);
            ui.Click(IDOK);
            EXPECT_TRUE(ui.IsOpen());
            EXPECT_EQ(ui.FocusId(), IDC_BL_ANFANG);
            ui.Click(IDCANCEL);
            return;
        }
        ui.Click(IDOK);
    });
    if (shown.IsEmpty()) {
        EXPECT_EQ(result, IDCANCEL);
        return;
    }
    // Without a successful save m_BL_ID names no stored record, so the comparison below would make
    // no sense.
    ASSERT_EQ(result, IDOK) << c.typed;
    CString normalized = shown;
    // The shown text may be in plus notation, such as "1 + 200", so it is turned into a plain
    // number string before the conversion.
    NormalizeNumberText(normalized);
    const double fromShown = StrToDouble(normalized);
    EXPECT_TRUE(std::isfinite(fromShown));
    // The tolerance of 1e-3 km is one metre, the smallest step the plus notation shows.
    EXPECT_NEAR(Stored(m_db.m_BL_ID).Station_Anfang, fromShown, 1e-3) << c.typed << " shown as " << shown.Str();
}

INSTANTIATE_TEST_SUITE_P(Cases, TypedStationTest, ::testing::ValuesIn(kTypedStations));

// Enter presses the default button without moving the focus first, so the dialog must run the
// leave handling of the station field itself. The first Enter proves that a refusal stops the
// save, the second that a good value is taken over.
TEST_F(CDialogBauleistungTest, EnterInAStationFieldCommitsItBeforeTheSave)
{
    CDialogBauleistung dialog;
    EXPECT_EQ(Run(dialog,
                  [](DialogScript& ui) {
                      FillRequired(ui);
                      ui.Enter(IDC_BL_ENDE, "20");
                      ui.Enter(IDC_BL_ANFANG, "10000");
                      ExpectMessageBox("Stationswerte müssen kleiner als 10.000 km sein!", IDOK);
                      ui.Key(VK_RETURN);
                      // The bad station has been cleared and the save abandoned; had the dialog
                      // closed here, the remaining input would have no target.
                      ASSERT_TRUE(ui.IsOpen());
                      EXPECT_EQ(ui.Text(IDC_BL_ANFANG), "");
                      // Still unformatted when Enter arrives. The stored 12.05 shows that 50 was
                      // read as metres, giving 12 + 050.
                      ui.Enter(IDC_BL_ANFANG, "12+50");
                      ui.Key(VK_RETURN);
                  }),
              IDOK);
    EXPECT_NEAR(Stored(m_db.m_BL_ID).Station_Anfang, 12.05, 1e-5);
}

TEST_F(CDialogBauleistungTest, BaseCourseRulesTheBinderComboAndTheNote)
{
    // Only an old work item offers a kind-3 base course in base course 1.
    const LONG id = AddWorkItem(m_db.m_BM_ID, "Alt", [](CBauleistung& w) { w.BlOld = 1; });
    CDialogBauleistung dialog;
    // Setting the id before Run makes the dialog open this existing record instead of starting a
    // new one.
    dialog.m_BauleistungId = int(id);
    Run(dialog, [](DialogScript& ui) {
        CWnd* note = ui.Dialog()->GetDlgItem(IDC_BL_HINWEIS_TS2);
        CWnd* bar = ui.Dialog()->GetDlgItem(IDC_BL_HINWEIS_BALKEN);
        CWnd* binder = ui.Dialog()->GetDlgItem(IDC_BL_BS);
        EXPECT_FALSE(note->IsWindowVisible());
        // A kind-3 base course locks the binder combo and shows the note together with its bar.
        ChooseId(ui, IDC_BL_TS1, kTragschichtTDS);
        EXPECT_FALSE(binder->IsWindowEnabled());
        EXPECT_TRUE(note->IsWindowVisible());
        EXPECT_TRUE(bar->IsWindowVisible());
        ChooseId(ui, IDC_BL_TS1, 1);
        EXPECT_TRUE(binder->IsWindowEnabled());
        // Going back to entry 0 must undo both effects: the binder stays usable and the note
        // disappears again.
        ChooseId(ui, IDC_BL_TS1, 0);
        EXPECT_TRUE(binder->IsWindowEnabled());
        EXPECT_FALSE(note->IsWindowVisible());
        ui.Click(IDCANCEL);
    });
}

TEST_F(CDialogBauleistungTest, Rules2026OfferTwoVariantsAndLockTheFoundation)
{
    CDialogBauleistung dialog;
    Run(dialog, [](DialogScript& ui) {
        ChooseId(ui, IDC_BL_ZTVA, 0);
        EXPECT_EQ(Ids(ui, IDC_BL_SPAUSWERTUNG), (std::vector<int>{0, 1, 2, 3}));
        EXPECT_TRUE(ui.Dialog()->GetDlgItem(IDC_BL_FS)->IsWindowEnabled());
        // Rules 1 carry the 2026 option, which cuts the evaluation variants from four to 0 and 3
        // and locks the foundation combo.
        ChooseId(ui, IDC_BL_ZTVA, 1);
        EXPECT_EQ(Ids(ui, IDC_BL_SPAUSWERTUNG), (std::vector<int>{0, 3}));
        EXPECT_FALSE(ui.Dialog()->GetDlgItem(IDC_BL_FS)->IsWindowEnabled());
        // The lock is one-way within an open dialog: returning to the older rules does not enable
        // the foundation controls again.
        ChooseId(ui, IDC_BL_ZTVA, 0); // stays locked
        EXPECT_FALSE(ui.Dialog()->GetDlgItem(IDC_BL_FS)->IsWindowEnabled());
        EXPECT_FALSE(ui.Dialog()->GetDlgItem(IDC_BL_ZTVT)->IsWindowEnabled());
        ui.Click(IDCANCEL);
    });
}

// Once surface course values have been measured, the choices that would no longer fit them are
// withheld. The second half checks the subset rule behind the scheme filter directly.
TEST_F(CDialogBauleistungTest, MeasuredValuesLeaveSchemesWithAllLanesAndNewSurfaceTypes)
{
    const LONG id = AddWorkItem(m_db.m_BM_ID, "Alt", [](CBauleistung& w) {
        w.LZA_ID = 0;
        w.ZTV_Asphalt_ID = 0;
        w.TPD_ID = 0;
        w.Deckschicht_ID = kDeckschichtAC11;
        w.Soll_Deckschicht = 4;
        w.Station_Anfang = 0;
        w.Station_Ende = 1;
    });
    CDialogBauleistung dialog;
    dialog.m_BauleistungId = int(id);
    // Set by the caller before the dialog opens; it stands for existing measured values and brings
    // about the filtered combos and the locked station format.
    dialog.m_MesswerteDS = 1;
    Run(dialog, [](DialogScript& ui) {
        // The stored scheme is "1 ; 2". Scheme 1 holds both lanes and stays, while scheme 2, "3 ;
        // 4", holds neither and is dropped.
        EXPECT_EQ(Ids(ui, IDC_BL_LZA), (std::vector<int>{0, 1}));
        for (int ds : Ids(ui, IDC_BL_DS))
            EXPECT_GT(ds, 4);
        EXPECT_EQ(ui.Text(IDC_BL_NAME), "Alt");
        EXPECT_EQ(ui.Text(IDC_BL_ENDE), "1 + 000");
        EXPECT_EQ(ui.Text(IDC_BL_SOLL_DS), "4.0");
        ExpectMessageBox("Da zu dieser Bauleistung schon Aufmaßblätter existieren,\n"
                         "kann das Stationsformat nicht mehr geändert werden!\n",
                         IDOK, MB_ICONWARNING);
        // The click is answered with the warning and then undone, so the kilometre button must be
        // checked again afterwards.
        ui.Click(IDC_BL_PROFILNR);
        EXPECT_EQ(ui.Dialog()->IsDlgButtonChecked(IDC_BL_KILOMETER), BST_CHECKED);
        ui.Click(IDCANCEL);
    });
    // Each entry of the first string must occur in the second; order and blanks around the
    // semicolons do not matter.
    EXPECT_TRUE(CDialogBauleistung::IsLzaSubset("1 ; 2", "2;1;3"));
    EXPECT_FALSE(CDialogBauleistung::IsLzaSubset("1 ; 2", "1;3"));
    // An empty string counts as one empty entry. "1;2" has no such entry, but "1;;2" has one
    // between its two semicolons, so only the latter contains it.
    EXPECT_FALSE(CDialogBauleistung::IsLzaSubset("", "1;2"));
    EXPECT_TRUE(CDialogBauleistung::IsLzaSubset("", "1;;2"));
}

// With m_bDruckvorschauMoeglich left at its default the preview button is disabled, while the
// import button does not depend on that flag.
TEST_F(CDialogBauleistungTest, PreviewButtonWaitsForTheCaller)
{
    CDialogBauleistung dialog;
    Run(dialog, [](DialogScript& ui) {
        EXPECT_FALSE(ui.Dialog()->GetDlgItem(IDC_BL_DRUCKVORSCHAU)->IsWindowEnabled());
        EXPECT_TRUE(ui.Dialog()->GetDlgItem(IDC_BL_IMPORT_MIT)->IsWindowEnabled());
        ui.Click(IDCANCEL);
    });
}

TEST_F(CDialogBauleistungTest, PreviewButtonSavesAndRequestsThePreview)
{
    CDialogBauleistung dialog;
    dialog.m_bDruckvorschauMoeglich = true;
    EXPECT_EQ(Run(dialog,
                  [](DialogScript& ui) {
                      ui.Enter(IDC_BL_ANFANG, "0");
                      // Refused first: the request stays set.
                      ExpectMessageBox("Sie müssen ein \"Schema Lage zur Achse\" auswählen!", IDOK);
                      // The click records the request first and then tries to save, which fails
                      // because no scheme has been chosen yet.
                      ui.Click(IDC_BL_DRUCKVORSCHAU);
                      ASSERT_TRUE(ui.IsOpen());
                      FillRequired(ui);
                      ui.Enter(IDC_BL_ENDE, "1");
                      // The plain OK completes the save, yet the caller still finds the request
                      // from the earlier preview click.
                      ui.Click(IDOK);
                  }),
              IDOK);
    EXPECT_EQ(dialog.m_Druckvorschau, 1);
}

TEST_F(CDialogBauleistungTest, CancelWritesNothingAndEmptiesTheObjectList)
{
    CBLObjekt object;
    object.Name = "Brücke";
    // Put into the pending object list before the dialog opens, so that an empty list afterwards
    // is the work of Cancel.
    m_db.AddObjektSorted(object);
    CDialogBauleistung dialog;
    EXPECT_EQ(Run(dialog,
                  [](DialogScript& ui) {
                      FillRequired(ui);
                      ui.Click(IDCANCEL);
                  }),
              IDCANCEL);
    EXPECT_EQ(m_db.GetObjektCount(), 0);
    // No id was assigned, so the filled-in fields never became a record.
    EXPECT_EQ(m_db.m_BL_ID, -1);
}

// Saving from code while the dialog stays open must turn the new work item into an existing one,
// so that the later OK updates it instead of adding a second row.
TEST_F(CDialogBauleistungTest, SaveWhileOpenThenAWidenedRangeIsWhatTheNextOkStores)
{
    CDialogBauleistung dialog;
    EXPECT_EQ(Run(dialog,
                  [this, &dialog](DialogScript& ui) {
                      FillRequired(ui);
                      ui.Enter(IDC_BL_ANFANG, "0");
                      ui.Enter(IDC_BL_ENDE, "2");
                      ui.ClickInto(IDC_BL_NAME);
                      // As the gauge import does: save, widen the range, save it.
                      ASSERT_TRUE(dialog.ValidateAndSave());
                      EXPECT_FALSE(dialog.IsNeu());
                      // A reference to the dialog's own record, so the widened range is seen by
                      // the dialog and not just by the database.
                      CBauleistung& work = dialog.EditedBauleistung();
                      work.Station_Ende = 5.0f;
                      ASSERT_TRUE(m_db.UpdateBauleistung(work));
                      // OK takes the stations from the fields. Without this refresh the end field
                      // would still read "2 + 000" and the widened range would be overwritten with
                      // 2.
                      dialog.RefreshStationTexts();
                      EXPECT_EQ(ui.Text(IDC_BL_ENDE), "5 + 000");
                      ui.Click(IDOK);
                  }),
              IDOK);
    const CBauleistung stored = Stored(m_db.m_BL_ID);
    EXPECT_NEAR(stored.Station_Ende, 5.0, 1e-6);
    // Counts the project's work items; exactly one row shows that the second save did not insert a
    // duplicate.
    CTable_Bauleistung table(&m_db.m_Database);
    table.m_strFilter.Format("Baumassnahme_ID = %d", int(m_db.m_BM_ID));
    table.Open(dbOpenDynaset);
    int count = 0;
    for (; !table.IsEOF(); table.MoveNext())
        ++count;
    table.Close();
    EXPECT_EQ(count, 1);
}

// Kilometre values make no sense as profile numbers, so a confirmed switch clears the stations of
// the work item and of its objects. Any answer but Yes has to leave everything as it was; No
// stands for that here.
TEST_F(CDialogBauleistungTest, SwitchToProfileNumbersEmptiesTheStationsOnlyOnYes)
{
    CDialogBauleistung dialog;
    Run(dialog, [this](DialogScript& ui) {
        CBLObjekt object; // as the object editor would have added it
        object.Name = "Brücke";
        object.Station_Anfang = 0.5f;
        object.Station_Ende = 1.0f;
        m_db.AddObjektSorted(object);
        const char* question = "Bei einer Änderung des Stationsformats werden\nsämtliche bisherigen Stationseingaben "
                               "gelöscht!\n\nWollen Sie das Stationsformat tatsächlich ändern?";
        ui.Enter(IDC_BL_ANFANG, "0");
        ui.Enter(IDC_BL_ENDE, "2");
        ui.Enter(IDC_BL_ABSTAND, "20");
        ExpectMessageBox(question, IDNO, MB_ICONWARNING | MB_YESNOCANCEL);
        ui.Click(IDC_BL_PROFILNR);
        EXPECT_EQ(ui.Dialog()->IsDlgButtonChecked(IDC_BL_KILOMETER), BST_CHECKED);
        EXPECT_EQ(ui.Text(IDC_BL_ENDE), "2 + 000");
        // The same click again, this time confirmed: start, end and spacing are emptied and the
        // plus notation is no longer offered.
        ExpectMessageBox(question, IDYES);
        ui.Click(IDC_BL_PROFILNR);
        EXPECT_EQ(ui.Dialog()->IsDlgButtonChecked(IDC_BL_PROFILNR), BST_CHECKED);
        EXPECT_EQ(ui.Text(IDC_BL_ANFANG), "");
        EXPECT_EQ(ui.Text(IDC_BL_ENDE), "");
        EXPECT_EQ(ui.Text(IDC_BL_ABSTAND), "");
        EXPECT_FALSE(ui.Dialog()->GetDlgItem(IDC_BL_PLUS)->IsWindowEnabled());
        CBLObjekt stored;
        // The object itself survives the switch; only its two stations are reset to 0.
        ASSERT_EQ(m_db.GetObjektCount(), 1);
        m_db.GetObjektAt(0, stored);
        EXPECT_EQ(stored.Station_Anfang, 0.0f);
        EXPECT_EQ(stored.Station_Ende, 0.0f);
        // Profile numbers are whole, and the fraction is cut off, not rounded: 12,7 becomes 12 and
        // not 13.
        ui.Enter(IDC_BL_ENDE, "12,7");
        ui.ClickInto(IDC_BL_NAME);
        EXPECT_EQ(ui.Text(IDC_BL_ENDE), "12");
        ui.Click(IDCANCEL);
    });
}

// An object editor script: name, stations, measured values or not, OK.
DialogDriver::Script AddObject(const char* name, const char* start, const char* end, bool measured)
{
    // Captures by copy, because the script runs only later, when the object editor opens. Only the
    // pointers are copied, so the strings must outlive that moment, as literals do.
    return [=](DialogScript& ui) {
        ui.Enter(IDC_OBJ_NAME, name);
        ui.Enter(IDC_OBJ_ANFANG, start);
        ui.Enter(IDC_OBJ_ENDE, end);
        ui.Click(measured ? IDC_OBJ_JA : IDC_OBJ_NEIN);
        ui.Click(IDOK);
    };
}

// Joins columns 0, 1 and 3 of each row to one text such as "A 0 + 000 ja"; column 2 is left out.
std::vector<CString> ObjectNames(DialogScript& ui)
{
    auto& list = *static_cast<CListCtrl*>(ui.Dialog()->GetDlgItem(IDC_BL_OBJEKTE));
    std::vector<CString> names;
    for (int r = 0; r < list.GetItemCount(); ++r)
        names.push_back(list.GetItemText(r, 0) + " " + list.GetItemText(r, 1) + " " + list.GetItemText(r, 3));
    return names;
}

TEST_F(CDialogBauleistungTest, ObjectsAreAddedChangedAndDeletedThenSavedWithTheWorkItem)
{
    CDialogBauleistung dialog;
    EXPECT_EQ(Run(dialog,
                  [](DialogScript& ui) {
                      // An object takes its lanes and range from the work item, so adding one is
                      // refused first for a missing scheme and then for a missing start station.
                      ExpectMessageBox("Sie müssen ein Schema \"Lage zur Achse\" auswählen!", IDOK, MB_ICONWARNING);
                      ui.Click(IDC_BL_OBJEKT_NEU);
                      FillRequired(ui);
                      ExpectMessageBox("Sie müssen die Anfangsstation eintragen!", IDOK, MB_ICONWARNING);
                      ui.Click(IDC_BL_OBJEKT_NEU);
                      ui.Enter(IDC_BL_ANFANG, "0");
                      ui.Enter(IDC_BL_ENDE, "2");
                      // The script for the nested dialog must be registered before the click that
                      // opens it, since the click does not return until that dialog closes.
                      DialogDriver::Expect(IDD_BL_OBJEKT, [](DialogScript& obj) {
                          CString title;
                          obj.Dialog()->GetWindowText(title);
                          EXPECT_EQ(title, "Neues Objekt");
                          EXPECT_EQ(obj.Text(IDC_OBJ_LZA), "1 ; 2");
                          obj.Enter(IDC_OBJ_NAME, "A");
                          obj.Enter(IDC_OBJ_ANFANG, "0");
                          obj.Enter(IDC_OBJ_ENDE, "1,25");
                          obj.ClickInto(IDC_OBJ_NAME);
                          // In plus notation the digits after the comma are read as metres too:
                          // 1,25 becomes 1 + 025, not 1 + 250.
                          EXPECT_EQ(obj.Text(IDC_OBJ_ENDE), "1 + 025");
                          obj.Enter(IDC_OBJ_ENDE, "1");
                          // Neither answer is preselected, so OK is refused until the user decides
                          // whether values are to be measured.
                          ExpectMessageBox("Sie müssen wählen, ob Messwerte erfasst werden sollen\noder nicht!\n", IDOK,
                                           MB_ICONWARNING);
                          obj.Click(IDOK);
                          ASSERT_TRUE(obj.IsOpen());
                          obj.Click(IDC_OBJ_JA);
                          EXPECT_TRUE(SaveScreen(obj.Dialog()->GetQWidget(), "dialog141_Objekt"));
                          obj.Click(IDOK);
                      });
                      ui.Click(IDC_BL_OBJEKT_NEU);
                      DialogDriver::Expect(IDD_BL_OBJEKT, AddObject("B", "1", "1+500", false));
                      ui.Click(IDC_BL_OBJEKT_NEU);
                      DialogDriver::Expect(IDD_BL_OBJEKT, AddObject("C", "1+500", "2", true));
                      ui.Click(IDC_BL_OBJEKT_NEU);
                      EXPECT_EQ(ObjectNames(ui),
                                (std::vector<CString>{"A 0 + 000 ja", "B 1 + 000 nein", "C 1 + 500 ja"}));
                      // Row 1 is "B". The selection outlives the declined question, so the second
                      // delete needs no new click on the row.
                      ui.ClickRow(IDC_BL_OBJEKTE, 1);
                      ExpectMessageBox("Soll das Objekt wirklich gelöscht werden?", IDNO, MB_ICONQUESTION | MB_YESNOCANCEL);
                      ui.Click(IDC_BL_OBJEKT_LOESCHEN);
                      EXPECT_EQ(ObjectNames(ui).size(), 3u);
                      ExpectMessageBox("Soll das Objekt wirklich gelöscht werden?", IDYES);
                      ui.Click(IDC_BL_OBJEKT_LOESCHEN);
                      ASSERT_EQ(ObjectNames(ui).size(), 2u);
                      // "C" keeps its number 3 until the next sort.
                      ui.ClickRow(IDC_BL_OBJEKTE, 1);
                      DialogDriver::Expect(IDD_BL_OBJEKT, [](DialogScript& obj) {
                          EXPECT_EQ(obj.Text(IDC_OBJ_NAME), "C");
                          EXPECT_EQ(obj.Text(IDC_OBJ_ANFANG), "1 + 500");
                          obj.Enter(IDC_OBJ_ANFANG, "1");
                          obj.Click(IDOK);
                      });
                      ui.Click(IDC_BL_OBJEKT_AENDERN);
                      EXPECT_EQ(ObjectNames(ui), (std::vector<CString>{"A 0 + 000 ja", "C 1 + 000 ja"}));
                      ChooseId(ui, IDC_BL_TS1, 3);
                      ui.Enter(IDC_BL_SOLL_TS1, "10");
                      ui.Enter(IDC_BL_ABSTAND, "25");
                      EXPECT_TRUE(ui.Dialog()->GetDlgItem(IDC_BL_HINWEIS_BALKEN)->IsWindowVisible());
                      EXPECT_TRUE(SaveScreen(ui.Dialog()->GetQWidget(), "dialog187_Bauleistung"));
                      ui.Click(IDOK);
                  }),
              IDOK);
    // The objects must carry the id the work item received in this same save. Sorting by start
    // station puts "A" at 0 before "C", which was moved to 1.
    CTable_Objekt table(&m_db.m_Database);
    table.m_strFilter.Format("Bauleistung_ID = %d", int(m_db.m_BL_ID));
    table.m_strSort = "Station_Anfang";
    table.Open(dbOpenDynaset);
    std::vector<CString> stored;
    for (; !table.IsEOF(); table.MoveNext())
        stored.push_back(table.Name);
    table.Close();
    EXPECT_EQ(stored, (std::vector<CString>{"A", "C"}));
    // After the save the pending list is empty, so these objects cannot slip into the next work
    // item.
    EXPECT_EQ(m_db.GetObjektCount(), 0);
}

TEST_F(CDialogBauleistungTest, ObjectLaneEntriesMustBelongToTheScheme)
{
    CDialogBauleistung dialog;
    Run(dialog, [](DialogScript& ui) {
        FillRequired(ui);
        ui.Enter(IDC_BL_ANFANG, "0");
        ui.Enter(IDC_BL_ENDE, "2");
        DialogDriver::Expect(IDD_BL_OBJEKT, [](DialogScript& obj) {
            obj.Click(IDC_OBJ_JA);
            // Entry 2 belongs to the scheme "1 ; 2" but 5 does not. One foreign entry rejects the
            // whole text, and the field falls back to the full scheme.
            obj.Enter(IDC_OBJ_LZA, "2;  5");
            ExpectMessageBox("Der Eintrag \"5\" in der Zeichenkette \"Schema: Lage zur Achse\"\n"
                             "existiert nicht in der Zeichenkette der Bauleistung.\n\n"
                             "Die Einträge des Objekts müssen aber eine Teilmenge der Einträge\n"
                             "der Bauleistung sein, d.h. jeder Eintrag im Objekt muss auch\n"
                             "in der Zeichenkette der Bauleistung vorkommen.\n",
                             IDOK, MB_ICONWARNING);
            obj.ClickInto(IDC_OBJ_NAME);
            EXPECT_EQ(obj.Text(IDC_OBJ_LZA), "1 ; 2");
            // A different order is accepted and kept; only the spacing is made uniform.
            obj.Enter(IDC_OBJ_LZA, "2;1");
            obj.ClickInto(IDC_OBJ_NAME);
            EXPECT_EQ(obj.Text(IDC_OBJ_LZA), "2 ; 1");
            // Without measured values an object needs no lanes, so the field is emptied.
            obj.Click(IDC_OBJ_NEIN);
            EXPECT_EQ(obj.Text(IDC_OBJ_LZA), "");
            obj.Click(IDCANCEL);
        });
        ui.Click(IDC_BL_OBJEKT_NEU);
        EXPECT_TRUE(ObjectNames(ui).empty());
        ui.Click(IDCANCEL);
    });
}

// One way of stating the lot size. The area is typed only for IDC_WE_BAULOS_CA; the other two
// choices leave it empty and decide the size by themselves.
struct BaulosCase {
    int radio;
    const char* area;
    SHORT type;
    bool large;
};

// With an area given, the size follows from the number: 7000 makes a large lot and 6000 does not,
// while the type stays 3 in both rows.
const BaulosCase kBaulosCases[] = {
    {IDC_WE_BAULOS_CA, "7000", 3, true},
    {IDC_WE_BAULOS_CA, "6000", 3, false},
    {IDC_WE_BAULOS_GROSS, "", 2, true},
    {IDC_WE_BAULOS_KLEIN, "", 1, false},
};

class WeitereEinstellungenBaulosTest : public CDialogBauleistungTest, public ::testing::WithParamInterface<BaulosCase> {};

TEST_P(WeitereEinstellungenBaulosTest, FurtherSettingsGiveTheBaulosSizeOfTheSavedWorkItem)
{
    const BaulosCase& c = GetParam();
    CDialogBauleistung dialog;
    EXPECT_EQ(Run(dialog,
                  [&c](DialogScript& ui) {
                      FillRequired(ui);
                      ui.Enter(IDC_BL_ANFANG, "0");
                      ui.Enter(IDC_BL_ENDE, "2");
                      DialogDriver::Expect(IDD_BL_WEITERE, [&c](DialogScript& more) {
                          // The choice comes before the area, because the area field is enabled
                          // only while this option is selected.
                          more.Click(c.radio);
                          if (c.radio == IDC_WE_BAULOS_CA)
                              more.Enter(IDC_WE_BAULOS_M2, c.area);
                          EXPECT_EQ(more.Dialog()->GetDlgItem(IDC_WE_BAULOS_M2)->IsWindowEnabled(),
                                    c.radio == IDC_WE_BAULOS_CA);
                          more.Click(IDC_WE_BK32);
                          more.Enter(IDC_WE_OZ1, "01.02");
                          EXPECT_TRUE(SaveScreen(more.Dialog()->GetQWidget(), "dialog196_WeitereEinstellungen"));
                          more.Click(IDOK);
                      });
                      ui.Click(IDC_BL_WEITERE);
                      // Opens the settings a second time and cancels. The change made here must be
                      // lost, and the values confirmed the first time must stay.
                      DialogDriver::Expect(IDD_BL_WEITERE, [](DialogScript& more) {
                          more.Click(IDC_WE_KOMMUNAL);
                          more.Click(IDCANCEL);
                      });
                      ui.Click(IDC_BL_WEITERE);
                      // The confirmed settings reach the database only with the work item's own
                      // OK.
                      ui.Click(IDOK);
                  }),
              IDOK);
    const CBauleistung work = Stored(m_db.m_BL_ID);
    EXPECT_EQ(work.Baulos.BaulosTyp, c.type);
    EXPECT_EQ(bool(work.Baulos.GrossesBaulos), c.large);
    EXPECT_TRUE(work.TestFlags(FLAG_BK32));
    EXPECT_FALSE(work.TestFlags(FLAG_KOMMUNALE_STRASSEN));
    EXPECT_EQ(work.OZ1, "01.02");
}

INSTANTIATE_TEST_SUITE_P(Cases, WeitereEinstellungenBaulosTest, ::testing::ValuesIn(kBaulosCases));

} // namespace
} // namespace korvalin::test
