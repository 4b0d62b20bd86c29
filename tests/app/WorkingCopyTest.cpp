// The save of the working copy over the main database, failed and stopped at
// each of its file calls in turn. After every failure Korvalin.mdb (or
// old.mdb) holds the last saved state and temp.mdb the work, the database
// stays marked as modified and a close in progress is abandoned; after every
// kill the next start finds the work and the last saved state.
#include "tests/app/AppFixture.h"

#include "app/WorkingCopy.h"
#include "data/records/CBaumassnahme.h"
#include "platform/core/Profile.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FileOpsFaults.h"
#include "tests/support/MessageBoxQueue.h"
#include "tests/support/TemporaryHome.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace korvalin::test {
namespace {

// What a save leaves when one of its calls fails, and what the next start
// finds when the program is killed at that call.
enum class Result { Saved, SavedAfterRenameMessage, Failed };
enum class Old { AsBefore, LastSaved };
enum class MainAfterKill { LastSaved, Work };

struct SaveStep {
    const char* call;
    int err;
    Result result;
    Old old;
    MainAfterKill main;
};

// The calls of a save when old.mdb exists, in order; the copy of the
// session's open working copy repeats the read and write rows for each block
// of temp.mdb, then reads its end.
const SaveStep kCreate = {"create Korvalin.mdb.neu-*", ENOSPC, Result::Failed, Old::AsBefore, MainAfterKill::LastSaved};
const SaveStep kRead = {"read temp.mdb", EIO, Result::Failed, Old::AsBefore, MainAfterKill::LastSaved};
const SaveStep kWrite = {"write Korvalin.mdb.neu-*", ENOSPC, Result::Failed, Old::AsBefore, MainAfterKill::LastSaved};
const SaveStep kAfterCopy[] = {
    {"fsync Korvalin.mdb.neu-*", EIO, Result::Failed, Old::AsBefore, MainAfterKill::LastSaved},
    {"close Korvalin.mdb.neu-*", EIO, Result::Failed, Old::AsBefore, MainAfterKill::LastSaved},
    // Without a second name of Korvalin.mdb, old.mdb stays as it was.
    {"link Korvalin.mdb -> old.mdb.neu-*", EACCES, Result::SavedAfterRenameMessage, Old::AsBefore,
     MainAfterKill::LastSaved},
    {"rename Korvalin.mdb.neu-* -> Korvalin.mdb", EIO, Result::Failed, Old::AsBefore, MainAfterKill::LastSaved},
    {"fsync-folder db", EIO, Result::Saved, Old::LastSaved, MainAfterKill::Work},
    // The last call: a rename lost to a power cut is the kill before it.
    {"rename old.mdb.neu-* -> old.mdb", EIO, Result::SavedAfterRenameMessage, Old::AsBefore, MainAfterKill::Work},
};

std::vector<SaveStep> SaveSteps(size_t blocks)
{
    std::vector<SaveStep> steps = {kCreate};
    for (size_t i = 0; i < blocks; ++i) {
        steps.push_back(kRead);
        steps.push_back(kWrite);
    }
    steps.push_back(kRead);
    steps.insert(steps.end(), std::begin(kAfterCopy), std::end(kAfterCopy));
    return steps;
}

const char kSaveFailed[] = "Die Datenbank konnte nicht gespeichert werden!\n";

class WorkingCopySaveTest : public AppTest {
protected:
    // A started program whose main database has been saved once (so old.mdb
    // exists) and whose working copy holds one more project since.
    void StartWithUnsavedWork()
    {
        CreateMain();
        ASSERT_TRUE(Start());
        AddProject("Neubau West");
        PressCtrlS();
        ASSERT_FALSE(Db()->m_bModified);
        m_saved = ReadFileBytes(DbPath("Korvalin.mdb"));
        m_older = ReadFileBytes(DbPath("old.mdb"));
        m_work = AddProject("Umbau Süd");
        Db()->m_BM_ID = m_work;
        ASSERT_TRUE(Db()->m_bModified);
    }

