/*
 * Drives the selection view, with its lists of projects, work items and sheets, on a seeded
 * database. A test usually fills the database first, then starts the program on a remembered
 * selection, acts through lists and buttons, and compares what the view shows with the gateway's
 * current ids, its modified flag and the stored rows. Message boxes are queued before the action
 * that raises them. Failures are provoked below the gateway, by renaming a table or by making a
 * chosen row write fail. The last two tests call static text helpers without starting the program.
 */
#include "tests/app/AppFixture.h"

#include "data/records/CAufmassblatt.h"
#include "data/records/CBauleistung.h"
#include "data/records/CBaumassnahme.h"
#include "data/records/CMesspunkt.h"
#include "data/records/CMessung.h"
#include "data/tables/CTable_Messung.h"
#include "platform/core/Profile.h"
#include "platform/dao/DaoWriteFault.h"
#include "platform/ui/controls/CComboBox.h"
#include "res/resource.h"
#include "tests/support/MessageBoxQueue.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QWidget>

#include <sqlite3.h>

#include <ostream>
#include <string>
#include <vector>

namespace korvalin::test {
namespace {

// Adds starting on a given selection and looking into the database past the view, so a test can
// tell a stale list from rows that are really still there.
class CViewAuswahlTest : public AppTest {
protected:
    // The ids go into the profile before the start, because the program takes its last selection
    // from there; -1 means no work item. The assertion leaves only this helper, so a test runs on
    // after a failed start.
    void StartOn(LONG project, LONG work)
    {
        AfxWriteProfileInt("Last Selection", "BM_ID", project);
        AfxWriteProfileInt("Last Selection", "BL_ID", work);
        ASSERT_TRUE(Start());
    }
    // The cast is unchecked: the id must belong to the combo box, and the selection view must be
    // open.
    CComboBox& Combo() { return *static_cast<CComboBox*>(View()->GetDlgItem(IDC_COMBO_BAULEISTUNG)); }
    // Finds the row by the id kept as item data, so tests do not depend on the sort order. Gives
    // -1 if the project is not listed.
    int RowOfProject(LONG id)
    {
        ListBM& list = View()->GetProjectList();
        for (int i = 0; i < list.GetItemCount(); ++i) {
            if (LONG(list.GetItemData(i)) == id)
                return i;
        }
        return -1;
    }
    // Counts with a recordset of its own on the program's open database, so the result does not
    // depend on what the view or gateway has loaded.
    int MeasurementCount(LONG sheetId)
    {
        CTable_Messung rows(&Db()->m_Database);
        rows.m_strFilter.Format("Aufmassblatt_ID = %d", int(sheetId));
        rows.Open(dbOpenDynaset);
        int count = 0;
        for (; !rows.IsEOF(); rows.MoveNext())
            ++count;
        rows.Close();
        return count;
    }
    // A point is found by work item and number together. Only whether the read succeeds matters;
    // the row is thrown away.
    bool PointExists(LONG work, float number)
    {
        Messpunkt_Data row;
        return Db()->ReadMesspunktData(work, number, row);
    }
    // The table is gone behind the gateway's back, as in a damaged file.
    void LoseTable(const char* name)
    {
        // Renaming keeps the rows but makes a later statement that names the table fail with
        // SQLite's "no such table".
        const std::string sql = std::string("ALTER TABLE ") + name + " RENAME TO " + name + "_verloren";
        sqlite3* handle = Db()->m_Database.Handle();
        ASSERT_EQ(sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(handle);
    }
    // Puts SQLite's own message in parentheses behind the general text. For "Objekt" the box ends
    // in "(no such table: Objekt)".
    static std::string MissingTableBox(const char* name)
    {
        return std::string("DAO error 3000, SOURCE = DAO.Recordset, DESCR = Fehler im Datenbankmodul. ") +
               "(no such table: " + name + ")";
    }
    // Setting the index from code does not emit activated, which Qt sends only for a choice by the
    // user. It is emitted by hand so the view reacts as it does to a real pick.
    void PickWorkItem(int index)
    {
        auto* combo = qobject_cast<QComboBox*>(Combo().GetQWidget());
        ASSERT_NE(combo, nullptr);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

    // Filled by SeedMain in the test itself, before StartOn needs the ids. Tests that build their
    // data with CreateMain leave it unfilled.
    Seeded m_ids;
};

TEST_F(CViewAuswahlTest, ShowsProjectsWorkItemsAndSheetsOfTheCurrentSelection)
{
    m_ids = SeedMain();
    StartOn(m_ids.projectNord, m_ids.workLos1);
    ListBM& projects = View()->GetProjectList();
    ASSERT_EQ(projects.GetItemCount(), 2);
    int row = projects.GetSelectedIndex();
    ASSERT_GE(row, 0);
    EXPECT_EQ(LONG(projects.GetItemData(row)), m_ids.projectNord);
    EXPECT_EQ(projects.GetItemText(row, 1), "Ortsumgehung Nord");
    EXPECT_EQ(View()->GetProjectInfo(),
              "AG: Landkreis Nord\r\nAN: Asphaltbau Süd GmbH\r\n\r\nBemerkungen:\r\nzweiter Abschnitt");

    ASSERT_EQ(Combo().GetCount(), 2);
    CString name;
    Combo().GetLBText(0, name);
    EXPECT_EQ(name, "Los 1");
    Combo().GetLBText(1, name);
    EXPECT_EQ(name, "unbenannt");
    EXPECT_EQ(Combo().GetCurSel(), 0);
    // The blanks line up the plus signs: the label "Station Ende:" is two characters shorter, and
    // the 13 takes one more digit than the 1.
    EXPECT_EQ(View()->GetWorkItemInfo(),
              "Station Anfang:  1 + 200\r\nStation Ende:   13 + 450\r\n\r\nBemerkungen:\r\nFahrbahn");

    CListAufmassblaetter& sheets = View()->GetSheetList();
    ASSERT_EQ(sheets.GetItemCount(), 3);
    EXPECT_EQ(View()->GetSheetCount(), 3);
    // Sheet numbers are padded with blanks to three places.
    EXPECT_EQ(sheets.GetItemText(0, 0), "  1");
    EXPECT_EQ(sheets.GetItemText(2, 2), "13 + 450");
    EXPECT_EQ(sheets.GetItemText(1, 4), "Nordheim");
    // Starting and showing the remembered selection must not count as a change.
    EXPECT_FALSE(Db()->m_bModified);
}

TEST_F(CViewAuswahlTest, WorkItemInfoShowsStationsInTheWorkItemsNotation)
{
    m_ids = SeedMain();
    StartOn(m_ids.projectNord, m_ids.workLos1);
    struct Case {
        BOOL profileNr;
        BOOL plusNotation;
        const char* info;
    };
    // The same stations, 1,2 and 13,45 km, in three notations. As profile numbers they lose their
    // decimals and give 1 and 13; with no mark to align, both numbers begin in the same column.
    const Case cases[] = {
        {FALSE, TRUE, "Station Anfang:  1 + 200\r\nStation Ende:   13 + 450\r\n"},
        {FALSE, FALSE, "Station Anfang:  1,200\r\nStation Ende:   13,450\r\n"},
        {TRUE, FALSE, "Station Anfang: 1\r\nStation Ende:   13\r\n"},
    };
    for (const Case& c : cases) {
        CBauleistung work;
        ASSERT_TRUE(Db()->GetBauleistung(work, m_ids.workLos1));
        work.ProfilNr = c.profileNr;
        work.PlusNotation = c.plusNotation;
        // An empty remark drops the whole remarks block, so the expected texts end after the
        // second station.
        work.Bemerkungen.Empty();
        ASSERT_TRUE(Db()->UpdateBauleistung(work));
        // The record was changed through the gateway, so the view has to be told to read it again.
        View()->Refresh();
        EXPECT_EQ(View()->GetWorkItemInfo(), c.info);
    }
}

TEST_F(CViewAuswahlTest, PickingAnotherProjectMakesItsFirstWorkItemCurrentAndMarksModified)
{
    m_ids = SeedMain();
    // This project has no work items, which gives a start with an empty combo box and no sheets.
    StartOn(m_ids.projectB27, -1);
    EXPECT_EQ(Combo().GetCount(), 0);
    EXPECT_EQ(Db()->m_BL_ID, -1);
    EXPECT_EQ(View()->GetSheetList().GetItemCount(), 0);
    EXPECT_FALSE(Db()->m_bModified);

    // The mask names the same two bits as the state, so the row becomes both selected and focused,
    // as after a click.
    View()->GetProjectList().SetItemState(RowOfProject(m_ids.projectNord), LVIS_SELECTED | LVIS_FOCUSED,
                                          LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(Db()->m_BM_ID, m_ids.projectNord);
    // Nobody picked a work item: the first one of the new project became current by itself, and
    // its three sheets are listed.
    EXPECT_EQ(Db()->m_BL_ID, m_ids.workLos1);
    EXPECT_EQ(View()->GetSheetList().GetItemCount(), 3);
    EXPECT_TRUE(Db()->m_bModified);
}

TEST_F(CViewAuswahlTest, ReselectingTheCurrentProjectChangesNothing)
{
    m_ids = SeedMain();
    StartOn(m_ids.projectNord, m_ids.workLos1);
    int row = RowOfProject(m_ids.projectNord);
    // Clearing and setting the row again sends the view a fresh selection notice for the project
    // that is already current.
    View()->GetProjectList().SetItemState(row, 0, LVIS_SELECTED);
    View()->GetProjectList().SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_FALSE(Db()->m_bModified);
}

TEST_F(CViewAuswahlTest, PickingAnotherWorkItemShowsItsSheets)
{
    m_ids = SeedMain();
    StartOn(m_ids.projectNord, m_ids.workLos1);
    auto* combo = qobject_cast<QComboBox*>(Combo().GetQWidget());
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    // The pick becomes the gateway's current work item even though it has no sheets to show.
    EXPECT_EQ(Db()->m_BL_ID, m_ids.workUnnamed);
    EXPECT_EQ(View()->GetSheetList().GetItemCount(), 0);
    EXPECT_TRUE(Db()->m_bModified);
}

TEST_F(CViewAuswahlTest, WorkItemListThatCannotBeReadShowsTheDatabaseError)
{
    m_ids = SeedMain();
    StartOn(m_ids.projectNord, m_ids.workLos1);
    // The table goes only after the start, so the pick is the first step to miss it.
    LoseTable("Bauleistung");
    ExpectMessageBox(MissingTableBox("Bauleistung").c_str(), IDOK, MB_OK);
    PickWorkItem(1);
    // The combo box, the info text and the sheet list are emptied, so nothing stale stays on the
    // screen.
    EXPECT_EQ(Combo().GetCount(), 0);
    EXPECT_EQ(View()->GetWorkItemInfo(), "");
    EXPECT_EQ(View()->GetSheetList().GetItemCount(), 0);
}

TEST_F(CViewAuswahlTest, SheetListThatCannotBeReadShowsTheDatabaseError)
{
    m_ids = SeedMain();
    // Starting on the other work item makes picking index 0 a real change.
    StartOn(m_ids.projectNord, m_ids.workUnnamed);
    LoseTable("Objekt");
    ExpectMessageBox(MissingTableBox("Objekt").c_str(), IDOK, MB_OK);
    PickWorkItem(0);
    // Only the sheet list needs the lost table. The pick itself has succeeded, so the work item is
    // current although its list is empty.
    EXPECT_EQ(Db()->m_BL_ID, m_ids.workLos1);
    EXPECT_EQ(View()->GetSheetList().GetItemCount(), 0);
}

TEST_F(CViewAuswahlTest, ProjectListThatCannotBeReadShowsTheDatabaseError)
{
    m_ids = SeedMain();
    StartOn(m_ids.projectNord, m_ids.workLos1);
    LoseTable("Baumassnahme");
    ExpectMessageBox("Soll die Baumaßnahme wirklich gelöscht werden?", IDYES);
    // The refused delete's own box, then the list's.
    ExpectMessageBox(MissingTableBox("Baumassnahme").c_str(), IDOK, MB_OK);
    ExpectMessageBox(MissingTableBox("Baumassnahme").c_str(), IDOK, MB_OK);
    ClickButton(IDC_BM_LOESCHEN);
    // The delete did not happen, so the project stays current; the list is empty because reading
    // it again failed too.
    EXPECT_EQ(Db()->m_BM_ID, m_ids.projectNord);
    EXPECT_EQ(View()->GetProjectList().GetItemCount(), 0);
}

TEST_F(CViewAuswahlTest, DeletingASheetAsksRemovesItsRowsAndRenumbersTheRest)
{
    m_ids = SeedMain();
    StartOn(m_ids.projectNord, m_ids.workLos1);
    CListAufmassblaetter& sheets = View()->GetSheetList();
    sheets.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);

    ExpectMessageBox("Soll das Aufmaßblatt wirklich gelöscht werden?", IDNO, MB_YESNOCANCEL | MB_ICONQUESTION);
    ClickButton(IDC_AB_LOESCHEN);
    EXPECT_EQ(sheets.GetItemCount(), 3);

    // Selected again, so the second attempt does not depend on the selection surviving the refused
    // one.
    sheets.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    ExpectMessageBox("Soll das Aufmaßblatt wirklich gelöscht werden?", IDYES);
    ClickButton(IDC_AB_LOESCHEN);
    ASSERT_EQ(sheets.GetItemCount(), 2);
    EXPECT_EQ(sheets.GetItemText(0, 0), "  1");
    EXPECT_EQ(sheets.GetItemText(1, 0), "  2");
    // The former third sheet now carries number 2; its id has not changed.
    EXPECT_EQ(LONG(sheets.GetItemData(1)), m_ids.sheet[2]);
    EXPECT_EQ(MeasurementCount(m_ids.sheet[1]), 0);
    // Point 10 was measured only by the deleted sheet; 11 also by sheet 3.
    EXPECT_FALSE(PointExists(m_ids.workLos1, 10.0f));
    EXPECT_TRUE(PointExists(m_ids.workLos1, 11.0f));
    EXPECT_EQ(MeasurementCount(m_ids.sheet[2]), 1);
    // No neighbouring sheet becomes current after a delete.
    EXPECT_EQ(Db()->m_AB_ID, -1);
}

// A write of the delete fails (as on a full disk): nothing of the delete
// stays and no sheet is renumbered. Deleting sheet 2 writes: the DELETEs of
// its own point 10 and of its measurements, the number of sheet 3, its own row.
struct FailingWrite {
    // Counted from 1, beginning when the fault is armed.
    int n;
    // The source named in the error box: DAO.Database for a write sent as an SQL statement,
    // DAO.Recordset for one made through a record.
    const char* source;
};

// GoogleTest finds this by argument lookup and uses it to print the parameter; otherwise it would
// show the raw bytes of the struct.
void PrintTo(const FailingWrite& write, std::ostream* out) { *out << "write " << write.n << " from " << write.source; }

class FailedSheetDeleteTest : public CViewAuswahlTest, public testing::WithParamInterface<FailingWrite> {};

TEST_P(FailedSheetDeleteTest, KeepsEverythingAndRenumbersNothing)
{
    m_ids = SeedMain();
    StartOn(m_ids.projectNord, m_ids.workLos1);
    CListAufmassblaetter& sheets = View()->GetSheetList();
    int measured = MeasurementCount(m_ids.sheet[1]);
    // Without measurements to lose, the comparison at the end would prove nothing.
    ASSERT_GT(measured, 0);
    sheets.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    ExpectMessageBox("Soll das Aufmaßblatt wirklich gelöscht werden?", IDYES);
    ExpectMessageBox((std::string("DAO error 3026, SOURCE = ") + GetParam().source +
                      ", DESCR = Nicht genügend Speicherplatz auf dem Datenträger.")
                         .c_str(),
                     IDOK);
    // Armed right before the click, so the writes of seeding and starting are not counted.
    korvalin::dao::FailNthRowWrite(GetParam().n);
    ClickButton(IDC_AB_LOESCHEN);
    korvalin::dao::FailNthRowWrite(0);
    ASSERT_EQ(sheets.GetItemCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(LONG(sheets.GetItemData(i)), m_ids.sheet[i]);
        EXPECT_EQ(sheets.GetItemText(i, 0), CString(std::string("  " + std::to_string(i + 1)).c_str()));
    }
    EXPECT_EQ(MeasurementCount(m_ids.sheet[1]), measured);
    // Removing point 10 was the first write and had already succeeded when write 2 or 3 failed.
    // Its presence shows that finished steps are rolled back too.
    EXPECT_TRUE(PointExists(m_ids.workLos1, 10.0f));
}

// The sheet's measurements, and the renumbering of sheet 3 after the
// sheet's own rows are gone.
INSTANTIATE_TEST_SUITE_P(Writes, FailedSheetDeleteTest,
                         testing::Values(FailingWrite{2, "DAO.Database"}, FailingWrite{3, "DAO.Recordset"}));

// overrideCursor() is null while no override is set, so it is tested before its shape is read.
bool WaitCursorShown()
{
    return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
}

// A SQLite commit hook. Returning 0 lets the commit go on; any other value would turn it into a
// rollback.
int NoteWaitCursor(void* shownAtCommit)
{
    static_cast<std::vector<bool>*>(shownAtCommit)->push_back(WaitCursorShown());
    return 0;
}

// The wait cursor is up while each delete commits, and down again afterwards.
TEST_F(CViewAuswahlTest, DeletesShowTheWaitCursorWhileTheyWrite)
{
    // Ordered from the smallest to the largest, so each delete still finds something: the project
    // would take the work item and the sheets with it.
    const struct {
        int button;
        const char* question;
    } commands[] = {
        {IDC_AB_LOESCHEN, "Soll das Aufmaßblatt wirklich gelöscht werden?"},
        {IDC_BL_LOESCHEN, "Soll die Bauleistung wirklich gelöscht werden?"},
        {IDC_BM_LOESCHEN, "Soll die Baumaßnahme wirklich gelöscht werden?"},
    };
    m_ids = SeedMain();
    StartOn(m_ids.projectNord, m_ids.workLos1);
    View()->GetSheetList().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    std::vector<bool> shownAtCommit;
    sqlite3* handle = Db()->m_Database.Handle();
    sqlite3_commit_hook(handle, NoteWaitCursor, &shownAtCommit);
    for (const auto& command : commands) {
        SCOPED_TRACE(command.question);
        shownAtCommit.clear();
        ExpectMessageBox(command.question, IDYES);
        ClickButton(command.button);
        // Exactly one entry, so the whole delete is one transaction and the cursor was up when it
        // committed.
        EXPECT_EQ(shownAtCommit, std::vector<bool>{true});
        EXPECT_FALSE(WaitCursorShown());
    }
    // The vector is a local of this test, while the connection lives on. Left in place, the hook
    // would write into a dead object at the next commit.
    sqlite3_commit_hook(handle, nullptr, nullptr);
    // Unlike after deleting a work item, no other project becomes current, although the seed holds
    // a second one.
    EXPECT_EQ(Db()->m_BM_ID, -1);
}

TEST_F(CViewAuswahlTest, DeletingAWorkItemTakesItsSheetsAndMeasurements)
{
    m_ids = SeedMain();
    StartOn(m_ids.projectNord, m_ids.workLos1);
    // Cancel has to keep the work item, just as No does.
    ExpectMessageBox("Soll die Bauleistung wirklich gelöscht werden?", IDCANCEL, MB_YESNOCANCEL | MB_ICONQUESTION);
    ClickButton(IDC_BL_LOESCHEN);
    EXPECT_EQ(Combo().GetCount(), 2);

    ExpectMessageBox("Soll die Bauleistung wirklich gelöscht werden?", IDYES);
    ClickButton(IDC_BL_LOESCHEN);
    ASSERT_EQ(Combo().GetCount(), 1);
    EXPECT_EQ(Db()->m_BL_ID, m_ids.workUnnamed);
    EXPECT_EQ(MeasurementCount(m_ids.sheet[2]), 0);
    EXPECT_FALSE(PointExists(m_ids.workLos1, 11.0f));
    CAufmassblatt sheet;
    // The lookup takes the id from the record passed in and returns false when there is no such
    // sheet.
    sheet.Aufmassblatt_ID = m_ids.sheet[0];
    EXPECT_FALSE(Db()->GetAufmassblatt(sheet));
}

TEST_F(CViewAuswahlTest, DeletingTheLastProjectEmptiesAllLists)
{
    // The rows are added through a separate gateway, which is closed again before the program
    // opens the file.
    CreateMain();
    {
        CDb db;
        ASSERT_TRUE(db.Open(DbPath("Korvalin.mdb").c_str(), ""));
        CBaumassnahme only;
        only.Baumassnahme_ID = -1;
        only.Name = "Einzige";
        ASSERT_TRUE(db.AddBaumassnahme(only));
        CBauleistung work;
        work.Bauleistung_ID = -1;
        // The -1 above asked for a new project, and adding it wrote the real id back into the
        // record, where it is picked up here.
        work.Baumassnahme_ID = only.Baumassnahme_ID;
        ASSERT_TRUE(db.AddBauleistung(work));
        db.Close();
    }
    StartOn(0, -1);
    ASSERT_EQ(View()->GetProjectList().GetItemCount(), 1);
    ExpectMessageBox("Soll die Baumaßnahme wirklich gelöscht werden?", IDYES, MB_YESNOCANCEL | MB_ICONQUESTION);
    ClickButton(IDC_BM_LOESCHEN);
    EXPECT_EQ(View()->GetProjectList().GetItemCount(), 0);
    EXPECT_EQ(Combo().GetCount(), 0);
    EXPECT_EQ(Db()->m_BM_ID, -1);
    EXPECT_EQ(Db()->m_BL_ID, -1);
    EXPECT_EQ(View()->GetProjectInfo(), "");
}

TEST_F(CViewAuswahlTest, ButtonsNeedingASelectionDoNothingWithoutOne)
{
    CreateMain();
    ASSERT_TRUE(Start());
    // No box is queued: without a selection the buttons must not even ask.
    for (int id : {IDC_BM_LOESCHEN, IDC_BL_LOESCHEN, IDC_AB_LOESCHEN})
        ClickButton(id);
    EXPECT_FALSE(Db()->m_bModified);
}

TEST_F(CViewAuswahlTest, LayoutResetForgetsTheStoredWidths)
{
    m_ids = SeedMain();
    // The key has to be spelled exactly this way, as the view looks it up. Its first number is the
    // width of column 0.
    AfxWriteProfileString("Spaltenbreiten", "Baumasnahme", "50;60;");
    StartOn(m_ids.projectNord, m_ids.workLos1);
    EXPECT_EQ(View()->GetProjectList().GetColumnWidth(0), 50);
    Command(ID_LAYOUT_RESET);
    // "weg" is the default handed back for a missing entry, so getting it proves the entry was
    // removed.
    EXPECT_EQ(AfxGetProfileString("Spaltenbreiten", "Baumasnahme", "weg"), "weg");
    // Closing the window must not write the current widths back after the reset.
    Frame()->DestroyWindow();
    EXPECT_EQ(AfxGetProfileString("Spaltenbreiten", "Baumasnahme", "weg"), "weg");
    EXPECT_EQ(AfxGetProfileString("Spaltenbreiten", "Aufmassblaetter", "weg"), "weg");
}

TEST_F(CViewAuswahlTest, GrowingTheWindowMovesAndStretchesTheAnchoredControls)
{
    CreateMain();
    AfxWriteProfileString("Window size", "Rect", "0000 0000 1100 0800"); // larger than the form
    ASSERT_TRUE(Start());
    // Converts to the view's own coordinates, so the place of the window on the screen does not
    // enter the comparison.
    auto rectOf = [&](int id) {
        CRect rect;
        View()->GetDlgItem(id)->GetWindowRect(&rect);
        View()->ScreenToClient(&rect);
        return rect;
    };
    // Lets a pending layout finish, so the starting rectangles are the settled ones.
    QApplication::processEvents();
    CRect deleteButton = rectOf(IDC_BM_LOESCHEN);
    CRect sheets = rectOf(IDC_LIST_AUFMASSBLAETTER);
    CRect combo = rectOf(IDC_COMBO_BAULEISTUNG);
    QWidget* window = Frame()->GetQWidget();
    window->resize(window->width() + 200, window->height() + 100);
    QApplication::processEvents();
    EXPECT_EQ(rectOf(IDC_BM_LOESCHEN).left, deleteButton.left + 200);
    EXPECT_EQ(rectOf(IDC_LIST_AUFMASSBLAETTER).right, sheets.right + 200);
    EXPECT_EQ(rectOf(IDC_LIST_AUFMASSBLAETTER).bottom, sheets.bottom + 100);
    // Of the 100 added pixels the top edge takes half and the bottom edge all, so this list grows
    // by 50. The space above it goes to the upper half of the form.
    EXPECT_EQ(rectOf(IDC_LIST_AUFMASSBLAETTER).top, sheets.top + 50);
    EXPECT_EQ(rectOf(IDC_COMBO_BAULEISTUNG).left, combo.left);
    EXPECT_EQ(rectOf(IDC_COMBO_BAULEISTUNG).top, combo.top + 50);
}

TEST(FindNivSchemaTest, KnowsTheTableTextsIgnoringCase)
{
    EXPECT_EQ(CViewAuswahl::FindNivSchema("li ; re"), 2);
    EXPECT_EQ(CViewAuswahl::FindNivSchema("LI ; MI ; RE"), 3);
    // The blank missing before the fourth semicolon is part of the known text.
    EXPECT_EQ(CViewAuswahl::FindNivSchema("re1 ; re2 ; re3 ; re4; re5"), 5);
    // Blanks count: without them the text is not recognised, and 0 means no match.
    EXPECT_EQ(CViewAuswahl::FindNivSchema("li;re"), 0);
    EXPECT_EQ(CViewAuswahl::FindNivSchema(""), 0);
}

TEST(PadStationTextsTest, AlignsBothLinesAtTheMark)
{
    CString start = "1 + 200";
    CString end = "13 + 450";
    // Changes the strings in place: the one with fewer characters before the mark gets blanks in
    // front. Here "1 " against "13 " needs one; in the second case "3" against "120" needs two.
    CViewAuswahl::PadStationTexts(start, end, '+');
    EXPECT_EQ(start, " 1 + 200");
    EXPECT_EQ(end, "13 + 450");
    start = "120,000";
    end = "3,500";
    CViewAuswahl::PadStationTexts(start, end, ',');
    EXPECT_EQ(start, "120,000");
    EXPECT_EQ(end, "  3,500");
}

} // namespace
} // namespace korvalin::test
