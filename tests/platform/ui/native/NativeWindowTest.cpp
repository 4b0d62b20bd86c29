// Windows destroyed from inside a Qt signal or event of their own widgets, on
// every path a person takes: the frame through its menu, a mnemonic, its
// toolbar, an accelerator, a context menu and its close box; a dialog through
// one of its buttons. The window is gone for the program at once, its widgets
// live on, hidden, until the handler has returned, and are deleted by the
// event loop before the program's Run returns.
#include "platform/ui/CControlBar.h"
#include "platform/ui/docview/CDocTemplate.h"
#include "platform/ui/docview/CDocument.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/docview/CView.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/native/NativeWindow.h"
#include "platform/ui/rc/ResourceScript.h"
#include "tests/fixtures/rc/resource.h"
#include "tests/platform/ui/TestDialog.h"
#include "tests/support/UserPath.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvalin::test {
namespace {

namespace up = userpath;

std::vector<std::string> g_log;
// What the handler that destroyed the frame saw of its widget right after.
struct AfterDestroy {
    bool seen = false;
    bool widgetAlive = false;
    bool widgetHidden = false;
    bool windowGone = false;
};
AfterDestroy g_after;

class ClosingDoc : public CDocument {
    DECLARE_DYNCREATE(ClosingDoc)
};
IMPLEMENT_DYNCREATE(ClosingDoc, CDocument)

bool g_viewDestroysItsFrame = false;

class ClosingView : public CView {
    DECLARE_DYNCREATE(ClosingView)
public:
    void OnDraw(CDC*) override {}

protected:
    void OnDestroy()
    {
        g_log.push_back("view destroy");
        if (g_viewDestroysItsFrame)
            GetParentFrame()->DestroyWindow();
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(ClosingView, CView)
BEGIN_MESSAGE_MAP(ClosingView, CView)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

// Its "Speichern" (menu, toolbar, Ctrl+S) closes it; Alt+Shift+F opens the
// "Datei" menu as a context menu whose choice it carries out.
class ClosingFrame : public CFrameWnd {
    DECLARE_DYNCREATE(ClosingFrame)
public:
    CToolBar m_toolBar;

protected:
    int OnCreate(LPCREATESTRUCT cs)
    {
        if (CFrameWnd::OnCreate(cs) == -1 || !m_toolBar.CreateEx(this) || !m_toolBar.LoadToolBar(IDR_MAINFRAME))
            return -1;
        return 0;
    }
    void OnClose()
    {
        HWND self = m_hWnd;
        QPointer<QWidget> widget = GetQWidget();
        CFrameWnd::OnClose();
        // This object is deleted now; only locals from here on.
        g_after = AfterDestroy{true, !widget.isNull(), widget && !widget->isVisible(), !::IsWindow(self)};
    }
    void OnDestroy()
    {
        g_log.push_back("frame destroy");
        CFrameWnd::OnDestroy();
    }
    void OnSave() { SendMessage(WM_CLOSE); }
    void OnContextMenu()
    {
        CMenu menu;
        if (!menu.LoadMenu(IDR_MAINFRAME))
            return;
        QPoint at = GetQWidget()->mapToGlobal(GetQWidget()->rect().center());
        UINT chosen = UINT(menu.GetSubMenu(0)->TrackPopupMenu(TPM_RETURNCMD, at.x(), at.y(), this));
        if (chosen)
            SendMessage(WM_COMMAND, chosen);
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(ClosingFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(ClosingFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_COMMAND(ID_FILE_SAVE_WORK, &ClosingFrame::OnSave)
    ON_COMMAND(ID_FIND, &ClosingFrame::OnContextMenu)
END_MESSAGE_MAP()

class ClosingApp : public CWinApp {
public:
    ClosingApp() : CWinApp("Korvalin") {}
};

enum class Path { Menu, MenuSave, Mnemonic, Toolbar, Accelerator, ContextMenu, CloseBox };

struct PathCase {
    Path path;
    const char* name;
};

void Take(Path path, QWidget* window)
{
    switch (path) {
    case Path::Menu: up::ChooseMenu(window, {"Datei", "Beenden"}); break;
    case Path::MenuSave: up::ChooseMenu(window, {"Datei", "Speichern"}); break;
    case Path::Mnemonic: up::TypeMnemonics(window, "db"); break;
    case Path::Toolbar: up::ClickToolButton(window, "Speichern"); break;
    case Path::Accelerator: up::TypeKey(window, Qt::Key_S, Qt::ControlModifier); break;
    case Path::ContextMenu:
        up::ChooseInNextPopup({"Beenden"});
        up::TypeKey(window, Qt::Key_F, Qt::AltModifier | Qt::ShiftModifier);
        break;
    case Path::CloseBox: up::CloseWindow(window); break;
    }
}

class FrameTest : public testing::Test {
protected:
    void SetUp() override
    {
        CString error;
        ASSERT_TRUE(AfxLoadResourceScript(&error)) << error.GetString();
        g_log.clear();
        g_after = AfterDestroy{};
        g_viewDestroysItsFrame = false;
        m_app.AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(ClosingDoc),
                                                    RUNTIME_CLASS(ClosingFrame), RUNTIME_CLASS(ClosingView)));
        CCommandLineInfo info;
        m_app.ParseCommandLine(info);
        ASSERT_TRUE(m_app.ProcessShellCommand(info));
    }
    void TearDown() override
    {
        if (m_app.m_pMainWnd)
            m_app.m_pMainWnd->DestroyWindow();
    }

    ClosingApp m_app;
};

class DestroyedFrameTest : public FrameTest, public testing::WithParamInterface<PathCase> {};

TEST_P(DestroyedFrameTest, WidgetsOutliveTheHandlerAndGoBeforeRunReturns)
{
    QPointer<QWidget> window = m_app.m_pMainWnd->GetQWidget();
    EXPECT_EQ(up::RunProgram([this] { return m_app.Run(); }, [&] { Take(GetParam().path, window); }), 0);
    EXPECT_TRUE(g_after.seen);
    EXPECT_TRUE(g_after.windowGone);
    EXPECT_TRUE(g_after.widgetAlive);
    EXPECT_TRUE(g_after.widgetHidden);
    EXPECT_EQ(m_app.m_pMainWnd, nullptr);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(g_log, (std::vector<std::string>{"frame destroy", "view destroy"}));
}

INSTANTIATE_TEST_SUITE_P(UserPath, DestroyedFrameTest,
                         testing::Values(PathCase{Path::Menu, "Menu"}, PathCase{Path::MenuSave, "MenuSave"},
                                         PathCase{Path::Mnemonic, "Mnemonic"}, PathCase{Path::Toolbar, "Toolbar"},
                                         PathCase{Path::Accelerator, "Accelerator"},
                                         PathCase{Path::ContextMenu, "ContextMenu"},
                                         PathCase{Path::CloseBox, "CloseBox"}),
                         [](const testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

// The frame goes once, with its view, when the view's WM_DESTROY handler destroys it.
TEST_F(FrameTest, ChildWhoseDestroyHandlerDestroysItsParentGoesOnce)
{
    g_viewDestroysItsFrame = true;
    auto* frame = static_cast<CFrameWnd*>(m_app.m_pMainWnd);
    QPointer<QWidget> window = frame->GetQWidget();
    frame->GetActiveView()->DestroyWindow();
    EXPECT_EQ(g_log, (std::vector<std::string>{"view destroy", "frame destroy"}));
    EXPECT_EQ(m_app.m_pMainWnd, nullptr);
    AfxDeleteDestroyedWindows();
    EXPECT_TRUE(window.isNull());
}

TEST(DestroyedDialogTest, ButtonThatDestroysItsDialogEndsItsLoopAndTheWidgetsGoLater)
{
    CString error;
    ASSERT_TRUE(AfxLoadResourceScript(&error)) << error.GetString();
    TestDialog dialog;
    QPointer<QWidget> button;
    bool hiddenInHandler = false;
    dialog.onCheck = [&](TestDialog& d) {
        button = d.GetDlgItem(IDC_CHECK)->GetQWidget();
        d.DestroyWindow();
        hiddenInHandler = !d.GetSafeHwnd() && button && !button->window()->isVisible();
    };
    QTimer::singleShot(0, [&] {
        if (CWnd* check = dialog.GetDlgItem(IDC_CHECK))
            up::Click(check->GetQWidget());
    });
    // The dialog's own loop ends with its window.
    EXPECT_EQ(dialog.DoModal(), -1);
    // The click's focus change, the click, and nothing after the destruction.
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"killfocus name", "clicked check"}));
    EXPECT_TRUE(hiddenInHandler);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(button.isNull());
}

} // namespace
} // namespace korvalin::test
