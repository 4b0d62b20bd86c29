// The deduction wizard driven page by page as a user drives it, on a work
// item of a real database file: unit prices and currency, total areas,
// partial areas entered and computed, and the result with the hand-over to
// the print preview; what each page stores is read back from the file.
#include "evaluation/dialogs/AbzugWizard.h"
#include "evaluation/dialogs/CDialogAbzug.h"
#include "evaluation/dialogs/CDialogAbzug2.h"
#include "evaluation/dialogs/CDialogAbzug3.h"
#include "evaluation/dialogs/CDialogAbzug4.h"
#include "tests/evaluation/dialogs/WizardFixture.h"
#include "tests/support/MessageBoxQueue.h"

#include "data/tables/CTable_Abzugsberechnung.h"

#include "platform/ui/native/NativeScrollBar.h"
#include "platform/ui/VirtualKeys.h"
#include "res/resource.h"

#include <gtest/gtest.h>

namespace {

using korvalin::test::ExpectMessageBox;
using korvalin::test::SaveScreen;
using korvalin::test::WizardTest;

// Runs the deduction pages as modal dialogs against scripts and then reads the database back. A
// test first prepares the record and the work item, then registers one script per page it expects,
// and only then calls Run, RunPage or RunPage3, because these block until the pages are closed. A
// page that is passed over gets no script. The fixture shares m_db, m_work and m_auswertung
// between the test body and the pages, so settings made there before the run reach the dialogs.
bool IsReadOnly(DialogScript& ui, int id) { return (ui.Dialog()->GetDlgItem(id)->GetStyle() & ES_READONLY) != 0; }
bool IsEnabled(DialogScript& ui, int id) { return ui.Dialog()->GetDlgItem(id)->IsWindowEnabled() != FALSE; }

// Counts the preview requests the evaluation view would act on.
class Vorschau : public IAbzugVorschau {
public:
    void ZeigeAbzugVorschau() override { ++requests; }
    int requests = 0;
};

// Run enters through the wizard's own function and hands over the preview counter. RunPage and
// RunPage3 open a single page without that function, so they set m_pAuswertung themselves and no
// preview counter is involved.
class CDialogAbzugTest : public WizardTest {
protected:
    // A stored record with the surface course chosen for both deductions.
    void StoreRecord(BOOL berechnen, float flaecheDS, float gesamt)
    {
        CAbzugsberechnung record;
        record.Bauleistung_ID = m_work.Bauleistung_ID;
        record.AEP_DS = 12.0f;
        record.Waehrungs_ID = 1;
        record.Mittel[ABR_DS] = 1;
        record.Einzel[ABR_DS] = 1;
        record.Flaeche_DS = flaecheDS;
        record.Flaeche_GesamtesLos = gesamt;
        record.Teilflaeche_berechnen = berechnen;
        // A fatal assertion leaves only this helper; the calling test goes on even if the record
        // could not be added.
        ASSERT_TRUE(m_db.AddAbzugsberechnung(record));
    }

    INT_PTR Run(bool autoWeiter = false) { return korvalin::RunAbzugWizard(m_auswertung, m_work, autoWeiter, &m_vorschau); }

    // Reads the point afresh by work item and running number, so the result is what the page wrote
    // to the file and not what it holds in memory. EXPECT is used because a fatal assertion cannot
    // stand in a function that returns a value.
    float StoredArea(float lfdNr)
    {
        CMesspunkt point;
        point.Bauleistung_ID = m_work.Bauleistung_ID;
        point.LfdNr = lfdNr;
        EXPECT_TRUE(m_db.GetMesspunkt(point));
        return point.Flaeche[ABR_DS];
    }

    // Page 3 opened on its own, as page 4's "Zurück" opens it.
    INT_PTR RunPage3()
    {
        CDialogAbzug3 page(&m_work, FALSE);
        page.m_pAuswertung = &m_auswertung;
        return page.DoModal();
    }

    // The page stays owned by the caller and must outlive DoModal. The evaluation has to be set
    // before the dialog opens, since the page works on it while it is shown.
    template <typename Page>
    INT_PTR RunPage(Page& page)
    {
        page.m_pAuswertung = &m_auswertung;
        return page.DoModal();
    }

