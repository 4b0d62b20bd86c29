/*
 * Checks how a recordset moves, seeks, edits, deletes, filters and sorts, using a database file
 * that each test gets afresh from the fixture. A test fills the table, opens one or more
 * recordsets on the same database and reads the bound members, which hold the current row after a
 * move. A second recordset plays the part of another user changing rows meanwhile. Errors are
 * compared by the number DaoErrorOf returns. Many tests repeat their steps for both kinds: a
 * table-type set follows its current index or insertion order, while a dynaset keeps the list of
 * rows it made at Open or Requery.
 */
#include "platform/dao/CDaoRecordset.h"

#include "platform/core/WorkCount.h"

#include "tests/platform/dao/DaoTestTables.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace korvalin::test;

namespace {

// Probe_ID of every row of a walk from the current position to EOF.
std::vector<LONG> WalkIds(CProbeSet& rs)
{
    std::vector<LONG> ids;
    // The walk starts at the current row, not at the first, and leaves rs at EOF. An empty
    // recordset gives an empty list.
    for (; !rs.IsEOF(); rs.MoveNext())
        ids.push_back(rs.m_Probe_ID);
    return ids;
}

// Filter and sort are set before Open, which applies them; empty texts mean all rows in primary
// key order. An error thrown by Open passes through to the caller, which the grammar test relies
// on.
std::vector<LONG> DynasetIds(CDaoDatabase& db, const char* filter, const char* sort)
{
    CProbeSet rs(&db);
    rs.m_strFilter = filter;
    rs.m_strSort = sort;
    rs.Open(dbOpenDynaset);
    return WalkIds(rs);
}

class CDaoRecordsetTest : public ::testing::Test {
protected:
    // Rows 1..3: Gruppe 7, Nummer 12.5 / 12.25 / 0.1.
    void AddThreeRows()
    {
        file.AddProbe(1, 7, 12.5f, "eins");
        file.AddProbe(2, 7, 12.25f, "zwei");
        file.AddProbe(3, 7, 0.1f, "drei");
    }
    CProbeSet& OpenOnSecondaryKey()
    {
        // The recordset must be open as table type before an index can be chosen. SecondaryKey
        // orders by Gruppe, then Nummer.
        rs.Open();
        rs.SetCurrentIndex("SecondaryKey");
        return rs;
    }

    // file is declared before rs because rs is built with its database; destruction runs the other
    // way round, so the recordset goes first.
    DaoTestFile file;
    CProbeSet rs{&file.Db()};
};

} // namespace

// ---- Seek ----------------------------------------------------------------

TEST_F(CDaoRecordsetTest, SeekFindsExactFloatKeysInEveryKeyForm)
{
    AddThreeRows();
    OpenOnSecondaryKey();
    // An id of 0 marks a key that must not be found. The match is exact: 12.375 lies between the
    // stored 12.25 and 12.5 and gets neither. Text keys may use a decimal comma or a point.
    const struct {
        COleVariant nummer;
        LONG id;
    } cases[] = {
        {COleVariant(12.5f), 1},
        {COleVariant(12.25f), 2},
        {COleVariant(12.5), 1},
        {COleVariant(0.1), 3}, // a double key is compared as the float32 the column holds
        {COleVariant("12,500000"), 1},
        {COleVariant("12.25"), 2},
        {COleVariant(LONG(12)), 0},
        {COleVariant(12.3f), 0},
        {COleVariant(12.375f), 0},
    };
    for (const auto& c : cases) {
        COleVariant gruppe(LONG(7));
        // Seek takes pointers to non-const variants, so the key is copied out of the const case.
        COleVariant nummer = c.nummer;
        BOOL found = rs.Seek("=", &gruppe, &nummer);
        EXPECT_EQ(found, c.id != 0 ? TRUE : FALSE) << c.id;
        if (found) {
            EXPECT_EQ(rs.m_Probe_ID, c.id);
        }
    }
}

TEST_F(CDaoRecordsetTest, SeekConvertsIntegerAndTextKeysToTheKeyColumn)
{
    AddThreeRows();
    rs.Open();
    rs.SetCurrentIndex("PrimaryKey");
    COleVariant keys[] = {COleVariant(short(2)), COleVariant(BYTE(2)), COleVariant(LONG(2)), COleVariant("2"),
                          COleVariant(2.0f)};
    for (COleVariant& key : keys) {
        // Going back to row 1 each time makes sure that the 2 read below comes from this Seek and
        // not from the previous one.
        rs.MoveFirst();
        EXPECT_TRUE(rs.Seek("=", &key));
        EXPECT_EQ(rs.m_Probe_ID, 2);
    }
    // Text that is no number cannot be converted to the key column and throws a type mismatch.
    COleVariant text("zwei");
    EXPECT_EQ(DaoErrorOf([&] { rs.Seek("=", &text); }), 3464);
    // A number beyond the LONG range is no error: no row can hold 1e12, so the key is simply not
    // found.
    COleVariant huge(1e12);
    EXPECT_FALSE(rs.Seek("=", &huge));
}

