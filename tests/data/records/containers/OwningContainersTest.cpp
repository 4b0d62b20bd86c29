// The owning containers of an import on a real database file: heap copies
// that they delete, lookups by id, and InsertAll, which gives sheets, billing
// areas and work items the smallest unused id of their table, inserts every
// record in one transaction and keeps nothing when an insert fails.
#include "data/records/containers/CArrayAB.h"
#include "data/records/containers/CArrayAbrBer.h"
#include "data/records/containers/CArrayAbzug.h"
#include "data/records/containers/CArrayBL.h"
#include "data/records/containers/CArrayMpkt.h"
#include "data/records/containers/CArrayObj.h"
#include "data/tables/CTable_AbrBer.h"
#include "data/tables/CTable_Abzugsberechnung.h"
#include "data/tables/CTable_Aufmassblatt.h"
#include "data/tables/CTable_Bauleistung.h"
#include "data/tables/CTable_Messpunkt.h"
#include "data/tables/CTable_Objekt.h"
#include "tests/data/GatewayFixture.h"
#include "tests/support/MessageBoxQueue.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using korvalin::test::CountRows;
using korvalin::test::DaoErrorBox;
using korvalin::test::ExpectMessageBox;
using korvalin::test::GatewayTest;

// Fills containers through AddCopy, lets InsertAll write them, and compares the ids the containers
// report with what the tables hold. SheetIds and CountRows read the tables independently of the
// containers, so a wrong id on either side shows up. The database tests set m_pDb before InsertAll
// and queue the expected message boxes before the call that raises them. PointContainerTest adds a
// shared helper for the point container, which tolerates several failed inserts before it stops.
// The last two tests need no database.
std::set<LONG> SheetIds(CDb& db)
{
    std::set<LONG> ids;
    CTable_Aufmassblatt table(&db.m_Database);
    table.Open(dbOpenDynaset);
    for (; !table.IsEOF(); table.MoveNext())
        ids.insert(table.m_Data.Aufmassblatt_ID);
    return ids;
}

// The id -1 is a placeholder that is replaced on insertion, both by the container and by a direct
// AddAufmassblatt. An id set afterwards, such as 2, is kept.
CAufmassblatt Sheet(SHORT number)
{
    CAufmassblatt sheet;
    sheet.Aufmassblatt_ID = -1;
    sheet.Bauleistung_ID = 4;
    sheet.LfdNr = number;
    return sheet;
}

// An empty container counts as a success, but it must not mark the database as modified.
TEST_F(GatewayTest, EmptyContainersInsertNothingAndSucceed)
{
    CArrayAB sheets;
    CArrayAbrBer areas;
    CArrayBL works;
    CArrayAbzug deductions;
    CArrayMpkt points;
    CArrayObj objects;
    // All six containers share the fixture's gateway; the pointer does not make them its owner.
    sheets.m_pDb = areas.m_pDb = works.m_pDb = deductions.m_pDb = points.m_pDb = objects.m_pDb = &m_db;
    EXPECT_TRUE(sheets.InsertAll());
    EXPECT_TRUE(areas.InsertAll());
    EXPECT_TRUE(works.InsertAll());
    EXPECT_TRUE(deductions.InsertAll());
    EXPECT_TRUE(points.InsertAll());
    EXPECT_TRUE(objects.InsertAll());
    EXPECT_FALSE(m_db.m_bModified);
}

TEST_F(GatewayTest, SheetsTakeTheSmallestUnusedIdsOneAfterTheOther)
{
    // The placeholder id becomes 0 here. With the next sheet stored under 2, the table has a gap
    // at 1.
    CAufmassblatt first = Sheet(1);
    ASSERT_TRUE(m_db.AddAufmassblatt(first));
    CAufmassblatt third = Sheet(3);
    third.Aufmassblatt_ID = 2;
    ASSERT_TRUE(m_db.AddAufmassblatt(third));

    CArrayAB sheets;
    sheets.m_pDb = &m_db;
    // NextFreeId looks for the first gap, not for the highest id plus one, which would be 3.
    EXPECT_EQ(sheets.NextFreeId(), 1);
    ASSERT_TRUE(sheets.AddCopy(Sheet(7)));
    ASSERT_TRUE(sheets.AddCopy(Sheet(8)));
    EXPECT_TRUE(sheets.InsertAll());
    // The first copy fills the gap at 1. The second has to take that new row into account and also
    // skip the stored 2, so it gets 3.
    EXPECT_EQ(sheets.GetIdAt(0), 1);
    EXPECT_EQ(sheets.GetIdAt(1), 3);
    EXPECT_EQ(SheetIds(m_db), (std::set<LONG>{0, 1, 2, 3}));
    EXPECT_EQ(sheets.FindIndexById(3), 1);
    // A missing id is reported as the element count, here 2, and not as -1. The result must be
    // compared with GetCount before it is used as an index.
    EXPECT_EQ(sheets.FindIndexById(5), sheets.GetCount());
}

