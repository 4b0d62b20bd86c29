// The measurement-sheet view in the running program: loading, typing,
// committing and saving a sheet, through the grid's widget, the view's
// buttons and the frame's menu and accelerators.
#include "tests/app/SheetFixture.h"

#include "data/records/CMessung.h"
#include "platform/dao/DaoWriteFault.h"
#include "res/resource.h"
#include "tests/data/GatewayFixture.h"
#include "tests/platform/grid/GridInput.h"
#include "tests/support/MessageBoxQueue.h"
#include "tests/support/UserPathWindow.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

#include <set>

namespace korvalin::test {
namespace {

using CViewAufmass2Test = SheetTest;

constexpr const char kSaveFailed[] = "Das Aufmaßblatt konnte nicht bearbeitet werden!";

// The database holds four measurements for this sheet. The rows after them come from the program
// and leave the sheet unmodified.
TEST_F(CViewAufmass2Test, StoredSheetShowsItsMeasurementsWithDittoMarksAndGeneratedRows)
{
    StartOn();
    ASSERT_NE(OpenSheet(m_ids.sheetA), nullptr);
    EXPECT_EQ(Cell(0, 1), "Station");
    EXPECT_EQ(Cell(2, 3), "DS");
    // Grid rows 0 to 2 are headings, so measurement 1 stands in row 3. The expected text joins
    // columns 1 to 13 with bars: station, lane, reading in column 3, thickness in column 12.
    EXPECT_EQ(Row(3), "0,000|li|4,1|||||||||4,1|");
    // The ditto mark stands for the station of the row above, so this is the "re" lane of 0,000.
    EXPECT_EQ(Row(4), "\"\"|re|4,2|||||||||4,2|");
    EXPECT_EQ(Row(5), "0,050|li|4,3|||||||||4,3|");
    EXPECT_EQ(Row(6), "\"\"|re|4,4|||||||||4,4|");
    // No measurement is stored for these two rows. They continue the stations one step of 0,05
    // further, with the lanes filled in and the reading left blank.
    EXPECT_EQ(Row(7), "0,100|li|||||||||||");
    EXPECT_EQ(Row(8), "\"\"|re|||||||||||");
    EXPECT_EQ(Row(9), "||||||||||||");
    EXPECT_FALSE(Sheet()->IsModified());
}

// The second decimal is dropped, not rounded: 3,47 becomes 3,4 and not 3,5.
TEST_F(CViewAufmass2Test, TypedReadingIsCutToOneDecimalAndTheThicknessFollowsAtOnce)
{
    StartOn();
    OpenSheet(m_ids.sheetA);
    ClickCell(Grid(), 7, 3);
    Type("3,47");
    // Without an open editor the Return below would commit nothing, so the test stops here if
    // typing did not open one.
    ASSERT_TRUE(Grid().IsEditing());
    Key(Qt::Key_Return);
    EXPECT_EQ(Cell(7, 3), "3,4");
    EXPECT_EQ(Cell(7, 12), "3,4");
    EXPECT_TRUE(Sheet()->IsModified());
}

TEST_F(CViewAufmass2Test, CtrlSWhileTypingStoresTheTypedReading)
{
    StartOn();
    OpenSheet(m_ids.sheetA);
    ClickCell(Grid(), 3, 3);
    Type("3,47");
    ASSERT_TRUE(Grid().IsEditing());
    // The event carries the control character that belongs to Ctrl+S, 0x13 for the 19th letter, as
    // a keyboard would deliver it.
    Key(Qt::Key_S, Qt::ControlModifier, QString(QChar(0x13)));
    EXPECT_FALSE(Grid().IsEditing());
    const std::vector<StoredRow> rows = Stored(m_ids.sheetA);
    // Still four: the generated rows without a reading are not stored.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].surface, 3.4f);
    EXPECT_FALSE(Sheet()->IsModified());
    EXPECT_FALSE(Db()->m_bModified) << "the save copied the database file";
}

TEST_F(CViewAufmass2Test, EscapeInTheEditorChangesNothing)
{
    StartOn();
    OpenSheet(m_ids.sheetA);
    ClickCell(Grid(), 3, 3);
    Type("9");
    Key(Qt::Key_Escape);
    // The old text is back, so the typed 9 never reached the cell.
    EXPECT_EQ(Cell(3, 3), "4,1");
    EXPECT_FALSE(Sheet()->IsModified());
}

TEST_F(CViewAufmass2Test, NewSheetTypedAndConfirmedAppearsInTheListAndOpensAgain)
{
    StartOn();
    const int before = View()->GetSheetCount();
    ClickButton(IDC_AB_NEU);
    ASSERT_NE(Sheet(), nullptr);
    EXPECT_TRUE(Sheet()->IsNew());
    // Stations up to 0,3 are already taken, as the test with no free stations shows by ending the
    // work item there. The new sheet begins one step later.
    EXPECT_EQ(Sheet()->GetBlatt().Station_Anfang, 0.35f);
    EXPECT_EQ(Sheet()->GetBlatt().Station_Ende, 0.5f);
    EXPECT_EQ(Row(3), "0,350|li|||||||||||");
    ClickCell(Grid(), 3, 3);
    Type("4,25");
    // Down commits the reading and moves on, so the following 4 lands in the "re" row below.
    Key(Qt::Key_Down);
    Type("4");
    // The editor still holds the 4 here. OK has to commit it before saving, or the second row
    // would be missing.
    ClickViewButton(IDC_VA_OK);
    ASSERT_NE(View(), nullptr) << "OK returns to the selection view";
    EXPECT_EQ(View()->GetSheetCount(), before + 1);
    // After OK the new sheet is the gateway's current one, which is how the test learns its id.
    const LONG id = Db()->m_AB_ID;
    ASSERT_GE(id, 0);
    // Point numbers run on across the sheets: sheet A has 1 to 4 and sheet B 5 and 6, so these
    // become 7 and 8. The typed 4,25 was cut to 4.2.
    EXPECT_EQ(Stored(id), (std::vector<StoredRow>{{7, 0.35f, "li", 4.2f}, {8, 0.35f, "re", 4.0f}}));
    OpenSheet(id);
    EXPECT_EQ(Row(3), "0,350|li|4,2|||||||||4,2|");
    EXPECT_EQ(Row(4), "\"\"|re|4,0|||||||||4,0|");
}

TEST_F(CViewAufmass2Test, CancelAfterAChangeAsksAndStaysOnCancel)
{
    StartOn();
    OpenSheet(m_ids.sheetA);
    ClickCell(Grid(), 3, 3);
    Type("5");
    // The change has to be committed first, because it is what makes leaving the sheet lose
    // something.
    Key(Qt::Key_Return);
    const char question[] =
        "Das Aufmaßblatt wird verlassen ohne zu speichern.\nEvtl. vorgenommene Änderungen gehen verloren!\n";
    ExpectMessageBox(question, IDCANCEL, MB_OKCANCEL | MB_ICONWARNING);
    ClickViewButton(IDC_VA_ABBRECHEN);
    EXPECT_NE(Sheet(), nullptr);
    ExpectMessageBox(question, IDOK, MB_OKCANCEL | MB_ICONWARNING);
    ClickViewButton(IDC_VA_ABBRECHEN);
    EXPECT_NE(View(), nullptr);
    EXPECT_EQ(Stored(m_ids.sheetA)[0].surface, 4.1f);
}

// The menu command leaves the sheet as OK does: it saves, and no question about lost changes is
// expected.
TEST_F(CViewAufmass2Test, MainMenuCommandCommitsTheSheet)
{
    StartOn();
    OpenSheet(m_ids.sheetA);
    ClickCell(Grid(), 5, 3);
    Type("2");
    Key(Qt::Key_Return);
    Menu(ID_HAUPTMENUE);
    EXPECT_NE(View(), nullptr);
    // Grid row 5 is the third measurement, hence index 2.
    EXPECT_EQ(Stored(m_ids.sheetA)[2].surface, 2.0f);
}

TEST_F(CViewAufmass2Test, UnknownLanesAndDuplicatesSurviveALoadAndASave)
{
    StartOn();
    // The fractional numbers put these points between 3 and 4, all at station 0,050: a lane the
    // sheet does not generate, a second "li", and an empty lane.
    AddMeasurement(m_ids.sheetA, 3.5f, 0.05f, "mitte", 5.0f);
    AddMeasurement(m_ids.sheetA, 3.7f, 0.05f, "li", 5.5f);
    AddMeasurement(m_ids.sheetA, 3.8f, 0.05f, "", 5.6f);
    OpenSheet(m_ids.sheetA);
    ClickViewButton(IDC_VA_OK);
    ASSERT_NE(View(), nullptr);
    std::vector<StoredRow> rows = Stored(m_ids.sheetA);
    ASSERT_EQ(rows.size(), 7u);
    // A multiset leaves the order open but still counts duplicates.
    std::multiset<std::string> seen;
    // The reading becomes whole tenths, so 4.1 gives 41 and no float has to be printed. The empty
    // lane leaves a leading blank, as in " 56".
    for (const StoredRow& row : rows)
        seen.insert(row.lane + " " + std::to_string(int(row.surface * 10 + 0.5f)));
    EXPECT_EQ(seen, (std::multiset<std::string>{"li 41", "re 42", "li 43", "re 44", "mitte 50", "li 55", " 56"}));
}

TEST_F(CViewAufmass2Test, DeletedRowsAreRenumberedAndTheTailGoesOnEverySave)
{
    StartOn();
    OpenSheet(m_ids.sheetA);
    // The command is sent straight to the view, so the selection and the context row that a right
    // click would leave are set by hand. Rows 3 and 4 are both lanes of station 0,000.
    Grid().SetSelectedRange(3, 1, 4, 13);
    Grid().SetContextRow(3);
    Sheet()->SendMessage(WM_COMMAND, ID_GRID_DELETEROWS, 0);
    EXPECT_EQ(Row(3), "0,050|li|4,3|||||||||4,3|");
    Key(Qt::Key_S, Qt::ControlModifier, QString(QChar(0x13)));
    // Points 3 and 4 have moved down to 1 and 2, and their old numbers are gone from the table.
    EXPECT_EQ(Stored(m_ids.sheetA), (std::vector<StoredRow>{{1, 0.05f, "li", 4.3f}, {2, 0.05f, "re", 4.4f}}));
    Grid().SetSelectedRange(4, 1, 4, 13);
    Grid().SetContextRow(4);
    Sheet()->SendMessage(WM_COMMAND, ID_GRID_DELETEROWS, 0);
    Key(Qt::Key_S, Qt::ControlModifier, QString(QChar(0x13)));
    // The second save drops number 2 as well. Sheet B does not move down into the gap.
    EXPECT_EQ(Stored(m_ids.sheetA), (std::vector<StoredRow>{{1, 0.05f, "li", 4.3f}}));
    // Sheet B keeps its rows, and its points their areas and remark.
    EXPECT_EQ(Stored(m_ids.sheetB), (std::vector<StoredRow>{{5, 0.15f, "li", 3.9f}, {6, 0.15f, "re", 3.8f}}));
    Messpunkt_Data point;
    ASSERT_TRUE(Db()->ReadMesspunktData(m_ids.work, 5.0f, point));
    EXPECT_EQ(point.Flaeche_DS, 120.0f);
    EXPECT_EQ(point.Bemerkungen, "Einmündung");
}

TEST_F(CViewAufmass2Test, AFailedWriteAtAnyStepKeepsEveryRowAndTheViewModified)
{
    StartOn();
    OpenSheet(m_ids.sheetA);
    const std::vector<StoredRow> before = Stored(m_ids.sheetA);
    ClickCell(Grid(), 3, 3);
    Type("1");
    Key(Qt::Key_Return);
    // Row 5 is point 3. Removing it makes the old point 4 the new point 3, so the save has to
    // change, renumber and delete in one go.
    Grid().SetSelectedRange(5, 1, 5, 13);
    Grid().SetContextRow(5);
    Sheet()->SendMessage(WM_COMMAND, ID_GRID_DELETEROWS, 0);
    // The save writes: reading of row 1; measurement and point of row 3
    // (4,4 now at the station of row 1, lane "re"); the removed number 4
    // (measurement, point); the sheet's change date.
    constexpr int kWrites = 6;
    // Each round fails a different write of the same save. That works only because the failed save
    // leaves the view modified, so the next Ctrl+S writes the same rows again.
    for (int n = 1; n <= kWrites; ++n) {
        SCOPED_TRACE(n);
        ExpectMessageBox(DaoErrorBox(AFX_DAO_ERROR_DISK_FULL).c_str(), IDOK);
        ExpectMessageBox(kSaveFailed, IDOK, MB_OK | MB_ICONWARNING);
        korvalin::dao::FailNthRowWrite(n);
        Key(Qt::Key_S, Qt::ControlModifier, QString(QChar(0x13)));
        korvalin::dao::FailNthRowWrite(0);
        // Checked inside the loop, so that a box missing in one round is reported for that round.
        VerifyMessageBoxesShown();
        EXPECT_TRUE(Sheet()->IsModified());
        EXPECT_EQ(Stored(m_ids.sheetA), before);
    }
    // The limit lies far beyond the six writes, so nothing fails but the writes are still counted.
    // If a save gains a write, the count below fails and kWrites has to grow with it.
    korvalin::dao::FailNthRowWrite(100);
    Key(Qt::Key_S, Qt::ControlModifier, QString(QChar(0x13)));
    EXPECT_EQ(korvalin::dao::RowWritesCounted(), kWrites);
    korvalin::dao::FailNthRowWrite(0);
    EXPECT_FALSE(Sheet()->IsModified());
    const std::vector<StoredRow> after = Stored(m_ids.sheetA);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0].surface, 1.0f);
}

