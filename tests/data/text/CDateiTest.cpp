/*
 * Exercises a text file that is held in memory as a list of lines with one cursor. Load fills the
 * list from the file's bytes, and Save writes it back through a temporary file that replaces the
 * old one at the end. Walking, searching and inserting all share the cursor, so the result of a
 * call depends on the one before it. The end flag comes together with the last line, and again
 * with an empty text once the cursor is past it.
 */
#include "data/text/CDatei.h"

#include "tests/data/TempFolder.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FileOpsFaults.h"
#include "tests/support/MessageBoxQueue.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using korvalin::test::ReadFileBytes;
using korvalin::test::TempFolder;
using korvalin::test::WriteFileBytes;

// Every line from the first on, through the walk a caller uses.
std::vector<std::string> AllLines(CDatei& file)
{
    std::vector<std::string> lines;
    bool end = false;
    // The first line sets the flag just when there are no lines at all, so here it means an empty
    // file and not a last line.
    CString line = file.FirstLine(end);
    if (end)
        return lines;
    lines.push_back(line.Str());
    while (true) {
        line = file.NextLine(end);
        // An empty text with the flag means that the cursor was already past the end, as after a
        // one-line file. A last line with text also carries the flag and must still be added,
        // which is why the flag is tested again below. An empty last line would be taken for the
        // end.
        if (end && line.IsEmpty())
            break;
        lines.push_back(line.Str());
        if (end)
            break;
    }
    return lines;
}

class CDateiTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running without a folder.
    void SetUp() override { ASSERT_TRUE(m_folder.Ok()); }

    // A CDatei holding lines, loaded from a file of those bytes.
    CDatei& Loaded(const std::string& bytes)
    {
        WriteFileBytes(m_folder / "input.txt", bytes);
        EXPECT_TRUE(m_file.Load((m_folder / "input.txt").c_str()));
        return m_file;
    }

    TempFolder m_folder;
    CDatei m_file;
};

TEST_F(CDateiTest, LoadDropsEmptyLinesAtTheEndAndKeepsThoseInTheMiddle)
{
    // The second case has bare line feeds and no line end after its last line. The last one shows
    // that an empty line at the start is kept, since just those at the end are dropped.
    const struct {
        const char* bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\r\n\r\nb\r\n\r\n\r\n\r\n", {"a", "", "b"}},
        {"a\nb", {"a", "b"}},
        {"\r\n\r\n\r\n", {}},
        {"", {}},
        {"\r\nx\r\n", {"", "x"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        // The same object is loaded again for each case, so a line left over from the case before
        // would show.
        EXPECT_EQ(AllLines(Loaded(c.bytes)), c.lines);
    }
}

TEST_F(CDateiTest, LoadReadsWindows1252AndUtf8)
{
    // The literal is split after \xDF because a hex escape takes in every hex digit that follows,
    // and "e" is one. The byte DF before a plain letter is not valid UTF-8, so this text can be
    // read just as Windows-1252, where 80 is the euro sign. The next case holds the same letter as
    // the UTF-8 pair C3 9F.
    EXPECT_EQ(AllLines(Loaded("Stra\xDF" "e\r\nM\xFCller \x80\r\n")), (std::vector<std::string> {"Straße", "Müller €"}));
    EXPECT_EQ(AllLines(Loaded("Stra\xC3\x9F" "e\r\n")), (std::vector<std::string> {"Straße"}));
}

TEST_F(CDateiTest, LoadOfAMissingFileFailsWithNoLines)
{
    // Lines are loaded first, so that a failed load that kept the old ones would be noticed.
    Loaded("a\r\nb\r\n");
    EXPECT_FALSE(m_file.Load((m_folder / "missing.txt").c_str()));
    bool end = false;
    EXPECT_EQ(m_file.FirstLine(end), "");
    EXPECT_TRUE(end);
}

TEST_F(CDateiTest, SaveWritesCrLfInWindows1252AndKeepsTheLines)
{
    m_file.AddLine("a");
    m_file.AddLine("");
    m_file.AddLine("Müller €");
    m_file.SetFileName((m_folder / "out.txt").c_str());
    ASSERT_TRUE(m_file.Save());
    // Every line ends in CR LF, the last one included, and the empty line in the middle is a line
    // end by itself.
    EXPECT_EQ(ReadFileBytes(m_folder / "out.txt"), "a\r\n\r\nM\xFCller \x80\r\n");
    EXPECT_EQ(AllLines(m_file), (std::vector<std::string> {"a", "", "Müller €"}));
}

TEST_F(CDateiTest, SaveTruncatesAnOlderFile)
{
    // The old content is longer than the new (13 bytes against 5), so a missing truncation would
    // leave a rest behind.
    WriteFileBytes(m_folder / "out.txt", "old old old\r\n");
    m_file.SetFileName((m_folder / "out.txt").c_str());
    m_file.AddLine("new");
    ASSERT_TRUE(m_file.Save());
    EXPECT_EQ(ReadFileBytes(m_folder / "out.txt"), "new\r\n");
}

// A save that fails at any step (a full disk, a lost device) leaves the file
// it was to replace as it was, and no half-written file beside it.
TEST_F(CDateiTest, SaveFailingAtAnyStepKeepsTheOlderFile)
{
    // The calls of a save in their order. Round k lets the k-th call fail; the rename comes last,
    // so until then the old file is untouched.
    const struct {
        const char* call;
        int err;
    } steps[] = {
        {"create out.kvx.*", ENOSPC}, {"write out.kvx.*", ENOSPC}, {"fsync out.kvx.*", EIO},
        {"close out.kvx.*", EIO},     {"rename out.kvx.* -> out.kvx", EACCES},
    };
    m_file.SetFileName((m_folder / "out.kvx").c_str());
    m_file.AddLine("[Version: Korvalin 2.6.47]");
    for (size_t k = 1; k <= std::size(steps); ++k) {
        SCOPED_TRACE(steps[k - 1].call);
        WriteFileBytes(m_folder / "out.kvx", "[Version: Korvalin 2.6.46]\r\nalt\r\n");
        // Made anew in each round, so that its count of calls starts at 1 again and no fault is
        // left for the save after the loop.
        korvalin::test::FileOpsFaults faults;
        faults.FailAt(k, steps[k - 1].err);
        EXPECT_FALSE(m_file.Save());
        // Compares the failing call with the table, so a changed order of the steps is noticed
        // too.
        EXPECT_EQ(faults.Describe(k), steps[k - 1].call);
        EXPECT_EQ(ReadFileBytes(m_folder / "out.kvx"), "[Version: Korvalin 2.6.46]\r\nalt\r\n");
        // One entry in the folder means that the temporary file was removed and the old file is
        // alone.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder.Path()),
                                std::filesystem::directory_iterator()),
                  1);
    }
    // After five failed saves the object still holds its name and line, so a caller can simply try
    // again.
    ASSERT_TRUE(m_file.Save());
    EXPECT_EQ(ReadFileBytes(m_folder / "out.kvx"), "[Version: Korvalin 2.6.47]\r\n");
}

