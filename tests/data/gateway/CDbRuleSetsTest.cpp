// The gateway's rule-set operations on a real database file: the id rule of
// the inserts, the searches by content (a built-in ZTV Asphalt row matches
// by its names alone), find-or-add marking what it inserts as the user's
// own, gets that report a missing row, and updates that write only a
// changed rule set.
#include "data/records/CTPD.h"
#include "data/tables/CTable_TPD.h"
#include "data/tables/CTable_ZTVA.h"
#include "data/tables/CTable_ZTVT.h"
#include "data/records/ZTVAFields.h"
#include "data/records/ZTVA_Data.h"
#include "data/records/ZTVT_Data.h"
#include "tests/data/GatewayFixture.h"
#include "tests/support/MessageBoxQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace {

using korvalin::test::CountRows;
using korvalin::test::DaoErrorBox;
using korvalin::test::EmptyTable;
using korvalin::test::ExpectMessageBox;
using korvalin::test::GatewayTest;

// An insert of one rule-set table with the id it is given; returns the id
// left in the record, or -99 when the insert failed.
struct RuleTable {
    // Shown in the trace when a step fails.
    const char* name;
    void (*empty)(CDb&);
    int (*add)(CDb&, int id);
};

// Each add builds a fresh record and reads its id after the insert, because the gateway writes the
// id it chose back into the record. The steps expect ids from 0 to 11, so the failure value -99
// cannot pass for one of them.
const RuleTable kRuleTables[] = {
    {"TPD", EmptyTable<CTable_TPD>,
     [](CDb& db, int id) {
         CTPD r;
         r.TPD_ID = SHORT(id);
         r.Vorschrift = "TP D-StB";
         return db.AddTPD(r) ? int(r.TPD_ID) : -99;
     }},
    {"ZTVT", EmptyTable<CTable_ZTVT>,
     [](CDb& db, int id) {
         ZTVT_Data r;
         r.ZTVT_ID = SHORT(id);
         r.Vorschrift = "ZTVT - StB 95";
         return db.AddZTVT(r) ? int(r.ZTVT_ID) : -99;
     }},
    {"ZTV_Asphalt", EmptyTable<CTable_ZTVA>,
     [](CDb& db, int id) {
         ZTVA_Data r;
         r.ZTV_Asphalt_ID = SHORT(id);
         r.Vorschrift = "ZTV Asphalt - StB 07";
         return db.AddZTVA(r) ? int(r.ZTV_Asphalt_ID) : -99;
     }},
};

TEST_F(GatewayTest, RuleSetInsertsChooseTheirIds)
{
    // The steps build on each other. After 42 has become 0, -1 gives 1; 9 is free and kept, so the
    // next -1 gives 10. The free 4 is kept as well, and the last -1 gives 11, because the highest
    // id is still 10 and not the one inserted last.
    struct Step {
        int given;
        int stored;
    };
    // Empty table: 0 whatever was given; then -1 is highest + 1 and a free id stays.
    const Step steps[] = {{42, 0}, {-1, 1}, {9, 9}, {-1, 10}, {4, 4}, {-1, 11}};
    for (const RuleTable& table : kRuleTables) {
        SCOPED_TRACE(table.name);
        // Emptied once per table and not per step, since each step relies on the rows of the steps
        // before it.
        table.empty(m_db);
        for (const Step& step : steps) {
            m_db.m_bModified = false;
            EXPECT_EQ(table.add(m_db, step.given), step.stored) << "given " << step.given;
            EXPECT_TRUE(m_db.m_bModified);
        }
    }
}

TEST_F(GatewayTest, InsertAfterTheHighestPossibleIdFailsInsteadOfWrapping)
{
    CTPD top;
    // The largest value of a SHORT. The table already has rows here, so the given id is kept and
    // not replaced by 0.
    top.TPD_ID = 32767;
    top.Vorschrift = "oben";
    ASSERT_TRUE(m_db.AddTPD(top));
    CTPD next;
    // Asks for the highest id plus one, 32768, which the id column cannot hold.
    next.TPD_ID = -1;
    // The overflow is reported in a message box, which has to be queued before the insert.
    ExpectMessageBox(DaoErrorBox(AFX_DAO_ERROR_NUMERIC_OVERFLOW).c_str(), IDOK);
    m_db.m_bModified = false;
    EXPECT_FALSE(m_db.AddTPD(next));
    EXPECT_FALSE(m_db.m_bModified);
    // The smallest unused id is still there for a find-or-add.
    EXPECT_GE(m_db.FindOrAddTPD(next), 0);
}

