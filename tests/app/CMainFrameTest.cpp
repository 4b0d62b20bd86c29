/*
 * Drives the main frame through its commands and checks what a save, a close and a restart leave
 * on disk, in the profile and on screen. A test usually lets CreateMain or SeedMain supply
 * Korvalin.mdb, calls Start, and then sends commands; message boxes are queued before the command
 * that raises them. The session works in temp.mdb: a save brings its content to Korvalin.mdb and
 * keeps the former main file as old.mdb, and a close deletes it. Db()->m_bModified links the two,
 * as a save clears it and a close asks its question when it is set. Restart tests replace m_app
 * but keep m_folder.
 */
#include "tests/app/AppFixture.h"

#include "app/CPersistentFrame.h"

#include "data/records/CBaumassnahme.h"
#include "platform/core/Profile.h"
#include "platform/ui/CControlBar.h"
#include "res/resource.h"
#include "tests/support/FileBytes.h"
#include "tests/support/MessageBoxQueue.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <sys/inotify.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace korvalin::test {
namespace {

using CMainFrameTest = AppTest;

// How often a file arrives at a name of the folder (is created there or
// renamed onto it) from construction on: each write of the profile replaces
// the file once, and flushes it.
class Arrivals {
public:
    // Non-blocking, so that At can drain the queue and return when nothing is waiting instead of
    // hanging the test.
    explicit Arrivals(const std::string& folder) : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        // inotify can watch only a path that exists, and the profile folder may not have been
        // created yet.
        std::filesystem::create_directories(folder);
        EXPECT_GE(::inotify_add_watch(m_fd, folder.c_str(), IN_CREATE | IN_MOVED_TO), 0);
    }
    ~Arrivals() { ::close(m_fd); }
    // A copy would close the same descriptor a second time.
    Arrivals(const Arrivals&) = delete;
    Arrivals& operator=(const Arrivals&) = delete;

