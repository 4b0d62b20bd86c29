/*
 * Works the combo boxes of a live TestDialog and checks their indexes, item data, message answers
 * and selection. Most tests go through WithDialog, which hands over two emptied combos while the
 * dialog is in its modal loop and then ends it with Escape. The test of the selection notification
 * opens the dialog itself, because it needs the driver to act as the user and the entries the
 * dialog was filled with.
 */
#include "platform/ui/controls/CComboBox.h"

#include "tests/platform/ui/TestDialog.h"

#include <gtest/gtest.h>

namespace korvalin::test {
namespace {

class CComboBoxTest : public DialogTestBase {
protected:
    // Runs check on the combos of a shown test dialog.
    void WithDialog(const std::function<void(TestDialog&, CComboBox& sorted, CComboBox& plain)>& check)
    {
        TestDialog dialog;
        DialogDriver::Expect(IDD_TEST, [&](DialogScript& ui) {
            auto* sorted = static_cast<CComboBox*>(ui.Dialog()->GetDlgItem(IDC_KIND));
            auto* plain = static_cast<CComboBox*>(ui.Dialog()->GetDlgItem(IDC_PLACE));
            // Removes the entries added by OnInitDialog, so that the indexes in a check start from
            // 0.
            sorted->ResetContent();
            plain->ResetContent();
            check(dialog, *sorted, *plain);
            ui.Key(VK_ESCAPE);
        });
        // The check has run by the time DoModal returns, since the driver calls it while the
        // dialog is open.
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
};

TEST_F(CComboBoxTest, SortedAddStringReturnsTheInsertionIndexAndDataStaysWithItsItem)
{
    WithDialog([](TestDialog&, CComboBox& combo, CComboBox&) {
        struct Add {
            const char* text;
            int index;
        };
        // Each index holds at the time of adding. "Asphalt" goes behind the equal "asphalt" to 1
        // and moves "Beton" to 2; "Ökopflaster" sorts as an O word and takes 5 from "Zement".
        const Add adds[] = {{"Mörtel", 0}, {"asphalt", 0}, {"Beton", 1}, {"Asphalt", 1},
                            {"Mo-Kies", 3}, {"Zement", 5}, {"Ökopflaster", 5}};
        DWORD_PTR data = 100;
        for (const Add& a : adds) {
            SCOPED_TRACE(a.text);
            int index = combo.AddString(a.text);
            EXPECT_EQ(index, a.index);
            combo.SetItemData(index, data++);
        }
        const char* order[] = {"asphalt", "Asphalt", "Beton", "Mo-Kies", "Mörtel", "Ökopflaster", "Zement"};
        // The data counts up from 100 in the order of adding: "Mörtel" came first and keeps 100
        // although it ends at index 4.
        const DWORD_PTR dataOrder[] = {101, 103, 102, 104, 100, 106, 105};
        ASSERT_EQ(combo.GetCount(), 7);
        for (int i = 0; i < 7; ++i) {
            CString text;
            combo.GetLBText(i, text);
            EXPECT_EQ(text, order[i]);
            EXPECT_EQ(combo.GetItemData(i), dataOrder[i]);
        }
    });
}

TEST_F(CComboBoxTest, MessagesOnAComboAnswerAsTheProgramReadsThem)
{
    WithDialog([](TestDialog&, CComboBox&, CComboBox& combo) {
        HWND h = combo.m_hWnd;
        EXPECT_EQ(SendMessageA(h, CB_GETCOUNT), 0);
        EXPECT_EQ(SendMessageA(h, CB_GETCURSEL), CB_ERR);
        // An empty combo has no item 0, so asking for its data is an error.
        EXPECT_EQ(SendMessageA(h, CB_GETITEMDATA, 0), CB_ERR);
        combo.AddString("Bonn");
        combo.AddString("Aachen");
        EXPECT_EQ(combo.GetLBTextLen(1), 6);
        // CB_ERR is -1 too, so the answer alone does not tell this stored id from a failed call.
        combo.SetItemData(0, DWORD_PTR(-1)); // a negative id stored
        combo.SetItemData(1, 17);
        EXPECT_EQ(SendMessageA(h, CB_GETCOUNT), 2);
        EXPECT_EQ(int(SendMessageA(h, CB_GETITEMDATA, 0)), -1);
        EXPECT_EQ(SendMessageA(h, CB_GETITEMDATA, 1), 17);
        EXPECT_EQ(SendMessageA(h, CB_GETITEMDATA, 2), CB_ERR);
        EXPECT_EQ(SendMessageA(h, CB_SETCURSEL, 1), 1);
        EXPECT_EQ(SendMessageA(h, CB_GETCURSEL), 1);
        CString shown;
        combo.GetWindowText(shown);
        EXPECT_EQ(shown, "Aachen");
        // Clearing the selection answers CB_ERR although it works; the empty text below shows that
        // it did.
        EXPECT_EQ(SendMessageA(h, CB_SETCURSEL, WPARAM(-1)), CB_ERR);
        EXPECT_EQ(combo.GetCurSel(), CB_ERR);
        combo.GetWindowText(shown);
        EXPECT_EQ(shown, "");
        // SelectString takes the start of an entry in either case, while FindStringExact ignores
        // case but needs the whole text, so "Bon" finds nothing.
        EXPECT_EQ(combo.SelectString(-1, "aa"), 1);
        EXPECT_EQ(combo.FindStringExact(-1, "BONN"), 0);
        EXPECT_EQ(combo.FindStringExact(-1, "Bon"), CB_ERR);
        EXPECT_EQ(combo.FindString(0, "b"), 0); // searches after the start, wrapping
    });
}

TEST_F(CComboBoxTest, SelChangeComesFromTheUserOnly)
{
    TestDialog dialog;
    DialogDriver::Expect(IDD_TEST, [&](DialogScript& ui) {
        ui.ClickInto(IDC_KIND);
        // Drops what opening the dialog and clicking into the combo have logged, so that the log
        // then shows only the selection calls.
        dialog.log.clear();
        dialog.m_kindCombo.SetCurSel(1);
        dialog.m_kindCombo.SelectString(-1, "Z");
        EXPECT_TRUE(dialog.log.empty());
        ui.Choose(IDC_KIND, 0);
        EXPECT_EQ(dialog.log, (std::vector<std::string>{"selchange kind"}));
        ui.Key(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// Filling a combo box selects nothing, as on Windows: a dialog that selects
// by item data afterwards must not find the first entry chosen for it.
TEST_F(CComboBoxTest, AddingAndInsertingKeepNoSelection)
{
    WithDialog([](TestDialog&, CComboBox& sorted, CComboBox& plain) {
        for (CComboBox* combo : {&sorted, &plain}) {
            combo->AddString("Beton");
            // InsertString keeps the given index in the sorted combo too, where AddString would
            // choose the place.
            combo->InsertString(0, "Asphalt");
            combo->AddString("Zement");
            EXPECT_EQ(combo->GetCount(), 3);
            EXPECT_EQ(combo->GetCurSel(), CB_ERR);
            // A selection stays with its item.
            combo->SetCurSel(1);
            // "Kies" goes to 0, ahead of "Asphalt", so "Beton" moves from 1 to 2 and the selection
            // with it.
            combo->InsertString(0, "Kies");
            EXPECT_EQ(combo->GetCurSel(), 2);
            CString selected;
            combo->GetLBText(combo->GetCurSel(), selected);
            EXPECT_EQ(selected, "Beton");
        }
    });
}

} // namespace
} // namespace korvalin::test
