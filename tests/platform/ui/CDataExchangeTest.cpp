/*
 * Checks how values travel between a dialog's members and its controls, in both directions, and
 * what happens when the text in a control cannot be converted. A test queues a script for the
 * dialog template, then calls DoModal, which runs the script while the dialog is open. OK carries
 * the controls back into the members and stays in the dialog if a value is refused, whereas Cancel
 * skips that transfer. Some scripts build their own CDataExchange to call a single transfer
 * function with a local value. Scripts and expected message boxes have to be queued before
 * DoModal, because it blocks until the dialog ends.
 */
#include "platform/ui/CDataExchange.h"

#include "platform/core/CException.h"

#include "tests/platform/ui/TestDialog.h"
#include "tests/support/MessageBoxQueue.h"

#include <gtest/gtest.h>

namespace korvalin::test {
namespace {

class CDataExchangeTest : public DialogTestBase {};

TEST_F(CDataExchangeTest, MembersGoIntoTheControlsAndBackOnOk)
{
    TestDialog dialog;
    dialog.m_name = "Alt";
    dialog.m_count = -12;
    dialog.m_value = 0.1;
    dialog.m_note = "eins\r\nzwei";
    dialog.m_checked = 1;
    // A radio group is exchanged as a zero-based index: 2 checks the last button, IDC_RIGHT, and
    // clicking IDC_LEFT brings back 0.
    dialog.m_side = 2;
    dialog.m_kind = "be"; // prefix, any case
    dialog.m_place = 1;
    DialogDriver::Expect(IDD_TEST, [](DialogScript& ui) {
        EXPECT_EQ(ui.Text(IDC_NAME), "Alt");
        EXPECT_EQ(ui.Text(IDC_COUNT), "-12");
        EXPECT_EQ(ui.Text(IDC_VALUE), "0.1");
        EXPECT_EQ(ui.Text(IDC_NOTE), "eins\r\nzwei");
        EXPECT_EQ(ui.Dialog()->IsDlgButtonChecked(IDC_CHECKED), UINT(BST_CHECKED));
        EXPECT_EQ(ui.Dialog()->GetCheckedRadioButton(IDC_LEFT, IDC_RIGHT), IDC_RIGHT);
        EXPECT_EQ(ui.Text(IDC_KIND), "Beton");
        EXPECT_EQ(ui.Text(IDC_PLACE), "Köln");

        ui.Enter(IDC_NAME, "Neuer Name");
        // Surrounding blanks and a leading plus sign are accepted, so this text is read as 42.
        ui.Enter(IDC_COUNT, " +42 ");
        ui.Enter(IDC_VALUE, "2.25");
        // The bare line feed returns as a carriage return and line feed, the line break that the
        // edit control uses.
        ui.Enter(IDC_NOTE, "a\nb");
        ui.Click(IDC_CHECKED);
        ui.Click(IDC_LEFT);
        ui.Choose(IDC_KIND, 2);
        ui.Choose(IDC_PLACE, 2);
        ui.Click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_name, "Neuer Name");
    EXPECT_EQ(dialog.m_count, 42);
    EXPECT_EQ(dialog.m_value, 2.25);
    EXPECT_EQ(dialog.m_note, "a\r\nb");
    EXPECT_EQ(dialog.m_checked, 0);
    EXPECT_EQ(dialog.m_side, 0);
    EXPECT_EQ(dialog.m_kind, "Zement");
    EXPECT_EQ(dialog.m_place, 2);
    EXPECT_EQ(dialog.m_kindCombo.m_hWnd, nullptr); // detached with the window
}

TEST_F(CDataExchangeTest, CancelLeavesTheMembersAlone)
{
    TestDialog dialog;
    DialogDriver::Expect(IDD_TEST, [](DialogScript& ui) {
        ui.Enter(IDC_NAME, "Anders");
        ui.Click(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // "Alt" is the value the member has from construction, as this test never sets it.
    EXPECT_EQ(dialog.m_name, "Alt");
}

struct BadInput {
    int id;
    const char* text;
    const char* message;
};

TEST_F(CDataExchangeTest, BadInputShowsTheMessageKeepsTheDialogOpenAndFocusesTheField)
{
    // The message depends on the kind of failure. "12a" is no number, while 3000000000 is well
    // formed but above 2147483647 and so gets the text that names the range. A decimal comma and
    // "inf" are both refused for a floating-point field.
    const BadInput cases[] = {
        {IDC_COUNT, "", "Geben Sie eine ganze Zahl ein."},
        {IDC_COUNT, "12a", "Geben Sie eine ganze Zahl ein."},
        {IDC_COUNT, "3000000000", "Geben Sie eine ganze Zahl zwischen -2147483648 und 2147483647 ein."},
        {IDC_VALUE, "1,5", "Geben Sie eine Zahl ein."},
        {IDC_VALUE, "inf", "Geben Sie eine Zahl ein."},
    };
    for (const BadInput& c : cases) {
        SCOPED_TRACE(c.text);
        TestDialog dialog;
        ExpectMessageBox(c.message, IDOK);
        DialogDriver::Expect(IDD_TEST, [&](DialogScript& ui) {
            ui.Enter(c.id, c.text);
            ui.Click(IDOK);
            EXPECT_TRUE(ui.IsOpen());
            EXPECT_EQ(ui.FocusId(), c.id);
            // "7" is valid for the integer field as well as the floating-point one, so the same
            // correction lets either case finish with OK.
            ui.Enter(c.id, "7");
            ui.Key(VK_RETURN);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        // Checked once per case, so that a box that did not appear is reported under the trace of
        // the case that expected it.
        VerifyMessageBoxesShown();
    }
}

TEST_F(CDataExchangeTest, MaxCharsLimitsTypingAndRefusesALongerTextSetOtherwise)
{
    TestDialog dialog;
    ExpectMessageBox("Geben Sie höchstens 10 Zeichen ein.", IDOK);
    DialogDriver::Expect(IDD_TEST, [](DialogScript& ui) {
        // Entering text acts like typing, so the limit of 10 cuts it off after the "9". Setting
        // the text from code is not limited, which leaves it to the validation on OK to refuse the
        // 17 characters set below.
        ui.Enter(IDC_NAME, "0123456789abc");
        EXPECT_EQ(ui.Text(IDC_NAME), "0123456789");
        ui.Dialog()->SetDlgItemText(IDC_NAME, "ein längerer Name");
        EXPECT_EQ(ui.Text(IDC_NAME), "ein längerer Name");
        ui.Click(IDOK);
        EXPECT_TRUE(ui.IsOpen());
        EXPECT_EQ(ui.FocusId(), IDC_NAME);
        // Exactly 10 characters, but 14 bytes in UTF-8: the limit has to count characters, or this
        // text would be refused.
        ui.Enter(IDC_NAME, "zehn äöüß!");
        ui.Click(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_name, "zehn äöüß!");
}

TEST_F(CDataExchangeTest, ComboStringSelectsByPrefixOrExactlyIgnoringCase)
{
    struct Case {
        const char* value;
        bool exact;
        const char* shown;
    };
    const Case cases[] = {
        {"ASP", false, "Asphalt"}, {"beton", true, "Beton"}, {"Bet", true, "Zement"},
        {"", false, "Zement"},     {"Holz", false, "Zement"},
    };
    // The selection starts at "Zement", so that text means nothing was selected. "Bet" would match
    // "Beton" as a prefix but finds nothing in the exact mode, and "beton" matches exactly because
    // case is ignored.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        TestDialog dialog;
        DialogDriver::Expect(IDD_TEST, [&](DialogScript& ui) {
            // An empty text or no match leaves the selection as it was.
            dialog.m_kindCombo.SetCurSel(dialog.m_kindCombo.FindStringExact(-1, "Zement"));
            // FALSE is the direction from the value to the control; TRUE would read the control
            // into the value.
            CDataExchange dx(ui.Dialog(), FALSE);
            CString value(c.value);
            if (c.exact)
                DDX_CBStringExact(&dx, IDC_KIND, value);
            else
                DDX_CBString(&dx, IDC_KIND, value);
            EXPECT_EQ(ui.Text(IDC_KIND), c.shown);
            ui.Key(VK_ESCAPE);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
}

TEST_F(CDataExchangeTest, NumbersAreWrittenAsTheLegacyRuntimeWroteThem)
{
    TestDialog dialog;
    dialog.m_value = 1.0 / 3.0;
    DialogDriver::Expect(IDD_TEST, [](DialogScript& ui) {
        // A double is written with 15 significant digits.
        EXPECT_EQ(ui.Text(IDC_VALUE), "0.333333333333333");
        CDataExchange dx(ui.Dialog(), FALSE);
        float f = 2.5e-7f;
        short s = -32768;
        UINT u = 4000000000u;
        DDX_Text(&dx, IDC_VALUE, f);
        // The exponent has three digits. A float also needs fewer digits than a double, since 15
        // would expose the rounding error of 2.5e-7f.
        EXPECT_EQ(ui.Text(IDC_VALUE), "2.5e-007");
        DDX_Text(&dx, IDC_COUNT, s);
        EXPECT_EQ(ui.Text(IDC_COUNT), "-32768");
        // The value is above the largest int, so the unsigned overload must not write it as a
        // signed number.
        DDX_Text(&dx, IDC_COUNT, u);
        EXPECT_EQ(ui.Text(IDC_COUNT), "4000000000");
        // The count field now holds a number too large for m_count. Escape leaves without reading
        // it, where OK would bring up the range message.
        ui.Key(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(CDataExchangeTest, ControlOfAMissingIdIsAnError)
{
    TestDialog dialog;
    DialogDriver::Expect(IDD_TEST, [](DialogScript& ui) {
        CDataExchange dx(ui.Dialog(), TRUE);
        CString value;
        try {
            DDX_Text(&dx, 4711, value);
            // Records the failure without returning from the script, so the key below still closes
            // the dialog.
            ADD_FAILURE() << "no exception";
        } catch (CInvalidArgException* e) {
            // The exception is thrown as a pointer, and the handler that catches it has to release
            // it.
            e->Delete();
        }
        ui.Key(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

} // namespace
} // namespace korvalin::test
