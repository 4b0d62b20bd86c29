/*
 * Checks CStdioFile line by line in text and binary mode. In text mode, reading turns Windows-1252
 * or UTF-8 bytes into UTF-8 lines, and writing turns UTF-8 into Windows-1252 with CR LF line ends.
 * Input bytes are written and output bytes are read by separate helpers, so an error made the same
 * way in both directions cannot hide. Written files are closed, by Close or by the end of a scope,
 * before their contents are compared.
 */
#include "platform/core/CStdioFile.h"

#include "tests/support/FileBytes.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using korvalin::test::ReadFileBytes;
using korvalin::test::WriteFileBytes;

// Collects lines until ReadString returns false. A failed open is recorded with ADD_FAILURE,
// because the ASSERT macros cannot be used in a function that returns a value; the caller then
// gets an empty vector.
std::vector<std::string> ReadLines(const std::string& path)
{
    std::vector<std::string> lines;
    CStdioFile file;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::typeText)) {
        ADD_FAILURE() << "cannot open " << path;
        return lines;
    }
    CString line;
    while (file.ReadString(line))
        lines.push_back(line.Str());
    return lines;
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
struct ReadCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

class CStdioFileReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(CStdioFileReadTest, ReadsLinesAsTheLegacyTextModeDid)
{
    std::string path = korvalin::test::NewScratchFolder() + "/text.txt";
    WriteFileBytes(path, GetParam().bytes);
    EXPECT_EQ(ReadLines(path), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CStdioFileReadTest,
    testing::Values(ReadCase{"CrLfStripped", "a\r\nb\r\n", {"a", "b"}},
                    ReadCase{"LfOnly", "a\nb\n", {"a", "b"}},
                    ReadCase{"LastLineWithoutLf", "a\r\nb", {"a", "b"}},
                    ReadCase{"LoneCrStays", "a\rb\r\n", {"a\rb"}},
                    ReadCase{"CrAtEndWithoutLfStays", "a\r", {"a\r"}},
                    ReadCase{"OnlyOneCrBeforeLfStripped", "a\r\r\n", {"a\r"}},
                    ReadCase{"EmptyLinesKept", "a\r\n\r\n\r\nb\r\n\r\n", {"a", "", "", "b", ""}},
                    ReadCase{"SingleLf", "\n", {""}},
                    ReadCase{"EmptyFile", "", {}},
                    ReadCase{"CtrlZEndsFile", "a\r\nb\x1A" "c\r\n", {"a", "b"}},
                    ReadCase{"CtrlZFirst", "\x1A" "abc\r\n", {}},
                    ReadCase{"Windows1252", "Gr\xF6\xDF" "e \x80\r\n", {"Größe €"}},
                    ReadCase{"Utf8", "Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC\r\n", {"Größe €"}},
                    ReadCase{"Utf8LinesBeforeA1252ByteAre1252", "\xC3\xA4\r\n\xE4\r\n", {"Ã¤", "ä"}}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(CStdioFileTest, ReadStringAtTheEndKeepsGivingFalseAndAnEmptyLine)
{
    std::string path = korvalin::test::NewScratchFolder() + "/one.txt";
    WriteFileBytes(path, "x\r\n");
    CStdioFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead | CFile::typeText));
    CString line;
    EXPECT_TRUE(file.ReadString(line));
    EXPECT_EQ(line.Str(), "x");
    EXPECT_FALSE(file.ReadString(line));
    // The failed read empties the line, so the old "x" cannot be mistaken for new data.
    EXPECT_EQ(line.Str(), "");
    EXPECT_FALSE(file.ReadString(line));
}

TEST(CStdioFileTest, WriteStringWritesCrLfAndWindows1252)
{
    std::string path = korvalin::test::NewScratchFolder() + "/out.txt";
    {
        CStdioFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText));
        // WriteString adds no line end of its own, so this text and the next call form one line.
        file.WriteString("Größe ");
        file.WriteString("€ 5\n");
        // This character does not exist in Windows-1252 and is written as "?". The second line
        // feed produces an empty line.
        file.WriteString("漢\n\n");
        file.Close();
    }
    EXPECT_EQ(ReadFileBytes(path), "Gr\xF6\xDF" "e \x80 5\r\n?\r\n\r\n");
    EXPECT_EQ(ReadLines(path), (std::vector<std::string>{"Größe € 5", "?", ""}));
}

TEST(CStdioFileTest, DestructorWritesPendingText)
{
    std::string path = korvalin::test::NewScratchFolder() + "/out.txt";
    {
        // There is no Close here: the end of the scope has to write out the pending text.
        CStdioFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        file.WriteString("a\n");
    }
    EXPECT_EQ(ReadFileBytes(path), "a\r\n");
}

