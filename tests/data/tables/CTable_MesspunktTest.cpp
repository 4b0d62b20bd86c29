// The measuring-point table: reading and updating by (work item, number),
// appending with the new row current, deleting.
#include "data/tables/CTable_Messpunkt.h"
#include "tests/data/FreshDatabase.h"
#include "tests/support/MessageBoxQueue.h"

#include <gtest/gtest.h>

namespace {

using korvalin::test::FreshDatabase;

Messpunkt_Data Point(LONG work, float number)
{
    Messpunkt_Data point;
    point.Bauleistung_ID = work;
    point.LfdNr = number;
    // The fractions used are exact in binary, for example 0.125 + 1.5 = 1.625, so points can be
    // compared with == after being stored and read.
    point.Station = 0.125f + number;
    point.LZA = "li";
    point.Flaeche_TS2 = 12.5f;
    point.Bemerkungen = "Schacht";
    return point;
}

class CTable_MesspunktTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Open uses this database, so it is set first; the index is chosen once the recordset is
        // open.
        m_table.m_pDatabase = &m_fresh.Open();
        m_table.Open();
        m_table.SetCurrentIndex("PrimaryKey");
    }

    FreshDatabase m_fresh;
    CTable_Messpunkt m_table;
};

TEST_F(CTable_MesspunktTest, AppendMakesTheNewRowCurrent)
{
    Messpunkt_Data first = Point(5, 1.0f);
    Messpunkt_Data second = Point(5, 1.5f);
    bool changed = false;
    ASSERT_TRUE(m_table.Append(first, changed));
    // Reset because the first append may have set it; a true value afterwards then comes from the
    // second call.
    changed = false;
    ASSERT_TRUE(m_table.Append(second, changed));
    EXPECT_TRUE(changed);
    // The buffer must hold the second row, not the first one that was current before the call.
    EXPECT_TRUE(m_table.m_Data == second);
    EXPECT_FALSE(m_table.IsEOF());
}

TEST_F(CTable_MesspunktTest, AppendOfAnExistingKeyShowsTheDaoErrorAndFails)
{
    Messpunkt_Data point = Point(5, 1.0f);
    bool changed = false;
    ASSERT_TRUE(m_table.Append(point, changed));
    // Cleared so that the check after the failed append shows that a failure does not set the
    // flag.
    changed = false;
    CString text;
    text.Format("DAO error %d, SOURCE = DAO.Recordset, DESCR = %s", AFX_DAO_ERROR_DUPLICATE_KEY,
                AfxDaoErrorDescription(AFX_DAO_ERROR_DUPLICATE_KEY));
    korvalin::test::ExpectMessageBox(text, IDOK, MB_OK);
    // Work item 5 with number 1.0 is already stored, so the primary key refuses the row. The error
    // ends in a message box and a FALSE result; no exception reaches the caller.
    EXPECT_FALSE(m_table.Append(point, changed));
    EXPECT_FALSE(changed);
    // The failed add left no edit behind: the next helper works.
    Messpunkt_Data out;
    EXPECT_TRUE(m_table.ReadByKey(5, 1.0f, out));
}

TEST_F(CTable_MesspunktTest, ReadByKeyFindsTheExactNumber)
{
    Messpunkt_Data point = Point(5, 12.5f);
    bool changed = false;
    ASSERT_TRUE(m_table.Append(point, changed));
    Messpunkt_Data out;
    // 12.25 and 12.5 are both exact floats, so this miss shows that the seek does not settle for
    // the nearest number.
    EXPECT_FALSE(m_table.ReadByKey(5, 12.25f, out));
    ASSERT_TRUE(m_table.ReadByKey(5, 12.5f, out));
    EXPECT_TRUE(out == point);
}

TEST_F(CTable_MesspunktTest, UpdateWritesOnlyWhenAColumnDiffers)
{
    Messpunkt_Data point = Point(5, 2.0f);
    bool changed = false;
    ASSERT_TRUE(m_table.Append(point, changed));
    changed = false;
    // Found but equal: the result is TRUE while the flag stays false. A caller that wants to know
    // about a write has to look at the flag.
    EXPECT_TRUE(m_table.UpdateByKey(point, changed));
    EXPECT_FALSE(changed);
    // The helper that builds the point does not set this column, so 0.5 is the single difference
    // from the stored row.
    point.Flaeche_DS = 0.5f;
    EXPECT_TRUE(m_table.UpdateByKey(point, changed));
    EXPECT_TRUE(changed);
    Messpunkt_Data out;
    ASSERT_TRUE(m_table.ReadByKey(5, 2.0f, out));
    EXPECT_EQ(out.Flaeche_DS, 0.5f);
}

TEST_F(CTable_MesspunktTest, DeletingAMissingPointFailsWithoutMessage)
{
    // The table is empty here. A missing row is an ordinary FALSE, unlike the duplicate key above,
    // which raises a message box.
    EXPECT_FALSE(m_table.DeleteByKey(5, 3.0f));
}

TEST_F(CTable_MesspunktTest, DeletingTheLastPointCountsAsDone)
{
    Messpunkt_Data point = Point(5, 3.0f);
    bool changed = false;
    ASSERT_TRUE(m_table.Append(point, changed));
    // The table is empty after this delete, which still counts as success.
    EXPECT_TRUE(m_table.DeleteByKey(5, 3.0f));
    Messpunkt_Data out;
    EXPECT_FALSE(m_table.ReadByKey(5, 3.0f, out));
}

} // namespace
