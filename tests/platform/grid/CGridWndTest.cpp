/*
 * Plays mouse and keyboard input against a grid inside a modal dialog and checks which cells
 * change and which messages the dialog receives. A test hands Run a script; Run registers it with
 * the driver, opens the dialog and ends it with OK. The grid's key handler and the dialog's
 * message handlers append lines to one log owned by the dialog, so the log shows the order of
 * keys, modified messages, end-of-edit notifications and commands. The tests that check this log
 * do so after Run has returned.
 */
#include "platform/grid/CGridWnd.h"

#include "platform/ui/CDialog.h"
#include "platform/ui/rc/ResourceScript.h"
#include "platform/ui/WinApi.h"
#include "tests/fixtures/grid/resource.h"
#include "tests/platform/grid/GridInput.h"
#include "tests/support/DialogDriver.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace korvalin::test {
namespace {

using Log = std::vector<std::string>;

std::string Str(const CString& s) { return s.Str(); }

// A grid as the program derives it: its key handler runs after the grid's
// own and turns Ctrl+U into command 30001 to the parent.
class LoggingGrid : public CGridWnd {
public:
    // Borrowed from the dialog that owns the grid and set in its OnInitDialog; OnKeyDown uses it
    // without a check, so it has to be set before the first key arrives.
    Log* log = nullptr;

    // The base handler runs first, so the logged cell is the one the key led to: Down pressed on
    // (2, 2) logs "key 40 at 3 2".
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override
    {
        CGridWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        CCellID focus = GetFocusCell();
        log->push_back("key " + std::to_string(nChar) + " at " + std::to_string(focus.row) + " " +
                       std::to_string(focus.col));
        // GetKeyState returns a negative value while the key is held down. SendMessage runs the
        // parent's handler before it returns, so "30001" follows the key's own line in the log.
        if (nChar == 'U' && GetKeyState(VK_CONTROL) < 0)
            GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FILL_DOWN, 0), LPARAM(m_hWnd));
    }
};

// Dialog IDD_GRID: 8 rows of 5 columns, 1 fixed row and column, cell (r, c)
// holding "r.c"; every notification and command goes into the log.
class GridDialog : public CDialog {
public:
    GridDialog() : CDialog(IDD_GRID) {}

    LoggingGrid grid;
    Log log;
    std::function<void(GridDialog&, const NM_GRIDVIEW&)> onEndEdit;

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        grid.SubclassDlgItem(IDC_GRID, this);
        grid.log = &log;
        grid.SetColumnCount(5);
        grid.SetRowCount(8);
        grid.SetFixedRowCount(1);
        grid.SetFixedColumnCount(1);
        for (int r = 0; r < 8; ++r) {
            for (int c = 0; c < 5; ++c)
                grid.SetItemText(r, c, CString(std::to_string(r) + "." + std::to_string(c)));
        }
        // The filling marked the grid modified. The modified message comes only with the turn from
        // unmodified to modified, so without this reset a test's first edit would send none.
        grid.SetModified(FALSE);
        log.clear(); // the filling's own modified message
        return TRUE;
    }

    std::string Cell(int row, int col) const { return Str(grid.GetItemText(row, col)); }

