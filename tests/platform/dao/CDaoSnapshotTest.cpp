// The forward-only snapshot: the rows, order and values a dynaset of the
// same filter and sort gives, read by one statement stepped once per row;
// read-only, forward only, restartable with another filter by Requery.
#include "platform/dao/CDaoRecordset.h"

#include "platform/core/WorkCount.h"

#include "tests/platform/dao/DaoTestTables.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

using namespace korvalin::test;

namespace {

// Every member of the current row as text, so that a walk compares whole rows.
std::string RowText(const CProbeSet& rs)
{
    std::ostringstream text;
    // Seventeen significant digits tell any two different doubles apart, so equal text means equal
    // numbers. m_Klein goes through int because a byte would print as a character.
    text << std::setprecision(17) << rs.m_Probe_ID << '|' << rs.m_Gruppe << '|' << rs.m_Nummer << '|'
         << rs.m_Name.Str() << '|' << rs.m_Flag << '|' << int(rs.m_Klein) << '|' << rs.m_Kurz << '|' << rs.m_Wert
         << '|' << rs.m_Datum.m_dt << '|' << rs.m_Ganz << '|' << rs.m_Lage;
    return text.str();
}

// Reads the keys back out of the texts of RowText. This depends on m_Probe_ID being the first
// value there: std::stol stops at the first '|', so "3|0|0||0" gives 3.
std::vector<LONG> IdsOf(const std::vector<std::string>& rows)
{
    std::vector<LONG> ids;
    for (const std::string& row : rows)
        ids.push_back(LONG(std::stol(row)));
    return ids;
}

// Collects from the current row to the end without going back to the start first, because a
// forward-only set refuses MoveFirst. The set is left at its end, so a second walk needs a
// Requery.
std::vector<std::string> Walk(CProbeSet& rs)
{
    std::vector<std::string> rows;
    for (; !rs.IsEOF(); rs.MoveNext())
        rows.push_back(RowText(rs));
    return rows;
}

// Goes straight to SQLite, past CDaoDatabase::Execute, which refuses an INSERT, so that a test can
// store Nulls or a value of the wrong type. A failed ASSERT leaves just this helper; the calling
// test runs on.
void Exec(CDaoDatabase& db, const char* sql)
{
    ASSERT_EQ(sqlite3_exec(db.Handle(), sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
}

class CDaoSnapshotTest : public ::testing::Test {
protected:
    // Ties in Gruppe and Nummer, names that sort differently by bytes and
    // in German, a row whose every column but key and group is Null, and
    // one with Null in the group too.
    void AddRows()
    {
        // The keys go in as 5, 2, 9, 1, 4, 7, 3, 6, so a result in key order cannot be mistaken
        // for insertion order.
        file.AddProbe(5, 7, 2.5f, "Zeh");
        file.AddProbe(2, 7, 1.0f, "\xC3\xA4rger", TRUE); // "ärger"
        file.AddProbe(9, 8, 1.0f, "Bach");
        file.AddProbe(1, 7, 2.5f, "apfel");
        file.AddProbe(4, 8, -3.25f, "Ofen");
        file.AddProbe(7, 9, 0.0f, "");
        Exec(file.Db(), "INSERT INTO Probe (Probe_ID, Gruppe) VALUES (3, 0)");
        Exec(file.Db(), "INSERT INTO Probe (Probe_ID) VALUES (6)");
        // Values that a lossy read would change: 0.1 has no exact binary form, 45000.5 has a
        // fraction, -7 needs its sign, and 200 would turn negative in a signed byte.
        Exec(file.Db(), "UPDATE Probe SET Wert = 0.1, Datum = 45000.5, Kurz = -7, Klein = 200 WHERE Probe_ID = 4");
    }
    // Opens a set of its own for each call, so two results share no position or member values.
    // Filter and sort must be set before Open, which runs the query with them.
    std::vector<std::string> Rows(int type, const char* filter, const char* sort, int options = 0)
    {
        CProbeSet set(&file.Db());
        set.m_strFilter = filter;
        set.m_strSort = sort;
        set.Open(type, nullptr, options);
        return Walk(set);
    }

    DaoTestFile file;
    // Declared after file, so it is destroyed first, while its database still exists.
    CProbeSet rs{&file.Db()};
};

TEST_F(CDaoSnapshotTest, GivesTheRowsOrderAndValuesOfTheDynasetOfTheSameFilterAndSort)
{
    AddRows();
    const struct {
        const char* filter;
        const char* sort;
    } cases[] = {
        {"", ""},
        {"Gruppe = 7", ""},
        {"Gruppe = 7", "Nummer"},
        {"Gruppe=8 OR Gruppe=9 OR Gruppe=0", "Nummer DESC"},
        {"", "Gruppe, Nummer DESC"},
        {"", "Name"},
        {"", "Name DESC, Gruppe"},
        {"", "Nummer"},
        {"Gruppe = 6", "Nummer"},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> dynaset = Rows(dbOpenDynaset, c.filter, c.sort);
        EXPECT_EQ(Rows(dbOpenSnapshot, c.filter, c.sort, dbForwardOnly), dynaset) << c.filter << " / " << c.sort;
    }
    // The Null row reads as zeros and empty text, as a dynaset reads it.
    EXPECT_EQ(Rows(dbOpenSnapshot, "Gruppe = 0", "", dbForwardOnly),
              (std::vector<std::string>{"3|0|0||0|0|0|0|0|0|0"}));
    // Rows 1 and 5 tie at 2.5 and come in key order, after row 2 with 1.0.
    EXPECT_EQ(IdsOf(Rows(dbOpenSnapshot, "Gruppe = 7", "Nummer", dbForwardOnly)), (std::vector<LONG>{2, 1, 5}));
    // The Null group sorts before group 0, so 6 precedes 3. Within group 7 the descending number
    // puts 1 and 5 (2.5) before 2 (1.0); in group 8, 9 (1.0) comes before 4 (-3.25).
    EXPECT_EQ(IdsOf(Rows(dbOpenSnapshot, "", "Gruppe, Nummer DESC", dbForwardOnly)),
              (std::vector<LONG>{6, 3, 1, 5, 2, 9, 4, 7}));
}

TEST_F(CDaoSnapshotTest, RequeryRunsTheChangedFilterOnTheSamePreparedStatement)
{
    AddRows();
    const char* const filters[] = {"Gruppe = 8", "Gruppe = 9", "Gruppe = 7"};
    std::vector<std::vector<std::string>> expected;
    // The dynasets prepare statements of their own, so they have to run before the counters are
    // reset.
    for (const char* filter : filters)
        expected.push_back(Rows(dbOpenDynaset, filter, "Nummer"));
    rs.m_strFilter = "Gruppe = 7";
    rs.m_strSort = "Nummer";
    rs.Open(dbOpenSnapshot, nullptr, dbForwardOnly);
    // Leaves the first walk half read, so the first Requery below has to restart a statement that
    // has not reached its end.
    rs.MoveNext();
    korvalin::work::ResetSteps();
    std::vector<std::vector<std::string>> walks;
    for (const char* filter : filters) {
        rs.m_strFilter = filter;
        rs.Requery();
        walks.push_back(Walk(rs));
    }
    // Three filters that differ just in the number compared with Gruppe cost no new prepare.
    EXPECT_EQ(korvalin::work::Steps(korvalin::work::SqlPrepare), 0);
    EXPECT_EQ(walks, expected);
    // A changed sort is a new statement.
    rs.m_strSort = "Name";
    rs.Requery();
    // Read before the comparison below, whose dynaset would add its own prepares to the count.
    EXPECT_EQ(korvalin::work::Steps(korvalin::work::SqlPrepare), 1);
    EXPECT_EQ(Walk(rs), Rows(dbOpenDynaset, "Gruppe = 7", "Name"));
}

TEST_F(CDaoSnapshotTest, AWalkStepsOneStatementOncePerRow)
{
    // The remainder of the key by 3 puts 100 rows in each of the groups 0, 1 and 2, so group 1
    // gives 100 rows and group 5 none.
    for (LONG id = 1; id <= 300; ++id)
        file.AddProbe(id, id % 3, float(id));
    for (int rows : {0, 100}) {
        SCOPED_TRACE(rows);
        CProbeSet set(&file.Db());
        set.m_strFilter = rows ? "Gruppe = 1" : "Gruppe = 5";
        set.m_strSort = "Nummer";
        korvalin::work::ResetSteps();
        set.Open(dbOpenSnapshot, nullptr, dbForwardOnly);
        EXPECT_EQ(Walk(set).size(), size_t(rows));
        EXPECT_EQ(korvalin::work::Steps(korvalin::work::SqlPrepare), 1);
        // The extra step is the one that reports the end: 1 step for the empty result, 101 for 100
        // rows. A higher count would mean that rows are read twice or searched for one by one.
        EXPECT_EQ(korvalin::work::Steps(korvalin::work::SqlStep), rows + 1);
    }
}

TEST_F(CDaoSnapshotTest, IsReadOnlyAndMovesOnlyForward)
{
    AddRows();
    rs.Open(dbOpenSnapshot, nullptr, dbForwardOnly);
    EXPECT_FALSE(rs.CanUpdate());
    EXPECT_FALSE(rs.CanAppend());
    EXPECT_EQ(DaoErrorOf([&] { rs.Edit(); }), 3027);
    EXPECT_EQ(DaoErrorOf([&] { rs.AddNew(); }), 3027);
    EXPECT_EQ(DaoErrorOf([&] { rs.Delete(); }), 3027);
    // Update gets a different code because the refused Edit and AddNew left no edit pending that
    // it could finish.
    EXPECT_EQ(DaoErrorOf([&] { rs.Update(); }), 3020);
    EXPECT_EQ(DaoErrorOf([&] { rs.MoveFirst(); }), 3251);
    EXPECT_EQ(DaoErrorOf([&] { rs.MoveLast(); }), 3251);
    EXPECT_EQ(DaoErrorOf([&] { rs.MovePrev(); }), 3251);
    EXPECT_EQ(DaoErrorOf([&] { rs.GetRecordCount(); }), 3251);
    EXPECT_EQ(DaoErrorOf([&] { rs.SetBookmark(rs.GetBookmark()); }), 3251);
    EXPECT_EQ(DaoErrorOf([&] { rs.SetCurrentIndex("PrimaryKey"); }), 3251);
    // The refused calls left the walk where it was.
    EXPECT_EQ(rs.m_Probe_ID, 1);
    // Walk starts at the current row, so all eight rows come out just if none of the refused calls
    // moved the set.
    EXPECT_EQ(Walk(rs).size(), 8u);
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_EQ(DaoErrorOf([&] { rs.MoveNext(); }), 3021);

    CProbeSet empty(&file.Db());
    empty.m_strFilter = "Gruppe = 6";
    empty.Open(dbOpenSnapshot, nullptr, dbForwardOnly);
    EXPECT_TRUE(empty.IsBOF());
    EXPECT_TRUE(empty.IsEOF());
    EXPECT_EQ(DaoErrorOf([&] { empty.MoveNext(); }), 3021);
}

// The two go together: a snapshot without dbForwardOnly is refused, and so is dbForwardOnly with a
// dynaset or a table. A failed Open leaves the set closed, so the same object can try again.
TEST_F(CDaoSnapshotTest, OnlyASnapshotIsForwardOnlyAndOnlyForwardOnly)
{
    EXPECT_EQ(DaoErrorOf([&] { rs.Open(dbOpenSnapshot); }), 3251);
    EXPECT_EQ(DaoErrorOf([&] { rs.Open(dbOpenDynaset, nullptr, dbForwardOnly); }), 3251);
    EXPECT_EQ(DaoErrorOf([&] { rs.Open(dbOpenTable, nullptr, dbForwardOnly); }), 3251);
    EXPECT_FALSE(rs.IsOpen());
    rs.m_strFilter = "Fehlt = 1";
    EXPECT_EQ(DaoErrorOf([&] { rs.Open(dbOpenSnapshot, nullptr, dbForwardOnly); }), 3265);
    EXPECT_FALSE(rs.IsOpen());
}

TEST_F(CDaoSnapshotTest, ARowAMemberCannotHoldFailsItsMoveAndTheWalkGoesOn)
{
    file.AddProbe(1, 7, 1.0f);
    file.AddProbe(2, 7, 2.0f);
    file.AddProbe(3, 7, 3.0f);
    // SQLite stores text in a numeric column when it cannot convert it, so this row reaches the
    // read, where the short member cannot take it.
    Exec(file.Db(), "UPDATE Probe SET Kurz = 'kein' WHERE Probe_ID = 2");
    rs.m_strFilter = "Gruppe = 7";
    rs.Open(dbOpenSnapshot, nullptr, dbForwardOnly);
    EXPECT_EQ(rs.m_Probe_ID, 1);
    EXPECT_EQ(DaoErrorOf([&] { rs.MoveNext(); }), 3464);
    EXPECT_FALSE(rs.IsEOF());
    // The failed move had already stepped onto row 2, so this one arrives at row 3 and does not
    // meet the bad row again.
    rs.MoveNext();
    EXPECT_EQ(rs.m_Probe_ID, 3);
    rs.MoveNext();
    EXPECT_TRUE(rs.IsEOF());
}

TEST_F(CDaoSnapshotTest, AnOpenWalkRefusesASchemaChangeAndLetsTheDatabaseClose)
{
    AddRows();
    rs.Open(dbOpenSnapshot, nullptr, dbForwardOnly);
    rs.MoveNext();
    // The walk's statement is still reading Probe, so the column change is refused until the set
    // is closed.
    EXPECT_EQ(DaoErrorOf([&] { file.Db().Execute("ALTER TABLE Probe ALTER COLUMN Kurz REAL", dbFailOnError); }), 3008);
    // The refused change was rolled back under the walk, which ends with an error.
    EXPECT_EQ(DaoErrorOf([&] { rs.MoveNext(); }), 3000);
    rs.Close();
    file.Db().Execute("ALTER TABLE Probe ALTER COLUMN Kurz REAL", dbFailOnError);

    rs.Open(dbOpenSnapshot, nullptr, dbForwardOnly);
    rs.MoveNext();
    // Closing the database also closes the set that is still in the middle of its walk; the set
    // need not be closed first.
    file.Db().Close();
    EXPECT_FALSE(rs.IsOpen());
    file.Reopen();
    EXPECT_EQ(Rows(dbOpenSnapshot, "", "", dbForwardOnly).size(), 8u);
}

} // namespace