TEST_F(GatewayTest, TpdInsertIntoBuiltInTableGetsTheNextId)
{
    // The fresh database holds the built-in TPD rules with ids 0 to 6.
    CTPD rule;
    rule.TPD_ID = -1;
    rule.Vorschrift = "eigene";
    ASSERT_TRUE(m_db.AddTPD(rule));
    // The ids run from 0 without gaps, so the new highest id is one less than the number of rows:
    // seven built-in rules and the new one make eight, which gives id 7.
    EXPECT_EQ(rule.TPD_ID, CountRows<CTable_TPD>(m_db) - 1);
}

TEST_F(GatewayTest, FindOrAddTpdComparesNamesButNotTheOwnFlag)
{
    EmptyTable<CTable_TPD>(m_db);
    // Each row has the same Vorschrift and its own id as Fassung, and id 2 is left free. The first
    // id must be 0, as an empty table would store 0 for any other.
    for (int id : {0, 1, 3}) {
        CTPD r;
        r.TPD_ID = SHORT(id);
        r.Vorschrift = "TP";
        r.Fassung = std::to_string(id).c_str();
        r.eigene_Def = id == 3;
        ASSERT_TRUE(m_db.AddTPD(r));
    }
    CTPD same;
    same.Vorschrift = "TP";
    same.Fassung = "3";
    // Row 3 is marked as the user's own and this record is not, yet it must match: the flag takes
    // no part in the search.
    same.eigene_Def = FALSE;
    EXPECT_EQ(m_db.FindOrAddTPD(same), 3);
    CTPD other;
    other.Vorschrift = "TP";
    // Edition "2" is not stored, so it is inserted into the gap at 2 and not after 3.
    other.Fassung = "2";
    EXPECT_EQ(m_db.FindOrAddTPD(other), 2);
    EXPECT_EQ(other.TPD_ID, 2);
    CTPD read;
    read.TPD_ID = 2;
    ASSERT_TRUE(m_db.GetTPD(read));
    EXPECT_EQ(read.Fassung, "2");
}

// Builds a rule set in which only the name, one limit and the own flag vary; everything else is
// the same each time, so a failed match can be traced to one of these three.
ZTVT_Data Ztvt(const char* vorschrift, float ed, BOOL own)
{
    ZTVT_Data r;
    r.Vorschrift = vorschrift;
    r.Fassung = "95";
    r.ED_ATS = ed;
    r.AD_ATS = 10.0f;
    r.eigene_Def = own;
    return r;
}

TEST_F(GatewayTest, FindZtvtComparesWholeRuleSetsAndGivesTheNextFreeId)
{
    EmptyTable<CTable_ZTVT>(m_db);
    ZTVT_Data searched = Ztvt("ZTVT", 1.5f, FALSE);
    // Preset to a wrong value to show that the search also sets it when nothing matches.
    int nextId = 99;
    EXPECT_EQ(m_db.FindZTVT(searched, nextId), -1);
    EXPECT_EQ(nextId, 0);
    EXPECT_EQ(m_db.FindOrAddZTVT(searched), 0);

    // Unlike the TPD search, this one compares the own flag, so the otherwise equal row 0 does not
    // match.
    ZTVT_Data own = Ztvt("ZTVT", 1.5f, TRUE);
    EXPECT_EQ(m_db.FindZTVT(own, nextId), -1);
    EXPECT_EQ(nextId, 1);
    ZTVT_Data otherLimit = Ztvt("ZTVT", 1.6f, FALSE);
    // Gets id 1 because the search above only looked and inserted nothing.
    EXPECT_EQ(m_db.FindOrAddZTVT(otherLimit), 1);
    ZTVT_Data again = Ztvt("ZTVT", 1.6f, FALSE);
    // A wrong id does not hinder the match and is overwritten with the id of the row found.
    again.ZTVT_ID = 17;
    EXPECT_EQ(m_db.FindZTVT(again, nextId), 1);
    EXPECT_EQ(again.ZTVT_ID, 1);
    // Rows 0 and 1 share this name and differ in a limit; the search by name gives 0.
    EXPECT_EQ(m_db.FindZTVTByVorschrift("ZTVT"), 0);
    EXPECT_EQ(m_db.FindZTVTByVorschrift("ztvt"), -1);
}

