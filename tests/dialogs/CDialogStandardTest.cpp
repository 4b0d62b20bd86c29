// The defaults dialog driven as a user drives it: "Abbrechen" after every
// combo changed, "OK" without a change, choices selected by id where texts
// repeat, the Baulos size, the special evaluation and the linked ZTVT.
#include "dialogs/CDialogStandard.h"
#include "dialogs/JCComboBox.h"
#include "tests/dialogs/EditorFixture.h"

#include "data/records/CGeraetetyp.h"
#include "data/records/COrt.h"
#include "data/records/CTPD.h"
#include "data/records/ZTVA_Data.h"
#include "data/records/ZTVT_Data.h"
#include "data/tables/CTable_AG.h"
#include "data/tables/CTable_Ort.h"
#include "data/tables/CTable_TPD.h"
#include "data/tables/CTable_ZTVA.h"
#include "data/tables/CTable_ZTVT.h"

#include "res/resource.h"

#include <gtest/gtest.h>

#include <string>

namespace korvalin::test {
namespace {

// Drives the defaults dialog against freshly filled reference tables and compares what ends up in
// memory and in the stored row. SetUp prepares rows with repeated texts and a known set of
// defaults; each test hands a script to Run, and the script works the controls while the modal
// dialog is open. Once the dialog has closed, Row reads the defaults back from the database.
// Expectations inside a script therefore describe the open dialog, those after Run the outcome of
// closing it.
class CDialogStandardTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // The rows added below use fixed ids from 0 upwards, so these four tables have to be empty
        // first.
        EmptyTable<CTable_AG>(m_db);
        EmptyTable<CTable_Ort>(m_db);
        EmptyTable<CTable_ZTVA>(m_db);
        EmptyTable<CTable_ZTVT>(m_db);
        for (SHORT id : {0, 1, 2}) {
            ZTVT_Data ztvt;
            ztvt.ZTVT_ID = id;
            ztvt.Vorschrift = "ZTV T-StB";
            ztvt.Fassung.Format("%d", 90 + id);
            ASSERT_TRUE(m_db.AddZTVT(ztvt));
        }
        for (SHORT id : {0, 1}) {
            CAG client;
            client.Auftraggeber_ID = id;
            client.AG1 = "Stadt"; // equal first lines
            client.AG2 = id == 0 ? "Rathaus" : "Bauamt";
            ASSERT_TRUE(m_db.AddAG(client));
            COrt place;
            place.Ort_ID = id;
            place.Ort = "Berlin";
            ASSERT_TRUE(m_db.AddOrt(place));
            ZTVA_Data rules;
            // The two sets differ in kind and edition but name the same ZTVT 2, so a different
            // reaction of the dialog comes from the kind or edition and not from the link.
            rules.ZTV_Asphalt_ID = id;
            rules.Vorschrift = "ZTV Asphalt-StB";
            rules.Fassung = id == 0 ? "07" : "01";
            rules.eigene_Def = id == 1; // the user's set links no ZTVT
            rules.def_ZTVT_ID = 2;
            ASSERT_TRUE(m_db.AddZTVA(rules));
        }
        // Id 1 is the second row with the same text, which a lookup by text would miss in favour
        // of id 0. ZTVT starts at 0, not at the linked 2, so a change made through the link shows.
        m_db.m_Standard.AG_ID = 1;
        m_db.m_Standard.OrtAuswertung_ID = 1;
        m_db.m_Standard.ZTVA_ID = 1;
        m_db.m_Standard.ZTVT_ID = 0;
        m_db.UpdateStandard();
        // Cleared after the writes of the set-up, so that a modified flag found later comes from
        // the dialog. The copy in m_before is the state a cancelled dialog has to leave.
        m_db.m_bModified = false;
        m_before = m_db.m_Standard;
    }
    INT_PTR Run(DialogDriver::Script script)
    {
        CDialogStandard dialog;
        return Drive(dialog, IDD_STANDARD, std::move(script));
    }
    // Picks the entry of the combo whose item data is value.
    static void ChooseId(DialogScript& ui, int combo, int value)
    {
        // Item data identifies the entry where two entries show the same text. A failed assertion
        // leaves just this helper; the calling script goes on.
        auto* box = static_cast<CComboBox*>(ui.Dialog()->GetDlgItem(combo));
        const int index = ComboFindItemData(*box, value);
        ASSERT_GE(index, 0) << combo << " " << value;
        ui.Choose(combo, index);
    }
    // Moves the selection to another entry: from index 0 to 1, from a later index or from no
    // selection (-1) to 0. A combo with fewer than two entries is left as it is.
    static void ChooseOther(DialogScript& ui, int combo)
    {
        auto* box = static_cast<CComboBox*>(ui.Dialog()->GetDlgItem(combo));
        if (box->GetCount() > 1)
            ui.Choose(combo, box->GetCurSel() == 0 ? 1 : 0);
    }
    // Gives the defaults as stored, not as held in memory. LoadStandard overwrites
    // m_db.m_Standard, so the copy in memory is put aside and restored; otherwise a test that
    // checks both would check the stored row twice.
    Standard_Data Row()
    {
        Standard_Data saved = m_db.m_Standard;
        m_db.LoadStandard();
        Standard_Data row = m_db.m_Standard;
        m_db.m_Standard = saved;
        return row;
    }
    Standard_Data m_before;
};

