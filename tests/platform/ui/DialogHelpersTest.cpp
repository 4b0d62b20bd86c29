// Control helpers on a real dialog: combo exchange by item data in both
// directions and with the narrowing of the short and unsigned forms, the
// index exchange, and showing and enabling controls with their tab stop.
#include "platform/ui/DialogHelpers.h"

#include "platform/ui/controls/CComboBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CDialog.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/ResourceScriptTest.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The ZTV Asphalt editor's template; its rule-set combo (sorted) gets four
// entries with item data 7, -1, 40000 and 70000 in this order.
class ComboDialog : public CDialog {
public:
    ComboDialog() : CDialog(IDD_DB_ZTVA) {}

    // The DDX call under test. A test that leaves it empty exchanges nothing through the dialog
    // and calls the DDX functions itself.
    std::function<void(CDataExchange*)> exchange;
    // Index selected before the load exchange runs; CB_ERR selects nothing.
    int preselect = CB_ERR;

    BOOL OnInitDialog() override
    {
        auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_ZTVA_ZTVT));
        const struct {
            const char* text;
            int data;
        } items[] = {{"Anton", 7}, {"Berta", -1}, {"Cäsar", 40000}, {"Dora", 70000}};
        // AddString returns the index where the sorted combo put the entry, so the data goes to
        // that same entry. The names are already in sort order and get the indexes 0 to 3.
        for (const auto& item : items)
            combo->SetItemData(combo->AddString(item.text), DWORD_PTR(item.data));
        // The entries and the preselection must be in place before the base call, because that
        // call runs the load exchange that looks for the value among them.
        combo->SetCurSel(preselect);
        return CDialog::OnInitDialog();
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        if (exchange)
            exchange(pDX);
    }
};

class DialogHelpersTest : public korvalin::test::ResourceScriptTest {
protected:

    static int Selection(DialogScript& ui)
    {
        return int(ui.Dialog()->SendDlgItemMessage(IDC_ZTVA_ZTVT, CB_GETCURSEL));
    }
};

