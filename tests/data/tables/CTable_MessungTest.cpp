// The measurement table: exact float keys, the columns the update compares,
// the stored order of the heights, and deleting.
#include "data/tables/CTable_Messung.h"
#include "tests/data/FreshDatabase.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace {

using korvalin::test::FreshDatabase;

// The three heights get different values (1.5, 2.5, 3.5), so that columns mixed up in the binding
// would show.
Messung_Data Row(LONG sheet, float number)
{
    Messung_Data row;
    row.Aufmassblatt_ID = sheet;
    row.LfdNr = number;
    row.Bemerkungen = "Riss";
    row.Schicht[0] = 4.2f;
    row.Schicht[1] = -1.0f;
    row.Hoehen.Hoehe3 = 1.5;
    row.Hoehen.HoeheDeckbuch = 2.5;
    row.Hoehen.HoeheDecke = 3.5;
    row.LageZurAchse = 120;
    return row;
}

class CTable_MessungTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_table.m_pDatabase = &m_fresh.Open();
        m_table.Open();
        m_table.SetCurrentIndex("PrimaryKey");
    }

    void Store(const Messung_Data& row)
    {
        m_table.AddNew();
        m_table.m_Data = row;
        m_table.Update();
    }

    bool Find(LONG sheet, float number)
    {
        // The key parts go in index order, sheet first and then number, the latter as a float like
        // its column. After a hit the row found is in the table's buffer, which the tests read.
        COleVariant k1(sheet);
        COleVariant k2(number);
        return m_table.Seek("=", &k1, &k2);
    }

    FreshDatabase m_fresh;
    CTable_Messung m_table;
};

TEST_F(CTable_MessungTest, FractionalNumberIsFoundOnlyByItsExactKey)
{
    Store(Row(3, 12.5f));
    EXPECT_TRUE(Find(3, 12.5f));
    // The misses cover a close number, the whole part of the number and the right number on
    // another sheet.
    EXPECT_FALSE(Find(3, 12.25f));
    EXPECT_FALSE(Find(3, 12.0f));
    EXPECT_FALSE(Find(4, 12.5f));
}

TEST_F(CTable_MessungTest, UnchangedReadingsWriteNothing)
{
    Store(Row(3, 1.0f));
    Messung_Data row = Row(3, 1.0f);
    // LageZurAchse takes no part in the comparison.
    row.LageZurAchse = 55;
    bool changed = false;
    EXPECT_TRUE(m_table.UpdateByKey(row, changed));
    EXPECT_FALSE(changed);
    ASSERT_TRUE(Find(3, 1.0f));
    // Still 120 and not 55: a difference in this column alone does not cause a write, so the new
    // value is lost.
    EXPECT_EQ(m_table.m_Data.LageZurAchse, 120);
}

TEST_F(CTable_MessungTest, ChangedReadingOrHeightWritesTheWholeRow)
{
    // Each case changes one compared column. The lambdas capture nothing, so they convert to plain
    // function pointers. The remark differs from the stored one just in the case of its first
    // letter, so the comparison must be case-sensitive.
    struct Case {
        const char* what;
        void (*change)(Messung_Data&);
    };
    const Case cases[] = {
        {"reading", [](Messung_Data& r) { r.Schicht[4] = 9.5f; }},
        {"remark", [](Messung_Data& r) { r.Bemerkungen = "riss"; }},
        {"height", [](Messung_Data& r) { r.Hoehen.Hoehe5 = 0.25; }},
    };
    LONG sheet = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one database, so each takes a sheet id of its own (1, 2, 3); otherwise
        // the second Store would hit an existing primary key.
        ++sheet;
        Store(Row(sheet, 2.0f));
        Messung_Data row = Row(sheet, 2.0f);
        c.change(row);
        row.LageZurAchse = 77;
        bool changed = false;
        EXPECT_TRUE(m_table.UpdateByKey(row, changed));
        EXPECT_TRUE(changed);
        ASSERT_TRUE(Find(sheet, 2.0f));
        EXPECT_TRUE(m_table.m_Data == row);
    }
}

TEST_F(CTable_MessungTest, UpdateOfMissingRowFails)
{
    Messung_Data row = Row(3, 1.0f);
    bool changed = false;
    // The table is empty. The update must not add the row instead.
    EXPECT_FALSE(m_table.UpdateByKey(row, changed));
    EXPECT_FALSE(changed);
}

TEST_F(CTable_MessungTest, HeightsAreStoredUnderTheirOwnColumnNames)
{
    Store(Row(3, 1.0f));
    // Recordset and database are closed before the file is opened directly through SQLite, so that
    // no other handle is at work on it.
    m_table.Close();
    m_fresh.Close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(m_fresh.Path().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    // The columns are read by name, past the recordset class. A mixed-up binding would cancel
    // itself out if the same class wrote and read the row.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT Hoehe3, HoeheDeckbuch, HoeheDecke FROM Messung", -1, &statement, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_double(statement, 0), 1.5);
    EXPECT_EQ(sqlite3_column_double(statement, 1), 2.5);
    EXPECT_EQ(sqlite3_column_double(statement, 2), 3.5);
    // The statement is finalized first, because sqlite3_close refuses to close a connection that
    // still has an open statement.
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

TEST_F(CTable_MessungTest, NewRowWithoutLateralPositionGetsTheNotSetMarker)
{
    m_table.AddNew();
    // The marker is in the buffer as soon as AddNew returns, before anything is written;
    // CancelUpdate then drops the pending row.
    EXPECT_EQ(m_table.m_Data.LageZurAchse, LAGE_ZUR_ACHSE_NONE);
    m_table.CancelUpdate();
}

TEST_F(CTable_MessungTest, DeletingTheLastRowCountsAsDoneAndAMissingRowFails)
{
    Store(Row(3, 1.0f));
    EXPECT_TRUE(m_table.DeleteByKey(3, 1.0f));
    // The same call again finds no row and fails, so the two outcomes differ although the table is
    // empty after both.
    EXPECT_FALSE(m_table.DeleteByKey(3, 1.0f));
    EXPECT_EQ(m_table.GetRecordCount(), 0);
}

} // namespace