// The second of three writes fails, so the first sheet is already in the table and has to be taken
// back out.
TEST_F(GatewayTest, AFailedInsertKeepsNoneOfTheContainersRecords)
{
    CArrayAB sheets;
    sheets.m_pDb = &m_db;
    for (SHORT n = 1; n <= 3; ++n)
        ASSERT_TRUE(sheets.AddCopy(Sheet(n)));
    // This applies to one write only, which is why the later InsertAll can succeed with the same
    // container.
    korvalin::dao::FailNthRowWrite(2);
    ExpectMessageBox(DaoErrorBox(AFX_DAO_ERROR_DISK_FULL).c_str(), IDOK);
    EXPECT_FALSE(sheets.InsertAll());
    korvalin::test::VerifyMessageBoxesShown();
    EXPECT_TRUE(SheetIds(m_db).empty());
    // The modified flag follows the outcome: it stays clear after the rollback and is set only
    // once the second try has gone through.
    EXPECT_FALSE(m_db.m_bModified);
    // The same records go in on a second try.
    EXPECT_TRUE(sheets.InsertAll());
    EXPECT_EQ(SheetIds(m_db), (std::set<LONG>{0, 1, 2}));
    EXPECT_TRUE(m_db.m_bModified);
}

TEST_F(GatewayTest, WorkItemsAndBillingAreasTakeTheSmallestUnusedIds)
{
    CBauleistung stored;
    ASSERT_TRUE(m_db.AddBauleistung(stored));
    // Storing the second record under 3 leaves 1 and 2 free for the container's two records.
    stored.Bauleistung_ID = 3;
    ASSERT_TRUE(m_db.AddBauleistung(stored));
    CArrayBL works;
    works.m_pDb = &m_db;
    CBauleistung work;
    work.Name = "erste";
    ASSERT_TRUE(works.AddCopy(work));
    work.Name = "zweite";
    ASSERT_TRUE(works.AddCopy(work));
    EXPECT_TRUE(works.InsertAll());
    EXPECT_EQ(works.GetIdAt(0), 1);
    EXPECT_EQ(works.GetIdAt(1), 2);
    // The two lookups report a miss differently: FindById gives null, FindIndexById gives the
    // count, here 2.
    ASSERT_NE(works.FindById(2), nullptr);
    EXPECT_EQ(works.FindById(2)->Name, "zweite");
    EXPECT_EQ(works.FindById(4), nullptr);
    EXPECT_EQ(works.FindIndexById(4), 2);
    EXPECT_EQ(CountRows<CTable_Bauleistung>(m_db), 4);

    CAbrBereich area;
    area.Bauleistung_ID = 1;
    ASSERT_TRUE(m_db.AddAbrBereich(area));
    CArrayAbrBer areas;
    areas.m_pDb = &m_db;
    // The same record is added twice. Each call makes its own copy, so the two can receive the
    // separate ids 1 and 2.
    ASSERT_TRUE(areas.AddCopy(area));
    ASSERT_TRUE(areas.AddCopy(area));
    EXPECT_TRUE(areas.InsertAll());
    EXPECT_EQ(areas.GetAt(0)->AbrBer_ID, 1);
    EXPECT_EQ(areas.GetAt(1)->AbrBer_ID, 2);
    EXPECT_EQ(CountRows<CTable_AbrBer>(m_db), 3);
}

// These two containers keep the keys the caller has set instead of looking for free ids, so
// keeping them unique is up to the caller.
TEST_F(GatewayTest, DeductionsAndObjectsGoInUnderTheirOwnKeys)
{
    CArrayAbzug deductions;
    CArrayObj objects;
    deductions.m_pDb = objects.m_pDb = &m_db;
    for (LONG work : {2, 5}) {
        CAbzugsberechnung deduction;
        deduction.Bauleistung_ID = work;
        ASSERT_TRUE(deductions.AddCopy(deduction));
        CBLObjekt object;
        object.Bauleistung_ID = work;
        object.LfdNr = 1;
        ASSERT_TRUE(objects.AddCopy(object));
    }
    EXPECT_TRUE(deductions.InsertAll());
    EXPECT_TRUE(objects.InsertAll());
    EXPECT_EQ(CountRows<CTable_Abzugsberechnung>(m_db, "Bauleistung_ID", 5), 1);
    EXPECT_EQ(CountRows<CTable_Objekt>(m_db, "Bauleistung_ID", 2), 1);
    // The same keys again: the first insert fails and nothing more is kept.
    ExpectMessageBox(DaoErrorBox(AFX_DAO_ERROR_DUPLICATE_KEY).c_str(), IDOK);
    // The objects container still holds both records after its successful insert, so calling
    // InsertAll again offers the same keys. The table stays at two rows.
    EXPECT_FALSE(objects.InsertAll());
    EXPECT_EQ(CountRows<CTable_Objekt>(m_db), 2);
}

