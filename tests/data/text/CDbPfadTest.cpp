/*
 * Runs CDbPfad against a real temporary program folder: a test writes cfg.dat, calls Lese through
 * Read, then compares the return value, GetPfad and GetStatus. Three outcomes are told apart: no
 * folder configured (false, empty path, status 0), a configured folder that cannot be written
 * (false, path kept, status 1) and a folder that is taken (true, path, status 0). USERNAME is
 * process-wide and ends up in the path, so the fixture pins it for each test. The last test
 * compares GetProgramFolder with /proc/self/exe, which ties the suite to Linux.
 */
#include "data/text/CDbPfad.h"

#include "tests/data/TempFolder.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FileOpsFaults.h"
#include "tests/support/MessageBoxQueue.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using korvalin::test::ReadFileBytes;
using korvalin::test::TempFolder;
using korvalin::test::WriteFileBytes;

// Bare names without the folder part. A set is used because directory iteration has no fixed
// order; an empty folder gives an empty set.
std::set<std::string> NamesIn(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// A program folder of its own with a database folder "db" in it; USERNAME is
// set to "tester" for the test and restored afterwards.
class CDbPfadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here ends SetUp and keeps the test body from running, so no test works
        // without its folder.
        ASSERT_TRUE(m_program.Ok());
        fs::create_directory(DbFolder());
        const char* user = std::getenv("USERNAME");
        // Unset and empty are different states that m_savedUser alone cannot tell apart, so
        // TearDown needs this flag to choose between setenv and unsetenv.
        m_hadUser = user != nullptr;
        // Copied before setenv below, which may invalidate the pointer that getenv returned.
        m_savedUser = user ? user : "";
        setenv("USERNAME", "tester", 1);
    }
    void TearDown() override
    {
        if (m_hadUser)
            setenv("USERNAME", m_savedUser.c_str(), 1);
        else
            unsetenv("USERNAME");
    }

    std::string DbFolder() const { return m_program / "db"; }
    void WriteConfig(const std::string& bytes) { WriteFileBytes(m_program / "cfg.dat", bytes); }
    // Lese gets the folder, not the file name; it finds cfg.dat in there itself.
    bool Read() { return m_pfad.Lese(m_program.Path().c_str()); }

    TempFolder m_program;
    CDbPfad m_pfad;

private:
    bool m_hadUser = false;
    std::string m_savedUser;
};

TEST_F(CDbPfadTest, StartsEmpty)
{
    EXPECT_EQ(m_pfad.GetPfad(), "");
    EXPECT_EQ(m_pfad.GetStatus(), 0);
}

