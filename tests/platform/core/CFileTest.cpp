/*
 * Runs CFile against real files on disk and checks bytes, positions, lengths and the cause carried
 * by each expected exception. A test makes its paths under a scratch folder, sets up input with
 * WriteFileBytes and looks at results with ReadFileBytes, so CFile is not used to verify its own
 * output. Calls that report failure by throwing go through CatchFileException, where a null result
 * means success. The last test injects errors into the underlying file calls, and its fault object
 * must be set up before the call that is meant to fail.
 */
#include "platform/core/CFile.h"

#include "tests/support/FileBytes.h"
#include "tests/support/FileOpsFaults.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <string>

namespace {

using korvalin::test::ReadFileBytes;
using korvalin::test::WriteFileBytes;

// Runs f, expects a CFileException* and returns it (owned), else nullptr.
template <typename F>
std::unique_ptr<CFileException, void (*)(CFileException*)> CatchFileException(F f)
{
    // MFC exceptions are freed through Delete(), not with delete, so the unique_ptr needs its own
    // deleter. The lambda captures nothing and therefore converts to the plain function pointer in
    // the return type.
    auto drop = [](CFileException* e) {
        if (e)
            e->Delete();
    };
    try {
        // Only CFileException* is caught; anything else f throws passes through to the test
        // framework.
        f();
    } catch (CFileException* e) {
        return {e, drop};
    }
    return {nullptr, drop};
}

TEST(CFileTest, ReadsBytesUntilTheEnd)
{
    std::string path = korvalin::test::NewScratchFolder() + "/logo.bmp";
    // The explicit length 7 is needed because the data holds a NUL; built from the bare literal,
    // the string would end after "BM".
    WriteFileBytes(path, std::string("BM\0\x01xyz", 7));
    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    EXPECT_EQ(file.GetLength(), 7u);
    char buf[16];
    EXPECT_EQ(file.Read(buf, 4), 4u);
    EXPECT_EQ(std::string(buf, 4), std::string("BM\0\x01", 4));
    // Four of the seven bytes are consumed, so asking for 16 yields the remaining 3. The next read
    // gives 0, which marks the end without an exception.
    EXPECT_EQ(file.Read(buf, sizeof buf), 3u);
    EXPECT_EQ(file.Read(buf, sizeof buf), 0u);
    // Offset 2 is the NUL byte, so the one-byte read below returns '\0' and leaves the position at
    // 3.
    EXPECT_EQ(file.Seek(2, CFile::begin), 2u);
    EXPECT_EQ(file.Read(buf, 1), 1u);
    EXPECT_EQ(buf[0], '\0');
    EXPECT_EQ(file.GetPosition(), 3u);
    file.Close();
    EXPECT_FALSE(file.IsOpen());
}

TEST(CFileTest, WritesBytesUnchanged)
{
    std::string path = korvalin::test::NewScratchFolder() + "/raw.bin";
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    // The data has a line feed and a byte above 0x7F, which would show up as changed bytes if any
    // line-end or character conversion took place.
    file.Write("a\nb\xE4", 4);
    EXPECT_EQ(file.GetLength(), 4u);
    file.Close();
    EXPECT_EQ(ReadFileBytes(path), "a\nb\xE4");
}

TEST(CFileTest, ThrowingConstructorReportsMissingFile)
{
    std::string path = korvalin::test::NewScratchFolder() + "/missing.bmp";
    // A constructor has no return value to signal failure, so the exception is its only report.
    auto e = CatchFileException([&] { CFile file(path.c_str(), CFile::modeRead); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->m_cause, CFileException::fileNotFound);
    EXPECT_EQ(e->m_strFileName.Str(), path);
}

TEST(CFileTest, RemoveDeletesAndThrowsForMissingFile)
{
    std::string path = korvalin::test::NewScratchFolder() + "/old.mdb";
    WriteFileBytes(path, "x");
    // A null pointer from CatchFileException counts as false, so EXPECT_FALSE here means that
    // nothing was thrown.
    EXPECT_FALSE(CatchFileException([&] { CFile::Remove(path.c_str()); }));
    EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
    auto e = CatchFileException([&] { CFile::Remove(path.c_str()); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->m_cause, CFileException::fileNotFound);
}

TEST(CFileTest, RenameNeverReplacesAnExistingFile)
{
    std::string folder = korvalin::test::NewScratchFolder();
    WriteFileBytes(folder + "/temp.mdb", "temp");
    WriteFileBytes(folder + "/Korvalin.mdb", "main");
    // The target exists, so the rename must throw and leave both files with their old contents.
    EXPECT_TRUE(CatchFileException([&] { CFile::Rename((folder + "/temp.mdb").c_str(), (folder + "/Korvalin.mdb").c_str()); }));
    EXPECT_EQ(ReadFileBytes(folder + "/Korvalin.mdb"), "main");
    EXPECT_EQ(ReadFileBytes(folder + "/temp.mdb"), "temp");
    EXPECT_FALSE(CatchFileException([&] { CFile::Rename((folder + "/temp.mdb").c_str(), (folder + "/old.mdb").c_str()); }));
    EXPECT_EQ(ReadFileBytes(folder + "/old.mdb"), "temp");
    // The successful rename above has moved temp.mdb away, so this one fails because its source is
    // missing.
    EXPECT_TRUE(CatchFileException([&] { CFile::Rename((folder + "/temp.mdb").c_str(), (folder + "/x.mdb").c_str()); }));
}

TEST(CFileTest, GetStatusGivesModificationTimeAndSize)
{
    std::string path = korvalin::test::NewScratchFolder() + "/Logo.bmp";
    WriteFileBytes(path, "12345");
    // A fixed modification time makes the expected values exact: 12:00 UTC reads as hour 14 in
    // local time, two hours ahead.
    const struct timespec times[2] = {{1588334400, 0}, {1588334400, 0}}; // 2020-05-01 12:00 UTC
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus(path.c_str(), status));
    EXPECT_EQ(status.m_mtime.GetTime(), 1588334400);
    EXPECT_EQ(status.m_mtime.GetHour(), 14); // Berlin summer time
    EXPECT_EQ(status.m_size, 5u);
    // "/Logo.bmp" has 9 characters. Only this tail is compared, which leaves open how the folder
    // part of the full name is spelt.
    EXPECT_EQ(std::string(status.m_szFullName).substr(std::string(status.m_szFullName).size() - 9), "/Logo.bmp");
    // Cutting 8 characters removes "Logo.bmp" but keeps the slash, so the same file is asked for
    // in different letter case and must still be found.
    EXPECT_TRUE(CFile::GetStatus((path.substr(0, path.size() - 8) + "logo.BMP").c_str(), status));
    EXPECT_FALSE(CFile::GetStatus((path + ".missing").c_str(), status));
}

TEST(CFileTest, GetFileNameIsThePartAfterTheLastSeparator)
{
    std::string folder = korvalin::test::NewScratchFolder();
    WriteFileBytes(folder + "/Bericht.csv", "");
    CFile file((folder + "/Bericht.csv").c_str(), CFile::modeRead);
    EXPECT_EQ(file.GetFileName().Str(), "Bericht.csv");
    EXPECT_EQ(file.GetFilePath().Str(), folder + "/Bericht.csv");
    // A '\\' is a character of the name.
    WriteFileBytes(folder + "/Mai\\Juni.csv", "");
    CFile named((folder + "/Mai\\Juni.csv").c_str(), CFile::modeRead);
    EXPECT_EQ(named.GetFileName().Str(), "Mai\\Juni.csv");
}

// Each failing call of a written file reaches the caller as the exception of
// its cause, with the file's name.
TEST(CFileTest, FailedOpenWriteFlushCloseAndRemoveReportTheirCause)
{
    std::string path = korvalin::test::NewScratchFolder() + "/export.kvx";
    korvalin::test::FileOpsFaults faults;
    faults.FailAt(1, EACCES);
    CFile file;
    CFileException error;
    // With an exception object passed in, Open returns false and fills in both the cause and the
    // raw errno instead of throwing.
    EXPECT_FALSE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite, &error));
    EXPECT_EQ(error.m_cause, CFileException::accessDenied);
    EXPECT_EQ(error.m_lOsError, EACCES);

    // The rows follow the order of the calls in the lambda below. In the Sync row, for example,
    // the error ends the sequence before Remove is reached, while the Unlink row needs write,
    // flush and close to succeed first.
    const struct {
        FileCall call;
        int err;
        int cause;
    } cases[] = {
        {FileCall::Write, ENOSPC, CFileException::diskFull},
        {FileCall::Sync, EIO, CFileException::hardIO},
        {FileCall::Close, EIO, CFileException::hardIO},
        {FileCall::Unlink, EBUSY, CFileException::accessDenied},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(AfxFileCallName(c.call));
        faults.Restart();
        // The fault is limited to one kind of call on this file name, so the Open on the next line
        // can still succeed.
        faults.FailEvery(c.call, "export.kvx", c.err);
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
        auto e = CatchFileException([&] {
            file.Write("abc", 3);
            file.Flush();
            file.Close();
            CFile::Remove(path.c_str());
        });
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->m_cause, c.cause);
        EXPECT_EQ(e->m_lOsError, c.err);
        EXPECT_EQ(e->m_strFileName, path.c_str());
        // After an exception the file may still be open. Abort drops it without throwing, so the
        // next row can open the same object again.
        file.Abort();
    }
}

} // namespace