// Collisions are produced by storing some of the numbers beforehand. Those rows are written
// through the gateway outside the container's transaction, so they remain when the container's own
// inserts are undone.
class PointContainerTest : public GatewayTest {
protected:
    // Ten points 1..10 of work item 6; the numbers in stored are in the table already.
    bool InsertTen(const std::vector<float>& stored)
    {
        for (float n : stored) {
            CMesspunkt p;
            p.Bauleistung_ID = 6;
            p.LfdNr = n;
            EXPECT_TRUE(m_db.AddMesspunkt(p));
        }
        // The container is local, so its copies are gone when the helper returns; the tests judge
        // the result by the return value and the table.
        CArrayMpkt points;
        points.m_pDb = &m_db;
        for (int n = 1; n <= 10; ++n) {
            CMesspunkt p;
            p.Bauleistung_ID = 6;
            p.LfdNr = float(n);
            p.Station = float(n) / 10.0f;
            EXPECT_TRUE(points.AddCopy(p));
        }
        return points.InsertAll();
    }
};

// Points 2, 3, 5, 6, 8 and 9 use up the six failures, so point 10 raises no seventh box. Points 1,
// 4 and 7 had gone in and are undone, which leaves the seven rows stored beforehand.
TEST_F(PointContainerTest, PointsGiveUpAtTheSixthFailedInsertAndKeepNothing)
{
    // Seven of the ten collide; only six boxes appear, the tenth is not tried.
    for (int i = 0; i < 6; ++i)
        ExpectMessageBox(DaoErrorBox(AFX_DAO_ERROR_DUPLICATE_KEY).c_str(), IDOK);
    EXPECT_FALSE(InsertTen({2, 3, 5, 6, 8, 9, 10}));
    EXPECT_EQ(CountRows<CTable_Messpunkt>(m_db), 7);
}

// The fifth collision is point 10, so its box proves that the loop ran to the end. Points 2, 4, 6,
// 8 and 9 were accepted, yet a single failure is enough to discard them all.
TEST_F(PointContainerTest, FiveFailedPointInsertsAreAllTriedAndStillKeepNothing)
{
    for (int i = 0; i < 5; ++i)
        ExpectMessageBox(DaoErrorBox(AFX_DAO_ERROR_DUPLICATE_KEY).c_str(), IDOK);
    EXPECT_FALSE(InsertTen({1, 3, 5, 7, 10}));
    EXPECT_EQ(CountRows<CTable_Messpunkt>(m_db), 5);
}

// With nothing stored beforehand no number collides, and the transaction is committed with all ten
// rows.
TEST_F(PointContainerTest, PointsWithoutCollisionsAreAllInserted)
{
    EXPECT_TRUE(InsertTen({}));
    EXPECT_EQ(CountRows<CTable_Messpunkt>(m_db, "Bauleistung_ID", 6), 10);
}

TEST(OwningContainerTest, RemoveAllDeletesTheCopiesAndSkipsNullEntries)
{
    CArrayObj objects;
    CBLObjekt object;
    object.Name = "Kopie";
    ASSERT_TRUE(objects.AddCopy(object));
    // Changing the source after AddCopy must not reach the container, which holds its own heap
    // copy.
    object.Name = "geändert";
    EXPECT_EQ(objects.GetAt(0)->Name, "Kopie");
    // The null goes straight into the underlying array. It counts as an element, so GetCount gives
    // 2, and RemoveAll has to cope with it.
    objects.m_Array.Add(nullptr);
    EXPECT_EQ(objects.GetCount(), 2);
    objects.RemoveAll();
    EXPECT_EQ(objects.GetCount(), 0);
}

// The container is given one record on purpose: an empty one reports success when it has a
// gateway, so only a record shows that the missing m_pDb causes the false.
TEST(OwningContainerTest, InsertAllWithoutAGatewayFails)
{
    CArrayAbzug deductions;
    ASSERT_TRUE(deductions.AddCopy(CAbzugsberechnung()));
    EXPECT_FALSE(deductions.InsertAll());
}

} // namespace