    // Adds the waiting events to the totals and returns the total for name, so the result counts
    // from construction, not from the previous call. A name that never arrived gives 0.
    int At(const std::string& name)
    {
        // The bytes are read in place as inotify_event records, hence the alignment. One read
        // returns several whole records.
        alignas(inotify_event) char buffer[16 * 1024];
        for (ssize_t n; (n = ::read(m_fd, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // Events without a name have len 0 and concern no file in the folder.
                if (event->len > 0)
                    ++m_arrivals[event->name];
                // Records vary in length: a 16-byte header, then len bytes of zero-padded name.
                // "Korvalin.ini" needs 13 bytes with its terminator and is padded to 16, so the
                // next record starts 32 bytes further on.
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return m_arrivals[name];
    }

private:
    int m_fd;
    std::map<std::string, int> m_arrivals;
};

TEST_F(CMainFrameTest, SaveCopiesTheWorkOverTheMainDatabaseKeepsOldAndStoresTheSelection)
{
    Seeded ids = SeedMain();
    // Read before the start, as the content that old.mdb must hold after the save.
    std::string before = ReadFileBytes(DbPath("Korvalin.mdb"));
    ASSERT_TRUE(Start());
    CBaumassnahme project;
    project.Baumassnahme_ID = -1;
    project.Name = "Neubau West";
    // Makes the working copy differ from the main database, so that the comparisons below can tell
    // a real save from none.
    ASSERT_TRUE(Db()->AddBaumassnahme(project));
    Db()->m_BM_ID = ids.projectNord;
    Db()->m_BL_ID = ids.workLos1;
    Db()->m_AB_ID = ids.sheet[2];
    // Created just before the save, so that profile writes made during the start are not counted.
    Arrivals profile(std::string(std::getenv("XDG_CONFIG_HOME")) + "/Quellmark GmbH");
    Command(ID_DATEI_SPEICHERN);
    EXPECT_FALSE(Db()->m_bModified);
    EXPECT_TRUE(Db()->IsOpen());
    EXPECT_EQ(ReadFileBytes(DbPath("old.mdb")), before);
    EXPECT_EQ(ReadFileBytes(DbPath("Korvalin.mdb")), ReadFileBytes(DbPath("temp.mdb")));
    // The default -5 is none of the seeded IDs, so a missing entry cannot pass for a stored one.
    EXPECT_EQ(int(AfxGetProfileInt("Last Selection", "BM_ID", -5)), ids.projectNord);
    EXPECT_EQ(int(AfxGetProfileInt("Last Selection", "BL_ID", -5)), ids.workLos1);
    EXPECT_EQ(int(AfxGetProfileInt("Last Selection", "AB_ID", -5)), ids.sheet[2]);
    // Three entries are stored but the file may arrive once; a separate write for each would give
    // 3.
    EXPECT_EQ(profile.At("Korvalin.ini"), 1) << "the selection in one write of the profile";
    // No file of the save is left behind.
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder + "db"))
        files.insert(entry.path().filename().string());
    // The journal is the open database's own.
    files.erase("temp.mdb-journal");
    // The exact set, so that an intermediate file left by the save fails the test. temp.mdb and
    // its lock belong here because the database is still open.
    EXPECT_EQ(files, (std::set<std::string>{"Korvalin.mdb", "old.mdb", "temp.mdb", "temp.mdb.lock"}));
}

TEST_F(CMainFrameTest, SaveWithoutMainDatabaseReportsTheRenameAndCreatesIt)
{
    CreateMain();
    ASSERT_TRUE(Start());
    // With no main file there is nothing to rename to old.mdb. The save reports that, but must
    // still go on to create Korvalin.mdb.
    std::filesystem::remove(DbPath("Korvalin.mdb"));
    std::string text = "Datei " + DbPath("Korvalin.mdb") + " kann nicht umbenannt werden!";
    ExpectMessageBox(text.c_str(), IDOK, MB_OK | MB_ICONERROR);
    Command(ID_DATEI_SPEICHERN);
    EXPECT_TRUE(std::filesystem::exists(DbPath("Korvalin.mdb")));
    EXPECT_FALSE(Db()->m_bModified);
}

// The main database cannot be replaced (its place is taken by a folder):
// the save says so, keeps the modified flag, and a close with "Ja" stays open.
TEST_F(CMainFrameTest, FailedSaveKeepsTheWorkMarkedAndAClosePending)
{
    CreateMain();
    // The start finds a temp.mdb but no main database, and takes it over as unsaved work:
    // m_bModified is already set without an edit.
    std::filesystem::rename(DbPath("Korvalin.mdb"), DbPath("temp.mdb"));
    // Both names are blocked. With old.mdb free, the folder at Korvalin.mdb could simply be
    // renamed out of the way and the save would succeed.
    for (const char* blocked : {"Korvalin.mdb", "old.mdb"}) {
        std::filesystem::create_directories(DbPath(blocked));
        // The content matters: an empty folder could be removed or replaced by another folder, a
        // filled one makes both fail.
        WriteFileBytes(DbPath(blocked) + "/inhalt", "x");
    }
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Db()->m_bModified);
    ExpectMessageBox("Die Datenbank konnte nicht gespeichert werden!\n", IDOK, MB_OK | MB_ICONERROR);
    Command(ID_DATEI_SPEICHERN);
    EXPECT_TRUE(Db()->m_bModified);
    EXPECT_TRUE(Db()->IsOpen());
    // A failed save must not store the selection either; "none" is the default for a missing
    // entry.
    EXPECT_EQ(AfxGetProfileString("Last Selection", "BM_ID", "none"), "none");

    // The boxes come in this order: "Ja" starts a save, the save fails, and the close is
    // abandoned.
    ExpectMessageBox("Änderungen speichern?", IDYES, MB_YESNOCANCEL | MB_ICONQUESTION);
    ExpectMessageBox("Die Datenbank konnte nicht gespeichert werden!\n", IDOK);
    Command(ID_APP_EXIT);
    EXPECT_NE(Frame(), nullptr);
    // The main database was renamed to this name above, so it is the sole copy of the work and has
    // to survive.
    EXPECT_TRUE(std::filesystem::exists(DbPath("temp.mdb")));
}

