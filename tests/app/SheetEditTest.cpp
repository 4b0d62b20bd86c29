// Editing the measurement grid as the user does it: cells selected with
// the mouse, the row commands chosen from the context menu, fill down with
// Ctrl+U; copy and paste through the clipboard text of whole rows.
#include "tests/app/SheetFixture.h"

#include "app/CopyTextToClipboard.h"
#include "tests/platform/grid/GridInput.h"
#include "tests/support/UserPath.h"

#include <QCoreApplication>

#include <algorithm>

#include <string>
#include <vector>

namespace korvalin::test {
namespace {

namespace up = userpath;

// Edits the measurement grid through mouse, context menu and keyboard and compares the cell texts
// before and after. Rows 0 to 2 are headers and data starts at row 3; column 0 holds the row
// number, column 1 the station and column 2 the lane position. A test opens a sheet, notes the
// rows it expects to move or stay, selects with Select and issues a command with RowCommand. The
// notes must be taken before the command, because inserted rows shift those below.
class SheetEditTest : public SheetTest {
protected:
    // Left click on the first cell, shift-click on the last.
    void Select(int r1, int c1, int r2, int c2)
    {
        ClickCell(Grid(), r1, c1);
        ClickCell(Grid(), r2, c2, Qt::LeftButton, Qt::ShiftModifier);
    }
    // A right click on the cell and the item of the context menu that opens.
    void RowCommand(int row, int col, const char* item)
    {
        // The choice is prepared first, because the menu opens in response to the right click that
        // follows.
        up::ChooseInNextPopup({item});
        ClickCell(Grid(), row, col, Qt::RightButton);
        // Delivers what the command has posted, so that the grid shows the result when the helper
        // returns.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    // Both ends are included; a range with from greater than to gives an empty list.
    std::vector<std::string> Rows(int from, int to) const
    {
        std::vector<std::string> rows;
        for (int row = from; row <= to; ++row)
            rows.push_back(Row(row));
        return rows;
    }
    std::vector<std::string> Column(int col, int from, int to) const
    {
        std::vector<std::string> cells;
        for (int row = from; row <= to; ++row)
            cells.push_back(Cell(row, col));
        return cells;
    }
    static std::vector<std::string> Lines(const std::string& text)
    {
        std::vector<std::string> lines;
        size_t start = 0;
        // Counts just lines closed by a line feed: "a\nb" gives "a" alone, and a rest without one
        // is dropped.
        for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(text.substr(start, end - start));
        return lines;
    }
};

TEST_F(SheetEditTest, TwoCopiedRowsGiveTheHeaderAndTwoLinesAndPasteInsertsExactlyThose)
{
    StartOn();
    OpenSheet(m_ids.sheetA);
    const std::vector<std::string> copied = Rows(3, 4);
    const std::vector<std::string> below = Rows(7, 9);
    const int rowCount = Grid().GetRowCount();
    Select(3, 1, 4, 1);
    RowCommand(3, 1, "Zeile(n) kopieren");
    const std::string text = GetClipboardText(Sheet()).Str();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    const std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), 3u) << text;
    for (const std::string& line : lines) {
        // Twelve tabs separate thirteen fields, the columns without the row number.
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 12) << line;
        EXPECT_EQ(line.find('\r'), std::string::npos);
    }
    EXPECT_EQ(lines[0], Grid().GetRowText(0).Str());
    EXPECT_EQ(lines[1], Grid().GetRowText(3).Str());
    EXPECT_EQ(lines[2], Grid().GetRowText(4).Str());

    // The paste goes in above the clicked row: the two copies take rows 7 and 8, and the old row 7
    // is found at 9.
    RowCommand(7, 1, "Zeile(n) einfügen");
    EXPECT_EQ(Rows(7, 8), copied);
    EXPECT_EQ(Rows(9, 11), below) << "the rows below move down";
    // Row numbers follow the position and are not pasted along: data starts at row 3 with number
    // 1, so row 7 has number 5.
    EXPECT_EQ(Cell(7, 0), "5");
    EXPECT_EQ(Cell(8, 0), "6");
    // The grid keeps its size, so the two inserted rows push two off its end.
    EXPECT_EQ(Grid().GetRowCount(), rowCount);
    EXPECT_TRUE(Sheet()->IsModified());
}

TEST_F(SheetEditTest, AFirstLineOfTwelveFieldsPastesNothing)
{
    StartOn();
    OpenSheet(m_ids.sheetA);
    const std::vector<std::string> before = Rows(3, 12);
    const std::string complete = "0,300\tli\t2,0\t\t\t\t\t\t\t\t\t2,0\t";
    const std::string shortHeader = "Station\tLage\t\t\t\t\t\t\t\t\t\t";
    // Eleven tabs make twelve fields, one fewer than a copied header has. The assertion guards the
    // test data itself, since a miscounted string would test something else.
    ASSERT_EQ(std::count(shortHeader.begin(), shortHeader.end(), '\t'), 11);
    CopyTextToClipboard(Sheet(), (shortHeader + "\n" + complete + "\n" + complete + "\n").c_str());
    RowCommand(5, 1, "Zeile(n) einfügen");
    EXPECT_EQ(Rows(3, 12), before);
}

struct FillDownCase {
    bool descending;
    std::vector<std::string> stations;
};

class SheetFillDownTest : public SheetEditTest, public testing::WithParamInterface<FillDownCase> {};

