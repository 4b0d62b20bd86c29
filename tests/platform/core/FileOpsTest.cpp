/*
 * Checks the thin FileOps layer over the system's file calls together with FileOpsFaults, the test
 * helper that hooks into it. While a FileOpsFaults object lives, it records each FileOps call and
 * can make one fail by kind and path, fail by its position, or stop the run as a kill would. Other
 * tests lean on this to break a file operation at a chosen step. A failed call has to set errno
 * and leave the disk untouched, apart from a close, which releases its descriptor anyway.
 */
#include "platform/core/FileOps.h"

#include "tests/support/FileBytes.h"
#include "tests/support/FileOpsFaults.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using korvalin::test::FileOpsFaults;
using korvalin::test::ReadFileBytes;
using korvalin::test::SimulatedKill;
using korvalin::test::WriteFileBytes;

bool IsOpenDescriptor(int fd) { return ::fcntl(fd, F_GETFD) != -1; }

TEST(FileOpsTest, AFailedCallChangesNothingAndSetsTheErrno)
{
    std::string folder = korvalin::test::NewScratchFolder();
    WriteFileBytes(folder + "/eins", "a");
    WriteFileBytes(folder + "/zwei", "b");
    FileOpsFaults faults;
    // A rule applies to each call of its kind whose path contains the given text.
    faults.FailEvery(FileCall::Unlink, "/eins", EACCES);
    faults.FailEvery(FileCall::Rename, "/eins", EROFS);
    faults.FailEvery(FileCall::Link, "/eins", EMLINK);
    faults.FailEvery(FileCall::CreateUnique, "/new-", ENOSPC);
    faults.FailEvery(FileCall::Open, "/zwei", EMFILE);

    errno = 0;
    EXPECT_FALSE(FileOps::Unlink((folder + "/eins").c_str()));
    EXPECT_EQ(errno, EACCES);
    EXPECT_FALSE(FileOps::Rename((folder + "/eins").c_str(), (folder + "/drei").c_str()));
    EXPECT_EQ(errno, EROFS);
    // The source "zwei" matches no rename rule, but the target "eins" does. The no-replace variant
    // falls under the same kind as Rename.
    EXPECT_FALSE(FileOps::RenameNoReplace((folder + "/zwei").c_str(), (folder + "/eins").c_str()));
    EXPECT_EQ(errno, EROFS) << "the target counts too";
    EXPECT_FALSE(FileOps::Link((folder + "/eins").c_str(), (folder + "/vier").c_str()));
    EXPECT_EQ(errno, EMLINK);
    std::string created;
    EXPECT_EQ(FileOps::CreateUnique(folder + "/new-", 0600, created), -1);
    EXPECT_EQ(errno, ENOSPC);
    EXPECT_EQ(FileOps::Open((folder + "/zwei").c_str(), O_RDONLY), -1);
    EXPECT_EQ(errno, EMFILE);

    EXPECT_EQ(ReadFileBytes(folder + "/eins"), "a");
    EXPECT_EQ(ReadFileBytes(folder + "/zwei"), "b");
    // Still the two files from the start: no link and no new file came into being.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 2);
}

TEST(FileOpsTest, AFailedWriteWritesNothingAndAFailedCloseStillReleasesTheDescriptor)
{
    std::string folder = korvalin::test::NewScratchFolder();
    std::string path;
    int fd = FileOps::CreateUnique(folder + "/out-", 0600, path);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(path.substr(0, folder.size() + 5), folder + "/out-");
    // Five characters for "/out-" and six for the unique ending.
    EXPECT_EQ(path.size(), folder.size() + 5 + 6);
    FileOpsFaults faults;
    // Positions count from 1 and from the creation of faults, so the CreateUnique above is not
    // included: 1 is the write, 2 the sync and 3 the close.
    faults.FailAt(1, ENOSPC);
    faults.FailAt(2, EIO);
    faults.FailAt(3, EIO);
    EXPECT_FALSE(FileOps::WriteAll(path.c_str(), fd, "abc", 3));
    EXPECT_EQ(errno, ENOSPC);
    EXPECT_FALSE(FileOps::Sync(path.c_str(), fd));
    EXPECT_EQ(errno, EIO);
    EXPECT_FALSE(FileOps::Close(path.c_str(), fd));
    EXPECT_EQ(errno, EIO);
    // The descriptor is gone although Close reported failure, so a caller must not close it a
    // second time.
    EXPECT_FALSE(IsOpenDescriptor(fd));
    EXPECT_EQ(ReadFileBytes(path), "");
}

