// The ZTV Asphalt editor driven as a user drives it: built-in rule sets that
// stay as they are whatever is clicked, the copy of a built-in rule set, the
// relabelling under the 2026 rules, the arrow keys that navigate, the typed
// limits, and the rule-set lists of the other dialogs.
#include "dialogs/CDialogDbZTVA.h"
#include "dialogs/ComboFill.h"
#include "tests/dialogs/EditorFixture.h"

#include "data/tables/CTable_AG.h"
#include "data/tables/CTable_ZTVA.h"
#include "data/tables/CTable_ZTVT.h"

#include "platform/ui/controls/CComboBox.h"
#include "platform/ui/VirtualKeys.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvalin::test {
namespace {

// Drives the rule-set editor on a table that starts empty and is filled with records made here. A
// built-in set gets limits that all differ, so a copy that mixed up two fields would be noticed;
// setting eigene_Def to TRUE turns such a record into a user set that can be edited. Run plays a
// script on the dialog, and Stored then reads a row back to see what OK wrote or Cancel left
// alone. The list tests use the same table but fill a combo box in a plain host dialog instead of
// opening the editor.
ZTVA_Data BuiltIn(SHORT id, const char* vorschrift, const char* fassung)
{
    ZTVA_Data r;
    r.ZTV_Asphalt_ID = id;
    r.Vorschrift = vorschrift;
    r.Fassung = fassung;
    r.eigene_Def = FALSE;
    r.AD_GR_DEBIATS = 7.0f;
    r.AD_GR_DEATS = 8.0f;
    r.AD_KL_DEBIATS = 9.0f;
    r.AD_KL_DEATS = 11.0f;
    r.AD_KL_DE3 = 12.0f;
    r.AD_KL_DE4 = 13.0f;
    r.AD_GR_TS = 4.0f;
    r.AD_KL_TS = 5.0f;
    r.ED_DE = 20.0f;
    r.AD_GR_DE = 6.5f;
    r.def_ZTVT_ID = 1;
    return r;
}

class CDialogDbZTVATest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        EmptyTable<CTable_ZTVA>(m_db);
    }
    // Takes the record by value, so a caller can alter its own copy and add it again, as is done
    // with "Zweite". The flag is cleared so that only the dialog can set it.
    void Add(ZTVA_Data record)
    {
        ASSERT_TRUE(m_db.AddZTVA(record));
        m_db.m_bModified = false;
    }
    // Both sets have the same name and the same limits. Only the edition, "07" or "13", tells on
    // screen which one is shown.
    void TwoBuiltIns()
    {
        Add(BuiltIn(0, "ZTV Asphalt-StB", "07"));
        Add(BuiltIn(1, "ZTV Asphalt-StB", "13"));
    }
    // Uses EXPECT because an ASSERT cannot stand in a function that returns a value. A missing row
    // is reported with its ID, and the comparisons that follow may then fail as well.
    ZTVA_Data Stored(int id)
    {
        ZTVA_Data r;
        EXPECT_TRUE(m_db.GetZTVA(r, id)) << id;
        return r;
    }
    INT_PTR Run(DialogDriver::Script script)
    {
        CDialogDbZTVA dialog;
        return Drive(dialog, IDD_DB_ZTVA, std::move(script));
    }
    static bool Enabled(DialogScript& ui, int id) { return ui.Dialog()->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    // Reads the style bit the control has now, so it follows a lock that changes while the dialog
    // is open. Read-only is not the same as disabled: such a field still takes the focus.
    static bool ReadOnly(DialogScript& ui, int id)
    {
        return (ui.Dialog()->GetDlgItem(id)->GetStyle() & ES_READONLY) != 0;
    }
};