TEST_F(CDaoRecordsetTest, FailedSeekLeavesNoCurrentRowAndKeepsTheMembers)
{
    AddThreeRows();
    rs.Open();
    rs.SetCurrentIndex("PrimaryKey");
    COleVariant one(LONG(1));
    ASSERT_TRUE(rs.Seek("=", &one));
    COleVariant missing(LONG(99));
    EXPECT_FALSE(rs.Seek("=", &missing));
    // The members still show row 1 although no row is current, so callers have to go by the result
    // of Seek and not by the members.
    EXPECT_EQ(rs.m_Probe_ID, 1);
    EXPECT_EQ(rs.m_Name, "eins");
    // Whatever needs a current row throws 3021 after the failed Seek, while MoveNext still works
    // from the remembered position.
    EXPECT_EQ(DaoErrorOf([&] { rs.Edit(); }), 3021);
    EXPECT_EQ(DaoErrorOf([&] { rs.Delete(); }), 3021);
    EXPECT_EQ(DaoErrorOf([&] { rs.GetBookmark(); }), 3021);
    rs.MoveNext();
    EXPECT_EQ(rs.m_Probe_ID, 2); // from the row current before the Seek

    COleVariant two(LONG(2));
    ASSERT_TRUE(rs.Seek("=", &two));
    rs.Edit();
    rs.m_Name = "ZWEI";
    rs.Update();
    // Seeking again reloads the row, so the name checked comes from the table and not from the
    // edit buffer.
    ASSERT_TRUE(rs.Seek("=", &two));
    EXPECT_EQ(rs.m_Name, "ZWEI");
}

// A walk after a Seek goes on from the found row in the index's order,
// whether the recordset binds the key columns or not; a missing key finds
// nothing, also on a unique index given in full.
TEST_F(CDaoRecordsetTest, SeekThenMoveNextContinuesInIndexOrderWithOrWithoutBoundKeys)
{
    // Binds Probe_ID alone. On SecondaryKey its members hold neither Gruppe nor Nummer, so the
    // walk has to get its index position from somewhere other than the members.
    class CIdOnly : public CDaoRecordset {
    public:
        explicit CIdOnly(CDaoDatabase* db) : CDaoRecordset(db)
        {
            m_nFields = 1;
            m_nDefaultType = dbOpenTable;
        }
        CString GetDefaultSQL() override { return "[Probe]"; }
        void DoFieldExchange(CDaoFieldExchange* pFX) override
        {
            pFX->SetFieldType(CDaoFieldExchange::outputColumn);
            DFX_Long(pFX, "Probe_ID", m_Probe_ID);
        }
        LONG m_Probe_ID = 0;
    };
    AddThreeRows();
    file.AddProbe(4, 8, 0.0f, "vier");
    // Order: PrimaryKey 1 2 3 4; SecondaryKey (Gruppe, Nummer) 3 2 1 4.
    const struct {
        // Chooses the recordset: true walks CProbeSet, which binds the key columns, and false
        // walks CIdOnly.
        bool bound;
        const char* index;
        std::vector<COleVariant> keys;
        std::vector<LONG> walk; // found row first; empty: not found
    } cases[] = {
        {true, "PrimaryKey", {COleVariant(LONG(2))}, {2, 3, 4}},
        {true, "PrimaryKey", {COleVariant(LONG(5))}, {}},
        {true, "SecondaryKey", {COleVariant(LONG(7)), COleVariant(12.25f)}, {2, 1, 4}},
        {true, "SecondaryKey", {COleVariant(LONG(8))}, {4}},
        {false, "SecondaryKey", {COleVariant(LONG(7)), COleVariant(0.1f)}, {3, 2, 1, 4}},
        {false, "SecondaryKey", {COleVariant(LONG(7))}, {3, 2, 1, 4}},
        {false, "SecondaryKey", {COleVariant(LONG(7)), COleVariant(0.5f)}, {}},
        {false, "PrimaryKey", {COleVariant(LONG(3))}, {3, 4}},
    };
    for (const auto& c : cases) {
        // A generic lambda, because the two classes share just CDaoRecordset as a base, which has
        // no m_Probe_ID.
        auto walk = [&](auto& set) {
            set.Open();
            set.SetCurrentIndex(c.index);
            std::vector<COleVariant> keys = c.keys;
            std::vector<LONG> ids;
            // A null second key compares the first index column alone. Gruppe 7 then finds row 3,
            // the lowest Nummer of that group, and the walk runs on past the group to row 4 with
            // Gruppe 8.
            if (set.Seek("=", &keys[0], keys.size() > 1 ? &keys[1] : nullptr))
                for (; !set.IsEOF(); set.MoveNext())
                    ids.push_back(set.m_Probe_ID);
            return ids;
        };
        CProbeSet all(&file.Db());
        CIdOnly idOnly(&file.Db());
        EXPECT_EQ(c.bound ? walk(all) : walk(idOnly), c.walk) << c.index << " " << c.bound;
    }
}

TEST_F(CDaoRecordsetTest, SeekAndIndexNeedATableTypeRecordsetWithAKnownIndex)
{
    AddThreeRows();
    COleVariant key(LONG(1));
    rs.Open();
    // A table-type recordset without a current index cannot seek either, and gives the same 3251
    // as a dynaset does below.
    EXPECT_EQ(DaoErrorOf([&] { rs.Seek("=", &key); }), 3251);
    EXPECT_EQ(DaoErrorOf([&] { rs.SetCurrentIndex("Unbekannt"); }), 3800);
    // Index names are matched without regard to case, and GetCurrentIndex returns the spelling of
    // the table.
    rs.SetCurrentIndex("primarykey");
    EXPECT_EQ(rs.GetCurrentIndex(), "PrimaryKey");
    rs.Close();
    rs.Open(dbOpenDynaset);
    EXPECT_EQ(DaoErrorOf([&] { rs.SetCurrentIndex("PrimaryKey"); }), 3251);
    EXPECT_EQ(DaoErrorOf([&] { rs.Seek("=", &key); }), 3251);
}

