/*
 * Checks a sorted list box: where entries land, whether item data stays with its entry, and who
 * causes a selection notification. ListDialog counts those notifications through its message map.
 */
#include "platform/ui/controls/CListBox.h"

#include "tests/platform/ui/TestDialog.h"

#include <QListWidget>

#include <gtest/gtest.h>

namespace korvalin::test {
namespace {

class ListDialog : public CDialog {
public:
    ListDialog() : CDialog(IDD_SECOND) {}
    int selChanges = 0;

protected:
    void OnSelChange() { ++selChanges; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ListDialog, CDialog)
    ON_LBN_SELCHANGE(IDC_ITEMS, &ListDialog::OnSelChange)
END_MESSAGE_MAP()

class CListBoxTest : public DialogTestBase {};

TEST_F(CListBoxTest, SortedListKeepsDataWithItsItemAndReportsOnlyUserSelection)
{
    ListDialog dialog;
    DialogDriver::Expect(IDD_SECOND, [&](DialogScript& ui) {
        auto* list = static_cast<CListBox*>(ui.Dialog()->GetDlgItem(IDC_ITEMS));
        EXPECT_EQ(list->AddString("Deckschicht"), 0);
        // "Binder" takes index 0 and moves "Deckschicht" to 1.
        EXPECT_EQ(list->AddString("Binder"), 0);
        EXPECT_EQ(list->AddString("tragschicht"), 2);
        list->SetItemData(0, 7);
        list->SetItemData(2, DWORD_PTR(-1));
        // "Deckschicht" was never given data and answers 0.
        EXPECT_EQ(list->GetItemData(1), 0u);
        EXPECT_EQ(int(list->GetItemData(2)), -1);
        // Three entries end at index 2, so 3 is out of range.
        EXPECT_EQ(int(SendMessageA(list->m_hWnd, LB_GETITEMDATA, 3)), LB_ERR);
        EXPECT_EQ(list->GetCurSel(), LB_ERR);
        EXPECT_EQ(list->SetCurSel(1), 1);
        EXPECT_EQ(list->SelectString(-1, "TRAG"), 2);
        CString text;
        list->GetText(2, text);
        EXPECT_EQ(text, "tragschicht");
        EXPECT_EQ(list->FindStringExact(-1, "binder"), 0);
        // Neither SetCurSel nor SelectString has sent a notification.
        EXPECT_EQ(dialog.selChanges, 0);
        // The user's click on a row.
        static_cast<QListWidget*>(list->GetQWidget())->setCurrentRow(0);
        // Row 2 was selected before, so going to row 0 is a real change and is counted once.
        EXPECT_EQ(dialog.selChanges, 1);
        EXPECT_EQ(list->GetCurSel(), 0);
        // DeleteString returns the number of entries left.
        EXPECT_EQ(list->DeleteString(0), 2);
        ui.Key(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

} // namespace
} // namespace korvalin::test