// Another program puts a file of its own at the name temp.mdb while the
// program runs (a sync client): Ctrl+S writes the session's work over
// Korvalin.mdb, not that file, and the close leaves that file alone.
TEST_F(CMainFrameTest, SaveWritesTheSessionsWorkEvenWhenTemporaryNameIsTakenOver)
{
    CreateMain();
    ASSERT_TRUE(Start());
    CBaumassnahme project;
    project.Baumassnahme_ID = -1;
    project.Name = "Neubau West";
    ASSERT_TRUE(Db()->AddBaumassnahme(project));
    // An open file follows its inode on Linux, not its name. The session therefore goes on writing
    // to what is now weg.mdb, and the name temp.mdb is free for the foreign file.
    std::filesystem::rename(DbPath("temp.mdb"), DbPath("weg.mdb"));
    const std::string foreign = "vom Synchronisierer";
    WriteFileBytes(DbPath("temp.mdb"), foreign);
    // Keys go to the focused widget as from a keyboard; the frame stands in when nothing has the
    // focus.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : Frame()->GetQWidget();
    // The text is the control character of Ctrl+S: S is the 19th letter, 0x13. sendEvent delivers
    // at once, so the save is over when the next line runs.
    QKeyEvent ctrlS(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier, QStringLiteral("\x13"));
    QApplication::sendEvent(target, &ctrlS);
    EXPECT_FALSE(Db()->m_bModified);
    EXPECT_EQ(ReadFileBytes(DbPath("Korvalin.mdb")), ReadFileBytes(DbPath("weg.mdb")));
    CDb saved;
    // Opened as a copy outside the db folder, so that the check does not touch the session's own
    // files.
    std::filesystem::copy_file(DbPath("Korvalin.mdb"), m_folder + "probe.mdb");
    ASSERT_TRUE(saved.Open((m_folder + "probe.mdb").c_str(), ""));
    CBaumassnahme found;
    // The insert started from -1; this lookup relies on AddBaumassnahme having put the new ID into
    // project.
    found.Baumassnahme_ID = project.Baumassnahme_ID;
    EXPECT_TRUE(saved.GetBaumassnahme(found));
    EXPECT_EQ(found.Name, "Neubau West");

    // The close does not delete a file that is not the session's own. It warns, but still ends.
    std::string kept = "Datei " + DbPath("temp.mdb") + " konnte nicht gelöscht werden!";
    ExpectMessageBox(kept.c_str(), IDOK, MB_OK | MB_ICONWARNING);
    Frame()->GetQWidget()->close();
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
    EXPECT_EQ(ReadFileBytes(DbPath("temp.mdb")), foreign);
}

TEST_F(CMainFrameTest, CloseWithoutChangesAsksNothingAndDeletesTheWorkingCopy)
{
    CreateMain();
    ASSERT_TRUE(Start());
    Command(ID_APP_EXIT);
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
    EXPECT_FALSE(std::filesystem::exists(DbPath("temp.mdb")));
    EXPECT_TRUE(std::filesystem::exists(DbPath("Korvalin.mdb")));
}

// Cancel keeps the frame and temp.mdb, "Nein" closes and drops the work, "Ja" closes after a save.
// A changed Korvalin.mdb is the sign of the save.
TEST_F(CMainFrameTest, CloseWithChangesHonoursCancelNoAndYes)
{
    struct Case {
        int answer;
        bool closes;
        bool saved;
    };
    for (Case c : {Case{IDCANCEL, false, false}, Case{IDNO, true, false}, Case{IDYES, true, true}}) {
        SCOPED_TRACE(c.answer);
        // Gives each answer a fresh application and folder. The fixture is already set up on
        // entry, so it is torn down first; the last SetUp is matched by GoogleTest's own TearDown.
        TearDown();
        SetUp();
        CreateMain();
        std::string before = ReadFileBytes(DbPath("Korvalin.mdb"));
        ASSERT_TRUE(Start());
        CBaumassnahme project;
        project.Baumassnahme_ID = -1;
        project.Name = "Neubau West";
        ASSERT_TRUE(Db()->AddBaumassnahme(project));
        ExpectMessageBox("Änderungen speichern?", c.answer, MB_YESNOCANCEL | MB_ICONQUESTION);
        Command(ID_APP_EXIT);
        EXPECT_EQ(m_app->m_pMainWnd == nullptr, c.closes);
        EXPECT_EQ(std::filesystem::exists(DbPath("temp.mdb")), !c.closes);
        EXPECT_EQ(ReadFileBytes(DbPath("Korvalin.mdb")) != before, c.saved);
    }
}