// Stations with three lane positions: each written three times, the second
// and third as ditto marks, stepping in the work item's direction.
TEST_P(SheetFillDownTest, CtrlUOverThreeLanePositionsWritesEachStationThrice)
{
    static bool descending;
    // The static variable needs no capture, which leaves the lambda convertible to a plain
    // function pointer. It is assigned separately because a static initialiser would run just for
    // the first of the two parameters.
    descending = GetParam().descending;
    StartOn([](CBauleistung& work) {
        // This value gives the work item three lane positions, as the check for li, mi and re
        // shows.
        work.LZA_ID = 8;
        work.SetFlagBits(FLAG_ABSTEIGEND, descending);
    });
    OpenSheet(-1);
    ClickCell(Grid(), 3, 1);
    Type("0,200");
    // Return completes the entry, so that the typed station is in the cell before the selection
    // starts from it.
    Key(Qt::Key_Return);
    // Seven rows hold two full groups of three and the start of a third, so the step of 0,050 is
    // seen twice: 0,200, 0,250, 0,300 or downwards to 0,100.
    Select(3, 1, 9, 1);
    up::TypeKey(Frame()->GetQWidget(), Qt::Key_U, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(Column(1, 3, 9), GetParam().stations);
    EXPECT_EQ(Column(2, 3, 5), (std::vector<std::string>{"li", "mi", "re"}));
}

INSTANTIATE_TEST_SUITE_P(Directions, SheetFillDownTest,
                         testing::Values(FillDownCase{false, {"0,200", "\"\"", "\"\"", "0,250", "\"\"", "\"\"", "0,300"}},
                                         FillDownCase{true, {"0,200", "\"\"", "\"\"", "0,150", "\"\"", "\"\"", "0,100"}}),
                         [](const testing::TestParamInfo<FillDownCase>& info) {
                             // The text becomes part of the test's name, which GoogleTest requires
                             // to be unique and free of blanks and punctuation.
                             return std::string(info.param.descending ? "Descending" : "Ascending");
                         });

TEST_F(SheetEditTest, FillDownRepeatsTheLanePatternIntoTheEmptyCellsBelow)
{
    StartOn();
    OpenSheet(m_ids.sheetA);
    // Rows 3 and 4 keep li and re and form the pattern; the four cells cleared here are the ones
    // to be filled.
    for (int row = 5; row <= 8; ++row)
        Grid().SetItemText(row, 2, "");
    Select(3, 2, 8, 2);
    RowCommand(3, 2, "Ausfüllen nach unten Ctrg+U");
    EXPECT_EQ(Column(2, 3, 8), (std::vector<std::string>{"li", "re", "li", "re", "li", "re"}));
}

TEST_F(SheetEditTest, DuplicatingThreeSelectedRowsInsertsThreeCopiesOfTheFirst)
{
    StartOn();
    OpenSheet(m_ids.sheetA);
    const std::string first = Row(3);
    const std::string second = Row(4);
    const int rowCount = Grid().GetRowCount();
    // The selection's length sets the number of copies, its first row the content: the original
    // and three copies fill rows 3 to 6, and the old row 4 moves to 7.
    Select(3, 1, 5, 1);
    RowCommand(3, 1, "Zeile duplizieren");
    EXPECT_EQ(Rows(3, 7), (std::vector<std::string>{first, first, first, first, second}));
    EXPECT_EQ(Grid().GetRowCount(), rowCount);
}

TEST_F(SheetEditTest, EmptyRowsGoInHalfwayToTheStationAboveOneGroupPerLaneScheme)
{
    StartOn();
    OpenSheet(m_ids.sheetA);
    const std::vector<std::string> moved = Rows(5, 8);
    const int rowCount = Grid().GetRowCount();
    ClickCell(Grid(), 5, 1);
    RowCommand(5, 1, "Leerzeile einfügen");
    // One row for each of the two lane positions, both at the same new station; the other eleven
    // fields stay empty.
    EXPECT_EQ(Rows(5, 6), (std::vector<std::string>{"0,025|li|||||||||||", "0,025|re|||||||||||"}));
    EXPECT_EQ(Rows(7, 10), moved);
    EXPECT_EQ(Grid().GetRowCount(), rowCount);
}

// A right click on a header row opens the menu with that row; no row
// command then changes a header or a data row.
TEST_F(SheetEditTest, NoRowCommandChangesAHeaderRow)
{
    StartOn();
    OpenSheet(m_ids.sheetA);
    // Puts valid rows on the clipboard first, so that a paste without effect is due to the header
    // row and not to missing content.
    Select(3, 1, 4, 1);
    RowCommand(3, 1, "Zeile(n) kopieren");
    const std::vector<std::string> before = Rows(0, 12);
    const char* commands[] = {"Zeile(n) einfügen", "Zeile(n) löschen", "Leerzeile einfügen", "Zeile duplizieren"};
    for (int header : {1, 2}) {
        for (const char* command : commands) {
            SCOPED_TRACE(std::string(command) + " on row " + std::to_string(header));
            // Data rows are selected again for each command, so one that fell back on the
            // selection instead of the clicked row would change them and be noticed.
            Select(3, 1, 4, 1);
            RowCommand(header, 1, command);
            EXPECT_EQ(Rows(0, 12), before);
            // -1 means no context row; the clicked row must not outlast its menu, or a later
            // command could act on it.
            EXPECT_EQ(Grid().GetContextRow(), -1);
        }
    }
}

} // namespace
} // namespace korvalin::test
