/*
 * Checks that the exclusive file lock and exclusively opened handles shut each other out, even
 * within one process. While the lock is held, the layer's open, copy, move and delete calls must
 * fail and leave the file as it was. Each test works on its own small file in a scratch folder and
 * gives up its lock before the end.
 */
#include "platform/core/FileLock.h"

#include "platform/core/CStdioFile.h"
#include "platform/core/FileSystem.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

using korvalin::test::WriteFileBytes;

// Share mode 0 asks for sole use, and OPEN_EXISTING keeps a missing file from being created.
HANDLE OpenExclusive(const std::string& path)
{
    return CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
}

class FileLockTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_path = korvalin::test::NewScratchFolder() + "/temp.mdb";
        WriteFileBytes(m_path, "db");
    }

    std::string m_path;
};

TEST_F(FileLockTest, CreateFileFailsWhileThisProcessHoldsTheLock)
{
    int fd = AfxLockFileExclusive(m_path.c_str());
    ASSERT_GE(fd, 0);
    EXPECT_EQ(OpenExclusive(m_path), INVALID_HANDLE_VALUE);
    AfxUnlockFile(fd);
    // The same call succeeds after unlocking, which shows that the lock caused the refusal.
    HANDLE h = OpenExclusive(m_path);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(CloseHandle(h));
}

TEST_F(FileLockTest, LockFailsWhileAHandleOrAnotherLockHoldsTheFile)
{
    HANDLE h = OpenExclusive(m_path);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // The conflict works in the other direction too: an open handle keeps the lock from being
    // taken.
    EXPECT_EQ(AfxLockFileExclusive(m_path.c_str()), -1);
    EXPECT_EQ(OpenExclusive(m_path), INVALID_HANDLE_VALUE);
    CloseHandle(h);
    int fd = AfxLockFileExclusive(m_path.c_str());
    ASSERT_GE(fd, 0);
    EXPECT_EQ(AfxLockFileExclusive(m_path.c_str()), -1);
    AfxUnlockFile(fd);
}

TEST_F(FileLockTest, LockSurvivesClosingAnotherDescriptorOfTheFile)
{
    int fd = AfxLockFileExclusive(m_path.c_str());
    ASSERT_GE(fd, 0);
    // A plain open is not stopped by the lock. Classic fcntl record locks vanish when the process
    // closes any descriptor of the file; this one must not.
    int other = ::open(m_path.c_str(), O_RDWR);
    ASSERT_GE(other, 0);
    ::close(other);
    EXPECT_EQ(OpenExclusive(m_path), INVALID_HANDLE_VALUE);
    AfxUnlockFile(fd);
}

TEST_F(FileLockTest, HeldFileCannotBeOpenedCopiedMovedOrDeleted)
{
    int fd = AfxLockFileExclusive(m_path.c_str());
    ASSERT_GE(fd, 0);
    CStdioFile file;
    EXPECT_FALSE(file.Open(m_path.c_str(), CFile::modeRead | CFile::typeText));
    EXPECT_FALSE(CopyFileA(m_path.c_str(), (m_path + ".copy").c_str(), FALSE));
    WriteFileBytes(m_path + ".saved", "saved");
    // Here the source is free, so the refusal comes from the locked target.
    EXPECT_FALSE(CopyFileA((m_path + ".saved").c_str(), m_path.c_str(), FALSE));
    EXPECT_FALSE(MoveFileA(m_path.c_str(), (m_path + ".moved").c_str()));
    EXPECT_FALSE(DeleteFileA(m_path.c_str()));
    EXPECT_NE(GetFileAttributesA(m_path.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(korvalin::test::ReadFileBytes(m_path), "db");
    AfxUnlockFile(fd);
    // Opens with the same arguments that failed above, now that the lock is gone.
    EXPECT_TRUE(file.Open(m_path.c_str(), CFile::modeRead | CFile::typeText));
}

TEST_F(FileLockTest, MissingFileGivesNoHandleAndNoLock)
{
    EXPECT_EQ(OpenExclusive(m_path + ".none"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(AfxLockFileExclusive((m_path + ".none").c_str()), -1);
    EXPECT_FALSE(CloseHandle(INVALID_HANDLE_VALUE));
}

} // namespace