TEST_F(DialogHelpersTest, ItemDataSelectsTheEntryAndComesBackFromTheUsersChoice)
{
    ComboDialog dialog;
    // Loading 40000 selects index 2, "Cäsar". The user then chooses index 1, whose data is -1, and
    // OK saves that into value.
    int value = 40000;
    dialog.exchange = [&](CDataExchange* pDX) { DDX_CBItemData(pDX, IDC_ZTVA_ZTVT, value); };
    DialogDriver::Expect(IDD_DB_ZTVA, [](DialogScript& ui) {
        EXPECT_EQ(ui.Text(IDC_ZTVA_ZTVT), "Cäsar");
        ui.Choose(IDC_ZTVA_ZTVT, 1);
        ui.Click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(value, -1);
}

TEST_F(DialogHelpersTest, UnknownValueKeepsTheSelectionAndNoSelectionKeepsTheValue)
{
    ComboDialog dialog;
    dialog.preselect = 3;
    // No entry has the data 12345, so the load leaves the preselected index 3 alone.
    int value = 12345;
    dialog.exchange = [&](CDataExchange* pDX) { DDX_CBItemData(pDX, IDC_ZTVA_ZTVT, value); };
    DialogDriver::Expect(IDD_DB_ZTVA, [&](DialogScript& ui) {
        EXPECT_EQ(Selection(ui), 3);
        ui.Dialog()->SendDlgItemMessage(IDC_ZTVA_ZTVT, CB_SETCURSEL, WPARAM(-1));
        // Set after the load and with the selection cleared, so that 55 after OK shows that the
        // save wrote nothing.
        value = 55;
        ui.Click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(value, 55);
}

TEST_F(DialogHelpersTest, ShortAndUnsignedFormsKeepSixteenBits)
{
    ComboDialog dialog;
    DialogDriver::Expect(IDD_DB_ZTVA, [](DialogScript& ui) {
        // These two objects replace the dialog's own exchange: FALSE loads the value into the
        // control, TRUE saves the control into the value.
        CDataExchange load(ui.Dialog(), FALSE);
        CDataExchange save(ui.Dialog(), TRUE);

        short small = -1;
        DDX_CBItemDataShort(&load, IDC_ZTVA_ZTVT, small);
        EXPECT_EQ(Selection(ui), 1);
        ui.Choose(IDC_ZTVA_ZTVT, 0);
        DDX_CBItemDataShort(&save, IDC_ZTVA_ZTVT, small);
        EXPECT_EQ(small, 7);

        const struct {
            int index;
            // The data is cut to a signed 16-bit number and then widened to unsigned. 40000
            // becomes -25536 and so 0xFFFF9C40, 70000 becomes 4464, and -1 stays all ones.
            unsigned value;
        } saved[] = {{0, 7u}, {1, 0xFFFFFFFFu}, {2, unsigned(40000 - 65536)}, {3, 70000u - 65536u}};
        for (const auto& c : saved) {
            ui.Choose(IDC_ZTVA_ZTVT, c.index);
            unsigned value = 0;
            DDX_CBItemDataUnsigned(&save, IDC_ZTVA_ZTVT, value);
            EXPECT_EQ(value, c.value) << c.index;
        }
        // Loading narrows as well: all ones becomes -1, which is the data of index 1.
        unsigned none = 0xFFFFFFFFu;
        DDX_CBItemDataUnsigned(&load, IDC_ZTVA_ZTVT, none);
        EXPECT_EQ(Selection(ui), 1);

        // Here the value is the index itself, and the item data plays no part.
        unsigned index = 2;
        DDX_CBIndexUnsigned(&load, IDC_ZTVA_ZTVT, index);
        EXPECT_EQ(ui.Text(IDC_ZTVA_ZTVT), "Cäsar");
        ui.Choose(IDC_ZTVA_ZTVT, 3);
        DDX_CBIndexUnsigned(&save, IDC_ZTVA_ZTVT, index);
        EXPECT_EQ(index, 3u);
        ui.Key(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(DialogHelpersTest, DisabledControlLeavesTheTabOrderAndComesBack)
{
    ComboDialog dialog;
    DialogDriver::Expect(IDD_DB_ZTVA, [](DialogScript& ui) {
        CWnd* edit = ui.Dialog()->GetDlgItem(IDC_ZTVA_VORSCHRIFT);
        ASSERT_NE(edit, nullptr);
        // The tab stop must be there at the start, or its absence after disabling would prove
        // nothing.
        ASSERT_TRUE(edit->GetStyle() & WS_TABSTOP);

        // Only the low byte counts: 0x100 disables.
        EnableDlgItem(ui.Dialog(), IDC_ZTVA_VORSCHRIFT, 0x100);
        EXPECT_FALSE(edit->IsWindowEnabled());
        EXPECT_FALSE(edit->GetStyle() & WS_TABSTOP);

        EnableDlgItem(ui.Dialog(), IDC_ZTVA_VORSCHRIFT, TRUE);
        EXPECT_TRUE(edit->IsWindowEnabled());
        EXPECT_TRUE(edit->GetStyle() & WS_TABSTOP);

        ShowDlgItem(ui.Dialog(), IDC_ZTVA_VORSCHRIFT, SW_HIDE);
        EXPECT_FALSE(edit->IsWindowVisible());
        ShowDlgItem(ui.Dialog(), IDC_ZTVA_VORSCHRIFT, SW_SHOW);
        EXPECT_TRUE(edit->IsWindowVisible());

        // No control of that id: nothing happens.
        EnableDlgItem(ui.Dialog(), 4711, FALSE);
        ShowDlgItem(ui.Dialog(), 4711, SW_HIDE);
        ui.Key(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

} // namespace