TEST(CStdioFileTest, ManyLinesRoundTripAcrossWriteChunks)
{
    std::string path = korvalin::test::NewScratchFolder() + "/big.txt";
    std::vector<std::string> lines;
    {
        CStdioFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText));
        for (int i = 0; i < 20000; ++i) {
            // The i % 7 extra characters vary the line length, so chunk borders fall at different
            // places within lines, line ends and converted characters.
            lines.push_back("Zeile " + std::to_string(i) + ";Maß;" + std::string(size_t(i % 7), 'x'));
            file.WriteString(lines.back().c_str());
            file.WriteString("\n");
        }
        // Makes sure the data is larger than 64 KiB. The length is asked for while the file is
        // still open, so text not yet written out has to be counted.
        EXPECT_GT(file.GetLength(), 64u * 1024u);
    }
    EXPECT_EQ(ReadLines(path), lines);
}

TEST(CStdioFileTest, CreateTruncatesAndNoTruncateKeeps)
{
    std::string path = korvalin::test::NewScratchFolder() + "/f.txt";
    WriteFileBytes(path, "old content\r\n");
    {
        CStdioFile file;
        // No type flag is given, and the result still has CR LF, so text mode is the default.
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite));
        // Keeping the contents does not move the position to the end; without this seek the new
        // text would overwrite the old from the start.
        file.SeekToEnd();
        file.WriteString("more\n");
    }
    EXPECT_EQ(ReadFileBytes(path), "old content\r\nmore\r\n");
    {
        CStdioFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText));
        file.WriteString("new\n");
    }
    EXPECT_EQ(ReadFileBytes(path), "new\r\n");
}

TEST(CStdioFileTest, OpenForReadingFindsFileIgnoringCase)
{
    std::string folder = korvalin::test::NewScratchFolder();
    // The file is created as Cfg.DAT and opened as cfg.dat, so the match must not rely on a file
    // system that ignores case.
    WriteFileBytes(folder + "/Cfg.DAT", "db-pfad: D:\\db\r\n");
    EXPECT_EQ(ReadLines(folder + "/cfg.dat"), std::vector<std::string>{"db-pfad: D:\\db"});
}

TEST(CStdioFileTest, OpenFailsWithoutThrowingForMissingFileOrFolder)
{
    std::string folder = korvalin::test::NewScratchFolder();
    CStdioFile file;
    CFileException error;
    EXPECT_FALSE(file.Open((folder + "/missing.txt").c_str(), CFile::modeRead | CFile::typeText, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    // The exception object is optional: without one, Open still reports failure only through its
    // return value.
    EXPECT_FALSE(file.Open(folder.c_str(), CFile::modeRead | CFile::typeText));
    // modeCreate creates the file but not the folders leading to it.
    EXPECT_FALSE(file.Open((folder + "/no/such/dir/x.txt").c_str(), CFile::modeCreate | CFile::modeWrite));
}

TEST(CStdioFileTest, BinaryModeKeepsLineEndsAsTheyAre)
{
    std::string path = korvalin::test::NewScratchFolder() + "/bin.txt";
    {
        // Binary mode writes the line feeds and the 0x1A byte as they are. The scope closes the
        // file before its bytes are checked.
        CStdioFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        file.WriteString("a\nb\x1A\n");
    }
    EXPECT_EQ(ReadFileBytes(path), "a\nb\x1A\n");
    WriteFileBytes(path, "a\r\nb");
    CStdioFile file(path.c_str(), CFile::modeRead | CFile::typeBinary);
    CString line;
    ASSERT_TRUE(file.ReadString(line));
    // A line still ends at the LF, which is dropped, but in binary mode the CR before it belongs
    // to the line.
    EXPECT_EQ(line.Str(), "a\r");
}

TEST(CStdioFileTest, SeekToBeginReadsTheLinesAgain)
{
    std::string path = korvalin::test::NewScratchFolder() + "/again.txt";
    WriteFileBytes(path, "eins\r\nzwei\r\n");
    CStdioFile file(path.c_str(), CFile::modeRead | CFile::typeText);
    CString line;
    ASSERT_TRUE(file.ReadString(line));
    ASSERT_TRUE(file.ReadString(line));
    // Both lines are used up by now. The seek must also reset the state of line reading, or the
    // next call would report the end instead of "eins".
    file.SeekToBegin();
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line.Str(), "eins");
}

} // namespace