// Fills the names, the own flag and two limits, so that tests can alter single columns against a
// known row.
ZTVA_Data Ztva(const char* vorschrift, const char* fassung, BOOL own)
{
    ZTVA_Data r;
    r.Vorschrift = vorschrift;
    r.Fassung = fassung;
    r.eigene_Def = own;
    r.ED_DE = 10.0f;
    r.AD_KL_TS = 12.0f;
    r.OptZTVA_2026 = 0;
    return r;
}

// Gives each test a table with exactly two rows: 0 is built in, 1 is the user's own. The searches
// treat the two kinds differently, and the next free id is always 2 at the start of a test.
class ZtvaSearchTest : public GatewayTest {
protected:
    void SetUp() override
    {
        // Has to come first, because the steps after it already use the gateway.
        GatewayTest::SetUp();
        EmptyTable<CTable_ZTVA>(m_db);
        ZTVA_Data builtIn = Ztva("ZTV Asphalt - StB 07", "13", FALSE);
        builtIn.ZTV_Asphalt_ID = 0;
        ASSERT_TRUE(m_db.AddZTVA(builtIn));
        ZTVA_Data own = Ztva("Eigene Regel", "1", TRUE);
        own.ZTV_Asphalt_ID = 1;
        // A link to a ZTVT rule set, stored so that a test can show that a different link does not
        // prevent a match.
        own.def_ZTVT_ID = 4;
        ASSERT_TRUE(m_db.AddZTVA(own));
    }
};

TEST_F(ZtvaSearchTest, BuiltInRowMatchesByItsNamesAlone)
{
    ZTVA_Data searched = Ztva("ZTV Asphalt - StB 07", "13", TRUE);
    // Limits, options and even the own flag differ from row 0. The flag of the stored row decides
    // that names are enough, not the flag of the searched record.
    searched.ED_DE = 99.0f;
    searched.AD_GR_TDS2 = 1.0f;
    searched.OptZTVA_2026 = 1;
    searched.Option1 = 1;
    int nextId = 0;
    EXPECT_EQ(m_db.FindZTVA(searched, nextId), 0);
    EXPECT_EQ(searched.ZTV_Asphalt_ID, 0);
    // One trailing blank in the edition is enough to miss the built-in row, as names are compared
    // exactly.
    searched.Fassung = "13 ";
    EXPECT_EQ(m_db.FindZTVA(searched, nextId), -1);
    EXPECT_EQ(nextId, 2);
}

// Each single-precision limit and factor raised by one step, and both option words set.
void ChangeEveryLimit(ZTVA_Data& r)
{
    // The step grows by 0.25 with each column (0.5, 0.75, 1.0 and so on), so neighbouring columns
    // change by different amounts.
    float step = 0.5f;
    auto bump = [&step](auto& column) {
        // The branch is compiled only for float columns. Columns of other types pass through
        // unchanged, so the names stay equal and the statement need not make sense for them.
        if constexpr (std::is_same_v<std::decay_t<decltype(column)>, float>) {
            column += step;
            step += 0.25f;
        }
    };
// The field list expands to one bump call per column, so a float column added to that list is
// changed here without further work. Only the column name is used.
#define KV_TEST_BUMP(type, name, def, eq, kind) bump(r.name);
    KV_ZTVA_FIELDS(KV_TEST_BUMP, KV_TEST_UNUSED, KV_TEST_UNUSED, KV_TEST_UNUSED)
#undef KV_TEST_BUMP
    r.OptZTVA_2026 = 1;
    r.Option1 = 1;
}

TEST_F(ZtvaSearchTest, BuiltInRowMatchesWithEveryLimitDifferent)
{
    ZTVA_Data stored;
    ASSERT_TRUE(m_db.GetZTVA(stored, 0));
    ZTVA_Data searched = stored;
    ChangeEveryLimit(searched);
    // Guards the test against passing for nothing: if the field list had changed no column, the
    // match below would prove nothing.
    ASSERT_NE(searched.ED_DS_PA, stored.ED_DS_PA);
    ASSERT_NE(searched.vergueteter_ME_R, stored.vergueteter_ME_R);
    int nextId = 0;
    EXPECT_EQ(m_db.FindZTVA(searched, nextId), 0);
    // The same change to the user's own row no longer matches it.
    ZTVA_Data own;
    ASSERT_TRUE(m_db.GetZTVA(own, 1));
    ChangeEveryLimit(own);
    // For an own row the limits and options count, so the changed copy is treated as a new rule
    // set.
    EXPECT_EQ(m_db.FindZTVA(own, nextId), -1);
    EXPECT_EQ(nextId, 2);
}