TEST_F(CDateiTest, SaveFailsWhenTheFileCannotBeCreated)
{
    m_file.SetFileName((m_folder / "no-such-folder/out.txt").c_str());
    m_file.AddLine("x");
    EXPECT_FALSE(m_file.Save());
}

TEST_F(CDateiTest, ExistsAndCanOpen)
{
    WriteFileBytes(m_folder / "here.txt", "x");
    EXPECT_TRUE(m_file.Exists((m_folder / "here.txt").c_str()));
    // No file name is set in this test, so CanOpen answers for the path last given to Exists.
    EXPECT_TRUE(m_file.CanOpen());
    EXPECT_FALSE(m_file.Exists((m_folder / "gone.txt").c_str()));
    EXPECT_FALSE(m_file.CanOpen());
}

TEST_F(CDateiTest, DeleteRemovesTheFile)
{
    WriteFileBytes(m_folder / "old.txt", "x");
    m_file.SetFileName((m_folder / "old.txt").c_str());
    EXPECT_TRUE(m_file.Delete());
    EXPECT_FALSE(std::filesystem::exists(m_folder / "old.txt"));
}

TEST_F(CDateiTest, FailedDeleteShowsItsMessage)
{
    // Registered before the call, because the box is raised inside Delete. The file does not
    // exist, and that counts as an error here.
    korvalin::test::ExpectMessageBox("Datei kann nicht gelöscht werden!", IDOK, MB_OK | MB_ICONERROR);
    m_file.SetFileName((m_folder / "gone.txt").c_str());
    EXPECT_FALSE(m_file.Delete());
}

TEST_F(CDateiTest, FirstLineOfAOneLineFileIsNotTheEnd)
{
    Loaded("only\r\n");
    // Starts with the opposite of the expected value, so that a call that never sets the flag
    // would fail.
    bool end = true;
    EXPECT_EQ(m_file.FirstLine(end), "only");
    EXPECT_FALSE(end);
    EXPECT_EQ(m_file.NextLine(end), "");
    EXPECT_TRUE(end);
}

TEST_F(CDateiTest, NextLineReturnsTheLastLineWithEnd)
{
    Loaded("a\r\nb\r\nc\r\n");
    bool end = true;
    EXPECT_EQ(m_file.FirstLine(end), "a");
    EXPECT_FALSE(end);
    EXPECT_EQ(m_file.NextLine(end), "b");
    EXPECT_FALSE(end);
    // The last line arrives together with the flag, so a loop that stops on the flag before using
    // the text would lose it.
    EXPECT_EQ(m_file.NextLine(end), "c");
    EXPECT_TRUE(end);
    // Cleared to show that a further call past the end sets it again.
    end = false;
    EXPECT_EQ(m_file.NextLine(end), "");
    EXPECT_TRUE(end);
}

TEST_F(CDateiTest, EmptyFileWalkEndsAtOnce)
{
    bool end = false;
    EXPECT_EQ(m_file.FirstLine(end), "");
    EXPECT_TRUE(end);
    end = false;
    EXPECT_EQ(m_file.NextLine(end), "");
    EXPECT_TRUE(end);
}

