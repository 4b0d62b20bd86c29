// The positioned helpers of the sheet table: compare-before-write with and
// without force, reading by id, deleting (also the last row), and the
// listing of a work item's sheets.
#include "data/tables/CTable_Aufmassblatt.h"
#include "tests/data/FreshDatabase.h"

#include "platform/core/CTime.h"
#include "tests/support/MessageBoxQueue.h"

#include <gtest/gtest.h>

namespace {

using korvalin::test::FreshDatabase;

// The change date 2000 lies far below any real clock value, so a test can tell a kept date from a
// freshly stamped one. The stations 1.25 and 2.5 are exact in binary floating point.
CAufmassblatt Sheet(LONG id, LONG work, SHORT number)
{
    CAufmassblatt sheet;
    sheet.Aufmassblatt_ID = id;
    sheet.Bauleistung_ID = work;
    sheet.LfdNr = number;
    sheet.Station_Anfang = 1.25f;
    sheet.Station_Ende = 2.5f;
    sheet.Ort = "Kiel";
    sheet.angelegt_am = 1000;
    sheet.geaendert_am = 2000;
    sheet.Teilleistung1_ID = 3;
    sheet.Gegenpol[2] = 7;
    return sheet;
}

class CTable_AufmassblattTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The database has to be set before Open, and the index after it, because Seek works on
        // the current index of an open recordset.
        m_table.m_pDatabase = &m_fresh.Open();
        m_table.Open();
        m_table.SetCurrentIndex("PrimaryKey");
    }

    void Store(const CAufmassblatt& sheet)
    {
        // AddNew prepares an empty row buffer, so the assignment has to follow it. The row is
        // stored as given, dates included, without a new change date.
        m_table.AddNew();
        m_table.m_Data = sheet;
        m_table.Update();
    }

    // The stored row, read by a recordset of its own.
    CAufmassblatt Stored(LONG id)
    {
        CTable_Aufmassblatt reader(&m_fresh.Open());
        reader.Open();
        reader.SetCurrentIndex("PrimaryKey");
        COleVariant key(id);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. If the row is missing, the test is marked as failed and goes on with
        // whatever the buffer holds.
        EXPECT_TRUE(reader.Seek("=", &key));
        return reader.m_Data;
    }

    // Declared before the table, so that it is destroyed after it and the recordset never outlives
    // its database.
    FreshDatabase m_fresh;
    CTable_Aufmassblatt m_table;
};

TEST_F(CTable_AufmassblattTest, ReadByIdCopiesTheStoredRow)
{
    Store(Sheet(4, 9, 2));
    CAufmassblatt sheet;
    // The id in the passed sheet is the search key; the other columns are filled from the row
    // found.
    sheet.Aufmassblatt_ID = 4;
    ASSERT_TRUE(m_table.ReadById(sheet));
    EXPECT_EQ(sheet.Ort, "Kiel");
    EXPECT_EQ(sheet.geaendert_am, 2000);
    EXPECT_EQ(sheet.Gegenpol[2], 7);
}

TEST_F(CTable_AufmassblattTest, ReadByIdOfMissingSheetFailsAndLeavesTheSheet)
{
    Store(Sheet(4, 9, 2));
    CAufmassblatt sheet = Sheet(5, 1, 1);
    // A town that differs from the stored one, so that a failed read that still copied something
    // would show.
    sheet.Ort = "Lübeck";
    EXPECT_FALSE(m_table.ReadById(sheet));
    EXPECT_EQ(sheet.Ort, "Lübeck");
}

TEST_F(CTable_AufmassblattTest, UnchangedSheetWritesNothingAndKeepsItsChangeDate)
{
    Store(Sheet(4, 9, 2));
    CAufmassblatt sheet = Sheet(4, 9, 2);
    // Differences only in the columns the sheet's equality leaves out.
    sheet.geaendert_am = 5555;
    sheet.angelegt_am = 6666;
    sheet.Teilleistung1_ID = 8;
    bool changed = false;
    // The return value says that the sheet was found, the flag whether it was written. Here the
    // two differ: TRUE with nothing changed.
    EXPECT_TRUE(m_table.UpdateById(sheet, changed, FALSE));
    EXPECT_FALSE(changed);
    CAufmassblatt stored = Stored(4);
    EXPECT_EQ(stored.geaendert_am, 2000);
    // Still 3 and not 8: a difference in a left-out column is dropped, not written on the side.
    EXPECT_EQ(stored.Teilleistung1_ID, 3);
}

TEST_F(CTable_AufmassblattTest, ChangedSheetIsWrittenWithANewChangeDate)
{
    Store(Sheet(4, 9, 2));
    CAufmassblatt sheet = Sheet(4, 9, 2);
    sheet.Bemerkungen = "neu";
    sheet.MessType[4] = 0;
    bool changed = false;
    // Taken before the update, and the clock is read again after it, so the stamp must lie between
    // the two. Both limits are inclusive because the times count whole seconds.
    LONG before = LONG(CTime::GetCurrentTime().GetTime());
    EXPECT_TRUE(m_table.UpdateById(sheet, changed, FALSE));
    EXPECT_TRUE(changed);
    CAufmassblatt stored = Stored(4);
    EXPECT_EQ(stored.Bemerkungen, "neu");
    EXPECT_EQ(stored.MessType[4], 0);
    EXPECT_GE(stored.geaendert_am, before);
    EXPECT_LE(stored.geaendert_am, LONG(CTime::GetCurrentTime().GetTime()));
}