TEST_F(CDialogDbZTVATest, BuiltInRuleSetClickedThroughAndOkWritesNothing)
{
    TwoBuiltIns();
    CountWrites();
    EXPECT_EQ(Run([](DialogScript& ui) {
        EXPECT_EQ(ui.Text(IDC_ZTVA_VORSCHRIFT), "ZTV Asphalt-StB");
        EXPECT_TRUE(ReadOnly(ui, IDC_ZTVA_VORSCHRIFT));
        EXPECT_TRUE(ReadOnly(ui, IDC_ZTVA_AD_GR_DE));
        for (int id : {IDC_DB_LOESCHEN, IDC_ZTVA_2026, IDC_ZTVA_VOLLGEB, IDC_ZTVA_ZTVT})
            EXPECT_FALSE(Enabled(ui, id)) << id;
        // Read-only edits still take the focus and send their leave notice.
        ui.ClickInto(IDC_ZTVA_AD_GR_DE);
        // Typed into a read-only field, so the stored 6.5 must still be there at the end.
        ui.Type("99");
        ui.ClickInto(IDC_ZTVA_ED_DS_PA);
        ui.ClickInto(IDC_ZTVA_AD_GR_DEBIATS);
        ui.Click(IDC_DB_NAECHSTER);
        EXPECT_EQ(ui.Text(IDC_ZTVA_FASSUNG), "13");
        ui.ClickInto(IDC_ZTVA_FASSUNG);
        ui.Click(IDC_DB_ERSTER);
        ui.Click(IDC_DB_LETZTER);
        ui.Click(IDOK);
    }), IDOK);
    // Neither the focus moves nor the steps between records may mark a built-in set as changed, so
    // OK has nothing to write.
    EXPECT_EQ(Writes(), 0);
    EXPECT_FALSE(m_db.m_bModified);
    EXPECT_FLOAT_EQ(Stored(0).AD_GR_DE, 6.5f);
    EXPECT_FLOAT_EQ(Stored(0).ED_DS_PA, 15.0f);
}

TEST_F(CDialogDbZTVATest, CopyKeepsTheFixedValuesAndTakesTheDefaultsOfTheShownOnlyOnes)
{
    Add(BuiltIn(0, "ZTV Asphalt-StB", "07"));
    EXPECT_EQ(Run([](DialogScript& ui) {
        ui.Click(IDC_DB_NEU);
        EXPECT_EQ(ui.Text(IDC_ZTVA_VORSCHRIFT), "ZTV Asphalt-StB Kopie");
        EXPECT_EQ(ui.FocusId(), IDC_ZTVA_VORSCHRIFT);
        EXPECT_FALSE(ReadOnly(ui, IDC_ZTVA_VORSCHRIFT));
        // The copy is a pending entry behind the last record: there is nothing to delete yet and
        // no next record, but the original can be reached with Previous.
        EXPECT_FALSE(Enabled(ui, IDC_DB_LOESCHEN));
        EXPECT_FALSE(Enabled(ui, IDC_DB_NAECHSTER));
        EXPECT_TRUE(Enabled(ui, IDC_DB_VORIGER));
        EXPECT_TRUE(Enabled(ui, IDC_ZTVA_ZTVT));
        // The decimal comma is accepted, so "5,5" is stored as 5.5. Enter confirms it while the
        // focus is still in the field.
        ui.Enter(IDC_ZTVA_AD_GR_DE, "5,5");
        ui.Key(VK_RETURN);
    }), IDOK);
    ASSERT_EQ(CountRows<CTable_ZTVA>(m_db), 2);
    const ZTVA_Data copy = Stored(1);
    EXPECT_EQ(copy.Vorschrift, "ZTV Asphalt-StB Kopie");
    EXPECT_EQ(copy.Fassung, "07");
    EXPECT_TRUE(copy.eigene_Def);
    EXPECT_FLOAT_EQ(copy.AD_GR_DE, 5.5f);
    EXPECT_FLOAT_EQ(copy.AD_GR_DEBIATS, 7.0f);
    EXPECT_FLOAT_EQ(copy.AD_GR_DEATS, 8.0f);
    EXPECT_FLOAT_EQ(copy.AD_KL_DEBIATS, 9.0f);
    EXPECT_FLOAT_EQ(copy.AD_KL_DEATS, 11.0f);
    EXPECT_FLOAT_EQ(copy.AD_KL_DE3, 12.0f);
    EXPECT_FLOAT_EQ(copy.AD_KL_DE4, 13.0f);
    // These two limits are not taken from the original, which has 4 and 5; the copy gets what
    // SetDefaults gives. Comparing with a fresh record keeps the test right if those defaults
    // change.
    ZTVA_Data defaults;
    defaults.SetDefaults();
    EXPECT_FLOAT_EQ(copy.AD_GR_TS, defaults.AD_GR_TS);
    EXPECT_FLOAT_EQ(copy.AD_KL_TS, defaults.AD_KL_TS);
    EXPECT_EQ(copy.def_ZTVT_ID, 1);
    // The typed 5.5 went into the copy only; the original keeps its 6.5.
    EXPECT_FLOAT_EQ(Stored(0).AD_GR_DE, 6.5f);
}

