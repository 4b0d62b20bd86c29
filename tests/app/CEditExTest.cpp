/*
 * Exercises three helpers of the user interface: arrow keys in CEditEx, the layout of JAutoResize
 * and CopyTextToClipboard. The first two run inside the client dialog: a script is registered with
 * DialogDriver, DoModal runs it, and the values it collects are checked after the dialog has
 * closed. The clipboard tests need no dialog and read the result back through the clipboard
 * itself.
 */
#include "app/CEditEx.h"
#include "app/JAutoResize.h"
#include "app/CopyTextToClipboard.h"

#include "platform/ui/CDataExchange.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/Clipboard.h"
#include "tests/support/DialogDriver.h"
#include "platform/ui/rc/ResourceScript.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace korvalin::test {
namespace {

// Three edits of the client dialog's template as CEditEx.
class ArrowDialog : public CDialog {
public:
    ArrowDialog() : CDialog(IDD_DB_AG) {}
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        // Ties each control to its CEditEx object, so that the key handling of that class applies
        // to it.
        DDX_Control(pDX, IDC_DB_AG1, m_edits[0]);
        DDX_Control(pDX, IDC_DB_AG2, m_edits[1]);
        DDX_Control(pDX, IDC_DB_AG3, m_edits[2]);
    }
    CEditEx m_edits[3];
};

// The resource script must be loaded before a dialog can be built from its template. The callback
// turns a reported text into a test failure.
class ClientDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        CString error;
        ASSERT_TRUE(AfxLoadResourceScript(&error)) << error.GetString();
        DialogDriver::Start([](const CString& text) { ADD_FAILURE() << text.GetString(); });
    }
    void TearDown() override { DialogDriver::Stop(); }
};

TEST_F(ClientDialogTest, EditExArrowsLeaveTheEditOnlyAtTheEndsOfItsText)
{
    std::vector<int> focus;
    DialogDriver::Expect(IDD_DB_AG, [&](DialogScript& ui) {
        ui.Enter(IDC_DB_AG2, "abc");
        ui.Key(VK_LEFT);
        focus.push_back(ui.FocusId()); // caret inside the text: stays
        // The caret stood at 3 after the entry and at 2 after Left. The first Right takes it back
        // to 3, and only the second finds it at the end and moves on.
        ui.Key(VK_RIGHT);
        ui.Key(VK_RIGHT);
        focus.push_back(ui.FocusId()); // at the end: next tab stop
        ui.Key(VK_LEFT);
        focus.push_back(ui.FocusId()); // empty edit, caret at 0: previous
        ui.Click(IDCANCEL);
    });
    ArrowDialog dialog;
    dialog.DoModal();
    EXPECT_EQ(focus, (std::vector<int>{IDC_DB_AG2, IDC_DB_AG3, IDC_DB_AG2}));
}

// Layout type 2 on the client dialog: the wide edits at the top stretch to
// the right, the buttons in the lower half move down.
TEST_F(ClientDialogTest, AutoResizeLayoutTypeTwoStretchesWideControlsAndMovesTheLowerHalfDown)
{
    CRect edit;
    CRect button;
    CRect editAfter;
    CRect buttonAfter;
    int recorded = 0;
    DialogDriver::Expect(IDD_DB_AG, [&](DialogScript& ui) {
        CDialog* dialog = ui.Dialog();
        // Client coordinates make the rectangles comparable with each other, wherever the dialog
        // stands on the screen.
        auto rectOf = [&](int id) {
            CRect rect;
            dialog->GetDlgItem(id)->GetWindowRect(&rect);
            dialog->ScreenToClient(&rect);
            return rect;
        };
        CRect client;
        dialog->GetClientRect(&client);
        JAutoResize layout;
        layout.SetLayoutType(2);
        layout.OnSize(dialog, 0, 0, 0);
        recorded = layout.GetItemCount();
        // The first call with a real size sets the base for the later one. The dialog itself is
        // not resized: only the numbers passed to OnSize grow, by 100 and 40.
        layout.OnSize(dialog, 0, client.Width(), client.Height());
        edit = rectOf(IDC_DB_AG1);
        button = rectOf(IDC_DB_ERSTER);
        layout.OnSize(dialog, 0, client.Width() + 100, client.Height() + 40);
        editAfter = rectOf(IDC_DB_AG1);
        buttonAfter = rectOf(IDC_DB_ERSTER);
        ui.Click(IDCANCEL);
    });
    ArrowDialog dialog;
    dialog.DoModal();
    EXPECT_EQ(recorded, 0); // a sizing with width 0 records nothing
    EXPECT_EQ(editAfter.left, edit.left);
    EXPECT_EQ(editAfter.right, edit.right + 100);
    EXPECT_EQ(editAfter.top, edit.top);
    EXPECT_EQ(buttonAfter.left, button.left);
    EXPECT_EQ(buttonAfter.top, button.top + 40);
    EXPECT_EQ(buttonAfter.bottom, button.bottom + 40);
}

std::string ClipboardText()
{
    std::string text = "<none>";
    if (!OpenClipboard(nullptr))
        return text;
    if (HGLOBAL memory = GetClipboardData(CF_TEXT)) {
        text = static_cast<const char*>(GlobalLock(memory));
        GlobalUnlock(memory);
    }
    CloseClipboard();
    return text;
}

TEST(CopyTextToClipboardTest, PutsTheTextAndAnEmptyTextAsCfText)
{
    CopyTextToClipboard(nullptr, "Nr\tDicke\r\n1\t4,2\r\n");
    EXPECT_EQ(ClipboardText(), "Nr\tDicke\r\n1\t4,2\r\n");
    CopyTextToClipboard(nullptr, "");
    EXPECT_EQ(ClipboardText(), "");
}

TEST(CopyTextToClipboardTest, DoesNothingWhileTheClipboardIsOpen)
{
    CopyTextToClipboard(nullptr, "vorher");
    ASSERT_TRUE(OpenClipboard(nullptr));
    CopyTextToClipboard(nullptr, "nachher");
    // Must come before ClipboardText, which opens the clipboard itself.
    CloseClipboard();
    EXPECT_EQ(ClipboardText(), "vorher");
}

} // namespace
} // namespace korvalin::test