TEST_F(CMainFrameTest, ClosingWritesThePlacementThatTheNextStartRestores)
{
    CreateMain();
    // Left, top, right and bottom. Written before Start, because the frame takes its placement
    // from the profile while it starts.
    AfxWriteProfileString("Window size", "Rect", "0040 0050 0640 0530");
    ASSERT_TRUE(Start());
    WINDOWPLACEMENT placement{};
    Frame()->GetWindowPlacement(&placement);
    EXPECT_EQ(placement.rcNormalPosition.left, 40);
    EXPECT_EQ(placement.rcNormalPosition.bottom, 530);
    Command(ID_APP_EXIT);
    EXPECT_EQ(AfxGetProfileString("Window size", "Rect", ""), "0040 0050 0640 0530");
    // The default 7 separates a missing entry from a stored 0.
    EXPECT_EQ(int(AfxGetProfileInt("Window size", "max", 7)), 0);
    EXPECT_EQ(int(AfxGetProfileInt("Window size", "icon", 7)), 0);
}

TEST_F(CMainFrameTest, HiddenStatusBarAndTheToolbarsSideComeBackAtTheNextStart)
{
    CreateMain();
    ASSERT_TRUE(Start());
    auto* toolbar = dynamic_cast<CToolBar*>(AfxFindControlBar(Frame(), AFX_IDW_TOOLBAR));
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(toolbar->GetDockSide(), CBRS_ALIGN_TOP);
    Command(ID_VIEW_STATUS_BAR);
    ASSERT_TRUE(toolbar->DockAt(CBRS_ALIGN_LEFT)); // where the user dragged it
    Command(ID_APP_EXIT);
    ASSERT_EQ(m_app->m_pMainWnd, nullptr);

    // The old application has to be gone before the new one is built. Assigning make_unique
    // directly would have both alive for a moment.
    m_app.reset();
    m_app = std::make_unique<TestApp>();
    m_app->SetProgramFolder(m_folder.c_str());
    ASSERT_TRUE(Start());
    // Looked up again, as the bars found before belonged to the first frame.
    CControlBar* status = AfxFindControlBar(Frame(), AFX_IDW_STATUS_BAR);
    toolbar = dynamic_cast<CToolBar*>(AfxFindControlBar(Frame(), AFX_IDW_TOOLBAR));
    ASSERT_NE(status, nullptr);
    ASSERT_NE(toolbar, nullptr);
    EXPECT_FALSE(status->IsWindowVisible());
    EXPECT_TRUE(toolbar->IsWindowVisible());
    EXPECT_EQ(toolbar->GetDockSide(), CBRS_ALIGN_LEFT);
    // The menu item has to agree with the restored state, so its check mark must be off.
    CCmdUI state;
    state.m_nID = ID_VIEW_STATUS_BAR;
    ASSERT_TRUE(state.DoUpdate(Frame()));
    EXPECT_EQ(state.m_nCheck, 0);
}

// "icon" and "max" as stored by a close, and what the next start makes of them.
TEST_F(CMainFrameTest, MinimisedAndMaximisedStatesComeBackAtTheNextStart)
{
    struct Case {
        int icon, max;
        bool minimised, maximised;
    };
    // The two flags are independent: with both at 1 the window is minimised and also carries the
    // maximised state.
    const Case cases[] = {{0, 0, false, false}, {0, 1, false, true}, {1, 0, true, false}, {1, 1, true, true}};
    CreateMain();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "icon " << c.icon << ", max " << c.max);
        AfxWriteProfileString("Window size", "Rect", "0040 0050 0640 0530");
        AfxWriteProfileInt("Window size", "icon", c.icon);
        AfxWriteProfileInt("Window size", "max", c.max);
        ASSERT_TRUE(Start());
        QWidget* window = Frame()->GetQWidget();
        EXPECT_EQ(window->isMinimized(), c.minimised);
        EXPECT_EQ(bool(window->windowState() & Qt::WindowMaximized), c.maximised);
        Command(ID_APP_EXIT);
        ASSERT_EQ(m_app->m_pMainWnd, nullptr);
        EXPECT_EQ(int(AfxGetProfileInt("Window size", "icon", 7)), c.icon);
        EXPECT_EQ(int(AfxGetProfileInt("Window size", "max", 7)), c.max);
        // The stored rectangle stays the normal one, even when the window was closed maximised or
        // minimised.
        EXPECT_EQ(AfxGetProfileString("Window size", "Rect", ""), "0040 0050 0640 0530");
        m_app.reset();
        m_app = std::make_unique<TestApp>();
        m_app->SetProgramFolder(m_folder.c_str());
    }
}