TEST_F(CDialogStandardTest, AbbrechenAfterChangingEveryComboLeavesTheDefaults)
{
    EXPECT_EQ(Run([](DialogScript& ui) {
        for (int combo : {IDC_STD_AN, IDC_STD_AG, IDC_STD_ZTVA, IDC_STD_ZTVT, IDC_STD_TPD, IDC_STD_QSNR,
                          IDC_STD_WAEHRUNG, IDC_STD_GERAETETYP, IDC_STD_MESSMETHODE, IDC_STD_ORT,
                          IDC_STD_SPAUSWERTUNG})
            ChooseOther(ui, combo);
        ChooseId(ui, IDC_STD_ZTVA, 0); // a built-in 07 edition: sets the linked ZTVT
        ui.Click(IDC_STD_BK32);
        ui.Click(IDCANCEL);
    }), IDCANCEL);
    // Memory, stored row and modified flag are checked separately, since a change could reach one
    // of them without the others.
    EXPECT_TRUE(m_db.m_Standard == m_before);
    EXPECT_TRUE(Row() == m_before);
    EXPECT_FALSE(m_db.m_bModified);
}

TEST_F(CDialogStandardTest, OkWithoutAChangeKeepsTheIdsOfEqualTextsAndClearsUnknownFlagBits)
{
    // Three bits go in and one comes back: OK drops FLAG_ABSTEIGEND as well as 64.
    m_db.m_Standard.Flags = FLAG_KOMMUNALE_STRASSEN | FLAG_ABSTEIGEND | 64;
    m_db.UpdateStandard();
    EXPECT_EQ(Run([](DialogScript& ui) {
        // "Bauamt" is the second line of client 1, so the dialog selected by the stored id and not
        // the first "Stadt".
        EXPECT_EQ(ui.Text(IDC_STD_AG2), "Bauamt");
        EXPECT_EQ(ui.Text(IDC_STD_AG), "Stadt");
        ui.Click(IDOK);
    }), IDOK);
    const Standard_Data row = Row();
    EXPECT_EQ(row.AG_ID, 1);
    EXPECT_EQ(row.OrtAuswertung_ID, 1);
    EXPECT_EQ(row.ZTVA_ID, 1);
    EXPECT_EQ(row.Flags, FLAG_KOMMUNALE_STRASSEN);
    EXPECT_EQ(m_db.m_Standard.Flags, FLAG_KOMMUNALE_STRASSEN);
}

TEST_F(CDialogStandardTest, FlagBoxesSetTheirBitValues)
{
    EXPECT_EQ(Run([](DialogScript& ui) {
        ui.Click(IDC_STD_DS_BIS50);
        ui.Click(IDC_STD_ZWEISTUFIG);
        ui.Click(IDC_STD_BK32);
        ui.Click(IDOK);
    }), IDOK);
    // The whole value is compared, so an additional bit fails the test as well as a missing one.
    EXPECT_EQ(Row().Flags, FLAG_DECKSCHICHT_BIS_50 | FLAG_ZWEISTUFIGER_AUFBAU | FLAG_BK32);
}

