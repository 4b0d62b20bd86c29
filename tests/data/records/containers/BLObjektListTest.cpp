// Object list of a work item: stable station order, numbering, searches,
// loading and saving.
#include "data/records/containers/BLObjektList.h"

#include "data/records/CAufmassblatt.h"
#include "data/gateway/IObjektRows.h"

#include "platform/core/WorkCount.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// Leaves LfdNr and Bauleistung_ID at their defaults; the list or the test sets them where they
// matter.
CBLObjekt Objekt(const char* name, float from, float to)
{
    CBLObjekt o;
    o.Name = name;
    o.Station_Anfang = from;
    o.Station_Ende = to;
    return o;
}

// Writes the name followed directly by the number, so "A11" is object A1 with LfdNr 1. One string
// thus checks order and numbering together.
std::string Names(const BLObjektList& list)
{
    std::string names;
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        names += list[i].Name.Str() + std::to_string(list[i].LfdNr) + " ";
    return names;
}

// The objects get the numbers 1 to 3. There are gaps from 1.2 to 2.0 and from 2.5 to 3.0, which
// the searches use for their misses.
BLObjektList ThreeObjects()
{
    BLObjektList list;
    list.AddSorted(Objekt("A", 1.0f, 1.2f));
    list.AddSorted(Objekt("B", 2.0f, 2.5f));
    list.AddSorted(Objekt("C", 3.0f, 3.1f));
    return list;
}

// Keeps the rows of all work items in one vector and logs the writing calls in order; reading
// leaves no trace in the log.
class FakeObjektRows : public IObjektRows {
public:
    std::vector<CBLObjekt> rows;
    std::vector<std::string> log;
    bool failAfterFirst = false;

    void ForEachRow(LONG id, const std::function<void(const CBLObjekt&)>& row) override
    {
        int n = 0;
        for (const CBLObjekt& o : rows)
            if (o.Bauleistung_ID == id) {
                // With the flag set, n counts the matching rows: the first is delivered at n = 0,
                // and the second throws at n = 1 before its callback runs. Rows of other work
                // items do not count.
                if (failAfterFirst && n++ == 1)
                    throw 1;
                row(o);
            }
    }
    void DeleteRows(LONG id) override
    {
        log.push_back("delete " + std::to_string(id));
        std::erase_if(rows, [id](const CBLObjekt& o) { return o.Bauleistung_ID == id; });
    }
    void AddRow(const CBLObjekt& o) override
    {
        // The number is logged as it is at the moment of the call, which shows whether the list
        // was renumbered before writing.
        log.push_back("add " + o.Name.Str() + std::to_string(o.LfdNr));
        rows.push_back(o);
    }
};

TEST(BLObjektListTest, SortKeepsTheOrderOfEqualStartsAndRenumbers)
{
    BLObjektList list;
    list.Add(Objekt("D", 3.0f, 4.0f));
    list.Add(Objekt("A1", 1.0f, 2.0f));
    list.Add(Objekt("B1", 2.0f, 2.0f));
    list.Add(Objekt("A2", 1.0f, 1.5f));
    list.Add(Objekt("B2", 2.0f, 3.0f));
    list.Add(Objekt("A3", 1.0f, 9.0f));
    list.SortByStation();
    EXPECT_EQ(Names(list), "A11 A22 A33 B14 B25 D6 ");
}

// B' starts at 2.0 like B and lands behind it. The object at 0.0 then moves to the front and
// raises the other numbers by one, so C ends up as 5.
TEST(BLObjektListTest, AddSortedPlacesANewEqualStartAfterTheOldOnes)
{
    BLObjektList list = ThreeObjects();
    list.AddSorted(Objekt("B'", 2.0f, 2.1f));
    list.AddSorted(Objekt("0", 0.0f, 0.5f));
    EXPECT_EQ(Names(list), "01 A2 B3 B'4 C5 ");
}

// The start station decides: from 1.5 to 3.0 it finds B and C, though C reaches on to 3.1. A range
// whose end lies before its start gives 0.
TEST(BLObjektListTest, CountInRangeIncludesBothEnds)
{
    const BLObjektList list = ThreeObjects();
    EXPECT_EQ(list.CountInRange(1.0f, 3.0f), 3);
    EXPECT_EQ(list.CountInRange(1.5f, 3.0f), 2);
    EXPECT_EQ(list.CountInRange(1.0f, 1.0f), 1);
    EXPECT_EQ(list.CountInRange(3.5f, 1.0f), 0);
}

