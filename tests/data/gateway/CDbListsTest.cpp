// The object list of the current work item held by the gateway: loading in
// station order, edits in memory, and saving, which replaces the stored rows
// together (or not at all) and marks the database modified.
#include "data/records/CBLObjekt.h"
#include "data/records/CMesspunkt.h"
#include "data/tables/CTable_Objekt.h"
#include "tests/data/GatewayFixture.h"
#include "tests/support/MessageBoxQueue.h"

#include "platform/core/WorkCount.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using korvalin::test::CountRows;
using korvalin::test::GatewayTest;

// Work item of the three objects; kWork + 1 and kWork + 2 serve as ids with rows of their own or
// none.
constexpr LONG kWork = 5;

// Three objects are stored out of station order, so that sorting and renumbering by the list can
// be told apart from the stored rows.
class ObjektListTest : public GatewayTest {
protected:
    void SetUp() override
    {
        GatewayTest::SetUp();
        const std::pair<const char*, float> objects[] = {{"Brücke", 2.0f}, {"Anfang", 0.5f}, {"Kreuzung", 1.0f}};
        // Numbers follow the insertion, not the station: the rows are stored as Brücke 1, Anfang
        // 2, Kreuzung 3, while the list by station runs Anfang 1, Kreuzung 2, Brücke 3.
        SHORT n = 1;
        for (auto [name, start] : objects) {
            CBLObjekt object;
            object.Bauleistung_ID = kWork;
            object.LfdNr = n++;
            object.Name = name;
            object.Station_Anfang = start;
            object.Station_Ende = start + 0.1f;
            ASSERT_TRUE(m_db.AddObjekt(object));
        }
        // Saving and reopening take no work item as an argument; they go by this current id.
        m_db.m_BL_ID = kWork;
        m_db.ReloadObjekte(kWork);
        // Cleared last, so that a set flag in a test comes from the test's own calls and not from
        // the rows added above.
        m_db.m_bModified = false;
    }
    // The list in memory as "Name#LfdNr", in list order, so one comparison checks order and
    // numbering together.
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (int i = 0; i < m_db.GetObjektCount(); ++i) {
            CBLObjekt object;
            m_db.GetObjektAt(i, object);
            names.push_back(object.Name.Str() + "#" + std::to_string(object.LfdNr));
        }
        return names;
    }
    // The same form read from the table through a recordset of its own, past the list, so a test
    // can see when the two differ.
    std::vector<std::string> StoredNames()
    {
        std::vector<std::string> names;
        CTable_Objekt table(&m_db.m_Database);
        table.m_strFilter.Format("Bauleistung_ID = %d", kWork);
        table.m_strSort = "LfdNr";
        table.Open(dbOpenDynaset);
        for (; !table.IsEOF(); table.MoveNext())
            names.push_back(table.Name.Str() + "#" + std::to_string(table.LfdNr));
        return names;
    }
};

// The lookup goes by LfdNr as the list numbers it, not as stored: number 2 is Kreuzung here,
// although the row with number 2 is Anfang.
TEST_F(ObjektListTest, LoadSortsByStartStationAndNumbersFromOne)
{
    EXPECT_EQ(Names(), (std::vector<std::string>{"Anfang#1", "Kreuzung#2", "Brücke#3"}));
    CBLObjekt object;
    object.LfdNr = 2;
    ASSERT_TRUE(m_db.FindObjekt(object));
    EXPECT_EQ(object.Name, "Kreuzung");
    object.LfdNr = 9;
    EXPECT_FALSE(m_db.FindObjekt(object));
}

TEST_F(ObjektListTest, EditsChangeOnlyTheListUntilSaved)
{
    CBLObjekt renamed;
    renamed.LfdNr = 3;
    ASSERT_TRUE(m_db.FindObjekt(renamed));
    renamed.Name = "Talbrücke";
    ASSERT_TRUE(m_db.UpdateObjekt(renamed));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Anfang#1", "Kreuzung#2", "Talbrücke#3"}));

    // Moving Kreuzung from 1.0 to 0.1 puts it before Anfang at 0.5. The update sorts the list
    // again and renumbers it, so the two swap numbers.
    CBLObjekt moved;
    moved.LfdNr = 2;
    ASSERT_TRUE(m_db.FindObjekt(moved));
    moved.Station_Anfang = 0.1f;
    ASSERT_TRUE(m_db.UpdateObjekt(moved));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Kreuzung#1", "Anfang#2", "Talbrücke#3"}));

    // Removing number 2 takes out Anfang and leaves a gap: the others keep 1 and 3, so a second
    // removal of 2 finds nothing.
    EXPECT_TRUE(m_db.RemoveObjekt(2));
    EXPECT_FALSE(m_db.RemoveObjekt(2));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Kreuzung#1", "Talbrücke#3"}));
    EXPECT_FALSE(m_db.m_bModified);
    // The rows still carry the names and numbers from SetUp, as neither the updates nor the
    // removal wrote to the file.
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Brücke#1", "Anfang#2", "Kreuzung#3"}));

    // Saving closes the gap: Talbrücke goes from 3 to 2 both in the list and in the table.
    m_db.SaveObjekte();
    EXPECT_TRUE(m_db.m_bModified);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Kreuzung#1", "Talbrücke#2"}));
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Kreuzung#1", "Talbrücke#2"}));
}