TEST_F(CTable_AufmassblattTest, ForcedUpdateWritesAnUnchangedSheetAndStampsIt)
{
    Store(Sheet(4, 9, 2));
    CAufmassblatt sheet = Sheet(4, 9, 2);
    // The same left-out column as in the unforced case. With force it is written, since the
    // comparison no longer decides.
    sheet.Teilleistung1_ID = 8;
    bool changed = false;
    EXPECT_TRUE(m_table.UpdateById(sheet, changed, TRUE));
    EXPECT_TRUE(changed);
    CAufmassblatt stored = Stored(4);
    EXPECT_NE(stored.geaendert_am, 2000);
    EXPECT_EQ(stored.Teilleistung1_ID, 8);
}

TEST_F(CTable_AufmassblattTest, UpdateOfMissingSheetFailsWithoutMessage)
{
    Store(Sheet(4, 9, 2));
    CAufmassblatt sheet = Sheet(6, 9, 2);
    bool changed = false;
    // Even with force, an update does not add a row: id 6 is not stored, so the call fails and the
    // flag stays false.
    EXPECT_FALSE(m_table.UpdateById(sheet, changed, TRUE));
    EXPECT_FALSE(changed);
}

TEST_F(CTable_AufmassblattTest, DeletingTheLastSheetCountsAsDone)
{
    Store(Sheet(4, 9, 2));
    // No row is left to move to after this delete, and the helper still has to report success.
    EXPECT_TRUE(m_table.DeleteById(4));
    CAufmassblatt sheet;
    sheet.Aufmassblatt_ID = 4;
    EXPECT_FALSE(m_table.ReadById(sheet));
    EXPECT_EQ(m_table.GetRecordCount(), 0);
}

TEST_F(CTable_AufmassblattTest, DeleteMovesToTheFirstRemainingSheet)
{
    Store(Sheet(2, 9, 1));
    Store(Sheet(4, 9, 2));
    EXPECT_TRUE(m_table.DeleteById(4));
    ASSERT_FALSE(m_table.IsEOF());
    // After the delete the buffer holds sheet 2, so a caller can go on reading without a seek. The
    // second delete of 4 finds nothing and returns FALSE.
    EXPECT_EQ(m_table.m_Data.Aufmassblatt_ID, 2);
    EXPECT_FALSE(m_table.DeleteById(4));
}

TEST_F(CTable_AufmassblattTest, HelperOnAClosedRecordsetShowsTheDaoError)
{
    m_table.Close();
    CAufmassblatt sheet;
    CString text;
    text.Format("DAO error %d, SOURCE = DAO.Recordset, DESCR = %s", AFX_DAO_ERROR_NOT_OPEN,
                AfxDaoErrorDescription(AFX_DAO_ERROR_NOT_OPEN));
    // The box and its answer are registered before the call that raises it.
    korvalin::test::ExpectMessageBox(text, IDOK, MB_OK);
    EXPECT_FALSE(m_table.ReadById(sheet));
}

TEST_F(CTable_AufmassblattTest, OpenForBauleistungListsOnlyThatWorkItemInTheGivenOrder)
{
    Store(Sheet(1, 9, 3));
    Store(Sheet(2, 8, 1));
    Store(Sheet(3, 9, 1));
    Store(Sheet(4, 9, 2));
    CTable_Aufmassblatt list(&m_fresh.Open());
    // Work item 9 owns sheets 1, 3 and 4 with the numbers 3, 1 and 2, so falling numbers give 1,
    // 4, 3. Neither id order (1, 3, 4) nor rising numbers (3, 4, 1) would give that list, and
    // sheet 2 belongs to item 8.
    list.OpenForBauleistung(9, "LfdNr DESC");
    std::vector<LONG> ids;
    for (; !list.IsEOF(); list.MoveNext())
        ids.push_back(list.m_Data.Aufmassblatt_ID);
    EXPECT_EQ(ids, (std::vector<LONG>{1, 4, 3}));
}

TEST_F(CTable_AufmassblattTest, SecondaryKeySeeksWorkItemAndSheetNumber)
{
    Store(Sheet(1, 9, 3));
    Store(Sheet(3, 9, 1));
    m_table.SetCurrentIndex("SecondaryKey");
    // The key parts follow the column order of the index, each in its column's type: a LONG for
    // the work item, then a SHORT for the sheet number.
    COleVariant work(LONG(9));
    COleVariant number(SHORT(1));
    ASSERT_TRUE(m_table.Seek("=", &work, &number));
    EXPECT_EQ(m_table.m_Data.Aufmassblatt_ID, 3);
}

} // namespace