// An object covers its start but not its end, so B answers for 2.0 and 2.4, but not for 2.5.
TEST(BLObjektListTest, FindAtStationExcludesTheEndStation)
{
    const BLObjektList list = ThreeObjects();
    CBLObjekt found;
    EXPECT_TRUE(list.FindAtStation(2.4f, found));
    EXPECT_EQ(found.Name, "B");
    EXPECT_TRUE(list.FindAtStation(2.0f, found));
    EXPECT_EQ(found.Name, "B");
    // Marks the output so that the check after the miss can show it was not overwritten.
    found.Name = "unverändert";
    EXPECT_FALSE(list.FindAtStation(2.5f, found));
    EXPECT_EQ(found.Name, "unverändert");
}

// The position is the index of the last hit and -1 before the first, so the caller hands it back
// unchanged to go on. C starts at 3.0, beyond 2.9, so the walk ends with the position still at 1.
TEST(BLObjektListTest, FindNextInRangeWalksTheObjectsOfTheSheetUpToTheStation)
{
    const BLObjektList list = ThreeObjects();
    CAufmassblatt sheet;
    sheet.Station_Anfang = 1.0f;
    sheet.Station_Ende = 3.0f;
    int position = -1;
    CBLObjekt found;
    std::string seen;
    while (list.FindNextInRange(2.9f, sheet, position, found))
        seen += found.Name.Str() + std::to_string(position);
    EXPECT_EQ(seen, "A0B1");
    EXPECT_EQ(position, 1);
    // Starting over with station 3.0 also reaches C, whose start equals both the station and the
    // end of the sheet: both limits are inclusive.
    position = -1;
    EXPECT_TRUE(list.FindNextInRange(3.0f, sheet, position, found));
    EXPECT_TRUE(list.FindNextInRange(3.0f, sheet, position, found));
    EXPECT_TRUE(list.FindNextInRange(3.0f, sheet, position, found));
    EXPECT_EQ(found.Name, "C");
}

// Position 0 means A is already done, so the search begins at index 1. A start equal to the
// station still counts, as B shows at 2.0. On a miss the position stays, so a later call with a
// higher station can continue from there.
TEST(BLObjektListTest, FindNextStartingBeforeContinuesAfterThePosition)
{
    const BLObjektList list = ThreeObjects();
    int position = 0;
    CBLObjekt found;
    EXPECT_TRUE(list.FindNextStartingBefore(2.0f, position, found));
    EXPECT_EQ(found.Name, "B");
    EXPECT_EQ(position, 1);
    EXPECT_FALSE(list.FindNextStartingBefore(2.0f, position, found));
    EXPECT_EQ(position, 1);
}

// C keeps number 3 after the removal, so asking for 2 again finds nothing. A number is therefore
// not an index until the list has been sorted again.
TEST(BLObjektListTest, RemoveLeavesAGapUntilTheNextSort)
{
    BLObjektList list = ThreeObjects();
    EXPECT_TRUE(list.RemoveByLfdNr(2));
    EXPECT_EQ(Names(list), "A1 C3 ");
    EXPECT_FALSE(list.RemoveByLfdNr(2));
    list.SortByStation();
    EXPECT_EQ(Names(list), "A1 C2 ");
}

// The argument serves both ways: its LfdNr is the key, and on success the whole object is filled
// in.
TEST(BLObjektListTest, FindByLfdNrCopiesTheObject)
{
    const BLObjektList list = ThreeObjects();
    CBLObjekt probe;
    probe.LfdNr = 3;
    EXPECT_TRUE(list.FindByLfdNr(probe));
    EXPECT_EQ(probe.Name, "C");
    probe.LfdNr = 4;
    EXPECT_FALSE(list.FindByLfdNr(probe));
}

// LfdNr names the object to replace. With the start still at 1.0, name and end change in place.
// Moving the start to 5.0 puts the object last and renumbers the list, so it is then found under 3
// and no longer under 1.
TEST(BLObjektListTest, UpdateResortsOnlyWhenTheStartMoved)
{
    BLObjektList list = ThreeObjects();
    CBLObjekt changed = list[0];
    changed.Name = "A'";
    changed.Station_Ende = 1.9f;
    EXPECT_TRUE(list.UpdateByLfdNr(changed));
    EXPECT_EQ(Names(list), "A'1 B2 C3 ");
    changed.Station_Anfang = 5.0f;
    EXPECT_TRUE(list.UpdateByLfdNr(changed));
    EXPECT_EQ(Names(list), "B1 C2 A'3 ");
    changed.LfdNr = 9;
    EXPECT_FALSE(list.UpdateByLfdNr(changed));
}