protected:
    // Reads the text from the grid rather than from the notification, so the log line shows that
    // the new text is already stored at this point. An editor still open would add " editing" to
    // the line.
    void OnEndEdit(NMHDR* hdr, LRESULT* result)
    {
        auto* view = reinterpret_cast<NM_GRIDVIEW*>(hdr);
        log.push_back("endedit " + std::to_string(view->iRow) + " " + std::to_string(view->iColumn) + " " +
                      Cell(view->iRow, view->iColumn) + (grid.IsEditing() ? " editing" : ""));
        if (onEndEdit)
            onEndEdit(*this, *view);
        *result = 0;
    }
    void OnRClick(NMHDR* hdr, LRESULT*)
    {
        auto* view = reinterpret_cast<NM_GRIDVIEW*>(hdr);
        log.push_back("rclick " + std::to_string(view->iRow) + " " + std::to_string(view->iColumn));
    }
    LRESULT OnGridModified(WPARAM wParam, LPARAM lParam)
    {
        log.push_back(std::string("modified ") + (HWND(wParam) == grid.m_hWnd ? "grid " : "? ") + std::to_string(lParam));
        return 1;
    }
    void OnFillDown() { log.push_back("30001"); }
    // Logs the stored text at the moment the command runs. If the open edit were committed later,
    // the line would show the old text.
    void OnApply() { log.push_back("apply " + Cell(2, 2)); }
    void OnSave() { log.push_back("save " + Cell(2, 2)); }
    // Logged so that an Escape which slips past the grid and closes the dialog shows up in the
    // log.
    void OnCancel() override
    {
        log.push_back("cancel");
        CDialog::OnCancel();
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(GridDialog, CDialog)
    ON_NOTIFY(GVN_ENDLABELEDIT, IDC_GRID, &GridDialog::OnEndEdit)
    ON_NOTIFY(NM_RCLICK, IDC_GRID, &GridDialog::OnRClick)
    ON_MESSAGE(WM_GRID_MODIFIED, &GridDialog::OnGridModified)
    ON_COMMAND(ID_FILL_DOWN, &GridDialog::OnFillDown)
    ON_BN_CLICKED(IDC_APPLY, &GridDialog::OnApply)
    ON_COMMAND(ID_FILE_SAVE_WORK, &GridDialog::OnSave)
END_MESSAGE_MAP()

class CGridWndTest : public testing::Test {
protected:
    void SetUp() override
    {
        CString error;
        ASSERT_TRUE(AfxLoadResourceScript(&error)) << error.Str();
        DialogDriver::Start([](const CString& text) { ADD_FAILURE() << text.Str(); });
    }
    void TearDown() override { DialogDriver::Stop(); }

    // Runs the dialog with script; the script leaves it with OK.
    void Run(const std::function<void(DialogScript&)>& script)
    {
        // The script is registered first because DoModal returns only once the dialog has ended. A
        // failed ASSERT in a script leaves just that script, so the click on OK still follows and
        // the dialog doesn't stay open.
        DialogDriver::Expect(IDD_GRID, [&](DialogScript& ui) {
            script(ui);
            ui.Click(IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
    }

    GridDialog dialog;
};

TEST_F(CGridWndTest, ChangedTextCommittedWithEnterIsStoredThenNotifiedAndMayBeRewritten)
{
    dialog.onEndEdit = [](GridDialog& d, const NM_GRIDVIEW& view) {
        d.grid.SetItemText(view.iRow, view.iColumn, "3,4");
        d.grid.SetItemText(view.iRow, 4, "berechnet");
    };
    Run([&](DialogScript& ui) {
        ClickCell(dialog.grid, 2, 2);
        // The "3" reaches the grid and opens the editor; ",47" goes to the editor, so just key 51
        // is logged. The cell keeps "2.2" until Enter.
        ui.Type("3,47");
        EXPECT_TRUE(dialog.grid.IsEditing());
        EXPECT_EQ(dialog.Cell(2, 2), "2.2");
        ui.Key(VK_RETURN);
        EXPECT_TRUE(ui.IsOpen()) << "Enter in the grid is not the dialog's OK";
        EXPECT_FALSE(dialog.grid.IsEditing());
        EXPECT_EQ(dialog.Cell(2, 2), "3,4");
        EXPECT_EQ(dialog.Cell(2, 4), "berechnet");
        EXPECT_TRUE(dialog.grid.GetModified(2, 2));
    });
    // The modified message comes before the notification. The writes made in onEndEdit add no
    // second one, because the grid is already modified by then.
    EXPECT_EQ(dialog.log, (Log{"key 51 at 2 2", "modified grid 1", "endedit 2 2 3,47"}));
}

TEST_F(CGridWndTest, AnyPrintableCharacterStartsTheEditWithItself)
{
    const char* const typed[] = {"#", ",5", "-3", "\xc3\xa4", " x", "7"};
    Run([&](DialogScript& ui) {
        for (const char* text : typed) {
            SCOPED_TRACE(text);
            // The same cell is used for each entry, so the typed text must replace the old one:
            // after "#", typing ",5" has to give ",5" and not "#,5".
            ClickCell(dialog.grid, 5, 3);
            ui.Type(text);
            ui.Key(VK_RETURN);
            EXPECT_EQ(dialog.Cell(5, 3), text);
        }
    });
}

TEST_F(CGridWndTest, UnchangedOrCancelledEditsSendNothing)
{
    Run([&](DialogScript& ui) {
        ClickCell(dialog.grid, 3, 1);
        ui.Key(VK_F2);
        ASSERT_TRUE(dialog.grid.IsEditing());
        ui.Type("3.1");
        ui.Key(VK_RETURN);

        ui.Type("5");
        ASSERT_TRUE(dialog.grid.IsEditing());
        ui.Key(VK_ESCAPE);
        EXPECT_FALSE(dialog.grid.IsEditing());
        EXPECT_EQ(dialog.Cell(3, 1), "3.1");
        // Escape on the grid itself is the grid's too: the dialog stays.
        ui.Key(VK_ESCAPE);
        EXPECT_TRUE(ui.IsOpen());
    });
    // 113 is F2, 53 is the "5" that opened the second edit, and 27 is the second Escape, the one
    // pressed with no editor open.
    EXPECT_EQ(dialog.log, (Log{"key 113 at 3 1", "key 53 at 3 1", "key 27 at 3 1"}));
    EXPECT_FALSE(dialog.grid.GetModified());
}

TEST_F(CGridWndTest, RightClickNotifiesItsCellAndKeepsTheSelection)
{
    Run([&](DialogScript&) {
        ClickCell(dialog.grid, 2, 1);
        ClickCell(dialog.grid, 3, 2, Qt::LeftButton, Qt::ShiftModifier);
        ClickCell(dialog.grid, 5, 4, Qt::RightButton);
        ClickCell(dialog.grid, 0, 3, Qt::RightButton);
        EXPECT_EQ(dialog.grid.GetSelectedCellRange(), CCellRange(2, 1, 3, 2));
        // A click on the number column selects the row.
        ClickCell(dialog.grid, 4, 0);
        EXPECT_EQ(dialog.grid.GetSelectedCellRange(), CCellRange(4, 1, 4, 4));
        // With 3 rows left, the lower right corner of the viewport lies outside the cells, and a
        // right click there is reported as row -1, column -1.
        dialog.grid.SetRowCount(3);
        QWidget* viewport = GridArea(dialog.grid)->viewport();
        PressAt(dialog.grid, QPoint(viewport->width() - 2, viewport->height() - 2), Qt::RightButton);
    });
    EXPECT_EQ(dialog.log, (Log{"rclick 5 4", "rclick 0 3", "rclick -1 -1"}));
}

TEST_F(CGridWndTest, KeysReachOnKeyDownAfterTheGridsOwnHandlingButNotFromTheEditor)
{
    Run([&](DialogScript& ui) {
        ClickCell(dialog.grid, 2, 2);
        ui.Key(VK_DOWN);
        ui.Key(VK_RIGHT, DialogScript::Shift);
        EXPECT_EQ(dialog.grid.GetSelectedCellRange(), CCellRange(3, 2, 3, 3));
        ui.Key('U', DialogScript::Control);
        ui.Key(VK_TAB);
        // Tab has moved the focus to (3, 4). The "7" opens the editor there; "8", Left and Escape
        // then go to the editor and leave no log line.
        ui.Type("7");
        ui.Type("8");
        ui.Key(VK_LEFT);
        ui.Key(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.log, (Log{"key 40 at 3 2", "key 39 at 3 3", "key 85 at 3 3", "30001", "key 9 at 3 4",
                               "key 55 at 3 4"}));
    EXPECT_EQ(dialog.Cell(3, 4), "3.4");
}

TEST_F(CGridWndTest, AnOpenEditIsCommittedBeforeACommandAndBeforeAButton)
{
    Run([&](DialogScript& ui) {
        ClickCell(dialog.grid, 2, 2);
        ui.Type("9");
        ASSERT_TRUE(dialog.grid.IsEditing());
        // Menu items, accelerators and toolbar buttons arrive as commands without a control.
        dialog.PostMessage(WM_COMMAND, ID_FILE_SAVE_WORK, 0);
        QCoreApplication::processEvents();
        EXPECT_FALSE(dialog.grid.IsEditing());

        ClickCell(dialog.grid, 2, 2);
        ui.Type("8");
        CWnd* note = dialog.GetDlgItem(IDC_NOTE);
        // An EN_CHANGE also arrives as WM_COMMAND, but with a control and a code other than a
        // click, and must not end the edit.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_NOTE, EN_CHANGE), LPARAM(note->m_hWnd));
        EXPECT_TRUE(dialog.grid.IsEditing()) << "other notifications leave the editor open";
        CWnd* apply = dialog.GetDlgItem(IDC_APPLY);
        // The click is sent as a message and leaves the focus where it is, so here the commit
        // comes from the command and not from a loss of focus.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_APPLY, BN_CLICKED), LPARAM(apply->m_hWnd));
        EXPECT_FALSE(dialog.grid.IsEditing());

        // A mouse click on the button takes the focus first, which commits too.
        ClickCell(dialog.grid, 2, 2);
        ui.Type("7");
        ui.Click(IDC_APPLY);
    });
    // Each commit precedes the line of its command. The modified message appears once, since
    // nothing resets the flag between the edits.
    EXPECT_EQ(dialog.log, (Log{"key 57 at 2 2", "modified grid 1", "endedit 2 2 9", "save 9", "key 56 at 2 2",
                               "endedit 2 2 8", "apply 8", "key 55 at 2 2", "endedit 2 2 7", "apply 7"}));
}

TEST_F(CGridWndTest, LosingTheFocusCommitsTheEdit)
{
    Run([&](DialogScript& ui) {
        // A double click opens the editor without a key, so the log has no key line and the "x"
        // goes straight to the editor.
        DoubleClickCell(dialog.grid, 4, 3);
        ASSERT_TRUE(dialog.grid.IsEditing());
        ui.Type("x");
        ui.ClickInto(IDC_NOTE);
        EXPECT_FALSE(dialog.grid.IsEditing());
    });
    EXPECT_EQ(dialog.log, (Log{"modified grid 1", "endedit 4 3 x"}));
}

TEST_F(CGridWndTest, ComboCellEditsAsAListOfItsOptionsUnlessReadOnly)
{
    Run([&](DialogScript& ui) {
        CStringArray lanes;
        for (const char* lane : {"L", "M", "R"})
            lanes.Add(lane);
        dialog.grid.SetCellCombo(2, 3, lanes);
        dialog.grid.SetCellCombo(3, 3, lanes);
        dialog.grid.SetItemState(3, 3, GVIS_READONLY);

        DoubleClickCell(dialog.grid, 3, 3);
        EXPECT_FALSE(dialog.grid.IsEditing());
        ClickCell(dialog.grid, 3, 3);
        ui.Type("m");
        EXPECT_FALSE(dialog.grid.IsEditing());

        DoubleClickCell(dialog.grid, 2, 3);
        ASSERT_TRUE(dialog.grid.IsEditing());
        QComboBox* combo = GridArea(dialog.grid)->viewport()->findChild<QComboBox*>();
        ASSERT_NE(combo, nullptr);
        ASSERT_TRUE(combo->isVisible());
        ASSERT_EQ(combo->count(), 3);
        EXPECT_EQ(combo->itemText(1), "M");
        combo->setCurrentIndex(2);
        // setCurrentIndex doesn't emit activated, which Qt reserves for a choice by the user, so
        // the test emits it itself.
        emit combo->activated(2);
        QCoreApplication::processEvents();
        EXPECT_FALSE(dialog.grid.IsEditing());
        EXPECT_FALSE(combo->isVisible());
    });
    EXPECT_EQ(dialog.log, (Log{"key 77 at 3 3", "modified grid 1", "endedit 2 3 R"}));
}

TEST_F(CGridWndTest, FixedAndReadOnlyCellsNeverOpenAnEditor)
{
    Run([&](DialogScript& ui) {
        dialog.grid.SetItemState(4, 2, GVIS_READONLY);
        // A cell of the fixed row, one of the fixed column and a read-only one. EditCell is tried
        // directly too, as it bypasses the mouse.
        for (auto [row, col] : {std::pair{0, 2}, std::pair{4, 0}, std::pair{4, 2}}) {
            SCOPED_TRACE(std::to_string(row) + " " + std::to_string(col));
            DoubleClickCell(dialog.grid, row, col);
            EXPECT_FALSE(dialog.grid.IsEditing());
            EXPECT_FALSE(dialog.grid.EditCell(row, col));
        }
        ClickCell(dialog.grid, 4, 2);
        ui.Key(VK_F2);
        EXPECT_FALSE(dialog.grid.IsEditing());
    });
    EXPECT_FALSE(dialog.grid.GetModified());
}

} // namespace
} // namespace korvalin::test
