/*
 * Checks how a start picks, copies and opens the database, and how it ends when that fails. Each
 * test first lays out its files, profile entries and expected message boxes, then calls Start, and
 * afterwards looks at the database object, the frame or the recorded end status. Korvalin.mdb is
 * the main database and temp.mdb the working copy the program opens. Both lie in the "db" folder
 * unless cfg.dat names another one.
 */
#include "tests/app/AppFixture.h"

#include "data/records/CBaumassnahme.h"
#include "data/tables/CreateDatabase.h"
#include "platform/core/FileLock.h"
#include "platform/core/Profile.h"
#include "tests/support/FileBytes.h"
#include "tests/support/MessageBoxQueue.h"

#include <filesystem>

namespace korvalin::test {
namespace {

using CKorvalinDocTest = AppTest;

TEST_F(CKorvalinDocTest, StartWithoutWorkingCopyCopiesTheMainDatabaseAndOpensIt)
{
    CreateMain();
    ASSERT_TRUE(Start());
    EXPECT_TRUE(std::filesystem::exists(DbPath("temp.mdb")));
    ASSERT_NE(Db(), nullptr);
    EXPECT_TRUE(Db()->IsOpen());
    EXPECT_FALSE(Db()->m_bModified);
    EXPECT_EQ(m_app->GetDocument()->GetDatabaseFolder(), CString((m_folder + "db").c_str()));
    CString title;
    Frame()->GetWindowText(title);
    EXPECT_EQ(title, "Korvalin 2.6.47 - Auswahl");
    EXPECT_TRUE(Frame()->IsWindowVisible());
}

TEST_F(CKorvalinDocTest, WorkingCopyLeftBehindIsReusedAndCountsAsModified)
{
    // Here the main database is seeded, copied to temp.mdb and then replaced by a fresh one. The
    // two projects found after the start can therefore only come from the working copy.
    Seeded ids = SeedMain();
    // The left-over working copy holds a project the main database lacks.
    std::filesystem::copy_file(DbPath("Korvalin.mdb"), DbPath("temp.mdb"));
    std::filesystem::remove(DbPath("Korvalin.mdb"));
    CreateMain();
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Db()->m_bModified);
    CBaumassnahme project;
    project.Baumassnahme_ID = ids.projectNord;
    EXPECT_TRUE(Db()->GetBaumassnahme(project));
    EXPECT_EQ(View()->GetProjectList().GetItemCount(), 2);
}

TEST_F(CKorvalinDocTest, LastSelectionOfTheProfileBecomesTheCurrentIds)
{
    Seeded ids = SeedMain();
    // Written after SetUp has cleared the section and before Start reads it. Restoring the
    // selection must not mark the database as modified.
    AfxWriteProfileInt("Last Selection", "BM_ID", ids.projectNord);
    AfxWriteProfileInt("Last Selection", "BL_ID", ids.workLos1);
    AfxWriteProfileInt("Last Selection", "AB_ID", ids.sheet[1]);
    ASSERT_TRUE(Start());
    EXPECT_EQ(Db()->m_BM_ID, ids.projectNord);
    EXPECT_EQ(Db()->m_BL_ID, ids.workLos1);
    EXPECT_EQ(Db()->m_AB_ID, ids.sheet[1]);
    EXPECT_FALSE(Db()->m_bModified);
}

TEST_F(CKorvalinDocTest, ProfileWithoutLastSelectionGivesNoCurrentIds)
{
    CreateMain();
    ASSERT_TRUE(Start());
    // SetUp deleted the "Last Selection" section, so -1 stands for no selection.
    EXPECT_EQ(Db()->m_BM_ID, -1);
    EXPECT_EQ(Db()->m_BL_ID, -1);
    EXPECT_EQ(Db()->m_AB_ID, -1);
}

TEST_F(CKorvalinDocTest, MissingMainDatabaseShowsItsPathAndEndsWithFailureStatus)
{
    // CreateMain is not called, so there is nothing to copy. The box is queued before Start, which
    // shows it while running.
    std::string main = DbPath("Korvalin.mdb");
    std::string text = "Es konnte keine temporäre Datenbank angelegt werden!\nDie Anwendung wird geschlossen !!!\n"
                       "Existiert " + main + "?";
    ExpectMessageBox(text.c_str(), IDOK, MB_OK | MB_ICONERROR);
    EXPECT_FALSE(Start());
    // TestApp records the status instead of ending the process; -1 would mean that EndAtOnce was
    // not called.
    EXPECT_EQ(m_app->m_endedWith, 1);
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
}

TEST_F(CKorvalinDocTest, FatalStartEndsTheProcessAtOnceWithStatusOne)
{
    // In this style the child process runs the test anew from its beginning up to the exit check,
    // instead of continuing from a plain fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    m_app.reset();
    // A plain CKorvalinApp, without the override of TestApp, really ends the process. The exit
    // must happen inside InitInstance: if that call returned, the block would run to its end and
    // the check would fail.
    CKorvalinApp app;
    app.SetProgramFolder(m_folder.c_str());
    std::string text = "Es konnte keine temporäre Datenbank angelegt werden!\nDie Anwendung wird geschlossen !!!\n"
                       "Existiert " + DbPath("Korvalin.mdb") + "?";
    // The box is expected in the child process, which alone shows it.
    EXPECT_EXIT(
        {
            ExpectMessageBox(text.c_str(), IDOK, MB_OK | MB_ICONERROR);
            app.InitInstance();
            VerifyMessageBoxesShown();
        },
        testing::ExitedWithCode(1), "");
}

TEST_F(CKorvalinDocTest, WorkingCopyInUseByAnotherProcessEndsTheStart)
{
    CreateMain();
    std::filesystem::copy_file(DbPath("Korvalin.mdb"), DbPath("temp.mdb"));
    // Locks the working copy, not the main database, although the message names the latter. The
    // lock is held until Start has returned; released earlier, it would not block the start.
    int held = AfxLockFileExclusive(DbPath("temp.mdb").c_str());
    ASSERT_GE(held, 0);
    std::string text = "Auf die Datenbank:\n" + DbPath("Korvalin.mdb") +
                       "\ngreift zurzeit ein anderer Benutzer zu\n\nDie Anwendung kann deshalb nicht geöffnet werden "
                       "!\nVersuchen Sie es bitte zu einem späteren Zeitpunkt erneut !\n";
    ExpectMessageBox(text.c_str(), IDOK, MB_OK | MB_ICONERROR);
    EXPECT_FALSE(Start());
    EXPECT_EQ(m_app->m_endedWith, 1);
    AfxUnlockFile(held);
}

TEST_F(CKorvalinDocTest, FailedStartKeepsTheStoredWindowPlacement)
{
    // Stands for a placement kept from an earlier session. A start that fails must not overwrite
    // it with that of a frame the user never saw.
    AfxWriteProfileString("Window size", "Rect", "0100 0100 0900 0700");
    std::string text = "Es konnte keine temporäre Datenbank angelegt werden!\nDie Anwendung wird geschlossen !!!\n"
                       "Existiert " + DbPath("Korvalin.mdb") + "?";
    ExpectMessageBox(text.c_str(), IDOK);
    EXPECT_FALSE(Start());
    EXPECT_EQ(AfxGetProfileString("Window size", "Rect", ""), "0100 0100 0900 0700");
}

TEST_F(CKorvalinDocTest, DatabaseThatDoesNotOpenEndsTheStartWithFailureStatus)
{
    // The file exists, so this gets further than a missing database and fails on opening. Two
    // boxes follow in this order: the error from the database layer, then the notice that the
    // application closes.
    WriteFileBytes(DbPath("Korvalin.mdb"), "keine Datenbank");
    AfxWriteProfileString("Window size", "Rect", "0100 0100 0900 0700");
    ExpectMessageBox("Fehler: in Tabelle oder Index: Error DAO bd7: Ungültiges Kennwort oder keine gültige "
                     "Datenbank.\nSrc: DAO.Database\nBitte diese Meldung dem Hersteller mitteilen!",
                     IDOK);
    ExpectMessageBox("Die Datenbank konnte nicht geöffnet werden!\nDie Anwendung wird daher geschlossen!", IDOK,
                     MB_OK | MB_ICONERROR);
    EXPECT_FALSE(Start());
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
    // The failure status is read from ExitInstance here, not from m_endedWith.
    EXPECT_EQ(m_app->ExitInstance(), 1);
    // The frame that was never shown leaves the stored placement alone.
    EXPECT_EQ(AfxGetProfileString("Window size", "Rect", ""), "0100 0100 0900 0700");
}

TEST_F(CKorvalinDocTest, UnwritableConfiguredFolderWarnsAndFallsBackToTheDbFolder)
{
    CreateMain();
    // The parent "nirgends" does not exist either, so nothing can be written there. The message
    // shows the path without the blank after the colon and without the line end of cfg.dat.
    std::string missing = m_folder + "nirgends/tief";
    WriteFileBytes(m_folder + "cfg.dat", "db-pfad: " + missing + "\r\n");
    std::string text = "Fehler bein schreiben im das Verzeichnis: " + missing;
    ExpectMessageBox(text.c_str(), IDOK, MB_OK | MB_ICONWARNING);
    ASSERT_TRUE(Start());
    EXPECT_EQ(m_app->GetDocument()->GetDatabaseFolder(), CString((m_folder + "db").c_str()));
}

TEST_F(CKorvalinDocTest, ConfiguredFolderHoldsTheWorkingCopy)
{
    std::string other = m_folder + "daten";
    std::filesystem::create_directories(other);
    // Only the configured folder gets a main database. A start that ignored cfg.dat would find
    // none in "db" and fail.
    korvalin::CreateFreshDatabase((other + "/Korvalin.mdb").c_str(), "");
    WriteFileBytes(m_folder + "cfg.dat", "db-pfad:" + other + "\r\n");
    ASSERT_TRUE(Start());
    EXPECT_TRUE(std::filesystem::exists(other + "/temp.mdb"));
    EXPECT_FALSE(std::filesystem::exists(DbPath("temp.mdb")));
}

} // namespace
} // namespace korvalin::test