TEST(BLObjektListTest, LoadAppendsTheRowsOfTheWorkItemSorted)
{
    FakeObjektRows rows;
    const struct {
        const char* name;
        LONG id;
        float from;
    } stored[] = {{"Z", 4, 9.0f}, {"X", 5, 2.0f}, {"Y", 4, 1.0f}};
    for (const auto& r : stored) {
        CBLObjekt o = Objekt(r.name, r.from, r.from + 1);
        o.Bauleistung_ID = r.id;
        // All rows carry the same number, so the expected 1 and 2 can only come from renumbering
        // during the load.
        o.LfdNr = 7;
        rows.rows.push_back(o);
    }
    BLObjektList list;
    list.Load(rows, 4);
    EXPECT_EQ(Names(list), "Y1 Z2 ");
}

// The exception reaches the caller, and the row delivered before it stays in the list. Whoever
// catches it must reckon with a partly filled list.
TEST(BLObjektListTest, LoadKeepsWhatWasAppendedWhenTheDatabaseFails)
{
    FakeObjektRows rows;
    for (const char* name : {"A", "B"}) {
        CBLObjekt o = Objekt(name, 1.0f, 2.0f);
        o.Bauleistung_ID = 4;
        rows.rows.push_back(o);
    }
    rows.failAfterFirst = true;
    BLObjektList list;
    EXPECT_THROW(list.Load(rows, 4), int);
    ASSERT_EQ(list.GetSize(), 1);
    EXPECT_EQ(list[0].Name, "A");
}

// Removing A leaves the numbers 2 and 3, but the log shows 1 and 2, so numbering happens before
// the rows are written. The delete has to come first, since it would otherwise remove the rows
// just added. The list's own objects also take over the id 8.
TEST(BLObjektListTest, SaveReplacesTheRowsAndNumbersListAndRows)
{
    FakeObjektRows rows;
    BLObjektList list = ThreeObjects();
    list.RemoveByLfdNr(1);
    list.Save(rows, 8);
    EXPECT_EQ(rows.log, (std::vector<std::string>{"delete 8", "add B1", "add C2"}));
    EXPECT_EQ(Names(list), "B1 C2 ");
    EXPECT_EQ(list[1].Bauleistung_ID, 8);
    EXPECT_EQ(rows.rows[1].Bauleistung_ID, 8);
}

// n objects in shuffled order, a third of them with one of a few shared starts.
std::vector<CBLObjekt> ShuffledObjects(int n)
{
    // The fixed seed yields the same objects on each run, so the counted steps are repeatable.
    std::mt19937 random(22);
    std::vector<CBLObjekt> objects;
    for (int i = 0; i < n; ++i) {
        // Every third object takes one of the whole starts 0 to 6, which guarantees many ties for
        // the stability check.
        const float from = i % 3 == 0 ? float(i % 7) : float(random() % 100000) / 100.0f;
        CBLObjekt o = Objekt("O", from, from + float(random() % 50) / 100.0f);
        o.Name.Format("O%d", i);
        objects.push_back(o);
    }
    return objects;
}

TEST(BLObjektListTest, AddSortedAndSortCompareOnlyNLogNTimes)
{
    const int n = 4000;
    const std::vector<CBLObjekt> objects = ShuffledObjects(n);
    // For 4000 objects this is about 4000 * (11.97 + 2), or 55863 comparisons. Comparing all pairs
    // would take nearly 8 million, so a linear search per insertion cannot slip under the limit.
    const long bound = long(n * (std::log2(double(n)) + 2));

    korvalin::work::ResetSteps();
    BLObjektList added;
    for (const CBLObjekt& o : objects)
        added.AddSorted(o);
    EXPECT_LE(korvalin::work::Steps(korvalin::work::ObjektCompare), bound);

    BLObjektList sorted;
    for (const CBLObjekt& o : objects)
        sorted.Add(o);
    // Reset after the Add calls so that only the sort itself is counted.
    korvalin::work::ResetSteps();
    sorted.SortByStation();
    EXPECT_LE(korvalin::work::Steps(korvalin::work::ObjektCompare), 2 * bound);

    // Both give the order of the stable sort, equal starts in the order they came.
    ASSERT_EQ(added.GetSize(), n);
    ASSERT_EQ(sorted.GetSize(), n);
    for (INT_PTR i = 0; i < n; ++i) {
        EXPECT_EQ(added[i].Name, sorted[i].Name) << i;
        EXPECT_EQ(added[i].LfdNr, i + 1);
        if (i > 0) {
            EXPECT_LE(sorted[i - 1].Station_Anfang, sorted[i].Station_Anfang);
        }
    }
    for (INT_PTR i = 1; i < n; ++i) {
        // The number behind the O is the order of creation. It is compared as a number because as
        // text "O10" would come before "O9".
        if (sorted[i - 1].Station_Anfang == sorted[i].Station_Anfang) {
            EXPECT_LT(std::stoi(sorted[i - 1].Name.Str().substr(1)), std::stoi(sorted[i].Name.Str().substr(1)));
        }
    }
}

