// The place-and-date dialog: the default evaluation place for an empty
// place, the date shown and taken back from the picker.
#include "evaluation/dialogs/CDialogAuswertung.h"
#include "tests/evaluation/dialogs/WizardFixture.h"

#include "data/records/COrt.h"

#include "platform/ui/controls/CDateTimeCtrl.h"
#include "res/resource.h"

#include <QDateTimeEdit>

#include <gtest/gtest.h>

namespace {

using korvalin::test::SaveScreen;
using korvalin::test::WizardTest;

class CDialogAuswertungTest : public WizardTest {
protected:
    // The base set-up opens the database and must run first. The place is stored under ID 3 before
    // the defaults refer to that ID.
    void SetUp() override
    {
        WizardTest::SetUp();
        COrt place;
        place.Ort_ID = 3;
        place.Ort = "Musterstadt";
        ASSERT_TRUE(m_db.AddOrt(place));
        m_db.m_Standard.OrtAuswertung_ID = 3;
    }
};

TEST_F(CDialogAuswertungTest, EmptyPlaceStartsAsTheDefaultPlaceAndTheDateComesBack)
{
    // A time of day other than midnight is used on purpose: the exact comparison below then fails
    // if the dialog cuts the value down to the bare date.
    const LONG date = LONG(CTime(2026, 3, 14, 10, 30, 0).GetTime());
    DialogDriver::Expect(IDD_AUSWERTUNG_ORT, [](DialogScript& ui) {
        SaveScreen(ui, "dialog148_ort_datum");
        EXPECT_EQ(ui.Text(IDC_AO_ORT), "Musterstadt");
        ui.Click(IDOK);
    });
    // m_strOrt stays empty here, which is the condition for the default place to step in.
    CDialogAuswertung dialog;
    dialog.m_Datum = date;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_strOrt, "Musterstadt");
    EXPECT_EQ(dialog.m_Datum, date);
}

TEST_F(CDialogAuswertungTest, ThePickedDateKeepsTheTimeOfDayAndTheTypedPlaceStays)
{
    DialogDriver::Expect(IDD_AUSWERTUNG_ORT, [](DialogScript& ui) {
        EXPECT_EQ(ui.Text(IDC_AO_ORT), "Halle");
        auto* picker = dynamic_cast<NativeDateTime*>(ui.Dialog()->GetDlgItem(IDC_AO_DATUM)->Native());
        ASSERT_NE(picker, nullptr);
        // The date is set on the Qt editor behind the control, and only the date part of it; the
        // time must come from the value the dialog was opened with.
        picker->Edit()->setDate(QDate(2026, 5, 2));
        ui.Key(VK_RETURN);
    });
    CDialogAuswertung dialog;
    dialog.m_strOrt = "Halle";
    dialog.m_Datum = LONG(CTime(2026, 3, 14, 10, 30, 0).GetTime());
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_strOrt, "Halle");
    // 14 March 10:30 becomes 2 May 10:30. The expected value is built from calendar fields, not by
    // adding days of 86400 seconds, so a clock change between the two dates does not disturb it.
    EXPECT_EQ(dialog.m_Datum, LONG(CTime(2026, 5, 2, 10, 30, 0).GetTime()));
}

TEST_F(CDialogAuswertungTest, WithoutADateThePickerShowsToday)
{
    DialogDriver::Expect(IDD_AUSWERTUNG_ORT, [](DialogScript& ui) { ui.Click(IDOK); });
    CDialogAuswertung dialog;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // Only year, month and day are compared, as the time of day is not fixed when no date was
    // given.
    const CTime today = CTime::GetCurrentTime();
    const CTime shown(dialog.m_Datum);
    EXPECT_EQ(shown.GetYear(), today.GetYear());
    EXPECT_EQ(shown.GetMonth(), today.GetMonth());
    EXPECT_EQ(shown.GetDay(), today.GetDay());
}

TEST_F(CDialogAuswertungTest, CancelGivesNothingBack)
{
    DialogDriver::Expect(IDD_AUSWERTUNG_ORT, [](DialogScript& ui) {
        ui.Enter(IDC_AO_ORT, "Anderswo");
        ui.Click(IDCANCEL);
    });
    CDialogAuswertung dialog;
    // One year after the start of the time count: neither zero nor today, so a value written back
    // on Cancel would show.
    dialog.m_Datum = 86400 * 365;
    ASSERT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.m_Datum, 86400 * 365);
}

} // namespace