TEST_F(CDateiTest, FindLineStartingWithLeavesTheCursorOnTheMatch)
{
    Loaded("[Kopf]\r\nBM;1\r\nBL;2\r\nBL;3\r\n");
    // A hit leaves the cursor on the line itself, so the next read returns the match and not the
    // line after it. The flag stays false because another line follows.
    EXPECT_TRUE(m_file.FindLineStartingWith("BL;"));
    bool end = true;
    EXPECT_EQ(m_file.NextLine(end), "BL;2");
    EXPECT_FALSE(end);
}

TEST_F(CDateiTest, FindLineStartingWithFailsWithTheCursorOnTheLastLine)
{
    Loaded("a\r\nb\r\nc\r\n");
    EXPECT_FALSE(m_file.FindLineStartingWith("x"));
    bool end = false;
    // After a miss the next read still returns a real line, so a caller has to check the search
    // result before reading on.
    EXPECT_EQ(m_file.NextLine(end), "c");
    EXPECT_TRUE(end);
}

TEST_F(CDateiTest, PrefixComparisonIsCaseSensitiveAndEmptyMatchesTheFirstLine)
{
    Loaded("DB-PFAD: x\r\ndb-pfad: y\r\n");
    EXPECT_EQ(m_file.GetLineStartingWith("db-pfad:"), "db-pfad: y");
    // The search before this one went past the second line, yet the first is found: each search
    // starts at the top again.
    EXPECT_EQ(m_file.GetLineStartingWith(""), "DB-PFAD: x");
    EXPECT_EQ(m_file.GetValue(""), "DB-PFAD: x");
    EXPECT_TRUE(m_file.FindLineStartingWith(""));
    bool end = true;
    EXPECT_EQ(m_file.NextLine(end), "DB-PFAD: x");
}

TEST_F(CDateiTest, GetLineStartingWithPositionsBehindTheLine)
{
    Loaded("<BM>\r\n1;a\r\n2;b\r\n</BM>\r\nrest\r\n");
    // Unlike the find call, this one moves the cursor behind the line it returns, so the reading
    // below starts with the section's content.
    EXPECT_EQ(m_file.GetLineStartingWith("<BM>"), "<BM>");
    std::vector<std::string> section;
    bool end = false;
    // The flag ends the loop when the closing mark is missing; otherwise the mark ends it and is
    // not added to the section.
    while (!end) {
        CString line = m_file.NextLine(end);
        if (line == "</BM>")
            break;
        section.push_back(line.Str());
    }
    EXPECT_EQ(section, (std::vector<std::string> {"1;a", "2;b"}));
}

TEST_F(CDateiTest, GetLineStartingWithMissingLeavesTheCursorAtTheEnd)
{
    Loaded("a\r\nb\r\n");
    EXPECT_EQ(m_file.GetLineStartingWith("x"), "");
    bool end = false;
    // After a miss the cursor is past the end, while a failed find leaves it on the last line.
    EXPECT_EQ(m_file.NextLine(end), "");
    EXPECT_TRUE(end);
}

TEST_F(CDateiTest, GetValueGivesTheRestOfTheFirstMatchingLine)
{
    Loaded("x\r\ndb-pfad: /daten/db\r\ndb-pfad:/zweite\r\n");
    // The space after the colon is kept, so trimming is left to the caller. The first match wins
    // and the second path is ignored.
    EXPECT_EQ(m_file.GetValue("db-pfad:"), " /daten/db");
    // A line that consists of the prefix alone gives an empty value, just as a missing one does,
    // so the result cannot tell the two apart.
    EXPECT_EQ(m_file.GetValue("x"), "");
    EXPECT_EQ(m_file.GetValue("fehlt:"), "");
}

TEST_F(CDateiTest, InsertLineGoesBeforeTheCursorAndBecomesCurrent)
{
    m_file.AddLine("a");
    m_file.AddLine("b");
    m_file.AddLine("c");
    ASSERT_TRUE(m_file.FindLineStartingWith("b"));
    m_file.InsertLine("x");
    bool end = true;
    // The cursor moves from "b" to the new line, so the next read returns "x".
    EXPECT_EQ(m_file.NextLine(end), "x");
    EXPECT_EQ(AllLines(m_file), (std::vector<std::string> {"a", "x", "b", "c"}));
}

TEST_F(CDateiTest, InsertLineAtTheEndGoesToTheHead)
{
    m_file.AddLine("a");
    bool end = false;
    m_file.FirstLine(end);
    // Brings the cursor past the end of the one-line list, which is the state this test needs.
    ASSERT_EQ(m_file.NextLine(end), "");
    // Without a current line the new one goes to the head and not to the tail; AddLine is the call
    // that appends.
    m_file.InsertLine("head");
    EXPECT_EQ(AllLines(m_file), (std::vector<std::string> {"head", "a"}));
}

TEST_F(CDateiTest, RemoveAllLinesEmptiesTheFile)
{
    m_file.AddLine("a");
    m_file.RemoveAllLines();
    bool end = false;
    // The walk now ends at once, just as for an object that never held a line.
    EXPECT_EQ(m_file.FirstLine(end), "");
    EXPECT_TRUE(end);
}

} // namespace