// The index answers as FindAtStation for sorted and unsorted lists, with
// overlaps, gaps, ends that are not numbers and stations on the ends.
TEST(BLObjektListTest, StationIndexFindsWhatFindAtStationFinds)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (bool sortedList : {true, false}) {
        BLObjektList list;
        std::mt19937 random(7);
        for (int i = 0; i < 300; ++i) {
            const float from = float(random() % 2000) / 100.0f;
            const float length = float(random() % 300) / 100.0f;
            // Some objects get an end that is not a number. Comparisons with such a value are
            // false, so an index that orders or maximises ends must treat them as the plain search
            // does.
            CBLObjekt o = Objekt("O", from, i % 37 == 5 ? nan : from + length);
            o.Name.Format("O%d", i);
            list.Add(o);
        }
        if (sortedList)
            list.SortByStation();
        const BLObjektStationIndex index(list);
        // Stations run from -0.1 to 24.99, while starts stay below 20 and ends below 23, so both
        // sides beyond the objects are tried too.
        for (int k = -10; k < 2500; ++k) {
            const float x = float(k) / 100.0f;
            CBLObjekt expected;
            CBLObjekt found;
            const bool hit = list.FindAtStation(x, expected);
            ASSERT_EQ(index.FindAtStation(x, found), hit) << x;
            if (hit) {
                EXPECT_EQ(found.Name, expected.Name) << x;
            }
        }
        CBLObjekt none;
        EXPECT_FALSE(index.FindAtStation(nan, none));
        // The walk of the objects starting before rising stations.
        int expectedAt = -1;
        // List and index each advance a position of their own, and both carry over from one
        // station to the next. A single wrong step would therefore show in all that follows.
        int foundAt = -1;
        for (int k = -10; k < 2500; k += 3) {
            const float x = float(k) / 100.0f;
            for (;;) {
                CBLObjekt expected;
                CBLObjekt found;
                const bool hit = list.FindNextStartingBefore(x, expectedAt, expected);
                ASSERT_EQ(index.FindNextStartingBefore(x, foundAt, found), hit) << x;
                // Compared before the exit, so the positions must also agree after a miss.
                ASSERT_EQ(foundAt, expectedAt) << x;
                if (!hit)
                    break;
                EXPECT_EQ(found.Name, expected.Name) << x;
            }
        }
    }
}

TEST(BLObjektListTest, StationIndexLooksAtLogNObjectsPerStation)
{
    BLObjektList list;
    for (int i = 0; i < 4000; ++i)
        list.Add(Objekt("O", float(i) * 0.025f, float(i) * 0.025f + 0.01f));
    // The index is built before the counter is reset, so only the lookups are measured.
    const BLObjektStationIndex index(list);
    korvalin::work::ResetSteps();
    CBLObjekt found;
    int hits = 0;
    for (int k = 0; k < 10000; ++k)
        hits += index.FindAtStation(float(k) / 100.0f, found);
    // Keeps the step limit meaningful: an index that found nothing at all could otherwise pass
    // with few steps.
    EXPECT_GT(hits, 0);
    // Halving 4000 objects takes about 12 steps, so 14 per station leaves two spare. The limit
    // applies to the sum over 10000 stations, not to a single lookup.
    EXPECT_LE(korvalin::work::Steps(korvalin::work::ObjektSearch), 10000L * 14);
}

// The class name must be the list's own and not that of a base class, which an IsKindOf check
// alone would not tell apart.
TEST(BLObjektListTest, ListHasARunTimeClassOfItsOwn)
{
    BLObjektList list;
    EXPECT_TRUE(list.IsKindOf(RUNTIME_CLASS(BLObjektList)));
    EXPECT_STREQ(list.GetRuntimeClass()->m_lpszClassName, "BLObjektList");
}

} // namespace