// ---- moves ---------------------------------------------------------------

TEST_F(CDaoRecordsetTest, EmptyRecordsetIsBofAndEofAndEveryMoveThrows3021)
{
    // With no rows both ends are true at once, and each move throws instead of quietly staying
    // put, so callers must test IsEOF before the first move.
    for (int type : {dbOpenTable, dbOpenDynaset}) {
        CProbeSet empty(&file.Db());
        empty.Open(type);
        EXPECT_TRUE(empty.IsBOF());
        EXPECT_TRUE(empty.IsEOF());
        EXPECT_EQ(DaoErrorOf([&] { empty.MoveFirst(); }), 3021) << type;
        EXPECT_EQ(DaoErrorOf([&] { empty.MoveLast(); }), 3021) << type;
        EXPECT_EQ(DaoErrorOf([&] { empty.MoveNext(); }), 3021) << type;
        EXPECT_EQ(DaoErrorOf([&] { empty.MovePrev(); }), 3021) << type;
        EXPECT_EQ(DaoErrorOf([&] { empty.Edit(); }), 3021) << type;
        EXPECT_EQ(empty.GetRecordCount(), 0);
    }
}

TEST_F(CDaoRecordsetTest, WalksEndInEofAndBofAndMoveBeyondThrows)
{
    AddThreeRows();
    for (int type : {dbOpenTable, dbOpenDynaset}) {
        CProbeSet walk(&file.Db());
        walk.Open(type);
        // The walk ends one step past row 3. That step is allowed; the next MoveNext throws 3021.
        EXPECT_EQ(WalkIds(walk), (std::vector<LONG>{1, 2, 3})) << type;
        EXPECT_TRUE(walk.IsEOF());
        EXPECT_FALSE(walk.IsBOF());
        EXPECT_EQ(DaoErrorOf([&] { walk.MoveNext(); }), 3021);
        // The move that threw did not change the position, so one step back from EOF lands on the
        // last row.
        walk.MovePrev();
        EXPECT_EQ(walk.m_Probe_ID, 3);
        walk.MoveFirst();
        walk.MovePrev();
        EXPECT_TRUE(walk.IsBOF());
        EXPECT_EQ(DaoErrorOf([&] { walk.MovePrev(); }), 3021);
        // BOF mirrors EOF: one step forward from it reaches the first row again.
        walk.MoveNext();
        EXPECT_EQ(walk.m_Probe_ID, 1);
        walk.MoveLast();
        EXPECT_EQ(walk.m_Probe_ID, 3);
        EXPECT_EQ(walk.GetRecordCount(), 3);
    }
}

TEST_F(CDaoRecordsetTest, TableTypeWalksFollowTheCurrentIndexOrInsertionOrder)
{
    // The ids are added as 2, 3, 1 and the values chosen so that the orders differ: by id 1, 2, 3,
    // and by Gruppe and Nummer 3, 2, 1, since row 3 has 0.5 against 1.0 in the same group.
    file.AddProbe(2, 1, 1.0f);
    file.AddProbe(3, 1, 0.5f);
    file.AddProbe(1, 2, 0.0f);
    rs.Open();
    EXPECT_EQ(WalkIds(rs), (std::vector<LONG>{2, 3, 1}));
    rs.MoveLast();
    EXPECT_EQ(rs.m_Probe_ID, 1);
    rs.SetCurrentIndex("PrimaryKey");
    EXPECT_EQ(WalkIds(rs), (std::vector<LONG>{1, 2, 3}));
    rs.MoveLast();
    EXPECT_EQ(rs.m_Probe_ID, 3);
    rs.SetCurrentIndex("SecondaryKey");
    EXPECT_EQ(WalkIds(rs), (std::vector<LONG>{3, 2, 1}));
}

TEST_F(CDaoRecordsetTest, TableTypeWalkSeesRowsAddedAndRemovedByOthers)
{
    file.AddProbe(1, 1, 1.0f);
    file.AddProbe(3, 1, 3.0f);
    file.AddProbe(5, 1, 5.0f);
    rs.Open();
    rs.SetCurrentIndex("PrimaryKey");
    // Rows 2 and 4 are added, and row 3 is deleted, while rs stands on row 1. A table-type walk
    // looks up the next row at each move, so it meets the new ones and passes over the deleted
    // one.
    file.AddProbe(2, 1, 2.0f);
    file.AddProbe(4, 1, 4.0f);
    CProbeSet other(&file.Db());
    other.Open();
    other.SetCurrentIndex("PrimaryKey");
    COleVariant three(LONG(3));
    ASSERT_TRUE(other.Seek("=", &three));
    other.Delete();
    rs.MoveNext();
    EXPECT_EQ(WalkIds(rs), (std::vector<LONG>{2, 4, 5}));
}

TEST_F(CDaoRecordsetTest, UnsortedDynasetIsInPrimaryKeyOrder)
{
    file.AddProbe(3, 1, 1.0f);
    file.AddProbe(1, 1, 2.0f);
    file.AddProbe(2, 1, 3.0f);
    // A dynaset without a sort goes by primary key, whereas the table-type set below, with no
    // index chosen, keeps the insertion order 3, 1, 2.
    EXPECT_EQ(DynasetIds(file.Db(), "", ""), (std::vector<LONG>{1, 2, 3}));
    rs.Open();
    EXPECT_EQ(WalkIds(rs), (std::vector<LONG>{3, 1, 2}));
}