TEST_F(ZtvaSearchTest, FindOrAddOfARuleSetReturnsMinusOneWhenTheInsertFails)
{
    ZTVA_Data ztva = Ztva("Neue Regel", "", TRUE);
    // Fails the next row write. It is set again for the second table below, where a further
    // failure is needed.
    korvalin::dao::FailNthRowWrite(1);
    ExpectMessageBox(DaoErrorBox(AFX_DAO_ERROR_DISK_FULL).c_str(), IDOK);
    m_db.m_bModified = false;
    EXPECT_EQ(m_db.FindOrAddZTVA(ztva), -1);
    korvalin::test::VerifyMessageBoxesShown();
    // Still the two rows of the fixture; nothing of the failed insert remains.
    EXPECT_EQ(CountRows<CTable_ZTVA>(m_db), 2);
    EXPECT_FALSE(m_db.m_bModified);

    EmptyTable<CTable_ZTVT>(m_db);
    ZTVT_Data ztvt = Ztvt("ZTVT", 1.0f, FALSE);
    korvalin::dao::FailNthRowWrite(1);
    ExpectMessageBox(DaoErrorBox(AFX_DAO_ERROR_DISK_FULL).c_str(), IDOK);
    EXPECT_EQ(m_db.FindOrAddZTVT(ztvt), -1);
    korvalin::test::VerifyMessageBoxesShown();
    EXPECT_EQ(CountRows<CTable_ZTVT>(m_db), 0);

    // Nothing was left pending: the next attempts insert.
    EXPECT_EQ(m_db.FindOrAddZTVA(ztva), 2);
    EXPECT_EQ(m_db.FindOrAddZTVT(ztvt), 0);
}

TEST_F(ZtvaSearchTest, OwnRowMatchesOnlyWithEveryLimitAndOption)
{
    // One alteration of the searched record for each case, and the id the search must then give.
    struct Case {
        const char* name;
        void (*change)(ZTVA_Data&);
        int expected;
    };
    // Only the own flag and the linked ZTVT may differ without losing the match. A single limit,
    // either option word or the edition is enough to give -1.
    const Case cases[] = {
        {"all equal", [](ZTVA_Data&) {}, 1},
        {"own flag and linked ZTVT differ", [](ZTVA_Data& r) { r.eigene_Def = FALSE; r.def_ZTVT_ID = -1; }, 1},
        {"one limit", [](ZTVA_Data& r) { r.AD_KL_TS = 12.5f; }, -1},
        {"2026 option", [](ZTVA_Data& r) { r.OptZTVA_2026 = 1; }, -1},
        {"second option word", [](ZTVA_Data& r) { r.Option1 = 1; }, -1},
        {"edition", [](ZTVA_Data& r) { r.Fassung = "2"; }, -1},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so that neither an earlier change nor an id written back by
        // the search carries over.
        ZTVA_Data searched = Ztva("Eigene Regel", "1", TRUE);
        searched.def_ZTVT_ID = 4;
        c.change(searched);
        int nextId = 0;
        EXPECT_EQ(m_db.FindZTVA(searched, nextId), c.expected) << c.name;
    }
}

TEST_F(ZtvaSearchTest, FindOrAddInsertsAnUnmatchedRuleSetAsTheUsersOwn)
{
    // Passed in as not the user's own. The insert turns the flag on in the record as well as in
    // the stored row, so the row is later compared by all its limits.
    ZTVA_Data searched = Ztva("Neue Regel", "", FALSE);
    m_db.m_bModified = false;
    EXPECT_EQ(m_db.FindOrAddZTVA(searched), 2);
    EXPECT_TRUE(searched.eigene_Def);
    EXPECT_TRUE(m_db.m_bModified);
    ZTVA_Data stored;
    ASSERT_TRUE(m_db.GetZTVA(stored, 2));
    EXPECT_TRUE(stored.eigene_Def);
    EXPECT_EQ(stored.Vorschrift, "Neue Regel");
    EXPECT_EQ(stored.ED_DE, 10.0f);
    // A built-in name is found, not added.
    ZTVA_Data builtIn = Ztva("ZTV Asphalt - StB 07", "13", FALSE);
    // The different limit is ignored for the built-in row, so its stored value is used and the one
    // given here is lost.
    builtIn.ED_DE = 1.0f;
    EXPECT_EQ(m_db.FindOrAddZTVA(builtIn), 0);
    EXPECT_EQ(CountRows<CTable_ZTVA>(m_db), 3);
}