    LONG AddProject(const char* name)
    {
        CBaumassnahme project;
        project.Baumassnahme_ID = -1;
        project.Name = name;
        EXPECT_TRUE(Db()->AddBaumassnahme(project));
        return project.Baumassnahme_ID;
    }

    bool HoldsTheWork(CDb& db)
    {
        CBaumassnahme project;
        project.Baumassnahme_ID = m_work;
        return db.GetBaumassnahme(project) && project.Name == "Umbau Süd";
    }

    // Opens a copy, so that the file itself stays as the save left it.
    bool FileHoldsTheWork(const std::string& path)
    {
        std::string probe = NewScratchFolder() + "/probe.mdb";
        std::filesystem::copy_file(path, probe);
        CDb db;
        return db.Open(probe.c_str(), "") && HoldsTheWork(db);
    }

    void PressCtrlS()
    {
        QWidget* target = QApplication::focusWidget();
        if (!target)
            target = Frame()->GetQWidget();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier, QStringLiteral("\x13"));
        QApplication::sendEvent(target, &press);
    }

    // The files of the database folder but the open database's journal.
    std::set<std::string> DbFiles() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder + "db"))
            names.insert(entry.path().filename().string());
        names.erase("temp.mdb-journal");
        return names;
    }

    bool Missing(const char* name) const { return !std::filesystem::exists(DbPath(name)); }
    // Whether the file holds exactly bytes (a database is too long to print).
    bool Holds(const char* name, const std::string& bytes) const
    {
        return !Missing(name) && ReadFileBytes(DbPath(name)) == bytes;
    }
    bool SameFiles(const char* a, const char* b) const
    {
        return !Missing(a) && !Missing(b) && ReadFileBytes(DbPath(a)) == ReadFileBytes(DbPath(b));
    }

    // The program as the next start after an end without a close finds it.
    void StartAgain()
    {
        TearDown();
        m_app = std::make_unique<TestApp>();
        m_app->SetProgramFolder(m_folder.c_str());
        ASSERT_TRUE(Start());
    }

    // The blocks in which a save of the running program's work copies it.
    size_t Blocks()
    {
        FileOpsFaults faults;
        EXPECT_EQ(m_app->GetDocument()->GetWorkingCopy()->Save(), WorkingCopy::Saved::Ok);
        return Writes(faults);
    }

    static size_t Writes(const FileOpsFaults& faults)
    {
        size_t writes = 0;
        for (const RecordedCall& call : faults.Calls())
            writes += call.call == FileCall::Write ? 1 : 0;
        return writes;
    }

    std::string m_saved;
    std::string m_older;
    LONG m_work = -1;
};

TEST_F(WorkingCopySaveTest, SaveMakesItsFileCallsInThisOrder)
{
    ASSERT_NO_FATAL_FAILURE(StartWithUnsavedWork());
    FileOpsFaults faults;
    PressCtrlS();
    size_t writes = Writes(faults);
    ASSERT_GE(writes, 1u);
    std::vector<std::string> expected;
    for (const SaveStep& step : SaveSteps(writes))
        expected.push_back(step.call);
    EXPECT_EQ(faults.Described(), expected);
    EXPECT_FALSE(Db()->m_bModified);
    EXPECT_TRUE(Holds("old.mdb", m_saved));
    EXPECT_TRUE(SameFiles("Korvalin.mdb", "temp.mdb"));
}

// Whether a descriptor of this process holds the file of that status after
// its last name went.
bool HeldWithoutAName(const struct stat& file)
{
    bool held = false;
    if (DIR* fds = ::opendir("/proc/self/fd")) {
        while (const dirent* entry = ::readdir(fds)) {
            struct stat st;
            if (entry->d_name[0] != '.' && ::fstat(std::atoi(entry->d_name), &st) == 0)
                held = held || (st.st_dev == file.st_dev && st.st_ino == file.st_ino && st.st_nlink == 0);
        }
        ::closedir(fds);
    }
    return held;
}