TEST_F(CDialogDbZTVATest, The2026CheckRelabelsTheHeadingsAndFreesTheCentimetreLimitsOfAUserSet)
{
    Add(BuiltIn(0, "ZTV Asphalt-StB", "07"));
    EXPECT_EQ(Run([](DialogScript& ui) {
        EXPECT_EQ(ui.Text(IDC_ZTVA_KOPF_C7A), "Deckschicht");
        EXPECT_EQ(ui.Text(IDC_ZTVA_KOPF_C7B), "+Binderschicht");
        EXPECT_EQ(ui.Text(IDC_ZTVA_ME_LABEL), "Obersten Schicht bis zu");
        ui.Click(IDC_DB_NEU);
        // Being a user set is not enough to open the centimetre limits: they stay locked until the
        // 2026 box is checked.
        EXPECT_TRUE(ReadOnly(ui, IDC_ZTVA_CM_KL_DS_TS));
        ui.Click(IDC_ZTVA_2026);
        EXPECT_EQ(ui.Text(IDC_ZTVA_KOPF_C7A), "Binderschicht");
        EXPECT_EQ(ui.Text(IDC_ZTVA_KOPF_C7B), "");
        EXPECT_EQ(ui.Text(IDC_ZTVA_ME_LABEL), "Deckschicht bis zu");
        EXPECT_FALSE(ReadOnly(ui, IDC_ZTVA_CM_KL_DS_BS_TS));
        EXPECT_FALSE(ReadOnly(ui, IDC_ZTVA_CM_KL_DS_TS));
        ui.Enter(IDC_ZTVA_CM_KL_DS_TS, "2");
        EXPECT_TRUE(SaveScreen(ui.Dialog()->GetQWidget(), "dialog195_ZTVA_Kopie_2026"));
        // Switching the box off and on again must lock and free the field without losing the typed
        // 2, which is still expected in the stored row.
        ui.Click(IDC_ZTVA_2026);
        EXPECT_EQ(ui.Text(IDC_ZTVA_KOPF_C7A), "Deckschicht");
        EXPECT_TRUE(ReadOnly(ui, IDC_ZTVA_CM_KL_DS_TS));
        ui.Click(IDC_ZTVA_2026);
        ui.Click(IDOK);
    }), IDOK);
    const ZTVA_Data copy = Stored(1);
    EXPECT_EQ(copy.OptZTVA_2026, 1);
    EXPECT_FLOAT_EQ(copy.CM_KL_DS_TS, 2.0f);
}

TEST_F(CDialogDbZTVATest, ArrowKeysNavigateAndCommitTheTypedTextFirst)
{
    Add(BuiltIn(0, "ZTV Asphalt-StB", "07"));
    ZTVA_Data own = BuiltIn(1, "Eigene", "");
    // Without this the name would be read-only and the typed text would not arrive.
    own.eigene_Def = TRUE;
    Add(own);
    EXPECT_EQ(Run([](DialogScript& ui) {
        ui.Key(VK_END);
        // The ID field tells which record is shown. The script relies on standing on the user set
        // before it types, hence the ASSERT.
        ASSERT_EQ(ui.Text(IDC_ZTVA_ID), "1");
        ui.Enter(IDC_ZTVA_VORSCHRIFT, "Eigene Regel");
        ui.Key(VK_LEFT); // in the edit: the previous record, not the caret
        EXPECT_EQ(ui.Text(IDC_ZTVA_ID), "0");
        ui.Key(VK_RIGHT);
        // Coming back to the record shows that the left arrow took over the new name before it
        // moved.
        EXPECT_EQ(ui.Text(IDC_ZTVA_VORSCHRIFT), "Eigene Regel");
        ui.Key(VK_HOME);
        EXPECT_EQ(ui.Text(IDC_ZTVA_ID), "0");
        ui.Click(IDOK);
    }), IDOK);
    EXPECT_EQ(Stored(1).Vorschrift, "Eigene Regel");
}