TEST_F(CViewAufmass2Test, ARowWithoutAStationAboveItRefusesTheSave)
{
    StartOn();
    OpenSheet(m_ids.sheetA);
    Grid().SetItemText(3, 1, "");
    // The ditto mark now points at an empty station. The message counts measurement rows, so grid
    // row 3 is "Zeile 1", and that cell is selected for correction.
    Grid().SetItemText(4, 1, "\"\"");
    ExpectMessageBox("Zeile 1: Die Station fehlt.", IDOK, MB_OK | MB_ICONWARNING);
    ClickViewButton(IDC_VA_OK);
    EXPECT_NE(Sheet(), nullptr);
    EXPECT_TRUE(Grid().IsCellSelected(3, 1));
    EXPECT_EQ(Stored(m_ids.sheetA).size(), 4u);
}

TEST_F(CViewAufmass2Test, NoFreeStationsForANewSheetSaysSoAndLeaves)
{
    StartOn([](CBauleistung& work) { work.Station_Ende = 0.3f; });
    ExpectMessageBox("Keine Stationsnummern mehr frei", IDOK, MB_OK | MB_ICONWARNING);
    // An id of -1 asks for a new sheet.
    OpenSheet(-1);
    QCoreApplication::processEvents();
    EXPECT_NE(View(), nullptr);
}