    Vorschau m_vorschau;
};

TEST_F(CDialogAbzugTest, SecondPageOffersNoBinderUnderLsaAndTakesTheBaulosArea)
{
    StoreRecord(0, 1000.0f, 1500.0f);
    // A binder course is present, so the disabled box below comes from the LSA setting and not
    // from a missing layer.
    m_work.Binderschicht_ID = 1;
    m_work.SpAuswertung = SP_AUSWERTUNG_LSA;
    // With this type the area of the Baulos wins over the record: 850.00 is shown although 1500 is
    // stored, and the total can no longer be edited.
    m_work.Baulos.BaulosTyp = 3;
    m_work.Baulos.BaulosM2 = 850.0f;
    DialogDriver::Expect(IDD_ABZUG2, [](DialogScript& ui) {
        EXPECT_FALSE(IsEnabled(ui, IDC_A2_MITTEL_BS));
        EXPECT_EQ(ui.Dialog()->IsDlgButtonChecked(IDC_A2_MITTEL_BS), UINT(BST_UNCHECKED));
        EXPECT_TRUE(IsEnabled(ui, IDC_A2_MITTEL_DECKE));
        EXPECT_EQ(ui.Text(IDC_A2_GESAMTFLAECHE), "850.00");
        EXPECT_FALSE(IsEnabled(ui, IDC_A2_GESAMTFLAECHE));
        ui.Click(IDCANCEL);
    });
    CDialogAbzug2 page(&m_work, FALSE);
    EXPECT_EQ(RunPage(page), IDCANCEL);
}

TEST_F(CDialogAbzugTest, ThinSurfaceCourseWithoutAnyChoicePassesTheThirdPage)
{
    StoreRecord(0, 1000.0f, 1500.0f);
    // With this surface course page 3 moves on to page 4 without being shown, which is why only
    // page 4 has a script.
    m_work.Deckschicht_ID = 34;
    DialogDriver::Expect(IDD_ABZUG4, [](DialogScript& ui) { ui.Click(IDCANCEL); });
    CDialogAbzug3 page(&m_work, FALSE);
    // The value belongs to page 3, which counts as passed, although page 4 was cancelled after it.
    EXPECT_EQ(RunPage(page), IDOK);
    // Nothing of the page was stored: the record keeps its choice.
    EXPECT_TRUE(Stored().Einzel[ABR_DS]);
}

TEST_F(CDialogAbzugTest, Under2026RulesTheLastColumnIsTheWholeBuildUpAndDeckeIsNotOffered)
{
    StoreRecord(0, 1000.0f, 1500.0f);
    m_work.Binderschicht_ID = 1;
    // This one flag on the work item changes the headings of both pages. Setting a binder course
    // as well makes the last column read DS+BS+TS.
    m_work.m_ZTVA.OptZTVA_2026 = 1;
    DialogDriver::Expect(IDD_ABZUG3, [](DialogScript& ui) {
        EXPECT_EQ(ui.Text(IDC_A3_KOPF_DECKE), "");
        EXPECT_EQ(ui.Text(IDC_A3_KOPF_GESAMT), "DS+BS+TS");
        EXPECT_EQ(ui.Text(IDC_A3_EINZEL_GESAMT), "DS+BS+TS");
        EXPECT_FALSE(IsEnabled(ui, IDC_A3_EINZEL_DECKE));
        ui.Click(IDCANCEL);
    });
    // Cancelling ends page 3 without opening page 4, so page 4 is opened separately below on the
    // same unchanged record.
    CDialogAbzug3 page3(&m_work, FALSE);
    EXPECT_EQ(RunPage(page3), IDCANCEL);
    DialogDriver::Expect(IDD_ABZUG4, [](DialogScript& ui) {
        EXPECT_EQ(ui.Text(IDC_A4_KOPF_DECKE_EP), "");
        EXPECT_EQ(ui.Text(IDC_A4_KOPF_DECKE_ERG), "");
        EXPECT_EQ(ui.Text(IDC_A4_KOPF_GESAMT_EP), "DS+BS+TS");
        EXPECT_EQ(ui.Text(IDC_A4_KOPF_GESAMT_ERG), "DS+BS+TS");
        ui.Click(IDCANCEL);
    });
    CDialogAbzug4 page4(&m_work);
    EXPECT_EQ(RunPage(page4), IDCANCEL);
}

TEST_F(CDialogAbzugTest, ResultPageUnderLsaSumsTheLayerPricesAndStoresThatChoice)
{
    // Built by hand because this case needs a record without price, area or chosen layer, and with
    // EP_berechnen set to the mode that LSA does not allow.
    CAbzugsberechnung record;
    record.Bauleistung_ID = m_work.Bauleistung_ID;
    record.EP_berechnen = 1;
    ASSERT_TRUE(m_db.AddAbzugsberechnung(record));
    m_work.SpAuswertung = SP_AUSWERTUNG_LSA;
    DialogDriver::Expect(IDD_ABZUG4, [](DialogScript& ui) {
        EXPECT_FALSE(IsEnabled(ui, IDC_A4_EP_AEP_MODUS));
        EXPECT_FALSE(IsEnabled(ui, IDC_A4_EP_SUMME_MODUS));
        // The record asks for the other mode, so a checked sum button shows that LSA overrides the
        // stored choice.
        EXPECT_EQ(ui.Dialog()->GetCheckedRadioButton(IDC_A4_EP_AEP_MODUS, IDC_A4_EP_SUMME_MODUS), IDC_A4_EP_SUMME_MODUS);
        // No price, no area: empty results and the currency "none".
        EXPECT_EQ(ui.Text(IDC_A4_WAEHRUNG_EP), "[]");
        EXPECT_EQ(ui.Text(IDC_A4_SUMME), "");
        ui.Click(IDOK);
    });
    CDialogAbzug4 page(&m_work);
    EXPECT_EQ(RunPage(page), IDOK);
    // The record went in with 1; finishing the page writes the forced mode back and does not
    // merely display it.
    EXPECT_FALSE(Stored().EP_berechnen);
    // Leaving with OK is not a preview request, so the flag stays off.
    EXPECT_FALSE(m_db.m_bAbzugVorschau);
}

TEST_F(CDialogAbzugTest, FirstPageTakesThePriceOfThePresentLayerAndTheChosenCurrency)
{
    DialogDriver::Expect(IDD_ABZUG1, [](DialogScript& ui) {
        EXPECT_EQ(ui.Text(IDC_A1_WAEHRUNG), "EUR");
        EXPECT_EQ(ui.Text(IDC_A1_EINHEIT), "Einheitspreis [EUR/m²]");
        EXPECT_EQ(ui.Text(IDC_A1_NAME_DS), "AC 11 D S");
        EXPECT_EQ(ui.Text(IDC_A1_NAME_BS), "");
        // Read-only and disabled controls leave the tab order.
        for (int id : {IDC_A1_PREIS_TS1, IDC_A1_PREIS_TS2, IDC_A1_PREIS_BS}) {
            EXPECT_TRUE(IsReadOnly(ui, id)) << id;
            EXPECT_FALSE(ui.Dialog()->GetDlgItem(id)->GetStyle() & WS_TABSTOP) << id;
        }
        EXPECT_FALSE(IsReadOnly(ui, IDC_A1_PREIS_DS));
        EXPECT_TRUE(ui.Dialog()->GetDlgItem(IDC_A1_PREIS_DS)->GetStyle() & WS_TABSTOP);
        // The disabled Weiter button must lose its tab stop too, not only the price fields.
        EXPECT_FALSE(ui.Dialog()->GetDlgItem(IDOK)->GetStyle() & WS_TABSTOP);
        EXPECT_FALSE(IsEnabled(ui, IDOK));
        EXPECT_FALSE(IsEnabled(ui, IDC_ZURUECK));

        // The list index counts from 0 while the currency ids start at 1: entry 1 is CHF and is
        // stored as id 2.
        ui.Choose(IDC_A1_WAEHRUNG, 1);
        EXPECT_EQ(ui.Text(IDC_A1_EINHEIT), "Einheitspreis [CHF/m²]");
        // A decimal comma is accepted as input. The value is taken over when the field loses the
        // focus, here by Tab, and is then rewritten with a point and two decimals.
        ui.Enter(IDC_A1_PREIS_DS, "12,5");
        ui.Key(VK_TAB);
        EXPECT_EQ(ui.Text(IDC_A1_PREIS_DS), "12.50");
        EXPECT_TRUE(IsEnabled(ui, IDOK));
        // The price of a present layer is required, so clearing it takes Weiter away again. It is
        // typed once more afterwards to let the page finish.
        ui.Enter(IDC_A1_PREIS_DS, "");
        ui.Key(VK_TAB);
        EXPECT_FALSE(IsEnabled(ui, IDOK));
        ui.Enter(IDC_A1_PREIS_DS, "12,5");
        ui.Key(VK_TAB);
        SaveScreen(ui, "dialog150_abzug_einheitspreise");
        ui.Click(IDOK);
        EXPECT_FALSE(ui.IsOpen());
    });
    DialogDriver::Expect(IDD_ABZUG2, [](DialogScript& ui) { ui.Click(IDCANCEL); });
    // No record exists yet, so the new one takes its layer choice from these program defaults.
    // Mittel and Einzel name different layers here, so a mix-up of the two lists would show in the
    // stored record.
    m_db.m_AbzugMittel[ABR_DS] = 1;
    m_db.m_AbzugEinzel[ABR_BS] = 1;
    // The result is that of the first page opened: page 1 ended with OK, and cancelling page 2
    // afterwards neither changes it nor undoes what page 1 stored.
    EXPECT_EQ(Run(), IDOK);
    const CAbzugsberechnung stored = Stored();
    EXPECT_FLOAT_EQ(stored.AEP_DS, 12.5f);
    EXPECT_EQ(stored.Waehrungs_ID, 2);
    EXPECT_TRUE(stored.Mittel[ABR_DS]);
    EXPECT_TRUE(stored.Einzel[ABR_BS]);
    EXPECT_FALSE(stored.Einzel[ABR_DS]);
    // The count comes from the eight readings of the fixture, not from the number of thin points.
    EXPECT_EQ(stored.Anz[ABR_DS], 8);
    EXPECT_EQ(m_vorschau.requests, 0);
}

TEST_F(CDialogAbzugTest, FirstPageShowsTheStoredCurrencyAndEnterCommitsTheTypedPrice)
{
    StoreRecord(0, 1000.0f, 1500.0f);
    DialogDriver::Expect(IDD_ABZUG1, [](DialogScript& ui) {
        EXPECT_EQ(ui.Text(IDC_A1_WAEHRUNG), "EUR");
        EXPECT_EQ(ui.Text(IDC_A1_PREIS_DS), "12.00");
        ui.Enter(IDC_A1_PREIS_DS, "13");
        // Enter is pressed while the field still has the focus, so the page has to take over the
        // typed 13 itself before it stores and closes.
        ui.Key(VK_RETURN);
        EXPECT_FALSE(ui.IsOpen());
    });
    DialogDriver::Expect(IDD_ABZUG2, [](DialogScript& ui) { ui.Click(IDCANCEL); });
    // The default differs from the record's currency 1, so the EUR expected above can only come
    // from the record.
    m_db.m_Standard.Waehrungs_ID = 2;
    EXPECT_EQ(Run(), IDOK);
    EXPECT_FLOAT_EQ(Stored().AEP_DS, 13.0f);
    EXPECT_EQ(Stored().Waehrungs_ID, 1);
}

TEST_F(CDialogAbzugTest, FirstPageShowsTheDefaultCurrencyWhenTheStoredOneIsUnknown)
{
    CAbzugsberechnung record;
    record.Bauleistung_ID = m_work.Bauleistung_ID;
    record.AEP_DS = 12.0f;
    // No currency has this id. The page falls back to the default 2, and OK then replaces the
    // unknown id in the record.
    record.Waehrungs_ID = 7;
    ASSERT_TRUE(m_db.AddAbzugsberechnung(record));
    m_db.m_Standard.Waehrungs_ID = 2;
    DialogDriver::Expect(IDD_ABZUG1, [](DialogScript& ui) {
        EXPECT_EQ(ui.Text(IDC_A1_WAEHRUNG), "CHF");
        EXPECT_EQ(ui.Text(IDC_A1_EINHEIT), "Einheitspreis [CHF/m²]");
        ui.Click(IDOK);
    });
    DialogDriver::Expect(IDD_ABZUG2, [](DialogScript& ui) { ui.Click(IDCANCEL); });
    EXPECT_EQ(Run(), IDOK);
    EXPECT_EQ(Stored().Waehrungs_ID, 2);
}

TEST_F(CDialogAbzugTest, EnterAfterClearingARequiredPriceLeavesThePageOpen)
{
    StoreRecord(0, 1000.0f, 1500.0f);
    DialogDriver::Expect(IDD_ABZUG1, [](DialogScript& ui) {
        ui.Enter(IDC_A1_PREIS_DS, "");
        // Enter first takes over the empty price, which disables Weiter, and a disabled Weiter
        // must not close the page. The stored 12.00 therefore survives.
        ui.Key(VK_RETURN);
        EXPECT_TRUE(ui.IsOpen());
        EXPECT_FALSE(IsEnabled(ui, IDOK));
        ui.Click(IDCANCEL);
    });
    EXPECT_EQ(Run(), IDCANCEL);
    EXPECT_FLOAT_EQ(Stored().AEP_DS, 12.0f);
}

TEST_F(CDialogAbzugTest, CancelOnTheFirstPageStoresNothing)
{
    DialogDriver::Expect(IDD_ABZUG1, [](DialogScript& ui) { ui.Key(VK_ESCAPE); });
    EXPECT_EQ(Run(), IDCANCEL);
    // There was no record before the run, and opening the page must not create one either.
    CAbzugsberechnung record;
    EXPECT_FALSE(m_db.GetCurrentAbzugsberechnung(record));
}

TEST_F(CDialogAbzugTest, SecondPageKeepsWeiterDisabledWhileACheckedPackageHasNoArea)
{
    // Both areas are empty, but the surface course is checked, so the page opens in the state that
    // blocks Weiter.
    StoreRecord(0, 0.0f, 0.0f);
    DialogDriver::Expect(IDD_ABZUG1, [](DialogScript& ui) { ui.Click(IDOK); });
    DialogDriver::Expect(IDD_ABZUG2, [](DialogScript& ui) {
        for (int id : {IDC_A2_MITTEL_TS1, IDC_A2_MITTEL_TS2, IDC_A2_MITTEL_BS, IDC_A2_MITTEL_DECKE})
            EXPECT_FALSE(IsEnabled(ui, id)) << id;
        EXPECT_EQ(ui.Dialog()->IsDlgButtonChecked(IDC_A2_MITTEL_DS), UINT(BST_CHECKED));
        EXPECT_EQ(ui.Text(IDC_A2_FLAECHE_DS), "");
        EXPECT_FALSE(IsEnabled(ui, IDOK));

        ui.Enter(IDC_A2_GESAMTFLAECHE, "1000");
        ui.Key(VK_TAB);
        EXPECT_EQ(ui.Text(IDC_A2_GESAMTFLAECHE), "1000.00");
        // The empty package area equalled the old (empty) total and follows it.
        EXPECT_EQ(ui.Text(IDC_A2_FLAECHE_DS), "1000.00");
        EXPECT_TRUE(IsEnabled(ui, IDOK));
        // An invalid total is dropped and the last valid one returns. A package area behaves
        // differently: a negative entry there leaves the field empty.
        for (const char* bad : {"0", "-3"}) {
            ui.Enter(IDC_A2_GESAMTFLAECHE, bad);
            ui.Key(VK_TAB);
            EXPECT_EQ(ui.Text(IDC_A2_GESAMTFLAECHE), "1000.00") << bad;
        }

        ui.Enter(IDC_A2_FLAECHE_DS, "-1");
        ui.Key(VK_TAB);
        EXPECT_EQ(ui.Text(IDC_A2_FLAECHE_DS), "");
        EXPECT_FALSE(IsEnabled(ui, IDOK));
        // The package area is empty while the old total was 1000, so the two differ and the new
        // total is not copied. Weiter stays disabled.
        ui.Enter(IDC_A2_GESAMTFLAECHE, "1200");
        ui.Key(VK_TAB);
        EXPECT_FALSE(IsEnabled(ui, IDOK));

        // Typing the same value as the total links the two again: when the total goes from 1200 to
        // 1500, the package area follows.
        ui.Enter(IDC_A2_FLAECHE_DS, "1200");
        ui.Key(VK_TAB);
        EXPECT_TRUE(IsEnabled(ui, IDOK));
        ui.Enter(IDC_A2_GESAMTFLAECHE, "1500");
        ui.Key(VK_TAB);
        EXPECT_EQ(ui.Text(IDC_A2_FLAECHE_DS), "1500.00");
        // Unchecking the only package empties and locks its area, and without a checked package
        // Weiter is disabled. Checking it again brings 1500.00 back.
        ui.Click(IDC_A2_MITTEL_DS);
        EXPECT_EQ(ui.Text(IDC_A2_FLAECHE_DS), "");
        EXPECT_TRUE(IsReadOnly(ui, IDC_A2_FLAECHE_DS));
        EXPECT_FALSE(IsEnabled(ui, IDOK));
        ui.Click(IDC_A2_MITTEL_DS);
        EXPECT_EQ(ui.Text(IDC_A2_FLAECHE_DS), "1500.00");
        // No Tab follows, so the click on Weiter has to take over the 900 before the page stores.
        // The total of 1500 stays as it is.
        ui.Enter(IDC_A2_FLAECHE_DS, "900");
        SaveScreen(ui, "dialog198_abzug_gesamtflaechen");
        ui.Click(IDOK);
    });
    DialogDriver::Expect(IDD_ABZUG3, [](DialogScript& ui) { ui.Click(IDCANCEL); });
    EXPECT_EQ(Run(), IDOK);
    const CAbzugsberechnung stored = Stored();
    EXPECT_FLOAT_EQ(stored.Flaeche_GesamtesLos, 1500.0f);
    EXPECT_FLOAT_EQ(stored.Flaeche_DS, 900.0f);
    EXPECT_TRUE(stored.Mittel[ABR_DS]);
    // The choice is also kept in memory as the default for later records.
    EXPECT_TRUE(m_db.m_AbzugMittel[ABR_DS]);
}

TEST_F(CDialogAbzugTest, EnterAfterANegativePackageAreaLeavesTheSecondPageOpen)
{
    StoreRecord(0, 1000.0f, 1500.0f);
    DialogDriver::Expect(IDD_ABZUG2, [](DialogScript& ui) {
        EXPECT_EQ(ui.Text(IDC_A2_FLAECHE_DS), "1000.00");
        ui.Enter(IDC_A2_FLAECHE_DS, "-1");
        ui.Key(VK_RETURN);
        // Fatal, so that the script stops here if the page has closed and its controls are gone.
        ASSERT_TRUE(ui.IsOpen());
        EXPECT_EQ(ui.Text(IDC_A2_FLAECHE_DS), "");
        EXPECT_FALSE(IsEnabled(ui, IDOK));
        ui.Click(IDCANCEL);
    });
    CDialogAbzug2 page(&m_work, FALSE);
    EXPECT_EQ(RunPage(page), IDCANCEL);
    EXPECT_FLOAT_EQ(Stored().Flaeche_DS, 1000.0f);
}

TEST_F(CDialogAbzugTest, ThirdPageSpreadsTheEnteredPartialAreaOverTheFlaggedPoints)
{
    StoreRecord(0, 1000.0f, 1500.0f);
    // Guards the last check of this test: the default must start unset, or finding it set at the
    // end would prove nothing.
    ASSERT_FALSE(m_db.m_AbzugEinzel[ABR_DS]);
    DialogDriver::Expect(IDD_ABZUG1, [](DialogScript& ui) { ui.Click(IDOK); });
    DialogDriver::Expect(IDD_ABZUG2, [](DialogScript& ui) { ui.Click(IDOK); });
    DialogDriver::Expect(IDD_ABZUG3, [](DialogScript& ui) {
        EXPECT_EQ(ui.Text(IDC_A3_STATION1), "0 + 100");
        EXPECT_EQ(ui.Text(IDC_A3_LFDNR3), "3");
        // Points without a stored area count as empty and are filled.
        ui.Enter(IDC_A3_TEILFLAECHE, "12,5");
        ui.Key(VK_TAB);
        EXPECT_EQ(ui.Text(IDC_A3_TEILFLAECHE), "12.50");
        EXPECT_EQ(ui.Text(IDC_A3_TEILFLAECHE_DS), "12.50");
        for (int id : {IDC_A3_DS_1, IDC_A3_DS_2, IDC_A3_DS_3})
            EXPECT_EQ(ui.Text(id), "12.50") << id;
        // Only three points are deducted, so rows 4 and 5 have no point behind them and stay
        // locked, as does the cell of a layer that is not chosen.
        for (int id : {IDC_A3_DS_4, IDC_A3_DS_5, IDC_A3_TS1_1}) {
            EXPECT_EQ(ui.Text(id), "") << id;
            EXPECT_TRUE(IsReadOnly(ui, id)) << id;
        }

        ui.Enter(IDC_A3_DS_2, "20");
        ui.Key(VK_TAB);
        EXPECT_EQ(ui.Text(IDC_A3_DS_2), "20.00");
        // For a single cell, zero and negative input bring back the previous value, here the 12.50
        // that was spread.
        for (const char* bad : {"0", "-2"}) {
            ui.Enter(IDC_A3_DS_1, bad);
            ui.Key(VK_TAB);
            EXPECT_EQ(ui.Text(IDC_A3_DS_1), "12.50") << bad;
        }
        // Only cells that still hold the old common value follow the new one. Points 1 and 3 go
        // from 12.50 to 15.00, while the 20.00 entered by hand for point 2 is kept.
        ui.Enter(IDC_A3_TEILFLAECHE, "15");
        ui.Key(VK_TAB);
        EXPECT_EQ(ui.Text(IDC_A3_TEILFLAECHE_DS), "15.00");
        EXPECT_EQ(ui.Text(IDC_A3_DS_1), "15.00");
        EXPECT_EQ(ui.Text(IDC_A3_DS_2), "20.00");
        EXPECT_EQ(ui.Text(IDC_A3_DS_3), "15.00");
        SaveScreen(ui, "dialog199_abzug_teilflaechen");
        ui.Click(IDOK);
    });
    DialogDriver::Expect(IDD_ABZUG4, [](DialogScript& ui) { ui.Click(IDOK); });
    EXPECT_EQ(Run(), IDOK);
    const CAbzugsberechnung stored = Stored();
    EXPECT_FLOAT_EQ(stored.Teilflaeche_GesamtesLos, 15.0f);
    EXPECT_FLOAT_EQ(stored.Teilflaeche_DS, 15.0f);
    EXPECT_TRUE(stored.Einzel[ABR_DS]);
    EXPECT_FALSE(stored.Teilflaeche_berechnen);
    EXPECT_FLOAT_EQ(StoredArea(1.0f), 15.0f);
    EXPECT_FLOAT_EQ(StoredArea(2.0f), 20.0f);
    EXPECT_FLOAT_EQ(StoredArea(3.0f), 15.0f);
    // The choice of layers became the program default in the defaults row.
    m_db.m_AbzugEinzel[ABR_DS] = 0;
    // The value in memory was cleared just before, so only the row in the file can set it again.
    m_db.LoadStandard();
    EXPECT_TRUE(m_db.m_AbzugEinzel[ABR_DS]);
}

TEST_F(CDialogAbzugTest, ComputedPartialAreaIsTheLayerAreaOverTheNumberOfPoints)
{
    struct Case {
        float flaecheDS;
        const char* expected;
    };
    // 1000 / 8; without a layer area the total area: 1500 / 8.
    for (const Case& c : {Case{1000.0f, "125.00"}, Case{0.0f, "187.50"}}) {
        // Each round stores its own record for the same work item, so the one from the round
        // before has to go first.
        korvalin::test::EmptyTable<CTable_Abzugsberechnung>(m_db);
        StoreRecord(1, c.flaecheDS, 1500.0f);
        // The reference to c is still valid when the script runs, because that happens inside
        // RunPage3 in the same round.
        DialogDriver::Expect(IDD_ABZUG3, [&c](DialogScript& ui) {
            EXPECT_EQ(ui.Dialog()->GetCheckedRadioButton(IDC_A3_EINGEGEBEN, IDC_A3_ERRECHNET), IDC_A3_ERRECHNET);
            EXPECT_TRUE(IsReadOnly(ui, IDC_A3_TEILFLAECHE));
            // The divisor is the number of all eight points, although only three of them are
            // deducted and filled.
            EXPECT_EQ(ui.Text(IDC_A3_ANZAHL_DS), "8");
            EXPECT_EQ(ui.Text(IDC_A3_TEILFLAECHE_DS), c.expected);
            for (int id : {IDC_A3_DS_1, IDC_A3_DS_2, IDC_A3_DS_3})
                EXPECT_EQ(ui.Text(id), c.expected) << id;
            ui.Click(IDCANCEL);
        });
        EXPECT_EQ(RunPage3(), IDCANCEL);
    }
}

TEST_F(CDialogAbzugTest, ThirdPageRefusesAnEmptyFlaggedCellAndAPageWithoutLayers)
{
    StoreRecord(0, 1000.0f, 1500.0f);
    // The two boxes are registered in the order the script provokes them: first the empty cells,
    // then the page without a layer.
    ExpectMessageBox("Alle aktivierten Eingabefelder für die Teilflächen\nder Einzelwerte müssen gefüllt sein!\n",
                     IDOK, MB_ICONWARNING | MB_OK);
    ExpectMessageBox("Es muss mindestens eine Schicht aktiviert sein!", IDOK, MB_ICONWARNING | MB_OK);
    DialogDriver::Expect(IDD_ABZUG3, [](DialogScript& ui) {
        ui.Click(IDOK);
        EXPECT_TRUE(ui.IsOpen());
        // With the only layer switched off there is no required cell left, so the next Weiter
        // reaches the check for at least one layer.
        ui.Click(IDC_A3_EINZEL_DS);
        EXPECT_EQ(ui.Text(IDC_A3_DS_1), "");
        EXPECT_TRUE(IsReadOnly(ui, IDC_A3_TEILFLAECHE_DS));
        ui.Click(IDOK);
        EXPECT_TRUE(ui.IsOpen());
        ui.Click(IDCANCEL);
    });
    EXPECT_EQ(RunPage3(), IDCANCEL);
}

TEST_F(CDialogAbzugTest, ResultPageShowsBothDeductionsTheirMaximumAndTotal)
{
    StoreRecord(0, 1000.0f, 1500.0f);
    DialogDriver::Expect(IDD_ABZUG1, [](DialogScript& ui) { ui.Click(IDOK); });
    DialogDriver::Expect(IDD_ABZUG2, [](DialogScript& ui) { ui.Click(IDOK); });
    DialogDriver::Expect(IDD_ABZUG3, [](DialogScript& ui) {
        ui.Enter(IDC_A3_TEILFLAECHE, "10");
        ui.Click(IDOK);
    });
    DialogDriver::Expect(IDD_ABZUG4, [](DialogScript& ui) {
        EXPECT_EQ(ui.Text(IDC_A4_WAEHRUNG1), "[EUR]");
        EXPECT_EQ(ui.Text(IDC_A4_AEP_DS), "12.00");
        // EP = 3.66 / 4.0 x 12.00.
        EXPECT_EQ(ui.Text(IDC_A4_EP_DS), "10.98");
        // (4.00 - v) / 4.0 x 3.75 x 10.98 x 10 for v = 2.5, 2.8, 3.0: 154.41 + 123.53 + 102.94.
        EXPECT_EQ(ui.Text(IDC_A4_EINZEL_DS), "380.88");
        // (4.00 - 3.66) / 4.0 x 3.75 x 10.98 x 1000.
        EXPECT_EQ(ui.Text(IDC_A4_MITTEL_DS), "3499.87");
        // The larger of 380.88 and 3499.87 counts. As only one layer is chosen, the total equals
        // its maximum.
        EXPECT_EQ(ui.Text(IDC_A4_MAX_DS), "3499.87");
        EXPECT_EQ(ui.Text(IDC_A4_SUMME), "3499.87");
        for (int id : {IDC_A4_MITTEL_GESAMT, IDC_A4_MAX_TS1, IDC_A4_EINZEL_BS})
            EXPECT_EQ(ui.Text(id), "") << id;
        SaveScreen(ui, "dialog200_abzug_ergebnis");
        ui.Click(IDC_A4_DRUCKVORSCHAU);
        EXPECT_FALSE(ui.IsOpen());
    });
    EXPECT_EQ(Run(), IDOK);
    EXPECT_EQ(m_vorschau.requests, 1);
    EXPECT_TRUE(m_db.m_bAbzugVorschau);
    // The page leaves its sums as text in the shared evaluation, where they can be read after it
    // has closed; index 3 is the surface course.
    EXPECT_EQ(m_auswertung.Abzugsberechnung.EinzelSummen[3], "380.88");
}

TEST_F(CDialogAbzugTest, PassThroughOpensTheResultDirectlyAndBeendenRequestsNoPreview)
{
    StoreRecord(0, 1000.0f, 1500.0f);
    // These are the three deducted points. Each is read in full before the update, so only its
    // area changes. With all three areas stored, page 3 has no empty cell to stop at.
    for (float lfdNr : {1.0f, 2.0f, 3.0f}) {
        CMesspunkt point;
        point.Bauleistung_ID = m_work.Bauleistung_ID;
        point.LfdNr = lfdNr;
        ASSERT_TRUE(m_db.GetMesspunkt(point));
        point.Flaeche[ABR_DS] = 10.0f;
        ASSERT_TRUE(m_db.UpdateMesspunkt(point));
    }
    DialogDriver::Expect(IDD_ABZUG4, [](DialogScript& ui) {
        EXPECT_EQ(ui.Text(IDC_A4_EINZEL_DS), "380.88");
        ui.Key(VK_RETURN);
    });
    // The automatic run passes pages 1 to 3 without showing them, so page 4 is the only one with a
    // script.
    EXPECT_EQ(Run(true), IDOK);
    EXPECT_EQ(m_vorschau.requests, 0);
    EXPECT_FALSE(m_db.m_bAbzugVorschau);
}

TEST_F(CDialogAbzugTest, ZurueckFromTheResultReturnsThroughThePagesAndStores)
{
    StoreRecord(0, 1000.0f, 1500.0f);
    DialogDriver::Expect(IDD_ABZUG1, [](DialogScript& ui) { ui.Click(IDOK); });
    DialogDriver::Expect(IDD_ABZUG2, [](DialogScript& ui) { ui.Click(IDOK); });
    DialogDriver::Expect(IDD_ABZUG3, [](DialogScript& ui) {
        // Enter commits the typed common area before the page is checked.
        ui.Enter(IDC_A3_TEILFLAECHE, "10");
        ui.Key(VK_RETURN);
        EXPECT_FALSE(ui.IsOpen());
    });
    DialogDriver::Expect(IDD_ABZUG4, [](DialogScript& ui) {
        // Changed just before going back, to show that Zurück stores the page as Weiter does;
        // EP_berechnen is checked at the end.
        ui.Click(IDC_A4_EP_AEP_MODUS);
        ui.Click(IDC_ZURUECK);
    });
    // The second script for page 3 serves its second appearance. The 10.00 it finds was stored
    // when the page was left the first time.
    DialogDriver::Expect(IDD_ABZUG3, [](DialogScript& ui) {
        EXPECT_EQ(ui.Text(IDC_A3_DS_1), "10.00");
        ui.Click(IDC_ZURUECK);
    });
    DialogDriver::Expect(IDD_ABZUG2, [](DialogScript& ui) {
        EXPECT_EQ(ui.Text(IDC_A2_FLAECHE_DS), "1000.00");
        ui.Click(IDC_ZURUECK);
    });
    DialogDriver::Expect(IDD_ABZUG1, [](DialogScript& ui) { ui.Click(IDCANCEL); });
    // The last page shown is cancelled, yet the result stays that of the first page 1, and
    // everything stored on the way remains.
    EXPECT_EQ(Run(), IDOK);
    EXPECT_TRUE(Stored().EP_berechnen);
}

// Every reading reaches the limit: the deduction list is empty.
class CDialogAbzugOhneZeilenTest : public CDialogAbzugTest {
protected:
    const float* Readings() const override
    {
        // The lowest reading equals the target of 4.0, so no point is short of it. The array is
        // static because only a bare pointer is returned, without a length; it holds eight values,
        // as the fixture expects.
        static const float high[8] = {4.0f, 4.1f, 4.2f, 4.3f, 4.4f, 4.5f, 4.6f, 4.7f};
        return high;
    }
};

TEST_F(CDialogAbzugOhneZeilenTest, EmptyDeductionListPassesStraightOnToTheResultAndBack)
{
    StoreRecord(0, 1000.0f, 1500.0f);
    DialogDriver::Expect(IDD_ABZUG1, [](DialogScript& ui) { ui.Click(IDOK); });
    DialogDriver::Expect(IDD_ABZUG2, [](DialogScript& ui) { ui.Click(IDOK); });
    DialogDriver::Expect(IDD_ABZUG4, [](DialogScript& ui) {
        EXPECT_EQ(ui.Text(IDC_A4_EINZEL_DS), "");
        ui.Click(IDC_ZURUECK);
    });
    // Going back from the result skips page 3 as well and lands on page 2.
    DialogDriver::Expect(IDD_ABZUG2, [](DialogScript& ui) { ui.Click(IDCANCEL); });
    EXPECT_EQ(Run(), IDOK);
    // Although page 3 was never shown, the chosen layer must survive in the record.
    EXPECT_TRUE(Stored().Einzel[ABR_DS]);
}

TEST_F(CDialogAbzugOhneZeilenTest, CancelOnTheResultPageRestoresThePriceModeAndSums)
{
    StoreRecord(0, 1000.0f, 1500.0f);
    // A marker text: page 4 computes its own sums in this shared object, so finding the marker
    // afterwards shows that cancelling put the old ones back.
    m_auswertung.Abzugsberechnung.EinzelSummen[3] = "before";
    DialogDriver::Expect(IDD_ABZUG4, [](DialogScript& ui) {
        ui.Click(IDC_A4_EP_AEP_MODUS);
        ui.Click(IDCANCEL);
    });
    // Page 3 has no rows and hands over to page 4 at once. Its own result is IDOK even though page
    // 4 is cancelled.
    EXPECT_EQ(RunPage3(), IDOK);
    EXPECT_FALSE(m_auswertung.Abzugsberechnung.EP_berechnen);
    EXPECT_EQ(m_auswertung.Abzugsberechnung.EinzelSummen[3], "before");
    EXPECT_FALSE(Stored().EP_berechnen);
}

// Eight points below the limit: a list longer than the grid.
class CDialogAbzugScrollTest : public CDialogAbzugTest {
protected:
    const float* Readings() const override
    {
        // Even the highest reading, 3.2, is low enough to be deducted, so all eight points are
        // listed while the grid shows five.
        static const float low[8] = {2.5f, 2.6f, 2.7f, 2.8f, 2.9f, 3.0f, 3.1f, 3.2f};
        return low;
    }
};

TEST_F(CDialogAbzugScrollTest, TheGridScrollsOverTheDeductionListAndCommitsTheFocusedCell)
{
    StoreRecord(0, 1000.0f, 1500.0f);
    DialogDriver::Expect(IDD_ABZUG3, [](DialogScript& ui) {
        auto* bar = static_cast<NativeScrollBar*>(NativeWindow::FromHandle(ui.Dialog()->GetDlgItem(IDC_A3_SCROLL)->m_hWnd));
        ui.Enter(IDC_A3_TEILFLAECHE, "10");
        ui.Key(VK_TAB);
        // The cell is left without Tab. Scrolling has to take over the 30 for point 1 first, or it
        // would be lost or end up at the point that moves into this row.
        ui.Enter(IDC_A3_DS_1, "30");
        bar->UserScroll(SB_PAGEDOWN, 0);
        // The last five rows fill the grid: top row 3 of 0..7.
        EXPECT_EQ(ui.Text(IDC_A3_LFDNR1), "4");
        EXPECT_EQ(ui.Text(IDC_A3_LFDNR5), "8");
        // The position is already at its end, 8 rows less 5 visible, so one more line down changes
        // nothing.
        bar->UserScroll(SB_LINEDOWN, 0);
        EXPECT_EQ(ui.Text(IDC_A3_LFDNR1), "4");
        bar->UserScroll(SB_PAGEUP, 0);
        EXPECT_EQ(ui.Text(IDC_A3_LFDNR1), "1");
        EXPECT_EQ(ui.Text(IDC_A3_DS_1), "30.00");
        // Point 5 is left without an area. Zurück stores and closes all the same, while Weiter
        // would refuse the empty cell.
        ui.Enter(IDC_A3_DS_5, "");
        ui.Key(VK_TAB);
        ui.Click(IDC_ZURUECK);
    });
    DialogDriver::Expect(IDD_ABZUG2, [](DialogScript& ui) { ui.Click(IDCANCEL); });
    EXPECT_EQ(RunPage3(), IDOK);
    EXPECT_FLOAT_EQ(StoredArea(1.0f), 30.0f);
    // Point 8 was outside the grid when the common area was entered, so the spreading covers the
    // whole list and not only the visible rows.
    EXPECT_FLOAT_EQ(StoredArea(8.0f), 10.0f);
}

TEST_F(CDialogAbzugScrollTest, AnEmptyFlaggedCellBlocksWeiterAndScrollsItsRowIntoView)
{
    StoreRecord(0, 1000.0f, 1500.0f);
    // Points 1 to 6 have a stored area, 7 and 8 none.
    for (int lfdNr = 1; lfdNr <= 6; ++lfdNr) {
        CMesspunkt point;
        point.Bauleistung_ID = m_work.Bauleistung_ID;
        point.LfdNr = float(lfdNr);
        ASSERT_TRUE(m_db.GetMesspunkt(point));
        point.Flaeche[ABR_DS] = 10.0f;
        ASSERT_TRUE(m_db.UpdateMesspunkt(point));
    }
    ExpectMessageBox("Alle aktivierten Eingabefelder für die Teilflächen\nder Einzelwerte müssen gefüllt sein!\n",
                     IDOK);
    DialogDriver::Expect(IDD_ABZUG3, [](DialogScript& ui) {
        EXPECT_EQ(ui.Text(IDC_A3_DS_1), "10.00");
        ui.Click(IDOK);
        ASSERT_TRUE(ui.IsOpen());
        // The first empty cell belongs to point 7. The grid moves down to its last position, top
        // row 3, where rows 1 to 5 show points 4 to 8 and point 7 stands in row 4.
        EXPECT_EQ(ui.Text(IDC_A3_LFDNR1), "4");
        EXPECT_EQ(ui.Text(IDC_A3_DS_4), "");
        EXPECT_EQ(ui.Dialog()->GetDlgItem(IDC_A3_SCROLL)->SendMessage(SBM_GETPOS), 3);
        ui.Click(IDCANCEL);
    });
    EXPECT_EQ(RunPage3(), IDCANCEL);
}

} // namespace
