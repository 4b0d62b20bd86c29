// The fault seam of the database layer: the n-th row write fails as a full
// disk would, before it writes, exactly once; reads are not counted.
#include "platform/dao/DaoWriteFault.h"

#include "tests/platform/dao/DaoTestTables.h"

#include <gtest/gtest.h>

namespace {

using korvalin::test::CProbeSet;
using korvalin::test::DaoErrorOf;
using korvalin::test::DaoTestFile;

// Counts with a recordset of its own, so the one under test keeps its current row.
int Rows(CDaoDatabase& db)
{
    CProbeSet rs(&db);
    rs.Open(dbOpenDynaset);
    int rows = 0;
    for (; !rs.IsEOF(); rs.MoveNext())
        ++rows;
    return rows;
}

TEST(DaoWriteFaultTest, TheNthRowWriteFailsOnceBeforeWriting)
{
    DaoTestFile file;
    file.AddProbe(1, 1, 1.0f, "eins");
    // The row added above does not count: AddNew with Update is write 1, and the Delete is write
    // 2, the one that fails.
    korvalin::dao::FailNthRowWrite(2);
    CProbeSet rs(&file.Db());
    rs.Open();
    rs.AddNew();
    rs.m_Probe_ID = 2;
    rs.Update();
    EXPECT_EQ(Rows(file.Db()), 2);
    rs.SetCurrentIndex("PrimaryKey");
    COleVariant key(static_cast<LONG>(1));
    ASSERT_TRUE(rs.Seek("=", &key));
    EXPECT_EQ(DaoErrorOf([&] { rs.Delete(); }), AFX_DAO_ERROR_DISK_FULL);
    EXPECT_EQ(Rows(file.Db()), 2);
    EXPECT_EQ(korvalin::dao::RowWritesCounted(), 2);
    // The fault is used up, so the same Delete, now the third write, goes through.
    ASSERT_TRUE(rs.Seek("=", &key));
    rs.Delete();
    EXPECT_EQ(Rows(file.Db()), 1);
}

TEST(DaoWriteFaultTest, EditsCountAsWritesAndZeroSwitchesTheSeamOff)
{
    DaoTestFile file;
    file.AddProbe(1, 1, 1.0f, "eins");
    korvalin::dao::FailNthRowWrite(1);
    CProbeSet rs(&file.Db());
    rs.Open();
    rs.Edit();
    rs.m_Name = "zwei";
    EXPECT_EQ(DaoErrorOf([&] { rs.Update(); }), AFX_DAO_ERROR_DISK_FULL);
    rs.CancelUpdate();
    // Arms a failure for the very next write and withdraws it before a write happens, so the edit
    // below must succeed.
    korvalin::dao::FailNthRowWrite(1);
    korvalin::dao::FailNthRowWrite(0);
    rs.Edit();
    rs.m_Name = "drei";
    rs.Update();
    EXPECT_EQ(korvalin::dao::RowWritesCounted(), 1);
}

} // namespace