TEST_F(ZtvaSearchTest, GetsReportAMissingRowAndLeaveTheRecord)
{
    // In contrast to the gets of clients and places, these return false for a missing row and
    // leave the record as it was, so callers must check the result before using it.
    ZTVA_Data ztva = Ztva("unverändert", "", TRUE);
    EXPECT_FALSE(m_db.GetZTVA(ztva, 50));
    EXPECT_EQ(ztva.Vorschrift, "unverändert");
    ZTVT_Data ztvt = Ztvt("unverändert", 1.0f, TRUE);
    EXPECT_FALSE(m_db.GetZTVT(ztvt, 300));
    EXPECT_EQ(ztvt.Vorschrift, "unverändert");
    CTPD tpd;
    tpd.TPD_ID = 300;
    tpd.Vorschrift = "unverändert";
    EXPECT_FALSE(m_db.GetTPD(tpd));
    EXPECT_EQ(tpd.Vorschrift, "unverändert");
}

TEST_F(ZtvaSearchTest, UpdateWritesOnlyARuleSetThatDiffers)
{
    // Read from the database, so that the first update is certain to hold exactly what is stored.
    ZTVA_Data stored;
    ASSERT_TRUE(m_db.GetZTVA(stored, 1));
    m_db.m_bModified = false;
    EXPECT_TRUE(m_db.UpdateZTVA(stored));
    EXPECT_FALSE(m_db.m_bModified);
    // One changed limit is enough to cause a write, and reading the row again shows that it was
    // stored.
    stored.AD_KL_TS = 14.0f;
    EXPECT_TRUE(m_db.UpdateZTVA(stored));
    EXPECT_TRUE(m_db.m_bModified);
    ZTVA_Data read;
    ASSERT_TRUE(m_db.GetZTVA(read, 1));
    EXPECT_EQ(read.AD_KL_TS, 14.0f);
    // The id in the record selects the row, and there is no row 77.
    stored.ZTV_Asphalt_ID = 77;
    EXPECT_FALSE(m_db.UpdateZTVA(stored));
}

TEST_F(GatewayTest, ZtvtUpdateAndDeleteWorkById)
{
    EmptyTable<CTable_ZTVT>(m_db);
    ZTVT_Data rule = Ztvt("ZTVT", 1.0f, FALSE);
    // Also puts the id 0 into the record, which the updates below use to find the row.
    ASSERT_EQ(m_db.FindOrAddZTVT(rule), 0);
    m_db.m_bModified = false;
    EXPECT_TRUE(m_db.UpdateZTVT(rule));
    EXPECT_FALSE(m_db.m_bModified);
    // The flag alone counts as a change. This also shows that FindOrAddZTVT stored it as given,
    // while FindOrAddZTVA sets it.
    rule.eigene_Def = TRUE;
    EXPECT_TRUE(m_db.UpdateZTVT(rule));
    EXPECT_TRUE(m_db.m_bModified);
    EXPECT_TRUE(m_db.DeleteZTVT(0));
    // The row is gone, so the second delete reports a missing row.
    EXPECT_FALSE(m_db.DeleteZTVT(0));
    EXPECT_EQ(CountRows<CTable_ZTVT>(m_db), 0);
}

TEST_F(ZtvaSearchTest, DeleteZtvaRemovesTheRowById)
{
    m_db.m_bModified = false;
    // A missing id fails and does not mark the database as changed.
    EXPECT_FALSE(m_db.DeleteZTVA(9));
    EXPECT_FALSE(m_db.m_bModified);
    EXPECT_TRUE(m_db.DeleteZTVA(1));
    EXPECT_TRUE(m_db.m_bModified);
    // Only the user's own row was removed; the built-in row 0 remains.
    EXPECT_EQ(CountRows<CTable_ZTVA>(m_db), 1);
}

} // namespace
