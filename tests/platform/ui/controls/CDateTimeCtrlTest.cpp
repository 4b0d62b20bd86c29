/*
 * Checks that a date picker keeps its time of day when the user changes the date, and that setting
 * it from the program sends no notification. DateDialog counts the change notifications routed to
 * it by its message map.
 */
#include "platform/ui/controls/CDateTimeCtrl.h"

#include "tests/platform/ui/TestDialog.h"

#include <QDateTimeEdit>

#include <gtest/gtest.h>

namespace korvalin::test {
namespace {

class DateDialog : public CDialog {
public:
    DateDialog() : CDialog(IDD_SECOND) {}
    int changes = 0;

protected:
    void OnDateChange(NMHDR*, LRESULT* result)
    {
        ++changes;
        *result = 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DateDialog, CDialog)
    ON_NOTIFY(DTN_DATETIMECHANGE, IDC_DATE, &DateDialog::OnDateChange)
END_MESSAGE_MAP()

class CDateTimeCtrlTest : public DialogTestBase {};

TEST_F(CDateTimeCtrlTest, PickerKeepsTheTimeOfDayOfTheLastSetAndReportsOnlyUserChanges)
{
    DateDialog dialog;
    DialogDriver::Expect(IDD_SECOND, [&](DialogScript& ui) {
        auto* picker = static_cast<CDateTimeCtrl*>(ui.Dialog()->GetDlgItem(IDC_DATE));
        // Qt has no year field of three letters, so the format has to reach the widget with four.
        ASSERT_TRUE(picker->SetFormat("dd.MM.yyy"));
        auto* edit = static_cast<QDateTimeEdit*>(picker->GetQWidget());
        EXPECT_EQ(edit->displayFormat(), QStringLiteral("dd.MM.yyyy"));
        picker->SetTime(CTime(2024, 3, 5, 14, 30, 0));
        EXPECT_EQ(edit->text(), QStringLiteral("05.03.2024"));
        EXPECT_EQ(dialog.changes, 0);
        // Changes the Qt widget without going through SetTime, so it counts as the user's change.
        edit->setDate(QDate(2024, 3, 9)); // as the calendar does for the user
        EXPECT_EQ(dialog.changes, 1);
        CTime shown;
        EXPECT_EQ(picker->GetTime(shown), GDT_VALID);
        EXPECT_EQ(shown.GetDay(), 9);
        // The day comes from the edit, the 14:30 from the earlier SetTime, though the picker never
        // displayed it.
        EXPECT_EQ(shown.GetHour(), 14);
        EXPECT_EQ(shown.GetMinute(), 30);
        ui.Key(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

} // namespace
} // namespace korvalin::test
