/*
 * Checks that a form view built from a dialog template fills its controls, reacts to Enter like a
 * dialog, and keeps at least the template's size inside a resizable frame. Each test sets up a
 * CWinApp with one document template, lets ProcessShellCommand open the frame, and takes the form
 * from GetActiveView. The form's first WM_SIZE arrives before a test can reach the form, so its
 * handlers record into globals; each test clears the one it reads before starting.
 */
#include "platform/ui/CFormView.h"

#include "platform/ui/CDataExchange.h"
#include "platform/ui/CDocTemplate.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/rc/ResourceScript.h"
#include "tests/fixtures/rc/resource.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace korvalin::test {
namespace {

std::vector<std::string> g_formLog;
std::vector<QSize> g_formSizes;

class FormDoc : public CDocument {
    DECLARE_DYNCREATE(FormDoc)
};
IMPLEMENT_DYNCREATE(FormDoc, CDocument)

class TestForm : public CFormView {
    DECLARE_DYNCREATE(TestForm)
public:
    // The runtime class creates the form without arguments, so the template's id has to be given
    // here.
    TestForm() : CFormView(IDD_SECOND) {}
    CString m_name = "Formular";

protected:
    // One line serves both directions: m_name goes into the control when the form appears, and the
    // control's text comes back on UpdateData(TRUE).
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_NAME, m_name); }
    void OnSize(UINT, int cx, int cy)
    {
        // Gives "size 1" only if both sides are positive, otherwise "size 0".
        g_formLog.push_back("size " + std::to_string(cx > 0 && cy > 0));
        g_formSizes.emplace_back(cx, cy);
    }
    void OnOK() { g_formLog.push_back("ok"); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(TestForm, CFormView)
BEGIN_MESSAGE_MAP(TestForm, CFormView)
    ON_WM_SIZE()
    ON_COMMAND(IDOK, &TestForm::OnOK)
END_MESSAGE_MAP()

TEST(CFormViewTest, FormShowsTheTemplateExchangesDataAndHasTheDialogKeyboard)
{
    CString error;
    ASSERT_TRUE(AfxLoadResourceScript(&error)) << error.GetString();
    g_formLog.clear();
    CWinApp app("Korvalin");
    app.AddDocTemplate(
        new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(FormDoc), RUNTIME_CLASS(CFrameWnd), RUNTIME_CLASS(TestForm)));
    // Left at its defaults, with no command line parsed, which means opening a new document.
    CCommandLineInfo info;
    ASSERT_TRUE(app.ProcessShellCommand(info));
    auto* frame = static_cast<CFrameWnd*>(app.m_pMainWnd);
    auto* form = dynamic_cast<TestForm*>(frame->GetActiveView());
    ASSERT_NE(form, nullptr);
    CString text;
    form->GetDlgItemText(IDC_NAME, text);
    EXPECT_EQ(text, "Formular");
    // Searched for rather than compared as a whole, since the number of size messages is not what
    // this test is about.
    EXPECT_TRUE(std::find(g_formLog.begin(), g_formLog.end(), "size 1") != g_formLog.end());

    // The default button of the form is disabled in the template: Enter does nothing.
    form->GetDlgItem(IDC_NAME)->SetFocus();
    QWidget* edit = form->GetDlgItem(IDC_NAME)->GetQWidget();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    // focusWidget() is null when no window is active; the key then goes straight to the edit
    // control.
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : edit, &enter);
    EXPECT_TRUE(std::find(g_formLog.begin(), g_formLog.end(), "ok") == g_formLog.end());
    // Only the button's state changes between the two key presses, so the different outcome can
    // come from nothing else.
    form->GetDlgItem(IDOK)->EnableWindow(TRUE);
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : edit, &enter);
    EXPECT_TRUE(std::find(g_formLog.begin(), g_formLog.end(), "ok") != g_formLog.end());

    form->SetDlgItemText(IDC_NAME, "Neu");
    // TRUE copies from the controls into the members; without this call m_name would still be
    // "Formular".
    EXPECT_TRUE(form->UpdateData(TRUE));
    EXPECT_EQ(form->m_name, "Neu");
    frame->DestroyWindow();
    EXPECT_EQ(app.m_pMainWnd, nullptr);
}

// The form's first WM_SIZE is its template's size, whatever the frame's;
// later ones are the visible area's size, but never less than the
// template's: a smaller view scrolls over the template instead.
TEST(CFormViewTest, FormSizeStartsAtTheTemplateAndNeverFallsBelowIt)
{
    CString error;
    ASSERT_TRUE(AfxLoadResourceScript(&error)) << error.GetString();
    g_formSizes.clear();
    CWinApp app("Korvalin");
    app.AddDocTemplate(
        new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(FormDoc), RUNTIME_CLASS(CFrameWnd), RUNTIME_CLASS(TestForm)));
    CCommandLineInfo info;
    ASSERT_TRUE(app.ProcessShellCommand(info));
    auto* frame = static_cast<CFrameWnd*>(app.m_pMainWnd);
    auto* form = dynamic_cast<TestForm*>(frame->GetActiveView());
    ASSERT_NE(form, nullptr);
    const DialogTemplate* dialog = AfxFindDialogTemplate(IDD_SECOND);
    ASSERT_NE(dialog, nullptr);
    // The template's cx and cy are dialog units, while OnSize and Qt's widgets work in pixels.
    QSize templateSize(AfxDialogUnitsToPixelsX(dialog->cx), AfxDialogUnitsToPixelsY(dialog->cy));
    ASSERT_FALSE(g_formSizes.empty());
    EXPECT_EQ(g_formSizes.front(), templateSize);

    // The form's own widget is the scroll area, and its viewport is the part that can be seen.
    auto* area = qobject_cast<QScrollArea*>(form->GetQWidget());
    ASSERT_NE(area, nullptr);
    QWidget* window = frame->GetQWidget();
    // Small, then large, then narrow but tall: this covers shrinking after growing, and treats
    // width and height independently.
    const QSize frames[] = {QSize(150, 90), QSize(600, 400), QSize(160, 500)};
    for (QSize size : frames) {
        window->resize(size);
        // Lets the layout reach the viewport before it is measured.
        QApplication::processEvents();
        QSize visible = area->viewport()->size();
        SCOPED_TRACE(testing::Message() << "visible " << visible.width() << " x " << visible.height());
        // expandedTo takes the larger value for each side separately: 150 x 300 visible with a 200
        // x 100 template gives 200 x 300.
        EXPECT_EQ(g_formSizes.back(), visible.expandedTo(templateSize));
        CRect client;
        form->GetClientRect(&client);
        EXPECT_EQ(QSize(client.Width(), client.Height()), visible.expandedTo(templateSize));
        // The scroll range is the hidden part: a 200 wide template in 150 visible pixels gives 50,
        // and in 600 it gives 0 instead of a negative number.
        EXPECT_EQ(area->horizontalScrollBar()->maximum(), std::max(0, templateSize.width() - visible.width()));
        EXPECT_EQ(area->verticalScrollBar()->maximum(), std::max(0, templateSize.height() - visible.height()));
    }
    frame->DestroyWindow();
}

} // namespace
} // namespace korvalin::test