TEST_F(CViewAufmass2Test, ContextMenuOpensOnARightClickAndItsCommandActsOnTheClickedRow)
{
    StartOn();
    OpenSheet(m_ids.sheetA);
    ClickCell(Grid(), 5, 1);
    bool chosen = false;
    // Armed before the right click, because a menu that runs its own event loop would hold that
    // call until it closes.
    QTimer::singleShot(0, [&chosen] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* menu = qobject_cast<QMenu*>(widget);
            if (!menu || !menu->isVisible())
                continue;
            for (QAction* action : menu->actions())
                if (action->data().value<uint>() == ID_GRID_DUPLICATE) {
                    // As the user picks it: the item highlighted, then Enter.
                    menu->setActiveAction(action);
                    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                    QApplication::sendEvent(menu, &enter);
                    chosen = true;
                }
            // If the command was not found the menu is closed here, so the test fails at the
            // assertion instead of waiting on an open menu.
            if (menu->isVisible())
                menu->close();
        }
    });
    ClickCell(Grid(), 5, 1, Qt::RightButton);
    // The chosen command is posted to the view.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    ASSERT_TRUE(chosen) << "menu 177 was not shown";
    EXPECT_EQ(Row(5), "0,050|li|4,3|||||||||4,3|");
    // The copy stands directly below its source and has the station written out, not a ditto mark.
    EXPECT_EQ(Row(6), "0,050|li|4,3|||||||||4,3|");
    EXPECT_EQ(Grid().GetContextRow(), -1) << Row(4) << "\n" << Row(5) << "\n" << Row(6) << "\n" << Row(7);
}