// ---- AddNew, Edit, Update ------------------------------------------------

TEST_F(CDaoRecordsetTest, AddNewStartsFromTheColumnDefaults)
{
    // The existing row has values other than the defaults, so anything left over from it after
    // AddNew would show.
    file.AddProbe(1, 4, 4.5f, "alt", TRUE);
    rs.Open();
    rs.AddNew();
    EXPECT_EQ(rs.m_Probe_ID, 0);
    EXPECT_EQ(rs.m_Gruppe, 0);
    EXPECT_EQ(rs.m_Nummer, 0.0f);
    EXPECT_EQ(rs.m_Name, "");
    EXPECT_EQ(rs.m_Flag, FALSE);
    EXPECT_EQ(rs.m_Datum.m_dt, 0.0);
    EXPECT_EQ(rs.m_Lage, -99999999);
    // Cancelling loads the current row back into the members, so the defaults do not linger.
    rs.CancelUpdate();
    EXPECT_EQ(rs.m_Probe_ID, 1);
    EXPECT_EQ(rs.m_Name, "alt");
}

TEST_F(CDaoRecordsetTest, AfterAddNewAndUpdateTheCurrentRowIsThePreviousOne)
{
    file.AddProbe(1, 1, 1.0f, "eins");
    file.AddProbe(2, 1, 2.0f, "zwei");
    // Both passes share one file: the second finds row 10 and the name EINS left by the first, and
    // therefore adds ids of its own, since a repeated key would be refused.
    for (int type : {dbOpenTable, dbOpenDynaset}) {
        CProbeSet add(&file.Db());
        add.Open(type);
        add.AddNew();
        add.m_Probe_ID = type == dbOpenTable ? 10 : 20;
        add.m_Name = "neu";
        add.Update();
        EXPECT_EQ(add.m_Probe_ID, 1) << type;
        EXPECT_EQ(add.m_Name, type == dbOpenTable ? "eins" : "EINS") << type; // the first pass edits it
        // Edit directly after the add changes row 1, not the new row, because Update kept the
        // earlier row current.
        add.Edit();
        add.m_Name = "EINS";
        add.Update();
        add.MoveNext();
        EXPECT_EQ(add.m_Probe_ID, 2) << type;
        add.MoveNext();
        EXPECT_EQ(add.m_Probe_ID, 10) << type;

        // This bookmark names the row written last, whether by an add or an edit. Here that is row
        // 1; after the next AddNew and Update it is the new row.
        COleVariant bookmark = add.GetLastModifiedBookmark();
        add.MoveFirst();
        add.SetBookmark(bookmark);
        EXPECT_EQ(add.m_Probe_ID, 1) << type; // the edit came last

        add.AddNew();
        add.m_Probe_ID = type == dbOpenTable ? 11 : 21;
        add.Update();
        // Setting this bookmark is how a caller gets onto the row it has just added.
        add.SetBookmark(add.GetLastModifiedBookmark());
        EXPECT_EQ(add.m_Probe_ID, type == dbOpenTable ? 11 : 21) << type;
        EXPECT_EQ(add.GetBookmark(), add.GetLastModifiedBookmark());
    }
}

TEST_F(CDaoRecordsetTest, DynasetAppendsItsOwnNewRowsAndShowsOthersAfterRequery)
{
    file.AddProbe(1, 1, 1.0f);
    CProbeSet dyn(&file.Db());
    dyn.Open(dbOpenDynaset);
    dyn.AddNew();
    dyn.m_Probe_ID = 5;
    dyn.Update();
    file.AddProbe(3, 1, 3.0f);
    // The dynaset's own row 5 was appended to its list, while row 3, added from outside, is not in
    // it. Requery builds the list anew in key order and so shows all three.
    EXPECT_EQ(WalkIds(dyn), (std::vector<LONG>{1, 5}));
    dyn.Requery();
    EXPECT_EQ(WalkIds(dyn), (std::vector<LONG>{1, 3, 5}));
}

TEST_F(CDaoRecordsetTest, UpdateWithoutEditFailsAndADuplicateKeyKeepsTheAddMode)
{
    file.AddProbe(1, 1, 1.0f);
    rs.Open();
    EXPECT_EQ(DaoErrorOf([&] { rs.Update(); }), 3020);
    rs.AddNew();
    rs.m_Probe_ID = 1;
    EXPECT_EQ(DaoErrorOf([&] { rs.Update(); }), 3022);
    // A refused Update keeps the add and its values, so a corrected key is enough to try again.
    // The successful Update ends the mode, and a further one throws 3020.
    EXPECT_EQ(rs.GetEditMode(), dbEditAdd);
    rs.m_Probe_ID = 2;
    rs.Update();
    EXPECT_EQ(rs.GetRecordCount(), 2);
    EXPECT_EQ(DaoErrorOf([&] { rs.Update(); }), 3020);
}

