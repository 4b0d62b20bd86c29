/*
 * Checks the Windows-style file calls and path helpers on a case-sensitive file system, where
 * names must still be found whatever their case. Copying and replacing have to be all or nothing:
 * the new contents go to a uniquely named file beside the target, which is renamed over it at the
 * end. FileOpsFaults breaks these sequences at each step in turn, and the tests then compare both
 * the contents and the folder listing. The listing matters because a leftover temporary file would
 * show up only there. Each test, and each round of a fault loop, starts with a fresh scratch
 * folder.
 */
#include "platform/core/FileSystem.h"

#include "tests/support/FileBytes.h"
#include "tests/support/FileOpsFaults.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using korvalin::test::FileOpsFaults;
using korvalin::test::ReadFileBytes;
using korvalin::test::WriteFileBytes;

// Returns a sorted set, since readdir promises no order. A folder that cannot be opened gives an
// empty set, not a failure.
std::set<std::string> FolderEntries(const std::string& folder)
{
    std::set<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    while (const dirent* entry = dir ? ::readdir(dir) : nullptr) {
        if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
            names.insert(entry->d_name);
    }
    if (dir)
        ::closedir(dir);
    return names;
}

void SetModificationTime(const std::string& path, time_t t)
{
    const struct timespec times[2] = {{t, 0}, {t, 0}};
    // ASSERT leaves only this helper; the calling test goes on with the failure recorded.
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

time_t ModificationTime(const std::string& path)
{
    struct stat st {};
    // EXPECT and not ASSERT, because ASSERT needs a function returning void. On failure the zeroed
    // st makes the result 0.
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mtime;
}

TEST(FileSystemTest, MoveFileNeverOverwrites)
{
    std::string folder = korvalin::test::NewScratchFolder();
    WriteFileBytes(folder + "/temp.mdb", "new");
    WriteFileBytes(folder + "/Korvalin.mdb", "old");
    EXPECT_FALSE(MoveFileA((folder + "/temp.mdb").c_str(), (folder + "/Korvalin.mdb").c_str()));
    // A target that differs only in case counts as existing. A plain rename would succeed and
    // leave two files whose names differ by case.
    EXPECT_FALSE(MoveFileA((folder + "/temp.mdb").c_str(), (folder + "/korvalin.MDB").c_str()));
    EXPECT_EQ(ReadFileBytes(folder + "/Korvalin.mdb"), "old");
    EXPECT_EQ(ReadFileBytes(folder + "/temp.mdb"), "new");
    EXPECT_EQ(FolderEntries(folder), (std::set<std::string>{"Korvalin.mdb", "temp.mdb"}));
}

TEST(FileSystemTest, MoveFileRenamesAndFailsForMissingSource)
{
    std::string folder = korvalin::test::NewScratchFolder();
    WriteFileBytes(folder + "/Korvalin.mdb", "db");
    EXPECT_TRUE(MoveFileA((folder + "/Korvalin.mdb").c_str(), (folder + "/old.mdb").c_str()));
    EXPECT_EQ(FolderEntries(folder), std::set<std::string>{"old.mdb"});
    EXPECT_FALSE(MoveFileA((folder + "/Korvalin.mdb").c_str(), (folder + "/x.mdb").c_str()));
    // Changing only the case of a name is allowed: the existing file that matches the target is
    // the source itself.
    EXPECT_TRUE(MoveFileA((folder + "/old.mdb").c_str(), (folder + "/OLD.mdb").c_str()));
    EXPECT_EQ(FolderEntries(folder), std::set<std::string>{"OLD.mdb"});
}

TEST(FileSystemTest, CopyFileCopiesBytesAndModificationTime)
{
    std::string folder = korvalin::test::NewScratchFolder();
    // As 7 is odd, i * 7 runs through all 256 byte values, zeros included, so a copy that treats
    // the data as text would show.
    std::string bytes(200000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7);
    WriteFileBytes(folder + "/Korvalin.mdb", bytes);
    // The start of 2010 in UTC, far enough back that a copy stamped with the current time cannot
    // match.
    SetModificationTime(folder + "/Korvalin.mdb", 1262304000);
    EXPECT_TRUE(CopyFileA((folder + "/Korvalin.mdb").c_str(), (folder + "/temp.mdb").c_str(), FALSE));
    EXPECT_EQ(ReadFileBytes(folder + "/temp.mdb"), bytes);
    EXPECT_EQ(ModificationTime(folder + "/temp.mdb"), 1262304000);
    EXPECT_EQ(FolderEntries(folder), (std::set<std::string>{"Korvalin.mdb", "temp.mdb"}));
}

TEST(FileSystemTest, CopyFileReplacesOnlyWhenAllowed)
{
    std::string folder = korvalin::test::NewScratchFolder();
    WriteFileBytes(folder + "/temp.mdb", "work");
    WriteFileBytes(folder + "/Korvalin.mdb", "saved");
    // The last argument TRUE means fail if the target exists, and the next line shows that this
    // ignores case.
    EXPECT_FALSE(CopyFileA((folder + "/temp.mdb").c_str(), (folder + "/Korvalin.mdb").c_str(), TRUE));
    EXPECT_FALSE(CopyFileA((folder + "/temp.mdb").c_str(), (folder + "/KORVALIN.mdb").c_str(), TRUE));
    EXPECT_EQ(ReadFileBytes(folder + "/Korvalin.mdb"), "saved");
    // The existing file is replaced under its own spelling; no second file "korvalin.mdb" appears.
    EXPECT_TRUE(CopyFileA((folder + "/temp.mdb").c_str(), (folder + "/korvalin.mdb").c_str(), FALSE));
    EXPECT_EQ(ReadFileBytes(folder + "/Korvalin.mdb"), "work");
    EXPECT_EQ(FolderEntries(folder), (std::set<std::string>{"Korvalin.mdb", "temp.mdb"}));
}

TEST(FileSystemTest, CopyFileFailsForMissingSourceAndKeepsTarget)
{
    std::string folder = korvalin::test::NewScratchFolder();
    WriteFileBytes(folder + "/Korvalin.mdb", "saved");
    EXPECT_FALSE(CopyFileA((folder + "/temp.mdb").c_str(), (folder + "/Korvalin.mdb").c_str(), FALSE));
    EXPECT_EQ(ReadFileBytes(folder + "/Korvalin.mdb"), "saved");
    // A folder is no valid source.
    EXPECT_FALSE(CopyFileA(folder.c_str(), (folder + "/x").c_str(), FALSE));
}

TEST(FileSystemTest, CopyFileOntoItselfKeepsTheFile)
{
    std::string folder = korvalin::test::NewScratchFolder();
    WriteFileBytes(folder + "/Korvalin.mdb", "saved");
    // Copying a file onto itself is refused, also when the target is spelled differently, so the
    // check must follow the search that ignores case.
    EXPECT_FALSE(CopyFileA((folder + "/Korvalin.mdb").c_str(), (folder + "/Korvalin.mdb").c_str(), FALSE));
    EXPECT_FALSE(CopyFileA((folder + "/Korvalin.mdb").c_str(), (folder + "/korvalin.mdb").c_str(), FALSE));
    EXPECT_EQ(ReadFileBytes(folder + "/Korvalin.mdb"), "saved");
    EXPECT_EQ(FolderEntries(folder), std::set<std::string>{"Korvalin.mdb"});
}

TEST(FileSystemTest, DeleteFileRemovesFilesOnly)
{
    std::string folder = korvalin::test::NewScratchFolder();
    WriteFileBytes(folder + "/a.txt", "x");
    // Deletes "a.txt" through another spelling, so the next call finds nothing.
    EXPECT_TRUE(DeleteFileA((folder + "/A.TXT").c_str()));
    EXPECT_FALSE(DeleteFileA((folder + "/a.txt").c_str()));
    EXPECT_FALSE(DeleteFileA(folder.c_str()));
    EXPECT_TRUE(FolderEntries(folder).empty());
}

TEST(FileSystemTest, GetFileAttributesTellsMissingFilesAndFolders)
{
    std::string folder = korvalin::test::NewScratchFolder();
    WriteFileBytes(folder + "/cfg.dat", "");
    EXPECT_EQ(GetFileAttributesA((folder + "/none").c_str()), INVALID_FILE_ATTRIBUTES);
    // The file is empty and spelled differently, yet it must not be reported as missing.
    DWORD file = GetFileAttributesA((folder + "/CFG.dat").c_str());
    EXPECT_NE(file, INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(file & FILE_ATTRIBUTE_DIRECTORY, 0u);
    EXPECT_NE(GetFileAttributesA(folder.c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
}

TEST(FileSystemTest, ModuleFileNameIsTheAbsolutePathOfTheExecutable)
{
    char buf[1024];
    DWORD n = GetModuleFileNameA(nullptr, buf, sizeof buf);
    ASSERT_GT(n, 0u);
    char expected[PATH_MAX];
    // The link /proc/self/exe names the running program, which gives an independent value to
    // compare with.
    ASSERT_NE(::realpath("/proc/self/exe", expected), nullptr);
    EXPECT_EQ(std::string(buf, n), expected);
    EXPECT_EQ(buf[0], '/');

    char small[5];
    // When the path does not fit, the result is the buffer size itself. The buffer then holds the
    // first four characters and a terminating zero.
    EXPECT_EQ(GetModuleFileNameA(nullptr, small, sizeof small), sizeof small);
    EXPECT_EQ(std::string(small), std::string(expected).substr(0, 4));
}

// Only '/' separates; a '\\' is a character of a name.
TEST(FileSystemTest, PathHelpersSeparateAtSlashesOnly)
{
    EXPECT_EQ(AfxNormalizePath("/opt/Pro\\gramm/db").Str(), "/opt/Pro\\gramm/db");
    EXPECT_EQ(AfxNormalizePath(nullptr).Str(), "");
    EXPECT_EQ(AfxLastPathSeparator("D:\\db\\a.txt"), -1);
    EXPECT_EQ(AfxLastPathSeparator("/opt/k\\x/y"), 8);
    EXPECT_EQ(AfxLastPathSeparator("/opt/k/x\\y"), 6);
    // The position counts characters, so ß is one and the slash is at 6, not at byte 7.
    EXPECT_EQ(AfxLastPathSeparator("Straße/x"), 6);
    EXPECT_EQ(AfxLastPathSeparator("cfg.dat"), -1);
}

TEST(FileSystemTest, ResolvePathPrefersTheExactNameThenIgnoresCase)
{
    std::string folder = korvalin::test::NewScratchFolder();
    WriteFileBytes(folder + "/Logo.bmp", "");
    WriteFileBytes(folder + "/Logor.bmp", "");
    WriteFileBytes(folder + "/LOGOR.bmp", "");
    EXPECT_EQ(AfxResolvePathNoCase((folder + "/logo.BMP").c_str()).Str(), folder + "/Logo.bmp");
    // Two other names match when case is ignored, but the exact one wins.
    EXPECT_EQ(AfxResolvePathNoCase((folder + "/Logor.bmp").c_str()).Str(), folder + "/Logor.bmp");
    // Without an exact match both Logor.bmp and LOGOR.bmp qualify; the one first in byte order is
    // expected.
    EXPECT_EQ(AfxResolvePathNoCase((folder + "/logor.bmp").c_str()).Str(), folder + "/LOGOR.bmp");
    // A path without any match comes back unchanged, so callers can still use it to create the
    // file.
    EXPECT_EQ(AfxResolvePathNoCase((folder + "/none.bmp").c_str()).Str(), folder + "/none.bmp");
}

// One step of a file write, failed with err.
struct FailedStep {
    // Written the way FileOpsFaults describes a call, with "*" for the unique ending.
    const char* call;
    int err;
};

// A copy over an existing file that fails at any step leaves that file as it
// was and nothing beside it.
TEST(FileSystemTest, CopyFileFailingAtAnyStepKeepsTheTargetAndLeavesNothingBehind)
{
    // The order must be that of the real calls, as the index picks the step to fail. The second
    // read is the one that finds the end of the file, so a failure there comes after data has been
    // written.
    const FailedStep steps[] = {
        {"open temp.mdb", EACCES},           {"create Korvalin.mdb.*", ENOSPC}, {"read temp.mdb", EIO},
        {"write Korvalin.mdb.*", ENOSPC},    {"read temp.mdb", EIO},            {"fsync Korvalin.mdb.*", EIO},
        {"close Korvalin.mdb.*", EIO},       {"rename Korvalin.mdb.* -> Korvalin.mdb", EACCES},
    };
    auto copy = [](const std::string& folder) {
        return CopyFileA((folder + "/temp.mdb").c_str(), (folder + "/Korvalin.mdb").c_str(), FALSE);
    };
    {
        // A run without faults first proves that the list matches the real sequence. Otherwise
        // FailAt(k) could hit a different step than the one named.
        std::string folder = korvalin::test::NewScratchFolder();
        WriteFileBytes(folder + "/temp.mdb", "work");
        FileOpsFaults faults;
        ASSERT_TRUE(copy(folder));
        std::vector<std::string> expected;
        for (const FailedStep& step : steps)
            expected.push_back(step.call);
        ASSERT_EQ(faults.Described(), expected);
    }
    // Runs from 1 because FailAt counts from 1; the table index is therefore k - 1.
    for (size_t k = 1; k <= std::size(steps); ++k) {
        SCOPED_TRACE(steps[k - 1].call);
        std::string folder = korvalin::test::NewScratchFolder();
        WriteFileBytes(folder + "/temp.mdb", "work");
        WriteFileBytes(folder + "/Korvalin.mdb", "saved");
        FileOpsFaults faults;
        faults.FailAt(k, steps[k - 1].err);
        errno = 0;
        EXPECT_FALSE(copy(folder));
        // The errno of the failed step must survive the removal of the temporary file that follows
        // it.
        EXPECT_EQ(errno, steps[k - 1].err);
        EXPECT_EQ(ReadFileBytes(folder + "/Korvalin.mdb"), "saved");
        EXPECT_EQ(FolderEntries(folder), (std::set<std::string>{"Korvalin.mdb", "temp.mdb"}));
    }
}

TEST(FileSystemTest, ReplaceFileContentsFailingAtAnyStepKeepsTheOldFile)
{
    const FailedStep steps[] = {
        {"create out.txt.*", ENOSPC}, {"write out.txt.*", ENOSPC}, {"fsync out.txt.*", EIO},
        {"close out.txt.*", EIO},     {"rename out.txt.* -> out.txt", EACCES},
    };
    // One round more than the table has steps: the sixth call flushes the folder after the rename.
    for (size_t k = 1; k <= std::size(steps) + 1; ++k) {
        bool last = k > std::size(steps);
        SCOPED_TRACE(last ? "fsync-folder" : steps[k - 1].call);
        std::string folder = korvalin::test::NewScratchFolder();
        WriteFileBytes(folder + "/out.txt", "old contents");
        FileOpsFaults faults;
        faults.FailAt(k, last ? EIO : steps[k - 1].err);
        BOOL replaced = AfxReplaceFileContents((folder + "/out.txt").c_str(), "new");
        // Holds in every round, whether the replacement succeeded or not.
        EXPECT_EQ(FolderEntries(folder), std::set<std::string>{"out.txt"});
        if (last) {
            // The new file is in place; only its name may not be durable yet.
            EXPECT_TRUE(replaced);
            EXPECT_EQ(ReadFileBytes(folder + "/out.txt"), "new");
            // Confirms that the fault struck the intended call, here the one after the rename.
            EXPECT_EQ(faults.Describe(k), "fsync-folder " + std::filesystem::path(folder).filename().string());
        } else {
            EXPECT_FALSE(replaced);
            EXPECT_EQ(ReadFileBytes(folder + "/out.txt"), "old contents");
            EXPECT_EQ(faults.Describe(k), steps[k - 1].call);
        }
    }
}

TEST(FileSystemTest, ReplaceFileContentsKeepsTheModeAndTheLinkAndCreatesMissingFiles)
{
    std::string folder = korvalin::test::NewScratchFolder();
    WriteFileBytes(folder + "/ziel.txt", "old");
    ASSERT_EQ(::chmod((folder + "/ziel.txt").c_str(), 0640), 0);
    std::filesystem::create_symlink(folder + "/ziel.txt", folder + "/link.txt");
    // Writes through the link. Renaming onto link.txt itself would turn the link into a plain file
    // and leave ziel.txt old.
    ASSERT_TRUE(AfxReplaceFileContents((folder + "/link.txt").c_str(), "new"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder + "/link.txt"));
    EXPECT_EQ(ReadFileBytes(folder + "/ziel.txt"), "new");
    struct stat st {};
    ASSERT_EQ(::stat((folder + "/ziel.txt").c_str(), &st), 0);
    // The contents now sit in a newly created file, so the mode 0640 had to be carried over from
    // the old one.
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    // The mode of a new file depends on the umask, which belongs to the whole process: 0666
    // without 022 gives 0644. It is set for this one call and put back right after.
    mode_t mask = ::umask(022);
    ASSERT_TRUE(AfxReplaceFileContents((folder + "/neu.txt").c_str(), ""));
    ::umask(mask);
    ASSERT_EQ(::stat((folder + "/neu.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    EXPECT_EQ(FolderEntries(folder), (std::set<std::string>{"link.txt", "neu.txt", "ziel.txt"}));
    // A folder cannot be replaced by a file.
    EXPECT_FALSE(AfxReplaceFileContents(folder.c_str(), "x"));
}

TEST(FileSystemTest, CopyToNewFileMakesAFlushedCopyUnderAUniqueName)
{
    std::string folder = korvalin::test::NewScratchFolder();
    WriteFileBytes(folder + "/temp.mdb", "work");
    SetModificationTime(folder + "/temp.mdb", 1262304000);
    // The second argument is a prefix to which a unique ending is added, so two copies with the
    // same prefix do not collide. The source is found here although its case differs.
    CString first = AfxCopyToNewFile((folder + "/TEMP.mdb").c_str(), (folder + "/Korvalin.mdb.neu-").c_str());
    CString second = AfxCopyToNewFile((folder + "/temp.mdb").c_str(), (folder + "/Korvalin.mdb.neu-").c_str());
    ASSERT_FALSE(first.IsEmpty());
    ASSERT_FALSE(second.IsEmpty());
    EXPECT_NE(first, second);
    // 18 is the length of "/Korvalin.mdb.neu-".
    EXPECT_EQ(first.Left(int(folder.size()) + 18).Str(), folder + "/Korvalin.mdb.neu-");
    EXPECT_EQ(ReadFileBytes(first.Str()), "work");
    EXPECT_EQ(ModificationTime(second.Str()), 1262304000);
    // A missing source gives an empty name.
    EXPECT_TRUE(AfxCopyToNewFile((folder + "/fehlt.mdb").c_str(), (folder + "/x-").c_str()).IsEmpty());
    // The source and its two copies; the failed attempt left no "x-" file.
    EXPECT_EQ(FolderEntries(folder).size(), 3u);
}

} // namespace