// With no rule set to copy, the name before the suffix is empty, which leaves " Kopie" with its
// leading blank. The entry still counts as a user set and gets ID 0.
TEST_F(CDialogDbZTVATest, EmptyTableOpensOnAPendingKopieThatBecomesTheFirstRecord)
{
    EXPECT_EQ(Run([](DialogScript& ui) {
        EXPECT_EQ(ui.Text(IDC_ZTVA_VORSCHRIFT), " Kopie");
        EXPECT_FALSE(Enabled(ui, IDC_DB_LOESCHEN));
        ui.Enter(IDC_ZTVA_VORSCHRIFT, "Landweg");
        ui.Click(IDOK);
    }), IDOK);
    EXPECT_EQ(Stored(0).Vorschrift, "Landweg");
    EXPECT_TRUE(Stored(0).eigene_Def);
}

TEST_F(CDialogDbZTVATest, UsedRuleSetIsNotDeletedAndDeletingTheLastUserSetShowsABuiltIn)
{
    Add(BuiltIn(0, "ZTV Asphalt-StB", "07"));
    ZTVA_Data own = BuiltIn(1, "Eigene", "");
    own.eigene_Def = TRUE;
    Add(own);
    // The same record is added again under a new ID and name, so the two user sets differ in
    // nothing else. Only set 1 is then used by a work item.
    own.ZTV_Asphalt_ID = 2;
    own.Vorschrift = "Zweite";
    Add(own);
    AddWorkItem(AddProject("Nord"), "Los 1", [](CBauleistung& w) { w.ZTV_Asphalt_ID = 1; });
    EXPECT_EQ(Run([](DialogScript& ui) {
        ui.Click(IDC_DB_LETZTER);
        // Steps until the wanted ID shows up instead of counting clicks, so the test does not
        // depend on the order in which the dialog lists the sets.
        while (ui.Text(IDC_ZTVA_ID) != "1")
            ui.Click(IDC_DB_VORIGER);
        ExpectMessageBox("Wollen Sie den Datensatz wirklich löschen?\n", IDYES);
        ExpectMessageBox("Diese Vorschrift ist in mindestens\neiner Bauleistung ausgewählt worden und\n"
                         "kann daher NICHT GELÖSCHT werden!\n",
                         IDOK, MB_ICONWARNING);
        ui.Click(IDC_DB_LOESCHEN);
        ui.Click(IDC_DB_ERSTER);
        while (ui.Text(IDC_ZTVA_ID) != "2")
            ui.Click(IDC_DB_NAECHSTER);
        ExpectMessageBox("Wollen Sie den Datensatz wirklich löschen?\n", IDYES);
        ui.Click(IDC_DB_LOESCHEN);
        EXPECT_NE(ui.Text(IDC_ZTVA_ID), "2");
        ui.Click(IDOK);
    }), IDOK);
    // Three sets went in; the used one was refused and the unused one deleted, which leaves two.
    EXPECT_EQ(CountRows<CTable_ZTVA>(m_db), 2);
}

TEST_F(CDialogDbZTVATest, AbbrechenAfterACopyAndAChangeLeavesEveryRow)
{
    ZTVA_Data own = BuiltIn(0, "Eigene", "");
    own.eigene_Def = TRUE;
    Add(own);
    CountWrites();
    EXPECT_EQ(Run([](DialogScript& ui) {
        ui.Enter(IDC_ZTVA_AD_GR_DE, "3");
        // New leaves the changed record first, so the 3 is already taken over in the dialog when
        // Cancel comes. Both this change and the pending copy must be dropped.
        ui.Click(IDC_DB_NEU);
        ui.Enter(IDC_ZTVA_FASSUNG, "x");
        ui.Click(IDCANCEL);
    }), IDCANCEL);
    EXPECT_EQ(Writes(), 0);
    EXPECT_FALSE(m_db.m_bModified);
    EXPECT_FLOAT_EQ(Stored(0).AD_GR_DE, 6.5f);
}

TEST_F(CDialogDbZTVATest, ScreenOfABuiltInRuleSet)
{
    // A built-in set, so the picture shows the editor with its fields locked.
    Add(BuiltIn(0, "ZTV Asphalt-StB", "07"));
    EXPECT_EQ(Run([](DialogScript& ui) {
        EXPECT_TRUE(SaveScreen(ui.Dialog()->GetQWidget(), "dialog195_ZTVA_eingebaut"));
        ui.Click(IDCANCEL);
    }), IDCANCEL);
}