TEST_F(CDaoRecordsetTest, EditWritesEveryBoundMemberAndTheRowStaysCurrent)
{
    AddThreeRows();
    rs.Open();
    rs.MoveNext();
    rs.Edit();
    rs.m_Name = "geändert";
    rs.m_Wert = 1.0 / 3.0;
    rs.m_Datum = COleDateTime(2026, 11, 18, 12, 0, 0);
    rs.m_Klein = 255;
    rs.m_Kurz = -32768;
    rs.Update();
    EXPECT_EQ(rs.m_Probe_ID, 2);
    // Leaving the row and returning loads it from the table, so the values checked below were
    // really stored.
    rs.MoveNext();
    EXPECT_EQ(rs.m_Probe_ID, 3);
    rs.MovePrev();
    EXPECT_EQ(rs.m_Name, "geändert");
    EXPECT_EQ(rs.m_Wert, 1.0 / 3.0);
    EXPECT_EQ(rs.m_Datum, COleDateTime(2026, 11, 18, 12, 0, 0));
    EXPECT_EQ(rs.m_Klein, 255);
    EXPECT_EQ(rs.m_Kurz, -32768);
}

// Update writes the fields that changed since Edit: a field another
// recordset changed meanwhile keeps that value, and the unchanged key
// columns are not rewritten (a trigger on them counts every rewrite).
TEST_F(CDaoRecordsetTest, EditWritesOnlyTheFieldsThatChanged)
{
    AddThreeRows();
    sqlite3* handle = file.Db().Handle();
    // SQLite fires an UPDATE OF trigger when a listed column is named in the SET clause, even if
    // its value stays the same. That is how a needless rewrite of a key column would be noticed.
    // Temporary triggers belong to one connection, so this one counts what is written through this
    // handle.
    ASSERT_EQ(sqlite3_exec(handle,
                           "CREATE TEMP TABLE KeyWrites (n); CREATE TEMP TRIGGER CountKeyWrites AFTER UPDATE OF "
                           "Probe_ID, Gruppe, Nummer ON main.Probe BEGIN INSERT INTO KeyWrites VALUES (1); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    rs.Open();
    rs.Edit();
    rs.m_Name = "neu";
    CProbeSet other(&file.Db());
    other.Open();
    // This edit falls between the Edit and the Update of rs. If rs wrote all its members, it would
    // put the old m_Wert back over 2.5.
    other.Edit();
    other.m_Wert = 2.5;
    other.Update();
    rs.Update();
    // An Edit without changes writes nothing and still succeeds.
    rs.Edit();
    rs.Update();
    other.Close();
    rs.Close();

    CProbeSet check(&file.Db());
    check.Open();
    EXPECT_EQ(check.m_Probe_ID, 1);
    EXPECT_EQ(check.m_Name, "neu");
    EXPECT_EQ(check.m_Wert, 2.5);
    EXPECT_EQ(check.m_Nummer, 12.5f);
    sqlite3_stmt* count = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(handle, "SELECT count(*) FROM KeyWrites", -1, &count, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    // Three updates have run by now and none of them named a key column.
    EXPECT_EQ(sqlite3_column_int(count, 0), 0);
    // The statement has to be finalized, as SQLite does not fully close a connection that still
    // has one.
    sqlite3_finalize(count);

    // A key that does change is written.
    check.Edit();
    check.m_Gruppe = 8;
    check.Update();
    check.Close();
    EXPECT_EQ(DynasetIds(file.Db(), "Gruppe = 8", ""), std::vector<LONG>{1});
}

// Each pass deletes the first remaining row, 1 and then 2, while an edit of it is pending. Without
// changes there is nothing to write, yet Update still notices the missing row and throws 3167.
TEST_F(CDaoRecordsetTest, UpdateOfARowDeletedMeanwhileFailsWithOrWithoutChanges)
{
    AddThreeRows();
    for (bool change : {false, true}) {
        CProbeSet edited(&file.Db());
        edited.Open();
        edited.Edit();
        if (change)
            edited.m_Name = "weg";
        CProbeSet other(&file.Db());
        other.Open();
        other.Delete();
        other.Close();
        EXPECT_EQ(DaoErrorOf([&] { edited.Update(); }), 3167) << change;
    }
}

TEST_F(CDaoRecordsetTest, AMoveAbandonsAPendingEdit)
{
    AddThreeRows();
    rs.Open();
    rs.Edit();
    rs.m_Name = "verworfen";
    // The move drops both the new name and the edit mode, so the old name is read again and Update
    // throws 3020.
    rs.MoveNext();
    rs.MoveFirst();
    EXPECT_EQ(rs.m_Name, "eins");
    EXPECT_EQ(DaoErrorOf([&] { rs.Update(); }), 3020);
}

TEST_F(CDaoRecordsetTest, CloseAbandonsAPendingEdit)
{
    AddThreeRows();
    rs.Open();
    rs.Edit();
    rs.m_Name = "verworfen";
    // Close does not save: a caller has to call Update first or the change is lost.
    rs.Close();
    rs.Open();
    EXPECT_EQ(rs.m_Name, "eins");
}

TEST_F(CDaoRecordsetTest, ColumnsNotBoundGetTheirDefaultsOnInsert)
{
    class CIdOnly : public CDaoRecordset {
    public:
        explicit CIdOnly(CDaoDatabase* db) : CDaoRecordset(db) { m_nFields = 1; m_nDefaultType = dbOpenTable; }
        CString GetDefaultSQL() override { return "[Probe]"; }
        void DoFieldExchange(CDaoFieldExchange* pFX) override
        {
            pFX->SetFieldType(CDaoFieldExchange::outputColumn);
            DFX_Long(pFX, "Probe_ID", m_id);
        }
        LONG m_id = 0;
    } narrow(&file.Db());
    narrow.Open();
    narrow.AddNew();
    // Just the key is given a value; the other columns get the defaults of the table, as the
    // second recordset shows.
    narrow.m_id = 8;
    narrow.Update();
    rs.Open();
    EXPECT_EQ(rs.m_Probe_ID, 8);
    EXPECT_EQ(rs.m_Lage, -99999999);
    EXPECT_EQ(rs.m_Name, "");
}

// ---- Delete --------------------------------------------------------------

TEST_F(CDaoRecordsetTest, AfterDeleteThereIsNoCurrentRowAndMoveNextGoesToTheFollowingRow)
{
    AddThreeRows();
    // Each pass deletes all three rows and refills the table at its end, so the second kind starts
    // with the same data.
    for (int type : {dbOpenTable, dbOpenDynaset}) {
        CProbeSet del(&file.Db());
        del.Open(type);
        if (type == dbOpenTable)
            del.SetCurrentIndex("PrimaryKey");
        del.MoveNext();
        ASSERT_EQ(del.m_Probe_ID, 2);
        del.Delete();
        // After Delete the set is neither at EOF nor on a row. The position stays in the gap, so
        // Edit and Delete throw while MoveNext goes on to row 3.
        EXPECT_FALSE(del.IsEOF());
        EXPECT_EQ(DaoErrorOf([&] { del.Edit(); }), 3021) << type;
        EXPECT_EQ(DaoErrorOf([&] { del.Delete(); }), 3021) << type;
        del.MoveNext();
        EXPECT_EQ(del.m_Probe_ID, 3) << type;
        del.Delete();
        del.MoveNext();
        // Row 3 was the last, so the step from its gap ends at EOF.
        EXPECT_TRUE(del.IsEOF()) << type;
        del.MoveFirst();
        del.Delete();
        // The table is now empty, and MoveFirst throws as it does on a set opened empty.
        EXPECT_EQ(DaoErrorOf([&] { del.MoveFirst(); }), 3021) << type;
        EXPECT_EQ(del.GetRecordCount(), 0);
        del.Close();
        AddThreeRows();
    }
}

TEST_F(CDaoRecordsetTest, DeleteThenMovePrevGoesToTheRowBefore)
{
    AddThreeRows();
    CProbeSet dyn(&file.Db());
    dyn.Open(dbOpenDynaset);
    dyn.MoveNext();
    dyn.Delete();
    // The gap left by row 2 works in both directions: one step back is row 1.
    dyn.MovePrev();
    EXPECT_EQ(dyn.m_Probe_ID, 1);
}

TEST_F(CDaoRecordsetTest, DeletingEveryRowOfADynasetWalkLooksAtEachEntryOnce)
{
    constexpr int rows = 2000;
    for (int id = 1; id <= rows; ++id)
        file.AddProbe(id, 7, float(id), "x");
    CProbeSet dyn(&file.Db());
    dyn.Open(dbOpenDynaset);
    // The counter is reset after Open, so building the list is not counted.
    korvalin::work::ResetSteps();
    for (; !dyn.IsEOF(); dyn.MoveNext())
        dyn.Delete();
    // The limit allows two looks per row, 4000 in all. Going over the deleted entries again at
    // every step would take about two million, so this guards against quadratic cost.
    EXPECT_LE(korvalin::work::Steps(korvalin::work::KeysetEntry), 2 * rows);
    EXPECT_EQ(dyn.GetRecordCount(), 0);
    // The freed rowid of the last row comes back for a new row: shown once.
    dyn.AddNew();
    dyn.m_Probe_ID = 1;
    dyn.m_Gruppe = 7;
    dyn.Update();
    dyn.MoveFirst();
    EXPECT_EQ(WalkIds(dyn), (std::vector<LONG>{1}));
    EXPECT_EQ(dyn.GetRecordCount(), 1);
}

TEST_F(CDaoRecordsetTest, DynasetSkipsRowsDeletedThroughAnotherRecordset)
{
    AddThreeRows();
    CProbeSet dyn(&file.Db());
    dyn.Open(dbOpenDynaset);
    rs.Open();
    rs.MoveNext();
    rs.Delete();
    // The list still has an entry for row 2, deleted after it was made. The walk passes over it,
    // and the count leaves it out too.
    EXPECT_EQ(WalkIds(dyn), (std::vector<LONG>{1, 3}));
    EXPECT_EQ(dyn.GetRecordCount(), 2);
}

TEST_F(CDaoRecordsetTest, BookmarksOfDeletedRowsAndOtherVariantsAreRefused)
{
    AddThreeRows();
    rs.Open();
    COleVariant bookmark = rs.GetBookmark();
    rs.Delete();
    // A bookmark whose row is gone throws 3167, while a variant that is no bookmark, such as a
    // LONG, throws 3159.
    EXPECT_EQ(DaoErrorOf([&] { rs.SetBookmark(bookmark); }), 3167);
    EXPECT_EQ(DaoErrorOf([&] { rs.SetBookmark(COleVariant(LONG(1))); }), 3159);
}

// ---- dynaset filter and sort ---------------------------------------------

TEST_F(CDaoRecordsetTest, DynasetFiltersAndSortsWithTheProgramsTexts)
{
    file.AddProbe(1, 7, 3.0f);
    file.AddProbe(2, -1, 1.0f);
    file.AddProbe(3, 7, 1.0f);
    file.AddProbe(4, 8, 2.0f);
    file.AddProbe(5, 9, 2.0f);
    // Equal sort values fall back to the primary key, also under DESC: for Nummer DESC, rows 4 and
    // 5 share 2.0 and come as 4, 5. With Nummer, Gruppe DESC the second column decides first,
    // giving 5 before 4.
    const struct {
        const char* filter;
        const char* sort;
        std::vector<LONG> ids;
    } cases[] = {
        {"Gruppe = 7", "", {1, 3}},
        {"Gruppe = -1", "", {2}},
        {"Gruppe=8 OR Gruppe=9 OR Gruppe=-1", "", {2, 4, 5}},
        {"Gruppe = 7", "Nummer", {3, 1}},
        {"", "Nummer DESC", {1, 4, 5, 2, 3}},
        {"", "Nummer, Gruppe DESC", {3, 2, 5, 4, 1}},
        {"", "Gruppe", {2, 1, 3, 4, 5}},
        {"Gruppe = 6", "Nummer", {}},
        {"[Gruppe] = 7", "[Nummer] ASC", {3, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DynasetIds(file.Db(), c.filter, c.sort), c.ids) << c.filter << " / " << c.sort;
}

TEST_F(CDaoRecordsetTest, RuleSetSortPutsBuiltInRowsFirstAndBreaksTiesByPrimaryKey)
{
    const struct {
        LONG id;
        const char* vorschrift;
        const char* fassung;
        BOOL eigene;
    } rows[] = {
        {1, "ZTV B", "94", TRUE}, {2, "ZTV A", "07", FALSE}, {3, "ZTV A", "01", FALSE},
        {4, "Eigen", "x", TRUE},  {5, "ztv a", "01", FALSE},
    };
    CRegelSet regel(&file.Db());
    regel.Open(dbOpenTable);
    for (const auto& r : rows) {
        regel.AddNew();
        regel.m_Regel_ID = r.id;
        regel.m_Vorschrift = r.vorschrift;
        regel.m_Fassung = r.fassung;
        regel.m_eigene_Def = r.eigene;
        regel.Update();
    }
    regel.Close();
    // Yes is stored as -1 and No as 0, so DESC puts the rows with FALSE first. Among these, rows 3
    // and 5 differ just in case and count as equal, so the id decides, and Fassung 07 follows 01.
    // The TRUE rows come last, Eigen before ZTV B.
    regel.m_strSort = "eigene_Def DESC, Vorschrift, Fassung";
    regel.Open();
    std::vector<LONG> ids;
    for (; !regel.IsEOF(); regel.MoveNext())
        ids.push_back(regel.m_Regel_ID);
    EXPECT_EQ(ids, (std::vector<LONG>{3, 5, 2, 4, 1}));
}

TEST_F(CDaoRecordsetTest, FiltersAndSortsOutsideTheGrammarAreRefused)
{
    file.AddProbe(1, 7, 1.0f, "bleibt");
    // What passes is a column compared by = with an integer, repeated with OR, and a list of
    // columns with an optional ASC or DESC. Other syntax gives 3075, even where it would be valid
    // SQL, such as AND or IN. A well-formed text naming an unknown column gives 3265.
    const struct {
        const char* filter;
        const char* sort;
        LONG code;
    } cases[] = {
        {"1=1; DROP TABLE Probe", "", 3075},
        {"Name = 'x'", "", 3075},
        {"Name = \"x\"", "", 3075},
        {"Gruppe = 1' OR '1'='1", "", 3075},
        {"Gruppe = 7 AND Kurz = 0", "", 3075},
        {"Gruppe > 3", "", 3075},
        {"Gruppe = 1.5", "", 3075},
        {"Gruppe = 7 --", "", 3075},
        {"(Gruppe = 7)", "", 3075},
        {"Gruppe IN (7, 8)", "", 3075},
        {"Gruppe = 99999999999999999999", "", 3075},
        {"Gruppe = ", "", 3075},
        {"Fehlt = 1", "", 3265},
        {"", "Name; DROP TABLE Probe", 3075},
        {"", "Name DESC DESC", 3075},
        {"", "1", 3075},
        {"", "Name, ", 3075},
        {"", "Fehlt", 3265},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DaoErrorOf([&] { DynasetIds(file.Db(), c.filter, c.sort); }), c.code) << c.filter << c.sort;
    // The row is still there, so none of the refused texts ran as a statement.
    EXPECT_EQ(DynasetIds(file.Db(), "", ""), (std::vector<LONG>{1}));
}

TEST_F(CDaoRecordsetTest, RequeryAppliesAChangedFilter)
{
    AddThreeRows();
    file.AddProbe(4, 8, 1.0f);
    CProbeSet dyn(&file.Db());
    dyn.m_strFilter = "Gruppe = 7";
    dyn.Open(dbOpenDynaset);
    EXPECT_EQ(dyn.GetRecordCount(), 3);
    dyn.m_strFilter = "Gruppe = 8";
    // Requery reads m_strFilter again, so the same open recordset goes from the three rows of
    // Gruppe 7 to the one of Gruppe 8.
    dyn.Requery();
    EXPECT_EQ(WalkIds(dyn), (std::vector<LONG>{4}));
}

TEST_F(CDaoRecordsetTest, EditingTheSortKeyDuringAWalkDoesNotReorderIt)
{
    file.AddProbe(1, 1, 1.0f);
    file.AddProbe(2, 2, 1.0f);
    file.AddProbe(3, 3, 1.0f);
    CProbeSet dyn(&file.Db());
    dyn.m_strSort = "Gruppe DESC";
    dyn.Open(dbOpenDynaset);
    std::vector<LONG> visited;
    for (; !dyn.IsEOF(); dyn.MoveNext()) {
        visited.push_back(dyn.m_Probe_ID);
        dyn.Edit();
        // Adding 1 gives row 2 the Gruppe 3 that row 3 had at Open. The order is fixed at Open, so
        // each row is still visited once.
        dyn.m_Gruppe += 1;
        dyn.Update();
    }
    EXPECT_EQ(visited, (std::vector<LONG>{3, 2, 1}));
    EXPECT_EQ(DynasetIds(file.Db(), "Gruppe = 4", ""), (std::vector<LONG>{3}));
}

TEST_F(CDaoRecordsetTest, TextSortIsGermanAndCaseInsensitiveWithTiesInKeyOrder)
{
    // Umlauts sort with their base letter and ß as ss, so äpfel, Apfel and apfel are equal and
    // come in the order of their ids, as do Masse and Maße. Ofen comes before Öl because f comes
    // before l.
    const char* names[] = {"Zebra", "äpfel", "Apfel", "Bär", "bar", "Masse", "Maße", "apfel", "Öl", "Ofen"};
    LONG id = 1;
    for (const char* name : names)
        file.AddProbe(id++, 1, 1.0f, name);
    CProbeSet dyn(&file.Db());
    dyn.m_strSort = "Name";
    dyn.Open(dbOpenDynaset);
    std::vector<CString> order;
    for (; !dyn.IsEOF(); dyn.MoveNext())
        order.push_back(dyn.m_Name);
    EXPECT_EQ(order, (std::vector<CString>{"äpfel", "Apfel", "apfel", "Bär", "bar", "Masse", "Maße", "Ofen", "Öl",
                                           "Zebra"}));
}

TEST_F(CDaoRecordsetTest, TableTypeWalkOnATextIndexUsesTheGermanOrderBothWays)
{
    const char* names[] = {"Öl", "apfel", "Zebra", "Äpfel", "Ofen"};
    LONG id = 1;
    for (const char* name : names) {
        file.AddProbe(id, 1, float(id), name);
        // The id is raised in a statement of its own because the call above uses it twice.
        ++id;
    }
    rs.Open();
    // Choosing an index also moves to its first row: Open stood on row 1, yet the walk starts with
    // row 2.
    rs.SetCurrentIndex("NameKey");
    EXPECT_EQ(WalkIds(rs), (std::vector<LONG>{2, 4, 5, 1, 3}));
    std::vector<LONG> backwards;
    for (rs.MoveLast(); !rs.IsBOF(); rs.MovePrev())
        backwards.push_back(rs.m_Probe_ID);
    // The exact reverse of the forward walk, including the equal names: row 4 now comes before row
    // 2.
    EXPECT_EQ(backwards, (std::vector<LONG>{3, 1, 5, 4, 2}));
}

// ---- opening -------------------------------------------------------------

TEST_F(CDaoRecordsetTest, OpenRefusesWhatTheTableOrKindCannotGive)
{
    class CMissingColumn : public CProbeSet {
    public:
        using CProbeSet::CProbeSet;
        void DoFieldExchange(CDaoFieldExchange* pFX) override
        {
            CProbeSet::DoFieldExchange(pFX);
            DFX_Long(pFX, "Fehlt", m_fehlt);
        }
        LONG m_fehlt = 0;
    };
    CMissingColumn missing(&file.Db());
    // CProbeSet binds eleven columns, and this class adds one. With the count raised to 12, Open
    // fails over the missing column and not over the number of fields.
    missing.m_nFields = 12;
    EXPECT_EQ(DaoErrorOf([&] { missing.Open(); }), 3265);
    EXPECT_FALSE(missing.IsOpen());

    EXPECT_EQ(DaoErrorOf([&] { rs.Open(dbOpenTable, "[Fehlt]"); }), 3265);
    rs.m_strFilter = "Gruppe = 1";
    // A table-type recordset takes no filter; it throws instead of returning unfiltered rows. The
    // filter is emptied afterwards so that the next error has a different cause.
    EXPECT_EQ(DaoErrorOf([&] { rs.Open(dbOpenTable); }), 3251);
    rs.m_strFilter.Empty();
    EXPECT_EQ(DaoErrorOf([&] { rs.Open(3); }), 3251);
    // Ten fields announced against eleven DFX calls make Open throw 3001.
    rs.m_nFields = 10;
    EXPECT_EQ(DaoErrorOf([&] { rs.Open(); }), 3001);

    CProbeSet noDatabase;
    EXPECT_EQ(DaoErrorOf([&] { noDatabase.Open(); }), 3420);
    // A recordset built without a database can be given one later, and the failed Open before does
    // not stop it from opening.
    noDatabase.m_pDatabase = &file.Db();
    noDatabase.Open();
    EXPECT_TRUE(noDatabase.IsOpen());
    EXPECT_TRUE(noDatabase.CanUpdate());
    EXPECT_TRUE(noDatabase.CanAppend());
}

TEST_F(CDaoRecordsetTest, ReadOnlyRecordsetCannotUpdate)
{
    AddThreeRows();
    // The null source stands for the one from GetDefaultSQL. The read-only option already stops
    // Edit and AddNew with 3027, before any value could be changed.
    rs.Open(dbOpenDynaset, nullptr, dbReadOnly);
    EXPECT_FALSE(rs.CanUpdate());
    EXPECT_EQ(DaoErrorOf([&] { rs.Edit(); }), 3027);
    EXPECT_EQ(DaoErrorOf([&] { rs.AddNew(); }), 3027);
}