// Right and bottom are edges, not sizes: the default window is 490 wide and 390 high.
TEST_F(CMainFrameTest, EmptyRectGivesTheDefaultWindow)
{
    CreateMain();
    ASSERT_TRUE(Start());
    WINDOWPLACEMENT placement{};
    Frame()->GetWindowPlacement(&placement);
    EXPECT_EQ(placement.rcNormalPosition.left, 10);
    EXPECT_EQ(placement.rcNormalPosition.top, 10);
    EXPECT_EQ(placement.rcNormalPosition.right, 500);
    EXPECT_EQ(placement.rcNormalPosition.bottom, 400);
}

TEST(ParseWindowRectTest, ReadsFourBlankSeparatedNumbers)
{
    struct Case {
        const char* text;
        bool ok;
        RECT rect;
    };
    // Numbers are decimal despite leading zeros, so "0010" is 10 and not octal 8; more than four
    // digits and a minus sign are accepted. With fewer than four numbers the call fails and the
    // rectangle keeps its initial 1s.
    const Case cases[] = {
        {"0010 0020 0500 0400", true, {10, 20, 500, 400}},
        {"12345 20 -8 7", true, {12345, 20, -8, 7}},
        {"10 20 30", false, {1, 1, 1, 1}},
        {"", false, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        RECT rect{1, 1, 1, 1};
        EXPECT_EQ(ParseWindowRect(c.text, rect), c.ok) << c.text;
        EXPECT_EQ(rect.left, c.rect.left) << c.text;
        EXPECT_EQ(rect.right, c.rect.right) << c.text;
    }
}

TEST_F(CMainFrameTest, SwitchingToTheShownModeChangesOnlyTheTitleAndHauptmenueIsGreyed)
{
    CreateMain();
    ASSERT_TRUE(Start());
    // Mode 1 is already showing after the start, so just the title may change.
    m_app->SwitchView(1, "Korvalin 2.6.47 - anders");
    CString title;
    Frame()->GetWindowText(title);
    EXPECT_EQ(title, "Korvalin 2.6.47 - anders");
    EXPECT_EQ(Frame()->GetViewMode(), 1);
    CCmdUI ui;
    ui.m_nID = ID_HAUPTMENUE;
    ui.DoUpdate(Frame());
    EXPECT_FALSE(ui.m_bEnabled);
}

TEST_F(CMainFrameTest, SelectionMenuEnablesWhatHasAHandlerAndGreysTheRest)
{
    CreateMain();
    ASSERT_TRUE(Start());
    std::map<UINT, bool> enabled;
    // A std::function, because the lambda calls itself for submenus. It refreshes each popup
    // before reading it, since the enabled states are brought up to date there. Actions without
    // data, such as separators, have no command and are skipped.
    std::function<void(QMenu*)> collect = [&](QMenu* menu) {
        Frame()->UpdateMenuItems(menu);
        for (QAction* action : menu->actions()) {
            if (action->menu())
                collect(action->menu());
            else if (action->data().isValid())
                enabled[action->data().value<uint>()] = action->isEnabled();
        }
    };
    auto* main = static_cast<QMainWindow*>(Frame()->GetQWidget());
    for (QAction* popup : main->menuBar()->actions()) {
        if (popup->menu())
            collect(popup->menu());
    }
    const std::pair<UINT, bool> expected[] = {
        {ID_DATEI_SPEICHERN, true}, {ID_APP_EXIT, true},         {ID_APP_ABOUT, true},
        {ID_FILE_PRINT_SETUP, true}, {ID_LAYOUT_RESET, true},    {ID_VIEW_NEIGUNG, false},
        {ID_VIEW_AUSWERTUNG, true}, {ID_NIVELLEMENT, false},    {ID_BM_EXPORT, false},
        {ID_DB_AUFTRAGGEBER, true}, {ID_STANDARDWERTE, true},   {ID_BM_IMPORT, true},
        {ID_FILE_PRINT, true},       {ID_FILE_PRINT_PREVIEW, true}, {ID_VIEW_TOOLBAR, true},
        {ID_DB_ZTVA, true},          {ID_DB_GERAETETYP, true},
    };
    for (const auto& [id, on] : expected) {
        // Without this check, enabled[id] would insert false for a command missing from the menus,
        // and the rows that expect false would pass.
        ASSERT_TRUE(enabled.count(id)) << id;
        EXPECT_EQ(enabled[id], on) << id;
    }
}

} // namespace
} // namespace korvalin::test
