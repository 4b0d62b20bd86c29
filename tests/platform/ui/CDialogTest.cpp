/*
 * Checks how modal dialogs behave: how they open and end, how focus and keys move between
 * controls, and which notifications reach the dialog's handlers and in what order. A test queues a
 * script with DialogDriver::Expect, and DoModal then runs it against the open dialog, so the
 * script has to be queued first and something in it must end the dialog. TestDialog records its
 * notifications in a log, which tests clear in mid-script to drop the entries caused by opening,
 * and compare afterwards. Small dialog and control classes with their own message maps cover key
 * handling, colours and private messages.
 */
#include "platform/ui/CDialog.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CGdiObject.h"

#include "platform/ui/controls/CButton.h"
#include "platform/ui/controls/CEdit.h"
#include "platform/ui/controls/CScrollBar.h"
#include "platform/ui/controls/CStatic.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/WindowImage.h"
#include "tests/platform/ui/TestDialog.h"
#include "tests/support/MessageBoxQueue.h"

#include <QAbstractSlider>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace korvalin::test {
namespace {

using Log = std::vector<std::string>;

bool Contains(const Log& log, const std::string& entry) { return std::find(log.begin(), log.end(), entry) != log.end(); }

class CDialogTest : public DialogTestBase {};

// An edit whose left arrow at the start of the text goes to the previous
// control and which swallows "X".
class ArrowEdit : public CEdit {
protected:
    // The message map calls this before the edit acts on the key. Passing the key to the base
    // class lets the edit process it; returning without that call keeps it from the edit.
    void OnKeyDown(UINT key, UINT repeat, UINT flags)
    {
        int start = 0;
        int end = 0;
        GetSel(start, end);
        // The caret position is the one before the key takes effect, so the focus moves only when
        // the caret was already at the start.
        if (key == VK_LEFT && start == 0) {
            // TRUE asks for the previous tab stop instead of the next one.
            if (CWnd* previous = GetParent()->GetNextDlgTabItem(this, TRUE))
                previous->SetFocus();
        }
        if (key != 'X')
            CEdit::OnKeyDown(key, repeat, flags);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ArrowEdit, CEdit)
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

TEST_F(CDialogTest, KeyHandlerOfAControlRunsBeforeTheControlAndMayKeepTheKey)
{
    TestDialog dialog;
    // Declared outside the script, so the object outlives the window it is attached to.
    ArrowEdit edit;
    DialogDriver::Expect(IDD_TEST, [&](DialogScript& ui) {
        ASSERT_TRUE(edit.SubclassDlgItem(IDC_COUNT, ui.Dialog()));
        ui.Enter(IDC_COUNT, "12");
        // The "X" is dropped and the "4" goes through, which turns "12" into "124".
        ui.Type("X4");
        EXPECT_EQ(ui.Text(IDC_COUNT), "124");
        // With the caret after the first character, the first left arrow finds start at 1 and only
        // moves the caret. The second finds 0 and moves the focus. If the edit acted before the
        // handler, the first key would already leave the field.
        edit.SetSel(1, 1);
        ui.Key(VK_LEFT);
        EXPECT_EQ(ui.FocusId(), IDC_COUNT);
        ui.Key(VK_LEFT);
        EXPECT_EQ(ui.FocusId(), IDC_NAME);
        ui.Key(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

class ColouredDialog : public CDialog {
public:
    ColouredDialog() : CDialog(IDD_TEST), m_red(RGB(255, 0, 0)) {}

protected:
    // Other controls, and statics with a different id, keep the colours of the base class. The
    // returned handle still belongs to m_red, a member, so that it stays valid as long as the
    // dialog object and is not destroyed after painting.
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
    {
        if (nCtlColor != CTLCOLOR_STATIC || pWnd->GetDlgCtrlID() != IDC_STATIC)
            return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
        pDC->SetTextColor(RGB(255, 255, 255));
        return reinterpret_cast<HBRUSH>(m_red.GetSafeHandle());
    }
    DECLARE_MESSAGE_MAP()

private:
    CBrush m_red;
};

BEGIN_MESSAGE_MAP(ColouredDialog, CDialog)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

TEST_F(CDialogTest, BrushFromOnCtlColorPaintsTheStaticsBackground)
{
    ColouredDialog dialog;
    DialogDriver::Expect(IDD_TEST, [](DialogScript& ui) {
        CWnd* label = ui.Dialog()->GetWindow(GW_CHILD);
        ASSERT_NE(label, nullptr);
        // Renders the label into an image, which makes it ask its parent for a brush. The pixel
        // checked lies near the corner, where the background shows and not the white text.
        QImage image = label->GetQWidget()->grab().toImage();
        EXPECT_EQ(image.pixelColor(1, 1), QColor(255, 0, 0));
        CWnd* edit = ui.Dialog()->GetDlgItem(IDC_NAME);
        EXPECT_NE(edit->GetQWidget()->grab().toImage().pixelColor(3, 3), QColor(255, 0, 0));
        ui.Key(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(CDialogTest, SetFontGivesTheControlThatFont)
{
    TestDialog dialog;
    // The control hands back this same object from GetFont, so it is kept alive until the dialog
    // has ended.
    CFont font;
    // A negative height gives the character height in pixels, so -20 becomes a pixel size of 20;
    // the weight 700 is bold.
    ASSERT_TRUE(font.CreateFont(-20, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, "Arial"));
    DialogDriver::Expect(IDD_TEST, [&](DialogScript& ui) {
        CWnd* label = ui.Dialog()->GetWindow(GW_CHILD);
        EXPECT_EQ(label->GetFont(), nullptr);
        label->SetFont(&font);
        EXPECT_EQ(label->GetFont(), &font);
        QFont shown = label->GetQWidget()->font();
        EXPECT_EQ(shown.pixelSize(), 20);
        EXPECT_TRUE(shown.bold());
        ui.Key(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(CDialogTest, TabAndInitialFocusSelectAnEditsTextSetFocusDoesNot)
{
    TestDialog dialog;
    DialogDriver::Expect(IDD_TEST, [](DialogScript& ui) {
        auto* name = static_cast<CEdit*>(ui.Dialog()->GetDlgItem(IDC_NAME));
        int start = -1;
        int end = -1;
        name->GetSel(start, end);
        // The dialog opens with the focus in this edit and its text "Alt" selected, hence the
        // range 0 to 3.
        EXPECT_EQ(start, 0);
        EXPECT_EQ(end, 3);
        auto* count = static_cast<CEdit*>(ui.Dialog()->GetDlgItem(IDC_COUNT));
        count->SetFocus();
        count->GetSel(start, end);
        EXPECT_EQ(end - start, 0);
        // Shift+Tab goes from the count back to the name, and arriving by keyboard selects the
        // three characters again.
        ui.Key(VK_TAB, DialogScript::Shift);
        name->GetSel(start, end);
        EXPECT_EQ(end - start, 3);
        ui.Key(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(CDialogTest, ReadOnlyEditTakesTheFocusAndReportsItsLossDisabledOneDoesNot)
{
    TestDialog dialog;
    DialogDriver::Expect(IDD_TEST, [&](DialogScript& ui) {
        CDialog* d = ui.Dialog();
        // Set through the control's message, and the style is read back afterwards because code
        // may test ES_READONLY there.
        d->SendDlgItemMessage(IDC_NAME, EM_SETREADONLY, TRUE);
        EXPECT_TRUE(d->GetDlgItem(IDC_NAME)->GetStyle() & ES_READONLY);
        ui.Type("zz");
        EXPECT_EQ(ui.Text(IDC_NAME), "Alt");
        dialog.log.clear();
        ui.ClickInto(IDC_COUNT);
        ui.ClickInto(IDC_NAME);
        EXPECT_EQ(ui.FocusId(), IDC_NAME);
        ui.ClickInto(IDC_COUNT);
        // The focus starts in the name, leaves it, returns and leaves again, which gives two
        // entries. Being read-only suppresses neither.
        EXPECT_EQ(dialog.log, (Log{"killfocus name", "killfocus name"}));
        d->GetDlgItem(IDC_NAME)->EnableWindow(FALSE);
        ui.ClickInto(IDC_NAME);
        EXPECT_EQ(ui.FocusId(), IDC_COUNT);
        ui.Key(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// One way to end a dialog, with the value DoModal has to return for it; the name labels a failure.
struct EndCase {
    const char* name;
    std::function<void(DialogScript&)> act;
    INT_PTR result;
};

TEST_F(CDialogTest, DoModalReturnsWhatEndedTheDialog)
{
    const EndCase cases[] = {
        {"OK button", [](DialogScript& ui) { ui.Click(IDOK); }, IDOK},
        {"Cancel button", [](DialogScript& ui) { ui.Click(IDCANCEL); }, IDCANCEL},
        {"Escape", [](DialogScript& ui) { ui.Key(VK_ESCAPE); }, IDCANCEL},
        {"Enter in an edit", [](DialogScript& ui) { ui.ClickInto(IDC_COUNT); ui.Key(VK_RETURN); }, IDOK},
        {"close box", [](DialogScript& ui) { ui.Dialog()->GetQWidget()->close(); }, IDCANCEL},
        {"EndDialog(42)", [](DialogScript& ui) { ui.Dialog()->EndDialog(42); }, 42},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog for each case, because ending one destroys its window, as the null handle
        // checked below shows.
        TestDialog dialog;
        DialogDriver::Expect(IDD_TEST, c.act);
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(dialog.m_hWnd, nullptr);
    }
}

TEST_F(CDialogTest, DialogIsShownOnlyAfterOnInitDialogAndNeverWhenEndedThere)
{
    TestDialog shown;
    // Starts as true so that the check after DoModal also fails if the callback is never run.
    bool visibleInInit = true;
    shown.onInit = [&](TestDialog& d) { visibleInInit = d.IsWindowVisible(); };
    DialogDriver::Expect(IDD_TEST, [](DialogScript& ui) {
        EXPECT_TRUE(ui.Dialog()->IsWindowVisible());
        ui.Click(IDCANCEL);
    });
    EXPECT_EQ(shown.DoModal(), IDCANCEL);
    EXPECT_FALSE(visibleInInit);

    // No script is queued: a dialog ended in OnInitDialog never reaches the driver.
    TestDialog ended;
    ended.onInit = [](TestDialog& d) { d.EndDialog(7); };
    EXPECT_EQ(ended.DoModal(), 7);
}

TEST_F(CDialogTest, MissingTemplateGivesMinusOne)
{
    // With no window created there is nothing to run a script on, so none is queued. The result -1
    // differs from a button id and tells the caller that the dialog could not be opened.
    CDialog dialog(IDD_MISSING);
    EXPECT_EQ(dialog.DoModal(), -1);
}

TEST_F(CDialogTest, EnterClicksTheFocusedPushButtonElseTheDefaultButton)
{
    TestDialog dialog;
    DialogDriver::Expect(IDD_TEST, [](DialogScript& ui) {
        ui.ClickInto(IDC_NAME);
        ui.Key(VK_TAB);
        EXPECT_EQ(ui.FocusId(), IDC_COUNT);
        // The click also moves the focus to this button, so the Enter that follows clicks it a
        // second time instead of pressing OK. That makes the two log entries counted below.
        ui.Click(IDC_CHECK);
        ui.Key(VK_RETURN);
        EXPECT_TRUE(ui.IsOpen());
        // From an edit, Enter goes to the default button, and this is what ends the dialog with
        // IDOK.
        ui.ClickInto(IDC_NAME);
        ui.Key(VK_RETURN);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(std::count(dialog.log.begin(), dialog.log.end(), "clicked check"), 2);
}

TEST_F(CDialogTest, EnterWithTheDefaultButtonDisabledDoesNothing)
{
    TestDialog dialog;
    DialogDriver::Expect(IDD_TEST, [](DialogScript& ui) {
        // Only the low byte of the flag counts: 256 disables.
        ui.Dialog()->GetDlgItem(IDOK)->EnableWindow(256);
        EXPECT_FALSE(ui.Dialog()->GetDlgItem(IDOK)->IsWindowEnabled());
        ui.ClickInto(IDC_NAME);
        ui.Key(VK_RETURN);
        EXPECT_TRUE(ui.IsOpen());
        // A direct click on the disabled button is ignored as well, so the OK handler is reached
        // by neither route and the log stays without "ok".
        ui.Click(IDOK);
        EXPECT_TRUE(ui.IsOpen());
        ui.Key(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(Contains(dialog.log, "ok"));
}

TEST_F(CDialogTest, EscapeCancelsEvenWithoutCancelButton)
{
    CDialog dialog(IDD_SECOND);
    DialogDriver::Expect(IDD_SECOND, [](DialogScript& ui) {
        auto* place = static_cast<CComboBox*>(ui.Dialog()->GetDlgItem(IDC_PLACE));
        EXPECT_EQ(place->GetCount(), 2); // the template's initial items
        ui.Key(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(CDialogTest, AltWithACaptionsLetterClicksTheButtonOrFocusesAfterTheLabel)
{
    TestDialog dialog;
    DialogDriver::Expect(IDD_TEST, [&](DialogScript& ui) {
        // Starts in another field, so that a change of focus caused by the shortcut can be seen.
        ui.ClickInto(IDC_COUNT);
        ui.Key('N', DialogScript::Alt); // "&Name:" labels the edit after it
        EXPECT_EQ(ui.FocusId(), IDC_NAME);
        dialog.log.clear();
        ui.Key('P', DialogScript::Alt); // "&Prüfen"
        // The shortcut moves the focus off the name before it clicks, so a handler that validates
        // the field runs ahead of the button's.
        EXPECT_EQ(dialog.log, (Log{"killfocus name", "clicked check"}));
        ui.Key(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

class MessageDialog : public CDialog {
public:
    MessageDialog() : CDialog(IDD_SECOND) {}

protected:
    // Combines both parameters so that a lost or swapped one changes the result: 4 and 2 give 42,
    // while 2 and 4 would give 24.
    LRESULT OnPrivate(WPARAM w, LPARAM l) { return LRESULT(w * 10 + WPARAM(l)); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MessageDialog, CDialog)
    ON_MESSAGE(WM_USER + 1, &MessageDialog::OnPrivate)
END_MESSAGE_MAP()

TEST_F(CDialogTest, OwnMessagesReachTheirHandlerAndReturnItsResult)
{
    MessageDialog dialog;
    DialogDriver::Expect(IDD_SECOND, [](DialogScript& ui) {
        EXPECT_EQ(ui.Dialog()->SendMessage(WM_USER + 1, 4, 2), 42);
        // A message without a map entry ends in the default handling, which returns 0.
        EXPECT_EQ(ui.Dialog()->SendMessage(WM_USER + 2, 4, 2), 0);
        // The reply carries the default button's id in its low word and a flag in the high word,
        // so the two are separated before comparing.
        EXPECT_EQ(LOWORD(ui.Dialog()->SendMessage(DM_GETDEFID)), IDOK);
        ui.Key(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(CDialogTest, DialogRendersToAPngOfItsSize)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::string path = dir.filePath(QStringLiteral("dialog.png")).toStdString();
    TestDialog dialog;
    DialogDriver::Expect(IDD_TEST, [&](DialogScript& ui) {
        // Saved from inside the script, because the window no longer exists once DoModal returns.
        EXPECT_TRUE(AfxSaveWindowImage(ui.Dialog(), path.c_str()));
        ui.Key(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    QImage image(QString::fromStdString(path));
    // 220 x 140 dialog units at 6 x 13 base units.
    EXPECT_EQ(image.width(), AfxDialogUnitsToPixelsX(220));
    // A dialog unit is a quarter of the base width and an eighth of the base height. The width is
    // therefore 220 * 6 / 4 = 330, but the height, 140 * 13 / 8 = 227.5, falls between two pixels;
    // using the conversion function here leaves the rounding to it.
    EXPECT_EQ(image.height(), AfxDialogUnitsToPixelsY(140));
}

TEST_F(CDialogTest, BitmapStaticsAndIconButtonsShowTheirImages)
{
    CWinApp app("Korvalin");
    CDialog dialog(IDD_SECOND);
    DialogDriver::Expect(IDD_SECOND, [&](DialogScript& ui) {
        QLabel* picture = nullptr;
        for (CWnd* w = ui.Dialog()->GetWindow(GW_CHILD); w; w = w->GetWindow(GW_HWNDNEXT)) {
            // The static types are numbers within the masked bits and not separate flags, so they
            // are compared after masking. Other control classes use the same low bits for their
            // own styles, which is why the class is checked too.
            if ((w->GetStyle() & SS_TYPEMASK) == SS_BITMAP && w->IsKindOf(RUNTIME_CLASS(CStatic)))
                picture = qobject_cast<QLabel*>(w->GetQWidget());
        }
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->pixmap().size(), QSize(60, 20));
        auto* ok = static_cast<CButton*>(ui.Dialog()->GetDlgItem(IDOK));
        HICON icon = app.LoadIcon(134);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(app.LoadIcon(4711), nullptr);
        // SetIcon returns the icon it replaces; the button had none, so the first call gives null.
        EXPECT_EQ(ok->SetIcon(icon), nullptr);
        EXPECT_EQ(ok->GetIcon(), icon);
        EXPECT_FALSE(static_cast<QPushButton*>(ok->GetQWidget())->icon().isNull());
        ui.Key(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(CDialogTest, WithoutTheDriverDoModalRunsItsOwnEventLoopUntilEndDialog)
{
    // With the driver stopped no script can act on the dialog, so the test depends on DoModal
    // processing Qt events itself.
    DialogDriver::Stop();
    TestDialog dialog;
    bool shownWhenClicked = false;
    // A timer of zero fires only when an event loop runs, which first happens inside DoModal. The
    // captured locals are still alive then, since DoModal blocks this function.
    QTimer::singleShot(0, [&] {
        shownWhenClicked = dialog.IsWindowVisible();
        // Posted and not sent, so the command comes back through the loop and its handler ends the
        // dialog from there.
        dialog.PostMessage(WM_COMMAND, IDC_CHECK, 0);
    });
    dialog.onCheck = [](TestDialog& d) { d.EndDialog(IDOK); };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(shownWhenClicked);
}

TEST_F(CDialogTest, ClickMovesTheFocusFirstSoKillFocusPrecedesTheClick)
{
    TestDialog dialog;
    DialogDriver::Expect(IDD_TEST, [](DialogScript& ui) {
        ui.ClickInto(IDC_NAME);
        ui.Click(IDC_CHECK);
    });
    // The handler ends the dialog, so the script needs no further click, and no "ok" or "cancel"
    // follows in the log.
    dialog.onCheck = [](TestDialog& d) { d.EndDialog(IDOK); };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.log, (Log{"killfocus name", "clicked check"}));
}

TEST_F(CDialogTest, EnterInAnEditRunsOnOkWithoutKillFocus)
{
    TestDialog dialog;
    DialogDriver::Expect(IDD_TEST, [](DialogScript& ui) {
        ui.ClickInto(IDC_NAME);
        ui.Key(VK_RETURN);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Nor does hiding the ended dialog send one.
    EXPECT_EQ(dialog.log, (Log{"ok"}));
}

TEST_F(CDialogTest, MessageBoxFromKillFocusSwallowsTheClick)
{
    TestDialog dialog;
    // The box opens while the click on the check button is still moving the focus. That click is
    // then lost, as in Windows, where the button never receives it. The later click on Cancel gets
    // through and ends the dialog.
    dialog.onNameKillFocus = [](TestDialog&) { AfxMessageBox("Bitte einen Namen eingeben.", MB_ICONWARNING); };
    ExpectMessageBox("Bitte einen Namen eingeben.", IDOK);
    DialogDriver::Expect(IDD_TEST, [](DialogScript& ui) {
        ui.ClickInto(IDC_NAME);
        ui.Click(IDC_CHECK);
        ui.Click(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(Contains(dialog.log, "clicked check"));
}

TEST_F(CDialogTest, ProgrammaticChangesSendOnlyWhatWindowsSends)
{
    TestDialog dialog;
    Log during;
    DialogDriver::Expect(IDD_TEST, [&](DialogScript& ui) {
        CDialog* d = ui.Dialog();
        ui.ClickInto(IDC_NAME);
        dialog.log.clear();
        d->SetDlgItemText(IDC_NAME, "Neu");             // single-line: EN_CHANGE only
        d->SetDlgItemText(IDC_NOTE, "Zeile 1\r\nZeile 2"); // multi-line: nothing
        static_cast<CButton*>(d->GetDlgItem(IDC_CHECKED))->SetCheck(BST_CHECKED);
        d->CheckRadioButton(IDC_LEFT, IDC_RIGHT, IDC_RIGHT);
        dialog.m_kindCombo.SetCurSel(2);
        // Copied before Cancel is clicked, so that the notifications from leaving the field and
        // closing are not mixed in.
        during = dialog.log;
        EXPECT_EQ(ui.Text(IDC_NOTE), "Zeile 1\r\nZeile 2");
        // None of the changes above may take the focus from the field that had it.
        EXPECT_EQ(ui.FocusId(), IDC_NAME);
        ui.Click(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(during, (Log{"change name"}));
}

TEST_F(CDialogTest, UserActionsSendTheirNotifications)
{
    TestDialog dialog;
    DialogDriver::Expect(IDD_TEST, [&](DialogScript& ui) {
        dialog.log.clear();
        // The same kinds of control as in the test before, but operated as a user would, and here
        // the multi-line edit, the check box and the combo box do notify the dialog.
        ui.Enter(IDC_NOTE, "a\nb");
        ui.Click(IDC_CHECKED);
        ui.Choose(IDC_KIND, 0);
        EXPECT_EQ(ui.Text(IDC_NOTE), "a\r\nb");
        EXPECT_EQ(ui.Dialog()->IsDlgButtonChecked(IDC_CHECKED), UINT(BST_CHECKED));
        ui.Click(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(Contains(dialog.log, "change note"));
    EXPECT_TRUE(Contains(dialog.log, "clicked checked"));
    EXPECT_TRUE(Contains(dialog.log, "selchange kind"));
}

TEST_F(CDialogTest, PostedButtonCommandRunsTheClickHandlerAfterTheCurrentOne)
{
    TestDialog dialog;
    DialogDriver::Expect(IDD_TEST, [&](DialogScript& ui) {
        dialog.log.clear();
        ui.Dialog()->PostMessage(WM_COMMAND, IDC_CHECK, 0);
        // Written after the message is posted, yet first in the log: posting only queues the
        // command, while sending would have run the handler before this line.
        dialog.log.push_back("posted");
        ui.Key(VK_SHIFT); // lets the event loop run
        ui.Key(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.log, (Log{"posted", "clicked check", "cancel"}));
}

TEST_F(CDialogTest, TabWalksEnabledTabStopsInTemplateOrder)
{
    TestDialog dialog;
    DialogDriver::Expect(IDD_TEST, [](DialogScript& ui) {
        EXPECT_EQ(ui.FocusId(), IDC_NAME); // OnInitDialog returned TRUE: the first tab stop
        // The count is next in order, but a disabled control is passed over and Tab lands on the
        // value.
        ui.Dialog()->GetDlgItem(IDC_COUNT)->EnableWindow(FALSE);
        ui.Key(VK_TAB);
        EXPECT_EQ(ui.FocusId(), IDC_VALUE);
        ui.Key(VK_TAB);
        ui.Key(VK_TAB);
        EXPECT_EQ(ui.FocusId(), IDC_SHORT);
        ui.Key(VK_TAB); // the read-only edit has no tab stop
        EXPECT_EQ(ui.FocusId(), IDC_CHECKED);
        ui.Key(VK_TAB, DialogScript::Shift);
        EXPECT_EQ(ui.FocusId(), IDC_SHORT);
        // Adds the style bit while the dialog is open. The same Tab from IDC_SHORT that went to
        // IDC_CHECKED before now stops here, so the order must be worked out from the current
        // styles at each key.
        ui.Dialog()->GetDlgItem(IDC_READONLY)->ModifyStyle(0, WS_TABSTOP);
        ui.Key(VK_TAB);
        EXPECT_EQ(ui.FocusId(), IDC_READONLY);
        ui.Click(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(CDialogTest, AutoRadioButtonClearsItsGroupAndArrowsMoveWithin)
{
    TestDialog dialog;
    DialogDriver::Expect(IDD_TEST, [](DialogScript& ui) {
        CDialog* d = ui.Dialog();
        EXPECT_EQ(d->GetCheckedRadioButton(IDC_LEFT, IDC_RIGHT), IDC_MIDDLE);
        ui.Click(IDC_RIGHT);
        EXPECT_EQ(d->GetCheckedRadioButton(IDC_LEFT, IDC_RIGHT), IDC_RIGHT);
        // The arrow key both moves the focus and checks the button it reaches, so OK then stores
        // index 0 in m_side.
        ui.Key(VK_DOWN); // wraps to the first of the group
        EXPECT_EQ(ui.FocusId(), IDC_LEFT);
        EXPECT_EQ(d->GetCheckedRadioButton(IDC_LEFT, IDC_RIGHT), IDC_LEFT);
        ui.Click(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_side, 0);
}

TEST_F(CDialogTest, ModalDialogsNest)
{
    TestDialog outer;
    INT_PTR inner = 0;
    // Runs inside the outer dialog's click handler, so the inner DoModal has to finish before that
    // click returns. The check afterwards makes sure that the outer dialog is the active modal one
    // again.
    outer.onCheck = [&](TestDialog& d) {
        CDialog second(IDD_SECOND);
        inner = second.DoModal();
        EXPECT_EQ(CDialog::GetActiveModal(), &d);
    };
    DialogDriver::Expect(IDD_TEST, [](DialogScript& ui) {
        ui.Click(IDC_CHECK);
        ui.Click(IDOK);
    });
    // Queued up front like the first script, in the order in which the dialogs open, because the
    // inner dialog appears while the outer script is still in its click.
    DialogDriver::Expect(IDD_SECOND, [](DialogScript& ui) {
        EXPECT_EQ(ui.Dialog()->GetParent(), nullptr);
        ui.Key(VK_ESCAPE);
    });
    EXPECT_EQ(outer.DoModal(), IDOK);
    EXPECT_EQ(inner, IDCANCEL);
}

TEST_F(CDialogTest, ScrollBarReportsTheActionButDoesNotMoveItself)
{
    TestDialog dialog;
    DialogDriver::Expect(IDD_TEST, [&](DialogScript& ui) {
        auto* bar = static_cast<CScrollBar*>(ui.Dialog()->GetDlgItem(IDC_SCROLL));
        bar->SetScrollRange(0, 20, TRUE);
        // The mask names only the page, so the zeros given for minimum and maximum are ignored and
        // the range 0 to 20 stays.
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_PAGE, 0, 0, 5, 0, 0};
        bar->SetScrollInfo(&info);
        // Beyond the end on purpose: the position is limited to 20 - 5 + 1 = 16, where the last
        // page of 5 begins.
        bar->SetScrollPos(30);
        EXPECT_EQ(bar->GetScrollPos(), 16); // 0 .. max - page + 1
        bar->SetScrollPos(4);
        dialog.log.clear();
        auto* slider = static_cast<QAbstractSlider*>(bar->GetQWidget());
        // A step by the user is only reported. The owner decides whether to set a new position,
        // and as this dialog does not, both the control and the Qt slider stay at 4.
        slider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        EXPECT_EQ(bar->GetScrollPos(), 4);
        EXPECT_EQ(slider->value(), 4);
        ui.Key(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The two scroll messages checked below, then the "cancel" from Escape.
    EXPECT_EQ(dialog.log.size(), 3u);
    EXPECT_EQ(dialog.log[0], "vscroll 1 0"); // SB_LINEDOWN
    EXPECT_EQ(dialog.log[1], "vscroll 8 0"); // SB_ENDSCROLL
}

} // namespace
} // namespace korvalin::test
