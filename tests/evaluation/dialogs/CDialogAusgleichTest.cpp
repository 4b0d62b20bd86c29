// The compensation dialog on the evaluation of a real work item: computed
// and hand-entered billing thicknesses, the extra layers and remarks, what
// OK stores, and "Abbrechen" leaving the calculator as it was.
#include "evaluation/dialogs/CDialogAusgleich.h"
#include "tests/evaluation/dialogs/WizardFixture.h"

#include "platform/ui/VirtualKeys.h"
#include "res/resource.h"

#include <gtest/gtest.h>

namespace {

using korvalin::test::SaveScreen;
using korvalin::test::WizardTest;

// Reads the style bits of the native control, so it tells a field closed for typing from one that
// is disabled; IsWindowEnabled covers the latter.
bool IsReadOnly(DialogScript& ui, int id) { return (ui.Dialog()->GetDlgItem(id)->GetStyle() & ES_READONLY) != 0; }

class CDialogAusgleichTest : public WizardTest {
protected:
    // The dialog gets a pointer to the fixture's calculator, so what it writes there can be
    // checked in m_ausgleich after closing. DoModal returns only once the dialog is closed, so the
    // script must be registered with DialogDriver::Expect before this call.
    INT_PTR Run(CDialogAusgleich& dialog)
    {
        dialog.m_pAusgleich = &m_ausgleich;
        dialog.m_Bauleistung = m_work;
        return dialog.DoModal();
    }
    // Reads the record from the database again, so the tests check what was really written and not
    // what the dialog or m_work still holds.
    CBauleistung StoredWork()
    {
        CBauleistung work;
        EXPECT_TRUE(m_db.GetCurrentBauleistung(work));
        return work;
    }
    // Puts the work item into manual mode with a thickness and a first remark. Both m_work and the
    // database are changed, because Run hands over m_work while StoredWork reads the table.
    void StoreManual(float adDeckschicht)
    {
        m_work.autom_Berechnung = 0;
        m_work.AD_Deckschicht = adDeckschicht;
        m_work.AD_Bemerk1 = "Von Hand";
        ASSERT_TRUE(m_db.UpdateBauleistung(m_work));
    }
};

TEST_F(CDialogAusgleichTest, AutomaticModeShowsTheComputedCompensationReadOnly)
{
    DialogDriver::Expect(IDD_AUSGLEICH, [](DialogScript& ui) {
        SaveScreen(ui, "dialog147_ausgleich");
        EXPECT_EQ(ui.Text(IDC_AG_DS_MISCHGUT), "AC 11 D S");
        EXPECT_EQ(ui.Text(IDC_AG_DS_SOLL), "4.0");
        // The mean of the eight fixture readings: 29.3 / 8 = 3.6625, shown as 3.66. Against the
        // target of 4.0 that is 0.34 too little, so the surplus field stays empty.
        EXPECT_EQ(ui.Text(IDC_AG_DS_IST), "3.66");
        EXPECT_EQ(ui.Text(IDC_AG_DS_MEHR), "");
        EXPECT_EQ(ui.Text(IDC_AG_DS_MINDER), "0.34");
        EXPECT_EQ(ui.Text(IDC_AG_DS_ABR), "3.66");
        // The fixture sets no binder course, and an absent course shows an empty target, not a
        // zero.
        EXPECT_EQ(ui.Text(IDC_AG_BS_SOLL), "");
        EXPECT_EQ(ui.Dialog()->IsDlgButtonChecked(IDC_AG_AUTOMATISCH), UINT(BST_CHECKED));
        for (int id : {IDC_AG_DS_ABR, IDC_AG_BS_ABR, IDC_AG_BEMERK1, IDC_AG_OB2_NAME, IDC_AG_OB1_SOLL})
            EXPECT_TRUE(IsReadOnly(ui, id)) << id;
        EXPECT_EQ(ui.Dialog()->GetCheckedRadioButton(IDC_AG_NUR1SCHICHT, IDC_AG_ALLESCHICHTEN), IDC_AG_ALLESCHICHTEN);
        ui.Click(IDOK);
    });
    CDialogAusgleich dialog;
    EXPECT_EQ(Run(dialog), IDOK);
    // Plain OK leaves the preview flag at 0; the preview button sets it to 1.
    EXPECT_EQ(dialog.m_bVorschau, 0);
    const CBauleistung stored = StoredWork();
    EXPECT_TRUE(stored.autom_Berechnung);
    // In automatic mode the computed 3.66 is only shown. The stored thickness stays 0, so it can't
    // be mistaken for a hand-entered one.
    EXPECT_FLOAT_EQ(stored.AD_Deckschicht, 0.0f);
}

TEST_F(CDialogAusgleichTest, ManualModeStoresTheTypedValuesAndReopensWithThem)
{
    DialogDriver::Expect(IDD_AUSGLEICH, [](DialogScript& ui) {
        // The box starts checked, so one click switches to manual mode and opens the fields.
        ui.Click(IDC_AG_AUTOMATISCH);
        for (int id : {IDC_AG_DS_ABR, IDC_AG_BEMERK1, IDC_AG_OB2_NAME, IDC_AG_OB2_SOLL})
            EXPECT_FALSE(IsReadOnly(ui, id)) << id;
        // The binder course is absent: its field stays closed in manual mode too.
        EXPECT_TRUE(IsReadOnly(ui, IDC_AG_BS_ABR));
        // A decimal comma is accepted as well as a point. The field is reformatted to two decimals
        // when Tab moves the focus away.
        ui.Enter(IDC_AG_DS_ABR, "4,5");
        ui.Key(VK_TAB);
        EXPECT_EQ(ui.Text(IDC_AG_DS_ABR), "4.50");
        ui.Enter(IDC_AG_OB2_NAME, "Ausgleichsschicht");
        ui.Enter(IDC_AG_OB2_SOLL, "3,0");
        // 3.0 planned and 2.6 measured leave 0.40 missing; of the two difference fields only the
        // matching one is filled.
        ui.Enter(IDC_AG_OB2_IST, "2.6");
        ui.Key(VK_TAB);
        EXPECT_EQ(ui.Text(IDC_AG_OB2_SOLL), "3.00");
        EXPECT_EQ(ui.Text(IDC_AG_OB2_MINDER), "0.40");
        EXPECT_EQ(ui.Text(IDC_AG_OB2_MEHR), "");
        // A measured thickness of 0 counts as not measured: both differences go blank instead of
        // showing 3.00 missing.
        ui.Enter(IDC_AG_OB2_IST, "0");
        ui.Key(VK_TAB);
        EXPECT_EQ(ui.Text(IDC_AG_OB2_MINDER), "");
        EXPECT_EQ(ui.Text(IDC_AG_OB2_MEHR), "");
        ui.Enter(IDC_AG_OB2_IST, "2.6");
        ui.Enter(IDC_AG_BEMERK1, "Nach Aufmaß");
        // Return closes the dialog like OK while the remark still has the focus, so text typed
        // without a following Tab must be stored too.
        ui.Key(VK_RETURN);
        EXPECT_FALSE(ui.IsOpen());
    });
    CDialogAusgleich first;
    ASSERT_EQ(Run(first), IDOK);
    const CBauleistung stored = StoredWork();
    EXPECT_FALSE(stored.autom_Berechnung);
    EXPECT_FLOAT_EQ(stored.AD_Deckschicht, 4.5f);
    EXPECT_FLOAT_EQ(stored.Soll_OB2, 3.0f);
    EXPECT_FLOAT_EQ(stored.Ist_OB2, 2.6f);
    EXPECT_EQ(stored.Name_OB2, "Ausgleichsschicht");
    EXPECT_EQ(stored.AD_Bemerk1, "Nach Aufmaß");
    // OK also writes the typed thickness back into the calculator the dialog was given, not only
    // into the database.
    EXPECT_DOUBLE_EQ(m_ausgleich.Deckschicht.Abrechnungsdicke, double(4.5f));

    // The second run starts from the stored record, so each value it shows has been through the
    // database.
    m_work = stored;
    DialogDriver::Expect(IDD_AUSGLEICH, [](DialogScript& ui) {
        EXPECT_EQ(ui.Text(IDC_AG_DS_ABR), "4.50");
        EXPECT_EQ(ui.Text(IDC_AG_OB2_MINDER), "0.40");
        EXPECT_EQ(ui.Text(IDC_AG_BEMERK1), "Nach Aufmaß");
        EXPECT_EQ(ui.Text(IDC_AG_BEMERK2), "");
        ui.Click(IDOK);
    });
    CDialogAusgleich second;
    ASSERT_EQ(Run(second), IDOK);
    EXPECT_FLOAT_EQ(StoredWork().AD_Deckschicht, 4.5f);
    EXPECT_EQ(StoredWork().AD_Bemerk1, "Nach Aufmaß");
}

TEST_F(CDialogAusgleichTest, SwitchingBackToAutomaticRecomputesAtOnce)
{
    StoreManual(4.5f);
    DialogDriver::Expect(IDD_AUSGLEICH, [](DialogScript& ui) {
        EXPECT_EQ(ui.Text(IDC_AG_DS_ABR), "4.50");
        // Switching automatic mode on drops both hand entries at once: 4.50 becomes the computed
        // 3.66 and the remark "Von Hand" disappears.
        ui.Click(IDC_AG_AUTOMATISCH);
        EXPECT_EQ(ui.Text(IDC_AG_DS_ABR), "3.66");
        EXPECT_EQ(ui.Text(IDC_AG_BEMERK1), "");
        EXPECT_TRUE(IsReadOnly(ui, IDC_AG_DS_ABR));
        // The preview button closes the dialog with IDOK and stores like OK; m_bVorschau is how
        // the caller learns that a preview is wanted.
        ui.Click(IDC_AG_DRUCKVORSCHAU);
    });
    CDialogAusgleich dialog;
    EXPECT_EQ(Run(dialog), IDOK);
    EXPECT_EQ(dialog.m_bVorschau, 1);
    EXPECT_TRUE(StoredWork().autom_Berechnung);
    EXPECT_EQ(StoredWork().AD_Bemerk1, "");
}

TEST_F(CDialogAusgleichTest, ARadioClickInManualModeRecomputesWithTheChosenOption)
{
    StoreManual(4.5f);
    DialogDriver::Expect(IDD_AUSGLEICH, [](DialogScript& ui) {
        EXPECT_EQ(ui.Text(IDC_AG_DS_ABR), "4.50");
        // Choosing the layer option recalculates even in manual mode, so the typed 4.50 is
        // replaced by 3.66.
        ui.Click(IDC_AG_NUR1SCHICHT);
        EXPECT_EQ(ui.Text(IDC_AG_DS_ABR), "3.66");
        // Still manual: the computed value may be overwritten.
        EXPECT_FALSE(IsReadOnly(ui, IDC_AG_DS_ABR));
        ui.Click(IDOK);
    });
    CDialogAusgleich dialog;
    EXPECT_EQ(Run(dialog), IDOK);
    const CBauleistung stored = StoredWork();
    EXPECT_TRUE(stored.Ausgleich_nur1Schicht);
    EXPECT_FALSE(stored.autom_Berechnung);
    // Manual mode stores the value as the field shows it, with two decimals: 3.66 and not the mean
    // 3.6625.
    EXPECT_FLOAT_EQ(stored.AD_Deckschicht, 3.66f);
}

TEST_F(CDialogAusgleichTest, CancelLeavesTheCalculatorAndTheWorkItemAsTheyWere)
{
    StoreManual(4.5f);
    // The calculator is loaded from the manual record first, so that it holds a state of its own
    // which Cancel has to bring back.
    m_ausgleich.LoadFromBauleistung(m_work);
    const CAusgleich before = m_ausgleich;
    DialogDriver::Expect(IDD_AUSGLEICH, [](DialogScript& ui) {
        // Both ways of changing the calculator are used before cancelling: a typed thickness and
        // an explicit recalculation.
        ui.Enter(IDC_AG_DS_ABR, "2,7");
        ui.Key(VK_TAB);
        ui.Click(IDC_AG_NEU_BERECHNEN);
        ui.Click(IDCANCEL);
    });
    CDialogAusgleich dialog;
    EXPECT_EQ(Run(dialog), IDCANCEL);
    EXPECT_DOUBLE_EQ(m_ausgleich.Deckschicht.Abrechnungsdicke, before.Deckschicht.Abrechnungsdicke);
    EXPECT_EQ(m_ausgleich.Bemerkung[0], before.Bemerkung[0]);
    EXPECT_FLOAT_EQ(StoredWork().AD_Deckschicht, 4.5f);
}

TEST_F(CDialogAusgleichTest, ThinSurfaceBelowAQuarterOfTheGrainGetsOneRemarkAfterTheStoredOnes)
{
    // The limit is a quarter of the 11 mm grain, 2.75 cm, so 2.7 falls just below it.
    StoreManual(2.7f);
    const char* remark = "Die Mindestdicke der Deckschicht  \"AC 11 D S\" (2.75 cm) ist unterschritten";
    DialogDriver::Expect(IDD_AUSGLEICH, [remark](DialogScript& ui) {
        EXPECT_EQ(ui.Text(IDC_AG_DS_ABR), "2.70");
        EXPECT_EQ(ui.Text(IDC_AG_BEMERK1), "Von Hand");
        // The first remark line is taken by "Von Hand", so the warning moves to the next free one.
        EXPECT_EQ(ui.Text(IDC_AG_BEMERK2), remark);
        ui.Click(IDOK);
    });
    CDialogAusgleich first;
    ASSERT_EQ(Run(first), IDOK);
    m_work = StoredWork();
    EXPECT_EQ(m_work.AD_Bemerk2, remark);
    DialogDriver::Expect(IDD_AUSGLEICH, [remark](DialogScript& ui) {
        // On reopening, the same warning is due again but is already stored. It must stay in line
        // two and not be added once more in line three.
        EXPECT_EQ(ui.Text(IDC_AG_BEMERK2), remark);
        EXPECT_EQ(ui.Text(IDC_AG_BEMERK3), "");
        ui.Click(IDCANCEL);
    });
    CDialogAusgleich second;
    EXPECT_EQ(Run(second), IDCANCEL);
}

TEST_F(CDialogAusgleichTest, UnderTheLsaVariantOnlyTheSecondOptionIsOffered)
{
    m_work.SpAuswertung = SP_AUSWERTUNG_LSA;
    // The record asks for the single-layer option, which this variant does not offer. The dialog
    // must fall back to all layers and store that choice on OK.
    m_work.Ausgleich_nur1Schicht = 1;
    DialogDriver::Expect(IDD_AUSGLEICH, [](DialogScript& ui) {
        EXPECT_FALSE(ui.Dialog()->GetDlgItem(IDC_AG_NUR1SCHICHT)->IsWindowEnabled());
        EXPECT_EQ(ui.Dialog()->GetCheckedRadioButton(IDC_AG_NUR1SCHICHT, IDC_AG_ALLESCHICHTEN), IDC_AG_ALLESCHICHTEN);
        ui.Click(IDOK);
    });
    CDialogAusgleich dialog;
    EXPECT_EQ(Run(dialog), IDOK);
    EXPECT_FALSE(StoredWork().Ausgleich_nur1Schicht);
}

} // namespace
