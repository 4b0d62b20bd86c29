// The billing-area chooser and editor driven on an evaluation: a new area
// from chosen running numbers, the completion of a half-given range, the
// list sorted by numbers and stations, deleting only on "Ja", and "OK"
// restricting the evaluation to the chosen area.
#include "dialogs/workitems/CDialogAbrBereich.h"
#include "dialogs/workitems/CDialogAbrBereichBearbeiten.h"
#include "dialogs/workitems/CListAbrBereiche.h"
#include "tests/dialogs/workitems/WorkItemFixture.h"

#include "data/records/CAbrBereich.h"
#include "data/tables/CTable_AG.h"

#include "platform/ui/controls/CListCtrl.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvalin::test {
namespace {

// Runs the chooser of billing areas and the editor it opens on a stored work item with eight
// measured points. Scripts nest here: the script of the chooser announces that of the editor and
// then clicks the button that opens it. The editor writes an area to the database on its own OK,
// whereas the chooser's OK passes the selected area on to the evaluation. Tests therefore check
// both the stored area and m_auswertung.
class CDialogAbrBereichTest : public WorkItemTest {
protected:
    void SetUp() override
    {
        WorkItemTest::SetUp();
        EmptyTable<CTable_AG>(m_db);
        for (SHORT id : {0, 1}) {
            CAG client;
            client.Auftraggeber_ID = id;
            client.AG1 = "Stadt"; // equal first lines
            client.AG2 = id == 0 ? "Rathaus" : "Bauamt";
            ASSERT_TRUE(m_db.AddAG(client));
        }
        // Sort column and direction outlive a single dialog, the column even the test, as it is
        // static. Both are reset so that each test starts from the same order.
        CListAbrBereiche::s_nLetzteSpalte = -1;
        m_db.m_bAbrBerAufsteigend = true;
        // Points 1..8 every 20 m from km 1.
        StoreWorkItem({1.0f, 1.02f, 1.04f, 1.06f, 1.08f, 1.1f, 1.12f, 1.14f},
                      [](CBauleistung& w) {
                           // Client 1 is the second of two with the same first line. Without the
                           // plus notation stations appear as "1,080", the form the tests compare
                           // with.
                           w.Auftraggeber_ID = 1;
                           w.PlusNotation = FALSE;
                       });
    }
    // The chooser works on the evaluation of the fixture through this pointer, so a test can look
    // at the result after the dialog is gone.
    INT_PTR RunChooser(DialogDriver::Script script)
    {
        CDialogAbrBereich dialog;
        dialog.m_pAuswertung = &m_auswertung;
        return Drive(dialog, IDD_ABRBEREICHE, std::move(script));
    }
    // Stores an area directly, past the checks of the editor. Numbers and stations need not fit
    // the eight points, which the sorting test makes use of. The id -1 asks for a new one, and the
    // one given is returned.
    SHORT AddArea(float from, float to, float stationFrom, float stationTo, const char* costCentre = "")
    {
        CAbrBereich area;
        area.AbrBer_ID = -1;
        area.Bauleistung_ID = m_work;
        area.LfdNr_von = from;
        area.LfdNr_bis = to;
        area.Station_Anfang = stationFrom;
        area.Station_Ende = stationTo;
        area.Kostenstelle = costCentre;
        EXPECT_TRUE(m_db.AddAbrBereich(area));
        return area.AbrBer_ID;
    }
    static CListCtrl& List(DialogScript& ui)
    {
        return *static_cast<CListCtrl*>(ui.Dialog()->GetDlgItem(IDC_AB_BEREICH_LISTE));
    }
    // Texts from top to bottom as the list shows them now, so the result follows each change of
    // the sort order.
    static std::vector<CString> Column(DialogScript& ui, int column)
    {
        std::vector<CString> texts;
        for (int r = 0; r < List(ui).GetItemCount(); ++r)
            texts.push_back(List(ui).GetItemText(r, column));
        return texts;
    }
    // The record passed in carries the id to look for and receives the row found.
    CAbrBereich Stored(SHORT id)
    {
        CAbrBereich area;
        area.AbrBer_ID = id;
        EXPECT_TRUE(m_db.GetAbrBereich(area));
        return area;
    }
};

TEST_F(CDialogAbrBereichTest, NewAreaFromChosenNumbersTakesTheWorkItemsClientById)
{
    const DialogDriver::Script editor = [](DialogScript& ui) {
        EXPECT_EQ(ui.Text(IDC_ABB_BL_NAME), "Deckschicht Nord");
        // The second of two clients called "Stadt".
        EXPECT_EQ(ui.Text(IDC_ABB_AG2), "Bauamt");
        // Entries are chosen by index and numbers start at 1, so index 4 is number 5. The end list
        // then begins at that number and holds 5 to 8; its index 2 is number 7. The stations
        // follow: 1 km plus 4 times 20 m is 1,080, plus 6 times 20 m is 1,120.
        ui.Choose(IDC_ABB_LFDNR_VON, 4); // number 5
        auto* end = static_cast<CComboBox*>(ui.Dialog()->GetDlgItem(IDC_ABB_LFDNR_BIS));
        ASSERT_EQ(end->GetCount(), 4);
        CString first;
        end->GetLBText(0, first);
        EXPECT_EQ(first, "5");
        EXPECT_EQ(ui.Text(IDC_ABB_STATION_VON), "1,080");
        ui.Choose(IDC_ABB_LFDNR_BIS, 2); // number 7
        EXPECT_EQ(ui.Text(IDC_ABB_STATION_BIS), "1,120");
        ui.Enter(IDC_ABB_KOSTENSTELLE, "KS 4711");
        EXPECT_TRUE(SaveScreen(ui.Dialog()->GetQWidget(), "dialog176_AbrBereichBearbeiten"));
        ui.Click(IDOK);
    };
    EXPECT_EQ(RunChooser([&editor](DialogScript& ui) {
                  // Announced before the click, because the editor runs modally inside it and the
                  // click returns after the editor has closed. The list is checked next to see
                  // that it took up the new area.
                  DialogDriver::Expect(IDD_ABRBEREICH_BEARBEITEN, editor);
                  ui.Click(IDC_AB_BEREICH_NEU);
                  ASSERT_EQ(List(ui).GetItemCount(), 1);
                  EXPECT_EQ(List(ui).GetItemText(0, 1), "5 - 7");
                  EXPECT_EQ(List(ui).GetItemText(0, 2), "1,080");
                  EXPECT_EQ(List(ui).GetItemText(0, 3), "1,120");
                  EXPECT_EQ(List(ui).GetItemText(0, 5), "KS 4711");
                  ui.ClickRow(IDC_AB_BEREICH_LISTE, 0);
                  ui.Click(IDOK);
              }),
              IDOK);
    // The first area of a work item has id 0.
    const CAbrBereich area = Stored(0);
    EXPECT_EQ(area.Auftraggeber_ID, 1);
    EXPECT_FLOAT_EQ(area.LfdNr_von, 5.0f);
    EXPECT_FLOAT_EQ(area.LfdNr_bis, 7.0f);
    EXPECT_NEAR(area.Station_Anfang, 1.08, 1e-6);
    // The evaluation takes the id and the range of the area. Its rows count from 0, so the numbers
    // 5 to 7 become the rows 4 to 6.
    EXPECT_EQ(m_auswertung.AbrBer_ID, 0);
    EXPECT_EQ(m_auswertung.ErsteZeile, 4);
    EXPECT_EQ(m_auswertung.LetzteZeile, 6);
}

TEST_F(CDialogAbrBereichTest, HalfGivenRangeIsCompletedShownAndSavedOnTheSecondOk)
{
    const DialogDriver::Script editor = [](DialogScript& ui) {
        // Each end of the range is given in one way: the start by its number, with the station
        // emptied again, the end by its station alone. 1,100 is the sixth point, 1 km plus 5 times
        // 20 m, and number 2 gives 1,020 back.
        ui.Choose(IDC_ABB_LFDNR_VON, 1); // number 2
        ui.Enter(IDC_ABB_STATION_VON, "");
        ui.Enter(IDC_ABB_STATION_BIS, "1+100");
        ExpectMessageBox("Die Bereichsangaben waren unvollständig\nund wurden automatisch ergänzt!\n", IDOK,
                         MB_ICONWARNING);
        ui.Key(VK_RETURN); // Enter from the station edit: its leave handling first
        // The first OK fills in the gaps and keeps the editor open, so the user sees the completed
        // range before the second one saves it.
        ASSERT_TRUE(ui.IsOpen());
        EXPECT_EQ(ui.Text(IDC_ABB_LFDNR_BIS), "6");
        EXPECT_EQ(ui.Text(IDC_ABB_STATION_BIS), "1,100");
        EXPECT_EQ(ui.Text(IDC_ABB_STATION_VON), "1,020");
        ui.Click(IDOK);
    };
    RunChooser([&editor](DialogScript& ui) {
        DialogDriver::Expect(IDD_ABRBEREICH_BEARBEITEN, editor);
        ui.Click(IDC_AB_BEREICH_NEU);
        ui.Click(IDCANCEL);
    });
    // The area is there although the chooser was cancelled: the OK of the editor had already
    // stored it.
    const CAbrBereich area = Stored(0);
    EXPECT_FLOAT_EQ(area.LfdNr_von, 2.0f);
}

TEST_F(CDialogAbrBereichTest, EmptyRangeBecomesTheWholeWorkItem)
{
    const DialogDriver::Script editor = [](DialogScript& ui) {
        // With neither numbers nor stations given, the range runs from the first to the last
        // point: 1 to 8, and 1,000 to 1,140. As before, a second OK is needed to save.
        ExpectMessageBox("Die Bereichsangaben waren unvollständig\nund wurden automatisch ergänzt!\n", IDOK);
        ui.Click(IDOK);
        EXPECT_EQ(ui.Text(IDC_ABB_LFDNR_VON), "1");
        EXPECT_EQ(ui.Text(IDC_ABB_LFDNR_BIS), "8");
        EXPECT_EQ(ui.Text(IDC_ABB_STATION_VON), "1,000");
        EXPECT_EQ(ui.Text(IDC_ABB_STATION_BIS), "1,140");
        ui.Click(IDOK);
    };
    RunChooser([&editor](DialogScript& ui) {
        DialogDriver::Expect(IDD_ABRBEREICH_BEARBEITEN, editor);
        ui.Click(IDC_AB_BEREICH_NEU);
        ui.Click(IDCANCEL);
    });
    EXPECT_FLOAT_EQ(Stored(0).LfdNr_bis, 8.0f);
}

TEST_F(CDialogAbrBereichTest, TypedStartStationFindsTheFirstPointAtOrBeyondIt)
{
    const DialogDriver::Script editor = [](DialogScript& ui) {
        ui.Enter(IDC_ABB_STATION_VON, "1,05");
        // Moving the focus into another field triggers the reading of the station; Enter alone
        // would not.
        ui.ClickInto(IDC_ABB_KOSTENSTELLE);
        // "1,05" reads 1.005 km like every station input: point 2 is the first after it.
        EXPECT_EQ(ui.Text(IDC_ABB_STATION_VON), "1,005");
        EXPECT_EQ(ui.Text(IDC_ABB_LFDNR_VON), "2");
        ui.Click(IDCANCEL);
    };
    RunChooser([&editor](DialogScript& ui) {
        DialogDriver::Expect(IDD_ABRBEREICH_BEARBEITEN, editor);
        ui.Click(IDC_AB_BEREICH_NEU);
        ui.Click(IDCANCEL);
    });
}

TEST_F(CDialogAbrBereichTest, ListSortsStartNumbersAsNumbersAndStationsByValue)
{
    // Added in neither of the expected orders, and chosen so that text order would differ: "1000"
    // sorts before "5" as text, and "10,000" before "2,000".
    AddArea(1000, 1001, 9.0f, 9.5f, "b");
    AddArea(999, 1000, 10.0f, 10.5f, "a");
    AddArea(5, 6, 2.0f, 2.5f, "C");
    RunChooser([](DialogScript& ui) {
        // Before the first click on a column the list is sorted by start number, ascending.
        EXPECT_EQ(Column(ui, 1), (std::vector<CString>{"5 - 6", "999 - 1000", "1000 - 1001"}));
        ui.ClickColumn(IDC_AB_BEREICH_LISTE, 2);
        EXPECT_EQ(Column(ui, 2), (std::vector<CString>{"2,000", "9,000", "10,000"}));
        // A second click on the same column reverses the order; a click on another column starts
        // ascending.
        ui.ClickColumn(IDC_AB_BEREICH_LISTE, 2);
        EXPECT_EQ(Column(ui, 2), (std::vector<CString>{"10,000", "9,000", "2,000"}));
        ui.ClickColumn(IDC_AB_BEREICH_LISTE, 5); // case-insensitive, ascending again
        EXPECT_EQ(Column(ui, 5), (std::vector<CString>{"a", "b", "C"}));
        EXPECT_TRUE(SaveScreen(ui.Dialog()->GetQWidget(), "dialog173_AbrBereiche"));
        ui.Click(IDCANCEL);
    });
}

TEST_F(CDialogAbrBereichTest, OnlyJaDeletesAndOkWithoutSelectionWarns)
{
    RunChooser([](DialogScript& ui) {
        ExpectMessageBox("Sie haben keinen Abrechnungsbereich selektiert!", IDOK, MB_ICONWARNING);
        ui.Click(IDOK);
        EXPECT_TRUE(ui.IsOpen());
        ui.Click(IDCANCEL);
    });
    AddArea(1, 2, 1.0f, 1.02f);
    RunChooser([this](DialogScript& ui) {
        ui.ClickRow(IDC_AB_BEREICH_LISTE, 0);
        // The question offers three answers, and cancel has to count as no. The row stays selected
        // in between, so the next round needs no new click on it.
        for (int answer : {IDNO, IDCANCEL}) {
            ExpectMessageBox("Soll der Abrechnungsbereich wirklich gelöscht werden?", answer,
                             MB_ICONQUESTION | MB_YESNOCANCEL);
            ui.Click(IDC_AB_BEREICH_LOESCHEN);
            EXPECT_EQ(List(ui).GetItemCount(), 1);
        }
        ExpectMessageBox("Soll der Abrechnungsbereich wirklich gelöscht werden?", IDYES);
        ui.Click(IDC_AB_BEREICH_LOESCHEN);
        EXPECT_EQ(List(ui).GetItemCount(), 0);
        // Checked while the chooser is still open: the yes deletes the row at once and does not
        // wait for an OK. Id 0 is the one the first stored area received.
        CAbrBereich gone;
        gone.AbrBer_ID = 0;
        EXPECT_FALSE(m_db.GetAbrBereich(gone));
        ui.Click(IDCANCEL);
    });
    // Neither chooser was left with a successful OK, so the evaluation has no area.
    EXPECT_EQ(m_auswertung.AbrBer_ID, -1);
}

TEST_F(CDialogAbrBereichTest, ChangedAreaKeepsItsOtherFields)
{
    const SHORT id = AddArea(2, 4, 1.02f, 1.06f);
    // Sets two fields that the script leaves alone. Client 0 differs from the work item's client
    // 1, so the "Rathaus" expected in the editor shows that a stored area keeps its own client and
    // does not take the one of the work item again.
    CAbrBereich area = Stored(id);
    area.OZ1 = "01.02";
    area.Auftraggeber_ID = 0;
    ASSERT_TRUE(m_db.UpdateAbrBereich(area));
    const DialogDriver::Script editor = [](DialogScript& ui) {
        CString title;
        ui.Dialog()->GetWindowText(title);
        EXPECT_EQ(title, "Korvalin 2.6.47 - Abrechnungsbereich ändern");
        EXPECT_EQ(ui.Text(IDC_ABB_AG2), "Rathaus");
        EXPECT_EQ(ui.Text(IDC_ABB_LFDNR_VON), "2");
        ui.Choose(IDC_ABB_LFDNR_BIS, 1); // the end list starts at 2: number 3
        ui.Click(IDOK);
    };
    RunChooser([&editor](DialogScript& ui) {
        ui.ClickRow(IDC_AB_BEREICH_LISTE, 0);
        DialogDriver::Expect(IDD_ABRBEREICH_BEARBEITEN, editor);
        ui.Click(IDC_AB_BEREICH_AENDERN);
        EXPECT_EQ(List(ui).GetItemText(0, 1), "2 - 3");
        ui.Click(IDCANCEL);
    });
    const CAbrBereich changed = Stored(id);
    // The end has changed from 4 to 3 while the fields set beforehand are still there, so the
    // editor saves the loaded record and does not build a new one from its controls.
    EXPECT_FLOAT_EQ(changed.LfdNr_bis, 3.0f);
    EXPECT_EQ(changed.OZ1, "01.02");
    EXPECT_EQ(changed.Auftraggeber_ID, 0);
}

} // namespace
} // namespace korvalin::test