TEST(FileOpsTest, CallsRunPlainlyAndRenameNoReplaceKeepsAnExistingTarget)
{
    std::string folder = korvalin::test::NewScratchFolder();
    // Without rules it only records. It has to exist before the first call that the list at the
    // end expects.
    FileOpsFaults faults;
    std::string path;
    int fd = FileOps::CreateUnique(folder + "/x.", 0600, path);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(FileOps::WriteAll(path.c_str(), fd, "work", 4));
    ASSERT_TRUE(FileOps::Sync(path.c_str(), fd));
    ASSERT_TRUE(FileOps::Close(path.c_str(), fd));
    ASSERT_TRUE(FileOps::SyncFolder(folder.c_str()));
    WriteFileBytes(folder + "/saved", "saved");
    EXPECT_FALSE(FileOps::RenameNoReplace(path.c_str(), (folder + "/saved").c_str()));
    EXPECT_EQ(errno, EEXIST);
    // The second name keeps the old contents reachable when the next rename replaces "saved".
    EXPECT_TRUE(FileOps::Link((folder + "/saved").c_str(), (folder + "/old").c_str()));
    EXPECT_TRUE(FileOps::Rename(path.c_str(), (folder + "/saved").c_str()));
    EXPECT_EQ(ReadFileBytes(folder + "/saved"), "work");
    EXPECT_EQ(ReadFileBytes(folder + "/old"), "saved");
    EXPECT_TRUE(FileOps::Unlink((folder + "/old").c_str()));
    EXPECT_FALSE(std::filesystem::exists(folder + "/old"));

    // Unique endings appear as "*", which makes the list repeatable. The refused rename is listed
    // as well, while WriteFileBytes leaves no entry.
    EXPECT_EQ(faults.Described(),
              (std::vector<std::string>{"create x.*", "write x.*", "fsync x.*", "close x.*",
                                        "fsync-folder " + std::filesystem::path(folder).filename().string(),
                                        "rename x.* -> saved", "link saved -> old", "rename x.* -> saved",
                                        "unlink old"}));
}

TEST(FileOpsTest, AStopThrowsAndNothingRunsAfterIt)
{
    std::string folder = korvalin::test::NewScratchFolder();
    WriteFileBytes(folder + "/eins", "a");
    FileOpsFaults faults;
    // The link is step 1 and runs; the unlink is step 2 and throws before it touches the file.
    faults.StopAt(2);
    EXPECT_TRUE(FileOps::Link((folder + "/eins").c_str(), (folder + "/zwei").c_str()));
    try {
        FileOps::Unlink((folder + "/eins").c_str());
        ADD_FAILURE() << "no stop";
    } catch (const SimulatedKill& kill) {
        EXPECT_EQ(kill.step, 2u);
    }
    EXPECT_TRUE(faults.Stopped());
    errno = 0;
    // After the stop, calls fail with EIO without being recorded, so clean-up code cannot alter
    // what a real kill would have left behind. Hence the count of two calls below.
    EXPECT_FALSE(FileOps::Unlink((folder + "/zwei").c_str()));
    EXPECT_EQ(errno, EIO);
    EXPECT_EQ(ReadFileBytes(folder + "/eins"), "a");
    EXPECT_EQ(ReadFileBytes(folder + "/zwei"), "a");
    EXPECT_EQ(faults.Calls().size(), 2u);
}

} // namespace