// Typed limits: what is stored and what the field shows after leaving it.
struct TypedLimit {
    std::string typed;
    float stored;
    const char* shown;
};

// Built on the editor's own fixture to get its empty table together with Add, Run and Stored.
class ZtvaLimitTest : public CDialogDbZTVATest, public testing::WithParamInterface<TypedLimit> {};

TEST_P(ZtvaLimitTest, TypedLimitIsStoredAndShownWithOneDecimal)
{
    const TypedLimit& c = GetParam();
    // The limit starts at 6.5, so a stored 0 proves that the bad text was taken as 0 and the old
    // value not simply kept. It has to be a user set, because the field of a built-in one is
    // read-only.
    ZTVA_Data own = BuiltIn(0, "Eigene", "");
    own.eigene_Def = TRUE;
    Add(own);
    EXPECT_EQ(Run([&c](DialogScript& ui) {
        ui.Enter(IDC_ZTVA_AD_GR_DE, c.typed.c_str());
        ui.Key(VK_TAB);
        EXPECT_EQ(ui.Text(IDC_ZTVA_AD_GR_DE), c.shown);
        ui.Click(IDOK);
    }), IDOK);
    EXPECT_FLOAT_EQ(Stored(0).AD_GR_DE, c.stored);
}

// Blanks around a number are dropped (" 7 " gives 7.0), a comma counts as the decimal point and an
// exponent is read ("1e3" gives 1000.0). Negative, empty and unreadable texts end as 0, which
// shows as an empty field.
INSTANTIATE_TEST_SUITE_P(Malformed, ZtvaLimitTest,
                         testing::Values(TypedLimit{"2,5", 2.5f, "2.5"}, TypedLimit{"0", 0.0f, ""},
                                         TypedLimit{"-1", 0.0f, ""}, TypedLimit{"", 0.0f, ""},
                                         TypedLimit{" 7 ", 7.0f, "7.0"}, TypedLimit{"abc", 0.0f, ""},
                                         TypedLimit{"1e3", 1000.0f, "1000.0"}, TypedLimit{"inf", 0.0f, ""},
                                         TypedLimit{"nan", 0.0f, ""}, TypedLimit{"0x10", 0.0f, ""},
                                         TypedLimit{std::string(300, '9'), 0.0f, ""}));

// The rule-set lists of the other dialogs, on the unsorted rule-set combo of
// the work-item template.
class RuleSetListTest : public CDialogDbZTVATest {
protected:
    // Runs fill on the combo box of an open dialog and returns each entry's text with its item
    // data, in list order. The entries are copied out inside the script because the combo box
    // exists only while the dialog is open. The text shown as selected goes to m_selected.
    template <typename Fill>
    std::vector<std::pair<std::string, int>> Entries(Fill fill)
    {
        std::vector<std::pair<std::string, int>> entries;
        // A plain CDialog on the template, so no dialog class adds entries of its own to the combo
        // box.
        CDialog host(IDD_BAULEISTUNG);
        Drive(host, IDD_BAULEISTUNG, [&](DialogScript& ui) {
            auto* combo = dynamic_cast<CComboBox*>(ui.Dialog()->GetDlgItem(IDC_BL_ZTVA));
            // If this fails, only the script ends, and the caller gets an empty list.
            ASSERT_NE(combo, nullptr);
            fill(combo);
            for (int i = 0; i < combo->GetCount(); ++i) {
                CString text;
                combo->GetLBText(i, text);
                entries.emplace_back(text.Str(), int(combo->GetItemData(i)));
            }
            CString shown;
            combo->GetWindowText(shown);
            m_selected = shown.Str();
            ui.Click(IDCANCEL);
        });
        return entries;
    }
    // Holds the result of the latest Entries call and is overwritten by the next one.
    std::string m_selected;
};

