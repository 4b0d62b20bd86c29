// The grid on a form view in a frame, as the sheet view has it: the frame's
// accelerator commits an open edit before its command runs, and the
// modified message reaches every ancestor.
#include "platform/grid/CGridWnd.h"

#include "platform/ui/docview/CDocTemplate.h"
#include "platform/ui/docview/CDocument.h"
#include "platform/ui/docview/CFormView.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/rc/ResourceScript.h"
#include "tests/fixtures/grid/resource.h"
#include "tests/platform/grid/GridInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvalin::test {
namespace {

// Global because the framework creates the frame and the view from their runtime classes, which
// leaves the test no place to hand them a log.
std::vector<std::string> g_log;

class GridDoc : public CDocument {
    DECLARE_DYNCREATE(GridDoc)
};
IMPLEMENT_DYNCREATE(GridDoc, CDocument)

class GridFrame : public CFrameWnd {
    DECLARE_DYNCREATE(GridFrame)
protected:
    // Runs although the form's handler has already returned 1 for the same message: the result
    // doesn't stop it on its way up.
    LRESULT OnGridModified(WPARAM, LPARAM lParam)
    {
        g_log.push_back("frame modified " + std::to_string(lParam));
        return 1;
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(GridFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(GridFrame, CFrameWnd)
    ON_MESSAGE(WM_GRID_MODIFIED, &GridFrame::OnGridModified)
END_MESSAGE_MAP()

class GridForm : public CFormView {
    DECLARE_DYNCREATE(GridForm)
public:
    GridForm() : CFormView(IDD_GRID_FORM) {}
    CGridWnd grid;

    // The grid is attached and sized before the base class runs. Its cells stay empty, so the
    // first commit is what turns it modified.
    void OnInitialUpdate() override
    {
        grid.SubclassDlgItem(IDC_GRID, this);
        grid.SetColumnCount(4);
        grid.SetRowCount(6);
        grid.SetFixedRowCount(1);
        grid.SetFixedColumnCount(1);
        CFormView::OnInitialUpdate();
    }

protected:
    void OnEndEdit(NMHDR* hdr, LRESULT*)
    {
        auto* view = reinterpret_cast<NM_GRIDVIEW*>(hdr);
        g_log.push_back("endedit " + grid.GetItemText(view->iRow, view->iColumn).Str());
    }
    LRESULT OnGridModified(WPARAM, LPARAM lParam)
    {
        g_log.push_back("form modified " + std::to_string(lParam));
        return 1;
    }
    // Reads the cell, not the editor, so it logs the typed text only if the edit was committed
    // first.
    void OnSave() { g_log.push_back("save " + grid.GetItemText(2, 2).Str()); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(GridForm, CFormView)
BEGIN_MESSAGE_MAP(GridForm, CFormView)
    ON_NOTIFY(GVN_ENDLABELEDIT, IDC_GRID, &GridForm::OnEndEdit)
    ON_MESSAGE(WM_GRID_MODIFIED, &GridForm::OnGridModified)
    ON_COMMAND(ID_FILE_SAVE_WORK, &GridForm::OnSave)
END_MESSAGE_MAP()

void SendKey(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    // The focus widget is looked up again, since the press may have opened the editor and moved
    // the focus to it.
    QApplication::sendEvent(QApplication::focusWidget(), &release);
    QCoreApplication::processEvents();
}

TEST(GridFormTest, AcceleratorWhileEditingSeesTheTypedTextAndEveryAncestorHearsOfTheChange)
{
    CString error;
    ASSERT_TRUE(AfxLoadResourceScript(&error)) << error.Str();
    g_log.clear();
    CWinApp app("Korvalin");
    app.AddDocTemplate(
        new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(GridDoc), RUNTIME_CLASS(GridFrame), RUNTIME_CLASS(GridForm)));
    CCommandLineInfo info;
    ASSERT_TRUE(app.ProcessShellCommand(info));
    auto* frame = static_cast<CFrameWnd*>(app.m_pMainWnd);
    auto* form = dynamic_cast<GridForm*>(frame->GetActiveView());
    ASSERT_NE(form, nullptr);
    frame->GetQWidget()->activateWindow();
    // Keys go to QApplication::focusWidget(), which needs an active window of the application.
    QApplication::setActiveWindow(frame->GetQWidget());

    ClickCell(form->grid, 2, 2);
    SendKey(Qt::Key_3, Qt::NoModifier, "3");
    // The comma has no key code here, so the edit has to take it from the event's text.
    SendKey(Qt::Key_unknown, Qt::NoModifier, ",");
    SendKey(Qt::Key_4, Qt::NoModifier, "4");
    ASSERT_TRUE(form->grid.IsEditing());
    // Ctrl+S arrives with the control character 0x13 as text, which must run the accelerator and
    // not end up in the cell.
    SendKey(Qt::Key_S, Qt::ControlModifier, QString(QChar(0x13)));
    EXPECT_FALSE(form->grid.IsEditing());
    // The message climbs from form to frame before the notification, and the save comes last with
    // the committed "3,4".
    EXPECT_EQ(g_log, (std::vector<std::string>{"form modified 1", "frame modified 1", "endedit 3,4", "save 3,4"}));
    frame->DestroyWindow();
}

} // namespace
} // namespace korvalin::test
