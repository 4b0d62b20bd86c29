// The DELETE of CDaoDatabase::Execute: which rows go for each shape of the
// cascades' statements (an integer test, <>, AND, IN and NOT IN over nested
// selections, float columns compared exactly), names outside the catalogue
// refused without a change, one statement that removes rows counted as one
// row write that can fail and then removes nothing (one that removes none
// is no write), and the rows' disappearance seen by open
// recordsets and undone by a rollback.
#include "platform/dao/DaoWriteFault.h"

#include "tests/platform/dao/DaoTestTables.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using korvalin::test::CProbeSet;
using korvalin::test::CRegelSet;
using korvalin::test::DaoErrorOf;
using korvalin::test::DaoTestFile;

// Probe rows (id, group, number) and Regel rows (id, own definition).
class DeleteRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const struct {
            LONG id, group;
            float number;
        } probes[] = {{1, 1, 1.0f}, {2, 1, 1.5f}, {3, 2, 1.5f}, {4, 2, 2.0f}, {5, 3, 1.0f}, {6, -1, 2.0f}};
        for (const auto& p : probes)
            m_file.AddProbe(p.id, p.group, p.number);
        CRegelSet rules(&m_file.Db());
        rules.Open();
        for (LONG id : {1, 2, 3}) {
            rules.AddNew();
            rules.m_Regel_ID = id;
            rules.m_eigene_Def = id != 2;
            rules.Update();
        }
        rules.Close();
    }
    void TearDown() override { korvalin::dao::FailNthRowWrite(0); }

    std::vector<LONG> ProbeIds()
    {
        std::vector<LONG> ids;
        CProbeSet rs(&m_file.Db());
        rs.Open(dbOpenDynaset);
        for (; !rs.IsEOF(); rs.MoveNext())
            ids.push_back(rs.m_Probe_ID);
        return ids;
    }

    DaoTestFile m_file;
};

TEST_F(DeleteRowsTest, EachShapeDeletesTheRowsItSelects)
{
    const struct {
        const char* sql;
        std::vector<LONG> left;
    } cases[] = {
        {"DELETE FROM Probe WHERE Gruppe = 1", {3, 4, 5, 6}},
        {"DELETE FROM Probe WHERE Gruppe = -1", {1, 2, 3, 4, 5}},
        {"DELETE FROM Probe WHERE Gruppe = 9", {1, 2, 3, 4, 5, 6}},
        {"DELETE FROM Probe WHERE Gruppe <> 1", {1, 2}},
        {"DELETE FROM Probe WHERE Gruppe = 1 AND Probe_ID <> 2;", {2, 3, 4, 5, 6}},
        {"delete from [Probe] where Gruppe in (select Regel_ID from [Regel] where eigene_Def = -1)", {3, 4, 6}},
        {"DELETE FROM Probe WHERE Gruppe NOT IN (SELECT Regel_ID FROM Regel WHERE Regel_ID = 2)", {3, 4}},
        // Numbers of group 2 (1.5 and 2) outside group 2: exact float matches only.
        {"DELETE FROM Probe WHERE Nummer IN (SELECT Nummer FROM Probe WHERE Gruppe = 2) AND Gruppe <> 2",
         {1, 3, 4, 5}},
        // The numbers of group 1 that no group of another own rule has (rule 3: group 3, number 1).
        {"DELETE FROM Probe WHERE Gruppe = 1 AND Nummer IN (SELECT Nummer FROM Probe WHERE Gruppe = 1) AND Nummer "
         "NOT IN (SELECT Nummer FROM Probe WHERE Gruppe IN (SELECT Regel_ID FROM Regel WHERE Regel_ID <> 1 AND "
         "eigene_Def = -1))",
         {1, 3, 4, 5, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        m_file.Db().BeginTrans();
        m_file.Db().Execute(c.sql, dbFailOnError);
        EXPECT_EQ(ProbeIds(), c.left);
        m_file.Db().Rollback();
        EXPECT_EQ(ProbeIds(), (std::vector<LONG>{1, 2, 3, 4, 5, 6}));
    }
}

TEST_F(DeleteRowsTest, UnknownNamesAreRefusedAndDeleteNothing)
{
    const char* statements[] = {
        "DELETE FROM Fehlt WHERE Gruppe = 1",
        "DELETE FROM Probe WHERE Fehlt = 1",
        "DELETE FROM Probe WHERE Gruppe = 1 AND Fehlt = 1",
        "DELETE FROM Probe WHERE Gruppe IN (SELECT Fehlt FROM Regel WHERE Regel_ID = 1)",
        "DELETE FROM Probe WHERE Gruppe IN (SELECT Regel_ID FROM Fehlt WHERE Regel_ID = 1)",
        "DELETE FROM Probe WHERE Gruppe IN (SELECT Regel_ID FROM Regel WHERE Fehlt = 1)",
    };
    for (const char* sql : statements) {
        EXPECT_EQ(DaoErrorOf([&] { m_file.Db().Execute(sql); }), AFX_DAO_ERROR_ITEM_NOT_FOUND) << sql;
        EXPECT_EQ(ProbeIds().size(), 6u) << sql;
    }
}

TEST_F(DeleteRowsTest, OneStatementIsOneRowWriteThatCanFail)
{
    korvalin::dao::FailNthRowWrite(2);
    m_file.Db().Execute("DELETE FROM Probe WHERE Gruppe = 1");
    // Nothing left to remove: no write.
    m_file.Db().Execute("DELETE FROM Probe WHERE Gruppe = 1");
    EXPECT_EQ(korvalin::dao::RowWritesCounted(), 1);
    EXPECT_EQ(DaoErrorOf([&] { m_file.Db().Execute("DELETE FROM Probe WHERE Gruppe <> 9"); }),
              AFX_DAO_ERROR_DISK_FULL);
    EXPECT_EQ(korvalin::dao::RowWritesCounted(), 2);
    EXPECT_EQ(ProbeIds(), (std::vector<LONG>{3, 4, 5, 6}));
    m_file.Db().Execute("DELETE FROM Probe WHERE Gruppe <> 9");
    EXPECT_TRUE(ProbeIds().empty());
}

TEST_F(DeleteRowsTest, OpenRecordsetsNoLongerSeeTheDeletedRows)
{
    CProbeSet walk(&m_file.Db());
    walk.Open(dbOpenDynaset);
    CProbeSet table(&m_file.Db());
    table.Open();
    table.SetCurrentIndex("PrimaryKey");
    ASSERT_EQ(table.m_Probe_ID, 1);
    m_file.Db().Execute("DELETE FROM Probe WHERE Gruppe = 2");
    // The dynaset skips rows 3 and 4; the table-type walk goes on after the row it stood on.
    std::vector<LONG> walked;
    for (; !walk.IsEOF(); walk.MoveNext())
        walked.push_back(walk.m_Probe_ID);
    EXPECT_EQ(walked, (std::vector<LONG>{1, 2, 5, 6}));
    table.MoveNext();
    table.MoveNext();
    EXPECT_EQ(table.m_Probe_ID, 5);
    COleVariant three(LONG(3));
    EXPECT_FALSE(table.Seek("=", &three));
}

} // namespace