TEST_F(CDialogStandardTest, SachsenAnhaltDisablesTheComputationRadiosAndTheirValuesAreStillStored)
{
    EXPECT_EQ(Run([](DialogScript& ui) {
        // The radios are clicked before the evaluation is chosen, because entry 2 disables them.
        // Their state has to survive that and reach the row.
        ui.Click(IDC_STD_NUR1SCHICHT);
        ui.Click(IDC_STD_ERRECHNET);
        ui.Choose(IDC_STD_SPAUSWERTUNG, 2);
        for (int id : {IDC_STD_EP_AEP, IDC_STD_EP_SUMME, IDC_STD_NUR1SCHICHT, IDC_STD_ALLESCHICHTEN,
                       IDC_STD_EINGEGEBEN, IDC_STD_ERRECHNET})
            EXPECT_FALSE(ui.Dialog()->GetDlgItem(id)->IsWindowEnabled()) << id;
        ui.Click(IDOK);
    }), IDOK);
    const Standard_Data row = Row();
    EXPECT_EQ(row.SpAuswertung, 2);
    EXPECT_TRUE(row.Ausgleich_nur1Schicht);
    EXPECT_TRUE(row.Teilflaeche_berechnen);
}

// One choice of size with the area typed beside it. typ and large are what the row must hold; typ
// is 1 for small, 2 for large and 3 where the area decides.
struct BaulosCase {
    const char* name;
    int radio;
    const char* area;
    SHORT typ;
    bool large;
};

class BaulosTest : public CDialogStandardTest, public testing::WithParamInterface<BaulosCase> {};

TEST_P(BaulosTest, SizeAndAreaDecideTheLargeBaulos)
{
    const BaulosCase& c = GetParam();
    EXPECT_EQ(Run([&c](DialogScript& ui) {
        // The area edit is enabled while this radio is on, so it is clicked before typing and the
        // radio under test afterwards. A typed area is thus still present when a fixed size is
        // chosen.
        ui.Click(IDC_STD_BAULOS_CA);
        ui.Enter(IDC_STD_BAULOS_M2, c.area);
        ui.Click(c.radio);
        EXPECT_EQ(ui.Dialog()->GetDlgItem(IDC_STD_BAULOS_M2)->IsWindowEnabled() != FALSE,
                  c.radio == IDC_STD_BAULOS_CA);
        ui.Click(IDOK);
    }), IDOK);
    const Standard_Data row = Row();
    EXPECT_EQ(row.Baulos.BaulosTyp, c.typ);
    EXPECT_EQ(row.Baulos.GrossesBaulos != FALSE, c.large);
}

// Where the area decides, 7000 makes a large Baulos and 6000 does not yet. With a fixed size the
// area has no effect: 100 stays large and 9000 stays small.
INSTANTIATE_TEST_SUITE_P(Sizes, BaulosTest,
                         testing::Values(BaulosCase{"CaAbove", IDC_STD_BAULOS_CA, "7000", 3, true},
                                         BaulosCase{"CaAt6000", IDC_STD_BAULOS_CA, "6000", 3, false},
                                         BaulosCase{"Large", IDC_STD_BAULOS_GROSS, "100", 2, true},
                                         BaulosCase{"Small", IDC_STD_BAULOS_KLEIN, "9000", 1, false}),
                         [](const testing::TestParamInfo<BaulosCase>& info) { return std::string(info.param.name); });

// ZTVT starts at 0. Set 0 brings in its linked 2 and locks the combo; going back to set 1 unlocks
// it without restoring the 0, so the row ends with ZTVT 2.
TEST_F(CDialogStandardTest, BuiltIn07RuleSetLocksItsZtvtAnotherFreesItAndKeepsTheValue)
{
    EXPECT_EQ(Run([](DialogScript& ui) {
        EXPECT_TRUE(ui.Dialog()->GetDlgItem(IDC_STD_ZTVT)->IsWindowEnabled());
        ChooseId(ui, IDC_STD_ZTVA, 0);
        EXPECT_FALSE(ui.Dialog()->GetDlgItem(IDC_STD_ZTVT)->IsWindowEnabled());
        ChooseId(ui, IDC_STD_ZTVA, 1);
        EXPECT_TRUE(ui.Dialog()->GetDlgItem(IDC_STD_ZTVT)->IsWindowEnabled());
        EXPECT_TRUE(SaveScreen(ui.Dialog()->GetQWidget(), "dialog143_Standard"));
        ui.Click(IDOK);
    }), IDOK);
    const Standard_Data row = Row();
    EXPECT_EQ(row.ZTVA_ID, 1);
    EXPECT_EQ(row.ZTVT_ID, 2);
}

} // namespace
} // namespace korvalin::test