// Station 1.5 lies between Kreuzung at 1.0 and Brücke at 2.0, so the new object becomes number 3
// and Brücke moves on to 4. It is given no work item; the count of 4 rows under kWork shows that
// it is saved under the current one.
TEST_F(ObjektListTest, AddedObjectTakesItsPlaceByStation)
{
    CBLObjekt added;
    added.Name = "Mitte";
    added.Station_Anfang = 1.5f;
    m_db.AddObjektSorted(added);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Anfang#1", "Kreuzung#2", "Mitte#3", "Brücke#4"}));
    m_db.SaveObjekte();
    EXPECT_EQ(CountRows<CTable_Objekt>(m_db, "Bauleistung_ID", kWork), 4);
}

TEST_F(ObjektListTest, ASaveThatFailsKeepsTheStoredRows)
{
    // Leaves two objects in the list against three stored rows, which gives the write order
    // counted below.
    m_db.RemoveObjekt(1);
    const auto before = StoredNames();
    // Three deletes, then two adds: fail the first add.
    korvalin::dao::FailNthRowWrite(4);
    bool thrown = false;
    try {
        // The error reaches the caller instead of being reported inside, and whoever catches a
        // CDaoException has to free it with Delete. By then the three deletes have been made, so
        // the old rows can only be back if the whole save was undone.
        m_db.SaveObjekte();
    } catch (CDaoException* e) {
        thrown = true;
        e->Delete();
    }
    EXPECT_TRUE(thrown);
    EXPECT_EQ(StoredNames(), before);
}

TEST_F(ObjektListTest, ClearEmptiesTheListAndReloadReadsTheRowsAgain)
{
    m_db.ClearObjekte();
    EXPECT_EQ(m_db.GetObjektCount(), 0);
    m_db.ReloadObjekte(kWork);
    EXPECT_EQ(m_db.GetObjektCount(), 3);
    // A work item without objects gives an empty list, not the previous one left standing.
    m_db.ReloadObjekte(kWork + 1);
    EXPECT_EQ(m_db.GetObjektCount(), 0);
}

// Measures the same load at two sizes and compares the growth, so the fixed cost of a load drops
// out and no absolute count has to be kept up to date.
TEST_F(ObjektListTest, LoadingStepsOnceAnObjectAndPreparesNothingPerObject)
{
    constexpr LONG kOther = kWork + 1;
    long steps[2] = {};
    long prepares[2] = {};
    const int counts[2] = {20, 80};
    for (int k = 0; k < 2; ++k) {
        for (int i = 0; i < counts[k]; ++i) {
            CBLObjekt object;
            object.Bauleistung_ID = kOther + k;
            object.LfdNr = SHORT(i + 1);
            // Stations fall as the numbers rise: of 20 objects the first sits at 20 and the last
            // at 1. The load thus has to reverse the order, and its first entry must be at 1.0.
            object.Station_Anfang = float(counts[k] - i);
            ASSERT_TRUE(m_db.AddObjekt(object));
        }
        // An uncounted load first, so that statements prepared only once do not show up in the
        // measured one.
        m_db.ReloadObjekte(kOther + k);
        korvalin::work::ResetSteps();
        m_db.ReloadObjekte(kOther + k);
        steps[k] = korvalin::work::Steps(korvalin::work::SqlStep);
        prepares[k] = korvalin::work::Steps(korvalin::work::SqlPrepare);
        ASSERT_EQ(m_db.GetObjektCount(), counts[k]);
        CBLObjekt first;
        m_db.GetObjektAt(0, first);
        EXPECT_EQ(first.Station_Anfang, 1.0f);
    }
    // With 20 and 80 objects at most 60 further steps are allowed, one for each further object.
    EXPECT_LE(steps[1] - steps[0], counts[1] - counts[0]) << steps[0] << " " << steps[1];
    EXPECT_EQ(prepares[1], prepares[0]);
}

TEST_F(ObjektListTest, OpeningAgainLoadsTheListsOfTheCurrentWorkItem)
{
    CMesspunkt point;
    point.Bauleistung_ID = kWork;
    point.LfdNr = 1.0f;
    ASSERT_TRUE(m_db.AddMesspunkt(point));
    // Empties the list only in memory, so the names compared after the reopening must have come
    // from the file.
    m_db.ClearObjekte();
    m_db.Close();
    EXPECT_EQ(m_db.GetObjektCount(), 0);
    ASSERT_TRUE(m_db.Open(m_fresh.Path().c_str(), ""));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Anfang#1", "Kreuzung#2", "Brücke#3"}));
    EXPECT_EQ(m_db.GetMesspunktCount(), 1);
}

} // namespace
