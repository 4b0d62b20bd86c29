/*
 * Checks a frame window with its document, view, tool bar and status bar: the order of creation
 * and destruction, the routing of commands and keys, and the state of menu items, buttons and
 * panes. The test classes note events in g_log, so a test can compare whole sequences, while
 * g_refuseNewDocument and g_saveEnabled steer their answers. The fixture resets these globals and
 * registers the document template; each test then calls Start() itself, which leaves room to set a
 * switch first. Command() sends to the frame and Key() to the focused widget, so both pass through
 * the real dispatch.
 */
#include "platform/ui/CFrameWnd.h"

#include "platform/ui/CControlBar.h"
#include "platform/ui/docview/CDocTemplate.h"
#include "platform/ui/docview/CDocument.h"
#include "platform/ui/docview/CView.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/rc/ResourceScript.h"
#include "tests/fixtures/rc/resource.h"
#include "tests/support/UserPath.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QImage>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvalin::test {
namespace {

// Global because document, frame and view are created from their runtime classes, and the first
// entries are made before a test has a pointer to them.
std::vector<std::string> g_log;
// Has to be set before Start(), which is when the document is asked.
bool g_refuseNewDocument = false;
// Read anew at each update of the save command, so a change takes effect without restarting.
bool g_saveEnabled = true;

// Handled by TestApp alone, so it shows a command travelling as far as the application.
constexpr UINT ID_HELP_KEY = 0xE146;

class TestDoc : public CDocument {
    DECLARE_DYNCREATE(TestDoc)
public:
    TestDoc() { g_log.push_back("doc created"); }
    BOOL OnNewDocument() override
    {
        // Logged before the answer, so "doc new" also appears when the document refuses; the base
        // class is not called in that case.
        g_log.push_back("doc new");
        return !g_refuseNewDocument && CDocument::OnNewDocument();
    }

protected:
    void OnZoomIn() { g_log.push_back("doc zoom in"); }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(TestDoc, CDocument)
BEGIN_MESSAGE_MAP(TestDoc, CDocument)
    ON_COMMAND(ID_ZOOM_IN, &TestDoc::OnZoomIn)
END_MESSAGE_MAP()

class TestView : public CView {
    DECLARE_DYNCREATE(TestView)
public:
    void OnDraw(CDC*) override {}
    void OnInitialUpdate() override { g_log.push_back("view initial update"); }

protected:
    int OnCreate(LPCREATESTRUCT)
    {
        g_log.push_back("view create");
        // Zero lets the creation go on; -1 would abort it.
        return 0;
    }
    void OnDestroy() { g_log.push_back("view destroy"); }
    void OnSave() { g_log.push_back("view save"); }
    // Decides more than the look of a menu item: while it disables the command, OnSave must not
    // run at all.
    void OnUpdateSave(CCmdUI* ui) { ui->Enable(g_saveEnabled); }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(TestView, CView)
BEGIN_MESSAGE_MAP(TestView, CView)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_COMMAND(ID_FILE_SAVE_WORK, &TestView::OnSave)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_WORK, &TestView::OnUpdateSave)
END_MESSAGE_MAP()

class TestFrame : public CFrameWnd {
    DECLARE_DYNCREATE(TestFrame)
public:
    CToolBar m_toolBar;
    CStatusBar m_statusBar;

protected:
    int OnCreate(LPCREATESTRUCT cs)
    {
        // Logged before the base call, so this entry comes ahead of "view create", the view being
        // created within the frame's creation.
        g_log.push_back("frame create");
        if (CFrameWnd::OnCreate(cs) == -1)
            return -1;
        // Gives the pane numbers the tests use: 0 for the message text, 1 for Caps Lock, 2 for Num
        // Lock. The 3 passed to SetIndicators has to match the length of this array.
        static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM};
        // The chain stops at the first failure, and its order matters: each bar must exist before
        // it gets its buttons or panes. Returning -1 then makes the creation of the frame fail.
        if (!m_toolBar.CreateEx(this) || !m_toolBar.LoadToolBar(IDR_MAINFRAME) || !m_statusBar.Create(this) ||
            !m_statusBar.SetIndicators(indicators, 3))
            return -1;
        return 0;
    }
    void OnDestroy()
    {
        g_log.push_back("frame destroy");
        CFrameWnd::OnDestroy();
    }
    void OnFind() { g_log.push_back("frame find"); }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(TestFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(TestFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_COMMAND(ID_FIND, &TestFrame::OnFind)
END_MESSAGE_MAP()

class TestApp : public CWinApp {
public:
    TestApp() : CWinApp("Korvalin") {}

protected:
    void OnHelpKey() { g_log.push_back("app help"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestApp, CWinApp)
    ON_COMMAND(ID_HELP_KEY, &TestApp::OnHelpKey)
END_MESSAGE_MAP()

class CFrameWndTest : public testing::Test {
protected:
    void SetUp() override
    {
        CString error;
        ASSERT_TRUE(AfxLoadResourceScript(&error)) << error.GetString();
        // The globals outlive a test, so each one starts by undoing what the previous one left.
        g_log.clear();
        g_refuseNewDocument = false;
        g_saveEnabled = true;
        m_app.AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(TestDoc), RUNTIME_CLASS(TestFrame),
                                                    RUNTIME_CLASS(TestView)));
    }
    void TearDown() override
    {
        // The pointer is already null after a refused start or the exit command, so the frame is
        // not destroyed twice.
        if (m_app.m_pMainWnd)
            m_app.m_pMainWnd->DestroyWindow();
    }

    // FALSE means that no frame exists. Tests that go on to use Frame(), Command() or Key()
    // therefore wrap this in ASSERT_TRUE, as the main window pointer would be null.
    BOOL Start()
    {
        CCommandLineInfo info;
        m_app.ParseCommandLine(info);
        return m_app.ProcessShellCommand(info);
    }
    CFrameWnd* Frame() { return static_cast<CFrameWnd*>(m_app.m_pMainWnd); }
    // SendMessage returns only after the handler has run, so the log can be read straight away.
    void Command(UINT id) { Frame()->SendMessage(WM_COMMAND, id, 0); }
    void Key(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text = QString())
    {
        // Without an active window nothing has the focus; the frame's widget then receives the
        // key.
        QWidget* target = QApplication::focusWidget();
        if (!target)
            target = Frame()->GetQWidget();
        QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, text);
        QApplication::sendEvent(target, &press);
    }

    TestApp m_app;
};

TEST_F(CFrameWndTest, StartUpCreatesDocumentThenFrameWithViewThenNewDocumentThenInitialUpdate)
{
    ASSERT_TRUE(Start());
    EXPECT_EQ(g_log, (std::vector<std::string>{"doc created", "frame create", "view create", "doc new",
                                                "view initial update"}));
    ASSERT_NE(Frame(), nullptr);
    EXPECT_TRUE(Frame()->IsWindowVisible());
    CString title;
    Frame()->GetWindowText(title);
    EXPECT_EQ(title, "Korvalin");
    CView* view = Frame()->GetActiveView();
    ASSERT_NE(view, nullptr);
    // The view sits in the frame under this id. The cast avoids comparing signed with unsigned.
    EXPECT_EQ(view->GetDlgCtrlID(), int(AFX_IDW_PANE_FIRST));
    EXPECT_EQ(Frame()->GetActiveDocument(), view->GetDocument());
    EXPECT_EQ(view->GetParentFrame(), Frame());
}

TEST_F(CFrameWndTest, RefusedNewDocumentDestroysTheUnshownFrame)
{
    g_refuseNewDocument = true;
    EXPECT_FALSE(Start());
    EXPECT_EQ(m_app.m_pMainWnd, nullptr);
    // "view initial update" is missing because the frame goes down before that step; the frame's
    // entry precedes that of the view inside it.
    EXPECT_EQ(g_log, (std::vector<std::string>{"doc created", "frame create", "view create", "doc new",
                                                "frame destroy", "view destroy"}));
}

TEST_F(CFrameWndTest, CommandsGoToViewDocumentFrameAndApplicationInThatOrder)
{
    ASSERT_TRUE(Start());
    g_log.clear();
    // One command for each receiver, then 4711, which nobody handles and which must leave no
    // entry. The casts give the braced list a single element type, without which it would not
    // compile.
    for (UINT id : {UINT(ID_FILE_SAVE_WORK), UINT(ID_ZOOM_IN), UINT(ID_FIND), ID_HELP_KEY, UINT(4711)})
        Command(id);
    EXPECT_EQ(g_log, (std::vector<std::string>{"view save", "doc zoom in", "frame find", "app help"}));
}

TEST_F(CFrameWndTest, CommandDisabledByItsUpdateHandlerDoesNotRunFromAnyPath)
{
    ASSERT_TRUE(Start());
    g_log.clear();
    g_saveEnabled = false;
    Command(ID_FILE_SAVE_WORK);
    // Ctrl with a letter produces the letter's place in the alphabet: S is the 19th, which is
    // hexadecimal 13.
    Key(Qt::Key_S, Qt::ControlModifier, QStringLiteral("\x13"));
    EXPECT_TRUE(g_log.empty());
    g_saveEnabled = true;
    // The same key now works, which proves that the silence before came from the update handler
    // and not from a missing accelerator.
    Key(Qt::Key_S, Qt::ControlModifier, QStringLiteral("\x13"));
    EXPECT_EQ(g_log, (std::vector<std::string>{"view save"}));
}

TEST_F(CFrameWndTest, CharacterAcceleratorsMatchTheProducedCharacterKeypadIncluded)
{
    ASSERT_TRUE(Start());
    g_log.clear();
    // Five presses give three entries. Alt with '+' zooms from the main keys and from the keypad,
    // and '+' without Alt does nothing. Of 'F' and 'f' only one finds, so the case of the produced
    // character counts.
    Key(Qt::Key_Plus, Qt::AltModifier, QStringLiteral("+"));
    Key(Qt::Key_Plus, Qt::AltModifier | Qt::KeypadModifier, QStringLiteral("+"));
    Key(Qt::Key_Plus, Qt::NoModifier, QStringLiteral("+"));
    Key(Qt::Key_F, Qt::AltModifier | Qt::ShiftModifier, QStringLiteral("F"));
    Key(Qt::Key_F, Qt::AltModifier, QStringLiteral("f"));
    EXPECT_EQ(g_log, (std::vector<std::string>{"doc zoom in", "doc zoom in", "frame find"}));
}

TEST_F(CFrameWndTest, MenuItemsAreUpdatedWhenTheMenuOpensAndGreyedWithoutHandler)
{
    ASSERT_TRUE(Start());
    auto* main = static_cast<QMainWindow*>(Frame()->GetQWidget());
    QList<QAction*> popups = main->menuBar()->actions();
    // Fatal on a mismatch, because the popups are picked by position below.
    ASSERT_EQ(popups.size(), 2);
    // Runs the update that opening the menu would cause, then finds the item by the command id in
    // its data; entries without data are passed over. A missing item fails the test even where the
    // caller expects false, thanks to ADD_FAILURE.
    auto enabledOf = [&](QMenu* menu, UINT id) {
        Frame()->UpdateMenuItems(menu);
        for (QAction* action : menu->actions()) {
            if (action->data().isValid() && action->data().value<uint>() == id)
                return action->isEnabled();
        }
        ADD_FAILURE() << "no item " << id;
        return false;
    };
    QMenu* file = popups[0]->menu();
    QMenu* view = popups[1]->menu();
    g_saveEnabled = false;
    EXPECT_FALSE(enabledOf(file, ID_FILE_SAVE_WORK));
    g_saveEnabled = true;
    EXPECT_TRUE(enabledOf(file, ID_FILE_SAVE_WORK));
    EXPECT_TRUE(enabledOf(file, ID_APP_EXIT));  // the application's own handler
    EXPECT_TRUE(enabledOf(view, ID_ZOOM_IN));   // a handler overrides the template's GRAYED
    EXPECT_TRUE(enabledOf(view, ID_VIEW_TOOLBAR)); // the frame's own bar command
}

TEST_F(CFrameWndTest, ToolbarButtonsFollowTheirUpdateHandlersAndTheBarsToggle)
{
    ASSERT_TRUE(Start());
    auto* frame = static_cast<TestFrame*>(Frame());
    auto* bar = qobject_cast<QToolBar*>(frame->m_toolBar.GetQWidget());
    ASSERT_NE(bar, nullptr);
    std::vector<QAction*> buttons;
    for (QAction* action : bar->actions()) {
        // Separators are actions too; leaving them out makes the index the position among the real
        // buttons.
        if (!action->isSeparator())
            buttons.push_back(action);
    }
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[0]->toolTip(), QStringLiteral("Speichern"));
    // Images from bitmap 128 in button order; the separator takes none.
    EXPECT_EQ(buttons[0]->icon().pixmap(20, 20).toImage().pixelColor(10, 10), QColor(255, 0, 0));
    // Pixel (10, 10) is the middle of the 20 x 20 image. As the three images differ in colour
    // there, an order shifted by one would be noticed.
    EXPECT_EQ(buttons[1]->icon().pixmap(20, 20).toImage().pixelColor(10, 10), QColor(0, 255, 0));
    EXPECT_EQ(buttons[2]->icon().pixmap(20, 20).toImage().pixelColor(10, 10), QColor(0, 0, 255));
    g_saveEnabled = false;
    // Called directly, so the test does not have to wait for the application to become idle.
    frame->m_toolBar.UpdateButtons();
    EXPECT_FALSE(buttons[0]->isEnabled());
    EXPECT_TRUE(buttons[1]->isEnabled());  // zoom in: the document handles it
    EXPECT_FALSE(buttons[2]->isEnabled()); // zoom out: nobody does

    EXPECT_EQ(frame->m_statusBar.GetPaneText(0), "Bereit");

    Command(ID_VIEW_TOOLBAR);
    EXPECT_FALSE(frame->m_toolBar.IsWindowVisible());
    // Asks for the state of the command the way a menu would: DoUpdate reports that a handler was
    // found, and the check mark is off while the bar is hidden.
    CCmdUI state;
    state.m_nID = ID_VIEW_TOOLBAR;
    EXPECT_TRUE(state.DoUpdate(frame));
    EXPECT_EQ(state.m_nCheck, 0);
    Command(ID_VIEW_TOOLBAR);
    EXPECT_TRUE(frame->m_toolBar.IsWindowVisible());
}

// As a person sees it: the disabled button's image is grey and lighter.
TEST_F(CFrameWndTest, DisabledToolbarButtonShowsItsImageGreyAndLighter)
{
    ASSERT_TRUE(Start());
    auto* frame = static_cast<TestFrame*>(Frame());
    QToolButton* save = userpath::FindToolButton(frame->GetQWidget(), "Speichern");
    ASSERT_NE(save, nullptr);
    // Takes the colour from the button as it is really painted, in its middle where the image
    // lies, and paints it anew on each call.
    auto middle = [save] { return save->grab().toImage().pixelColor(save->width() / 2, save->height() / 2); };
    frame->m_toolBar.UpdateButtons();
    ASSERT_TRUE(save->isEnabled());
    QColor enabled = middle();
    g_saveEnabled = false;
    frame->m_toolBar.UpdateButtons();
    ASSERT_FALSE(save->isEnabled());
    QColor disabled = middle();
    EXPECT_EQ(enabled, QColor(255, 0, 0));
    // Equal red, green and blue make a grey of any brightness; how bright is checked separately
    // below.
    EXPECT_EQ(disabled.red(), disabled.green());
    EXPECT_EQ(disabled.green(), disabled.blue());
    // Pure red has a lightness of about 128 out of 255, so the grey must be above roughly 168.
    EXPECT_GT(disabled.lightness(), enabled.lightness() + 40);
}

// Caps Lock and Num Lock pressed as a person presses them; each press
// toggles, and every lock ends as it started (off) for the next test.
TEST_F(CFrameWndTest, IndicatorPanesShowTheirTextWhileTheirLockIsOn)
{
    ASSERT_TRUE(Start());
    auto* frame = static_cast<TestFrame*>(Frame());
    auto panes = [&] {
        // Pane 0 is left out because it holds the message text.
        return std::vector<CString>{frame->m_statusBar.GetPaneText(1), frame->m_statusBar.GetPaneText(2)};
    };
    // The lowest bit of GetKeyState tells whether a lock is on; the highest would tell whether the
    // key is held down.
    auto toggled = [](int key) { return (GetKeyState(key) & 1) != 0; };
    // A press toggles, so with a lock already on, each expectation below would be the wrong way
    // round.
    ASSERT_FALSE(toggled(VK_CAPITAL));
    ASSERT_FALSE(toggled(VK_NUMLOCK));
    EXPECT_EQ(panes(), (std::vector<CString>{"", ""}));
    QWidget* window = frame->GetQWidget();
    // The Num Lock pane is the last one set up, so its label is the last one found.
    QLabel* numPane = frame->m_statusBar.GetQWidget()->findChildren<QLabel*>().back();
    // Switched on once just to measure the pane with its text in it, then off again; the width is
    // compared at the end.
    userpath::TypeKey(window, Qt::Key_NumLock);
    QApplication::processEvents();
    int width = numPane->width();
    userpath::TypeKey(window, Qt::Key_NumLock);

    userpath::TypeKey(window, Qt::Key_CapsLock);
    EXPECT_EQ(panes(), (std::vector<CString>{"UF", ""}));
    EXPECT_TRUE(toggled(VK_CAPITAL));
    userpath::TypeKey(window, Qt::Key_NumLock);
    EXPECT_EQ(panes(), (std::vector<CString>{"UF", "NUM"}));
    // An ordinary key must leave both panes as they are.
    userpath::TypeKey(window, Qt::Key_A);
    EXPECT_EQ(panes(), (std::vector<CString>{"UF", "NUM"}));
    userpath::TypeKey(window, Qt::Key_CapsLock);
    EXPECT_EQ(panes(), (std::vector<CString>{"", "NUM"}));
    EXPECT_FALSE(toggled(VK_CAPITAL));
    userpath::TypeKey(window, Qt::Key_NumLock);
    EXPECT_EQ(panes(), (std::vector<CString>{"", ""}));
    EXPECT_FALSE(toggled(VK_NUMLOCK));
    // The pane keeps its width while empty.
    QApplication::processEvents();
    EXPECT_EQ(numPane->width(), width);
}

TEST_F(CFrameWndTest, ExitCommandClosesTheMainWindow)
{
    ASSERT_TRUE(Start());
    g_log.clear();
    Command(ID_APP_EXIT);
    EXPECT_EQ(m_app.m_pMainWnd, nullptr);
    // The frame is gone by the time the command returns, which is why the log can be checked
    // without processing events.
    EXPECT_EQ(g_log, (std::vector<std::string>{"frame destroy", "view destroy"}));
}

} // namespace
} // namespace korvalin::test
