#include "platform/ui/CFormView.h"

#include "platform/ui/CDataExchange.h"
#include "platform/ui/CDocTemplate.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/rc/ResourceScript.h"
#include "tests/fixtures/rc/resource.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace korvalin::test {
namespace {

std::vector<std::string> g_formLog;

class FormDoc : public CDocument {
    DECLARE_DYNCREATE(FormDoc)
};
IMPLEMENT_DYNCREATE(FormDoc, CDocument)

class TestForm : public CFormView {
    DECLARE_DYNCREATE(TestForm)
public:
    TestForm() : CFormView(IDD_SECOND) {}
    CString m_name = "Formular";

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_NAME, m_name); }
    void OnSize(UINT, int cx, int cy) { g_formLog.push_back("size " + std::to_string(cx > 0 && cy > 0)); }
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
    CCommandLineInfo info;
    ASSERT_TRUE(app.ProcessShellCommand(info));
    auto* frame = static_cast<CFrameWnd*>(app.m_pMainWnd);
    auto* form = dynamic_cast<TestForm*>(frame->GetActiveView());
    ASSERT_NE(form, nullptr);
    CString text;
    form->GetDlgItemText(IDC_NAME, text);
    EXPECT_EQ(text, "Formular");
    EXPECT_TRUE(std::find(g_formLog.begin(), g_formLog.end(), "size 1") != g_formLog.end());

    // The default button of the form is disabled in the template: Enter does nothing.
    form->GetDlgItem(IDC_NAME)->SetFocus();
    QWidget* edit = form->GetDlgItem(IDC_NAME)->GetQWidget();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : edit, &enter);
    EXPECT_TRUE(std::find(g_formLog.begin(), g_formLog.end(), "ok") == g_formLog.end());
    form->GetDlgItem(IDOK)->EnableWindow(TRUE);
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : edit, &enter);
    EXPECT_TRUE(std::find(g_formLog.begin(), g_formLog.end(), "ok") != g_formLog.end());

    form->SetDlgItemText(IDC_NAME, "Neu");
    EXPECT_TRUE(form->UpdateData(TRUE));
    EXPECT_EQ(form->m_name, "Neu");
    frame->DestroyWindow();
    EXPECT_EQ(app.m_pMainWnd, nullptr);
}

} // namespace
} // namespace korvalin::test