// The file old.mdb named before a save is let go once the save is done (its
// blocks are freed off the save's path): no descriptor keeps it.
TEST_F(WorkingCopySaveTest, TheStateTwoSavesBackIsLetGo)
{
    ASSERT_NO_FATAL_FAILURE(StartWithUnsavedWork());
    struct stat older;
    ASSERT_EQ(::stat(DbPath("old.mdb").c_str(), &older), 0);
    PressCtrlS();
    ASSERT_TRUE(Holds("old.mdb", m_saved));
    bool held = true;
    for (int wait = 0; wait < 1000 && (held = HeldWithoutAName(older)); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(held);
}

// Each call of the save fails in turn, once from Ctrl+S and once from the
// close box answered "Ja".
TEST_F(WorkingCopySaveTest, EachFailedStepKeepsTheLastSavedStateAndTheWork)
{
    ASSERT_NO_FATAL_FAILURE(StartWithUnsavedWork());
    const std::vector<SaveStep> steps = SaveSteps(Blocks());
    for (bool closing : {false, true}) {
        for (size_t k = 1; k <= steps.size(); ++k) {
            const SaveStep& step = steps[k - 1];
            SCOPED_TRACE(std::to_string(k) + ": " + step.call + (closing ? ", closing" : ", Ctrl+S"));
            TearDown();
            SetUp();
            ASSERT_NO_FATAL_FAILURE(StartWithUnsavedWork());
            std::string main = DbPath("Korvalin.mdb");
            FileOpsFaults faults;
            faults.FailAt(k, step.err);
            if (closing)
                ExpectMessageBox("Änderungen speichern?", IDYES, MB_YESNOCANCEL | MB_ICONQUESTION);
            if (step.result == Result::SavedAfterRenameMessage)
                ExpectMessageBox(("Datei " + main + " kann nicht umbenannt werden!").c_str(), IDOK,
                                 MB_OK | MB_ICONERROR);
            if (step.result == Result::Failed)
                ExpectMessageBox(kSaveFailed, IDOK, MB_OK | MB_ICONERROR);
            if (closing)
                Frame()->GetQWidget()->close(); // the close box
            else
                PressCtrlS();
            ASSERT_GE(faults.Calls().size(), k);
            EXPECT_EQ(faults.Describe(k), step.call);

            std::set<std::string> files = DbFiles();
            EXPECT_TRUE(files.erase("Korvalin.mdb"));
            files.erase("old.mdb");
            files.erase("temp.mdb");
            files.erase("temp.mdb.lock");
            EXPECT_TRUE(files.empty()) << "left behind: " << *files.begin();
            if (step.old == Old::AsBefore)
                EXPECT_TRUE(Holds("old.mdb", m_older)) << "old.mdb as before";
            else
                EXPECT_TRUE(Holds("old.mdb", m_saved)) << "old.mdb the last saved state";

            if (step.result == Result::Failed) {
                EXPECT_TRUE(Holds("Korvalin.mdb", m_saved)) << "Korvalin.mdb the last saved state";
                ASSERT_NE(Frame(), nullptr) << "the close goes on after a failed save";
                EXPECT_TRUE(Db()->IsOpen());
                EXPECT_TRUE(Db()->m_bModified);
                EXPECT_TRUE(HoldsTheWork(*Db()));
                EXPECT_EQ(int(AfxGetProfileInt("Last Selection", "BM_ID", -5)), -1);
            } else {
                EXPECT_TRUE(FileHoldsTheWork(main));
                EXPECT_EQ(int(AfxGetProfileInt("Last Selection", "BM_ID", -5)), m_work);
                if (closing) {
                    EXPECT_EQ(Frame(), nullptr);
                    EXPECT_TRUE(Missing("temp.mdb"));
                } else {
                    EXPECT_FALSE(Db()->m_bModified);
                    EXPECT_TRUE(SameFiles("Korvalin.mdb", "temp.mdb"));
                }
            }
        }
    }
}

// The new copy cannot take the main database's name, and a call of the
// clean-up fails too: Korvalin.mdb keeps the last saved state, old.mdb the
// one before, temp.mdb the work, and the database stays marked as modified.
// The next start removes what the clean-up left and keeps old.mdb.
TEST_F(WorkingCopySaveTest, FailedSaveWhoseCleanUpFailsTooKeepsTheLastSavedState)
{
    const char* const seconds[] = {"unlink old.mdb.neu-*", "unlink Korvalin.mdb.neu-*"};
    ASSERT_NO_FATAL_FAILURE(StartWithUnsavedWork());
    const std::vector<SaveStep> steps = SaveSteps(Blocks());
    const size_t renameNew = steps.size() - 2;
    ASSERT_EQ(std::string(steps[renameNew - 1].call), "rename Korvalin.mdb.neu-* -> Korvalin.mdb");
    for (size_t i = 0; i < std::size(seconds); ++i) {
        SCOPED_TRACE(seconds[i]);
        TearDown();
        SetUp();
        ASSERT_NO_FATAL_FAILURE(StartWithUnsavedWork());
        {
            FileOpsFaults faults;
            faults.FailAt(renameNew, EIO);
            faults.FailAt(renameNew + 1 + i, EIO);
            ExpectMessageBox(kSaveFailed, IDOK, MB_OK | MB_ICONERROR);
            PressCtrlS();
            ASSERT_GE(faults.Calls().size(), renameNew + 1 + i);
            EXPECT_EQ(faults.Describe(renameNew + 1 + i), seconds[i]);
        }
        EXPECT_TRUE(Holds("Korvalin.mdb", m_saved)) << "Korvalin.mdb the last saved state";
        EXPECT_TRUE(Holds("old.mdb", m_older)) << "old.mdb as before";
        EXPECT_EQ(DbFiles().size(), 5u) << "one file left behind beside the four";
        EXPECT_TRUE(Db()->m_bModified);
        EXPECT_TRUE(HoldsTheWork(*Db()));

        StartAgain();
        EXPECT_TRUE(Holds("Korvalin.mdb", m_saved));
        EXPECT_TRUE(Holds("old.mdb", m_older));
        EXPECT_EQ(DbFiles(), (std::set<std::string>{"Korvalin.mdb", "old.mdb", "temp.mdb", "temp.mdb.lock"}));
        EXPECT_TRUE(HoldsTheWork(*Db()));
    }
}

// The program is killed at each call of the save in turn. Korvalin.mdb is
// never missing; the next start takes over temp.mdb with the work, removes
// what the save left, and finds the last saved state in Korvalin.mdb (the
// work, once the new copy had taken its name) and the one before it in
// old.mdb.
TEST_F(WorkingCopySaveTest, KilledAtEachStepTheNextStartFindsTheWorkAndTheLastSavedState)
{
    ASSERT_NO_FATAL_FAILURE(StartWithUnsavedWork());
    const std::vector<SaveStep> steps = SaveSteps(Blocks());
    for (size_t k = 1; k <= steps.size(); ++k) {
        const SaveStep& step = steps[k - 1];
        SCOPED_TRACE(std::to_string(k) + ": " + step.call);
        TearDown();
        SetUp();
        ASSERT_NO_FATAL_FAILURE(StartWithUnsavedWork());
        {
            FileOpsFaults faults;
            faults.StopAt(k);
            EXPECT_THROW(Frame()->Save(), SimulatedKill);
            ASSERT_TRUE(faults.Stopped());
            EXPECT_EQ(faults.Describe(k), step.call);
            // The windows go without their close, as at a kill.
            TearDown();
        }
        if (step.main == MainAfterKill::LastSaved)
            EXPECT_TRUE(Holds("Korvalin.mdb", m_saved)) << "Korvalin.mdb the last saved state";
        else
            EXPECT_TRUE(FileHoldsTheWork(DbPath("Korvalin.mdb")));
        StartAgain();
        EXPECT_TRUE(Db()->m_bModified);
        EXPECT_TRUE(HoldsTheWork(*Db()));
        if (step.main == MainAfterKill::LastSaved)
            EXPECT_TRUE(Holds("old.mdb", m_older)) << "old.mdb as before";
        else
            EXPECT_TRUE(Holds("old.mdb", m_saved)) << "old.mdb the last saved state";
        EXPECT_EQ(DbFiles(), (std::set<std::string>{"Korvalin.mdb", "old.mdb", "temp.mdb", "temp.mdb.lock"}));
    }
}

} // namespace
} // namespace korvalin::test