TEST_F(RuleSetListTest, ZtvaListFollowsTheDisplayOrderAndReportsTheLinkedZtvt)
{
    for (SHORT id = 0; id < 14; ++id) {
        CString name;
        name.Format("R%d", id);
        Add(BuiltIn(id, name, id == 8 ? "98" : "07"));
    }
    CString text;
    int linked = 0;
    // Set 4 is asked for: its name comes back in text, its entry is selected, and linked receives
    // its def_ZTVT_ID, which BuiltIn sets to 1.
    const auto entries = Entries([&](CComboBox* combo) { FillZtvaCombo(&m_db, text, combo, 4, linked); });
    std::vector<int> ids;
    for (const auto& entry : entries)
        ids.push_back(entry.second);
    // The fixed display order, not the order of the IDs: 11, 12 and 13 come first and 7 last.
    EXPECT_EQ(ids, (std::vector<int>{11, 12, 13, 0, 8, 10, 4, 6, 5, 1, 2, 3, 9, 7}));
    EXPECT_EQ(entries[0].first, "R11 (Fassung 07)");
    EXPECT_EQ(text, "R4 (Fassung 07)");
    EXPECT_EQ(m_selected, "R4 (Fassung 07)");
    EXPECT_EQ(linked, 1);
    // Set 8 carries the link 1 like the others, so the -1 is decided by the fill function from the
    // edition "98" and not read from the row.
    Entries([&](CComboBox* combo) { FillZtvaCombo(&m_db, text, combo, 8, linked); });
    EXPECT_EQ(linked, -1); // an old edition links no ZTVT
}

// Each ID of the display order that is found goes to the next front place. Here 11 takes place 0;
// 12 is missing, so the front stays at 1 and 13 goes there; then 0, 1 and 2 follow. Advancing on a
// missing ID would leave places filled with whatever stood there before.
TEST(SortZtvaForDisplayTest, FrontAdvancesOnlyWhenAListedIdIsFound)
{
    std::vector<ZTVA_Data> list;
    for (SHORT id : {0, 1, 2, 11, 13}) {
        ZTVA_Data r;
        r.ZTV_Asphalt_ID = id;
        list.push_back(r);
    }
    SortZtvaForDisplay(list);
    std::vector<int> ids;
    for (const auto& r : list)
        ids.push_back(r.ZTV_Asphalt_ID);
    EXPECT_EQ(ids, (std::vector<int>{11, 13, 0, 1, 2}));
}

TEST_F(RuleSetListTest, ZtvtListStartsWithAnEmptyEntryAndSelectsNothing)
{
    EmptyTable<CTable_ZTVT>(m_db);
    for (SHORT id : {0, 1}) {
        ZTVT_Data r;
        r.ZTVT_ID = id;
        r.Vorschrift = id == 0 ? "ZTV T-StB" : "Eigene";
        r.Fassung = id == 0 ? "95" : "";
        ASSERT_TRUE(m_db.AddZTVT(r));
    }
    CString text;
    const auto entries = Entries([&](CComboBox* combo) { FillZtvtCombo(&m_db, text, combo, 0); });
    // One empty entry and two rule sets. The empty entry carries -1, since 0 is already the ID of
    // a real rule set.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0], (std::pair<std::string, int>{"", -1}));
    EXPECT_EQ(text, "ZTV T-StB (Fassung 95)");
    // The caller gets the name of rule set 0 in text, but the combo box itself is left without a
    // selection.
    EXPECT_EQ(m_selected, "");
}

TEST_F(RuleSetListTest, SmallTablesFillByTextWithTheIdOtherTablesDoNothing)
{
    EmptyTable<CTable_AG>(m_db);
    // IDs with gaps, so an item's data cannot be mistaken for its position in the list, which
    // would be 0 and 1.
    for (SHORT id : {3, 5}) {
        CAG client;
        client.Auftraggeber_ID = id;
        client.AG1 = id == 3 ? "Stadt" : "Kreis";
        ASSERT_TRUE(m_db.AddAG(client));
    }
    const auto clients = Entries([](CComboBox* combo) { FillComboFromTable(RUNTIME_CLASS(CTable_AG), combo); });
    EXPECT_EQ(clients, (std::vector<std::pair<std::string, int>>{{"Stadt", 3}, {"Kreis", 5}}));
    const auto untouched = Entries([](CComboBox* combo) {
        // An entry put in beforehand shows that the call for the rule-set table neither clears the
        // list nor adds to it. The call with a null combo box only has to return.
        ComboAddStringWithData(*combo, "bleibt", 9);
        FillComboFromTable(RUNTIME_CLASS(CTable_ZTVA), combo);
        FillComboFromTable(RUNTIME_CLASS(CTable_AG), nullptr);
    });
    EXPECT_EQ(untouched, (std::vector<std::pair<std::string, int>>{{"bleibt", 9}}));
}

} // namespace
} // namespace korvalin::test