TEST_F(CDbPfadTest, NoConfiguredFolderGivesFalseWithoutMessage)
{
    // The key is matched with its case and only at column 0, and a value of nothing but blanks
    // counts as no folder. None of these rows is an error, so the status stays 0.
    const struct {
        const char* name;
        const char* config; // nullptr: no cfg.dat at all
    } cases[] = {
        {"no cfg.dat", nullptr},
        {"no db-pfad line", "andere: x\r\n"},
        {"empty value", "db-pfad:   \r\n"},
        {"upper-case key", "DB-PFAD: /tmp\r\n"},
        {"key not at the line start", " db-pfad: /tmp\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the file of the previous row, so that the nullptr row really runs without one.
        // Removing a file that does not exist is no error for fs::remove.
        fs::remove(m_program / "cfg.dat");
        if (c.config)
            WriteConfig(c.config);
        EXPECT_FALSE(Read());
        EXPECT_EQ(m_pfad.GetPfad(), "");
        EXPECT_EQ(m_pfad.GetStatus(), 0);
    }
}

TEST_F(CDbPfadTest, WritableFolderIsTakenTrimmedAndLeavesNoFileBehind)
{
    // Two blanks before and after the value; the path compared below has neither.
    WriteConfig("# Korvalin\r\ndb-pfad:  " + DbFolder() + "  \r\n");
    EXPECT_TRUE(Read());
    EXPECT_EQ(m_pfad.GetPfad(), DbFolder());
    EXPECT_EQ(m_pfad.GetStatus(), 0);
    // The write test creates a file in the folder, so an empty folder afterwards shows that it was
    // removed again.
    EXPECT_TRUE(NamesIn(DbFolder()).empty());
}

// Reading cfg.dat and the write test, failed at each step in turn: an
// unreadable cfg.dat counts as none; a write test that fails counts as a
// folder that cannot be written and leaves nothing behind; only a failed
// removal of the test file is reported, and the folder is taken.
TEST_F(CDbPfadTest, ReadAndWriteTestFailingAtEachStep)
{
    enum Result { NoFolder, NotWritable, Taken };
    // Row k describes the k-th file operation of one Lese call, so the order and number of rows
    // must match the calls exactly, including the three reads of cfg.dat. For example k = 6 fails
    // creating the test file with EACCES and gives NotWritable, while k = 9 fails its unlink and
    // gives Taken. An added or dropped file operation in Lese shifts the rows behind it.
    const struct {
        const char* call;
        int err;
        Result result;
    } steps[] = {
        {"open cfg.dat", EACCES, NoFolder},
        {"read cfg.dat", EIO, NoFolder},
        {"read cfg.dat", EIO, NoFolder},
        {"read cfg.dat", EIO, NoFolder},
        {"close cfg.dat", EIO, NoFolder},
        {"create korvalin-schreibtest-*", EACCES, NotWritable},
        {"write korvalin-schreibtest-*", ENOSPC, NotWritable},
        {"close korvalin-schreibtest-*", EIO, NotWritable},
        {"unlink korvalin-schreibtest-*", EBUSY, Taken},
    };
    WriteConfig("db-pfad: " + DbFolder() + "\r\n");
    for (size_t k = 1; k <= std::size(steps); ++k) {
        SCOPED_TRACE(steps[k - 1].call);
        Result result = steps[k - 1].result;
        // Empties the folder so that the count at the end of the step sees only what this step
        // left.
        for (const auto& entry : fs::directory_iterator(DbFolder()))
            fs::remove(entry.path());
        // A new object for each step, because the call numbers used below start at 1 for each
        // Read.
        korvalin::test::FileOpsFaults faults;
        faults.FailAt(k, steps[k - 1].err);
        // Must be announced before Read, since the box comes up during that call.
        if (result == Taken)
            korvalin::test::ExpectMessageBox("Datei kann nicht gelöscht werden!", IDOK, MB_ICONERROR);
        EXPECT_EQ(Read(), result == Taken);
        EXPECT_EQ(m_pfad.GetStatus(), result == NotWritable ? 1 : 0);
        EXPECT_EQ(m_pfad.GetPfad(), result == NoFolder ? "" : DbFolder());
        // Fatal on purpose: Describe(k) below needs at least k recorded calls.
        ASSERT_GE(faults.Calls().size(), k);
        // Shows that the fault hit the intended operation and not a neighbour with the same
        // outcome.
        EXPECT_EQ(faults.Describe(k), steps[k - 1].call);
        // Only the failed unlink leaves its one test file; a failed write or close must still
        // clean up.
        EXPECT_EQ(NamesIn(DbFolder()).size(), result == Taken ? 1u : 0u);
    }
}

TEST_F(CDbPfadTest, FirstDbPfadLineCounts)
{
    // The second folder exists too, so only the order of the lines can decide between them.
    fs::create_directory(m_program / "zweites");
    WriteConfig("db-pfad:" + DbFolder() + "\r\ndb-pfad:" + (m_program / "zweites") + "\r\n");
    EXPECT_TRUE(Read());
    EXPECT_EQ(m_pfad.GetPfad(), DbFolder());
}

TEST_F(CDbPfadTest, ExistingFileNamedATxtSurvivesTheWriteTest)
{
    // A file the user already has must not be overwritten or deleted by the write test, whatever
    // short name it carries.
    WriteFileBytes(DbFolder() + "/a.txt", "Notizen des Benutzers");
    WriteConfig("db-pfad: " + DbFolder() + "\r\n");
    EXPECT_TRUE(Read());
    EXPECT_EQ(ReadFileBytes(DbFolder() + "/a.txt"), "Notizen des Benutzers");
    EXPECT_EQ(NamesIn(DbFolder()), (std::set<std::string> {"a.txt"}));
}

TEST_F(CDbPfadTest, UsernameIsReplacedAndOneTrailingSeparatorDropped)
{
    // The folder exists only under the replaced name, so a true result shows that the write test
    // ran on the path after replacement.
    fs::create_directories(m_program / "tester/db");
    // Path() already ends in a separator, so the placeholder follows it directly.
    WriteConfig("db-pfad: " + m_program.Path() + "%username%/db/\r\n");
    EXPECT_TRUE(Read());
    EXPECT_EQ(m_pfad.GetPfad(), m_program / "tester/db");
}

TEST_F(CDbPfadTest, WindowsStyleFolderKeepsItsTextWhenTheWriteTestFails)
{
    // Not a folder on this machine: the text is kept, the write test fails.
    const struct {
        const char* config;
        const char* folder;
    } cases[] = {
        {"db-pfad: D:\\%username%\\db\\\r\n", "D:\\tester\\db"},
        {"db-pfad: D:\\db\\\\\r\n", "D:\\db\\"},
        {"db-pfad: D:\\%USERNAME%\\db\r\n", "D:\\%USERNAME%\\db"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.config);
        WriteConfig(c.config);
        EXPECT_FALSE(Read());
        EXPECT_EQ(m_pfad.GetPfad(), c.folder);
        EXPECT_EQ(m_pfad.GetStatus(), 1);
    }
}

TEST_F(CDbPfadTest, MissingFolderOrFileInItsPlaceFailsTheWriteTest)
{
    // Both fail also for root, unlike a read-only folder.
    WriteFileBytes(m_program / "datei", "kein Ordner");
    // "fehlt" is never created, and "datei" is a plain file in which no test file can be created.
    for (const char* name : {"fehlt", "datei"}) {
        SCOPED_TRACE(name);
        WriteConfig("db-pfad: " + (m_program / name) + "\r\n");
        EXPECT_FALSE(Read());
        EXPECT_EQ(m_pfad.GetPfad(), m_program / name);
        EXPECT_EQ(m_pfad.GetStatus(), 1);
    }
    // The failed write test must not have touched the file standing in the folder's place.
    EXPECT_EQ(ReadFileBytes(m_program / "datei"), "kein Ordner");
}

TEST_F(CDbPfadTest, ReadOnlyFolderFailsTheWriteTest)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    // The mode is not set back: deleting an empty folder needs write permission on its parent
    // only.
    ASSERT_EQ(chmod(DbFolder().c_str(), 0555), 0);
    WriteConfig("db-pfad: " + DbFolder() + "\r\n");
    EXPECT_FALSE(Read());
    EXPECT_EQ(m_pfad.GetPfad(), DbFolder());
    EXPECT_EQ(m_pfad.GetStatus(), 1);
}

TEST_F(CDbPfadTest, ReadingAgainStartsFromScratch)
{
    WriteConfig("db-pfad: " + (m_program / "fehlt") + "\r\n");
    EXPECT_FALSE(Read());
    // Makes sure there is a path and a status to reset; otherwise the second half would prove
    // nothing.
    ASSERT_EQ(m_pfad.GetStatus(), 1);
    fs::remove(m_program / "cfg.dat");
    EXPECT_FALSE(Read());
    EXPECT_EQ(m_pfad.GetPfad(), "");
    EXPECT_EQ(m_pfad.GetStatus(), 0);
}

TEST(GetProgramFolderTest, IsTheFolderOfTheRunningProgramWithTrailingSlash)
{
    std::string exe = fs::read_symlink("/proc/self/exe").string();
    // Keeps everything up to and including the last slash: "/opt/k/test" has it at index 6, so 7
    // characters remain, "/opt/k/".
    EXPECT_EQ(GetProgramFolder(), exe.substr(0, exe.rfind('/') + 1));
}

} // namespace