// The form lays itself out relative to its own size: opened in a large
// window, the grid reaches across it and follows a later resize.
TEST_F(CViewAufmass2Test, GridStretchesWithTheWindowAlsoWhenTheViewOpensInALargeOne)
{
    StartOn();
    UserPathWindow window(Frame()->GetQWidget());
    // The window is enlarged before the view exists, so the first layout is tested as well as the
    // later resize.
    window.Resize(QSize(1400, 900));
    ASSERT_NE(OpenSheet(m_ids.sheetA), nullptr);
    SettleEvents();
    QWidget* view = Sheet()->GetQWidget();
    QWidget* grid = Grid().GetQWidget();
    // QRect::right() is one less than left plus width, so the gap includes one extra pixel. It
    // does not matter, as the gap is compared with itself.
    auto gap = [&] { return view->width() - grid->geometry().right(); };
    EXPECT_GT(grid->width(), view->width() * 3 / 4);
    EXPECT_LT(gap(), 40);
    const int before = gap();
    const int height = grid->height();
    window.Resize(QSize(1200, 800));
    EXPECT_EQ(gap(), before);
    // The window lost 100 pixels of height, from 900 to 800, and the grid takes up all of that.
    EXPECT_EQ(grid->height(), height - 100);
}

} // namespace
} // namespace korvalin::test
