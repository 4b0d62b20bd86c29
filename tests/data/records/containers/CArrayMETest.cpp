// Measurements held by value: duplicate removal and sorting by station and
// label index with the running numbers staying at their positions, label
// indexes from a label list, the lookups, and the insertion through the
// gateway in one transaction.
#include "data/records/containers/CArrayME.h"
#include "data/records/containers/CArrayMITPkt.h"
#include "data/tables/CTable_Messung.h"
#include "data/records/containers/LZAList.h"
#include "tests/data/GatewayFixture.h"
#include "tests/support/MessageBoxQueue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using korvalin::test::CountRows;
using korvalin::test::DaoErrorBox;
using korvalin::test::ExpectMessageBox;
using korvalin::test::GatewayTest;

// Builds small measurement arrays in memory, runs one CArrayME operation on each and reads the
// result back as plain vectors. Measurements writes station and label into each remark and numbers
// the records 1, 2, 3 and so on, so Remarks shows where the contents went while Numbers shows
// which running number sits at which position. The insertion test also needs the database of the
// GatewayTest fixture. The last test covers CArrayMITPkt, whose lookup returns pointers instead of
// references.
struct Entry {
    float station;
    LONG label;
};

// All records go on sheet 2, which the insertion test relies on when it counts rows. The entry
// {0.2f, 1} in second place becomes LfdNr 2 with the remark "0.2/1".
CArrayME Measurements(const std::vector<Entry>& entries)
{
    CArrayME array;
    float lfdNr = 1.0f;
    for (const Entry& e : entries) {
        CMessung m;
        m.Aufmassblatt_ID = 2;
        m.LfdNr = lfdNr++;
        m.Station = e.station;
        m.LZAIndex = e.label;
        // The remark is the record's fingerprint in Remarks. It keeps one decimal, so test
        // stations must differ by at least 0.1 to stay distinguishable.
        m.Bemerkungen.Format("%.1f/%d", double(e.station), e.label);
        array.Add(m);
    }
    return array;
}

std::vector<std::string> Remarks(const CArrayME& array)
{
    std::vector<std::string> out;
    for (int i = 0; i < array.GetCount(); ++i)
        out.push_back(array.GetAt(i).Bemerkungen.Str());
    return out;
}

std::vector<float> Numbers(const CArrayME& array)
{
    std::vector<float> out;
    for (int i = 0; i < array.GetCount(); ++i)
        out.push_back(array.GetAt(i).LfdNr);
    return out;
}

// Two entries are duplicates only when station and label index both match. The descending flag
// turns the station order alone: 0.3/0, 0.3/1, 0.2/0 still lists the labels at 0.3 upwards.
TEST(CArrayMETest, SortRemovesDuplicatesAndOrdersByStationThenLabel)
{
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        bool descending;
        std::vector<std::string> expected;
    };
    // In the case 0.1, 0.1, 0.4, 0.1 the last entry fills the place of the second one and is
    // itself a duplicate of the first. Unless that position is checked again, a second 0.1 would
    // survive.
    const Case cases[] = {
        {"duplicate station", {{0.2f, 0}, {0.1f, 0}, {0.2f, 0}}, false, {"0.1/0", "0.2/0"}},
        {"labels at one station ascending", {{0.5f, 2}, {0.5f, 0}, {0.5f, 1}}, false, {"0.5/0", "0.5/1", "0.5/2"}},
        {"labels at one station descending", {{0.5f, 2}, {0.5f, 0}, {0.5f, 1}}, true, {"0.5/0", "0.5/1", "0.5/2"}},
        {"stations descending", {{0.1f, 1}, {0.3f, 0}, {0.2f, 0}, {0.3f, 1}}, true,
         {"0.3/0", "0.3/1", "0.2/0", "0.1/1"}},
        {"the entry moved into a duplicate's place is checked too",
         {{0.1f, 0}, {0.1f, 0}, {0.4f, 0}, {0.1f, 0}}, false, {"0.1/0", "0.4/0"}},
        {"same station, other label stays", {{0.1f, 0}, {0.1f, 1}}, false, {"0.1/0", "0.1/1"}},
    };
    for (const Case& c : cases) {
        CArrayME array = Measurements(c.entries);
        array.SortByStation(c.descending);
        EXPECT_EQ(Remarks(array), c.expected) << c.name;
    }
}

TEST(CArrayMETest, RunningNumbersStayWithTheirPositionsWhileContentsMove)
{
    // The second and fourth entries are both 0.1/0, so three records remain. The contents of 0.1
    // then move to the front and are found under number 1, although they were built with number 2.
    CArrayME array = Measurements({{0.3f, 0}, {0.1f, 0}, {0.2f, 0}, {0.1f, 0}});
    array.SortByStation(false);
    // The last entry replaced the duplicate (LfdNr 4 -> position 3), then the sort moved contents only.
    EXPECT_EQ(Numbers(array), (std::vector<float>{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(Remarks(array), (std::vector<std::string>{"0.1/0", "0.2/0", "0.3/0"}));
}

// A label gets the position of its first match in the list: "mi" stands at 1 and 3 and yields 1.
// The comparison is case-sensitive, so "Mi" finds nothing.
TEST(CArrayMETest, LabelIndexesComeFromTheFirstEqualLabel)
{
    CArrayME array;
    for (const char* label : {"re", "mi", "Mi", "xx"}) {
        CMessung m;
        m.LZA = label;
        // The list has positions 0 to 3, so 7 cannot come from a match; finding it afterwards
        // proves that an unmatched record keeps its old index.
        m.LZAIndex = 7;
        array.Add(m);
    }
    LZAList labels;
    labels.Add("li");
    labels.Add("mi");
    labels.Add("re");
    labels.Add("mi");
    array.AssignLZAIndex(labels);
    EXPECT_EQ(array.GetAt(0).LZAIndex, 2);
    EXPECT_EQ(array.GetAt(1).LZAIndex, 1);
    EXPECT_EQ(array.GetAt(2).LZAIndex, 7);
    EXPECT_EQ(array.GetAt(3).LZAIndex, 7);
}

TEST(CArrayMETest, LookupsByStationAndLabelAndBySheetAndNumber)
{
    CArrayME array = Measurements({{0.1f, 0}, {0.2f, 1}});
    // GetAt gives access to the stored record itself, so this label is visible to the lookup
    // below.
    array.GetAt(1).LZA = "re";
    CMessung found;
    EXPECT_TRUE(array.FindByStationAndName(0.2f, "re", found));
    EXPECT_EQ(found.LfdNr, 2.0f);
    EXPECT_FALSE(array.FindByStationAndName(0.2f, "RE", found));
    // The station must match closely: 0.2001 does not find the record at 0.2.
    EXPECT_FALSE(array.FindByStationAndName(0.2001f, "re", found));

    // The copy carries sheet 2 and number 1, the pair by which ReplaceById finds its target. With
    // the sheet changed to 3 no record matches, and the call reports false.
    CMessung replacement = array.GetAt(0);
    replacement.Bemerkungen = "neu";
    EXPECT_TRUE(array.ReplaceById(replacement));
    EXPECT_EQ(array.GetAt(0).Bemerkungen, "neu");
    replacement.Aufmassblatt_ID = 3;
    EXPECT_FALSE(array.ReplaceById(replacement));
    array.RemoveAll();
    EXPECT_EQ(array.GetCount(), 0);
}

TEST_F(GatewayTest, MeasurementsGoInTogetherOrNotAtAll)
{
    CArrayME array = Measurements({{0.1f, 0}, {0.2f, 0}, {0.3f, 0}});
    // The failure is armed for the third row, so two rows are already written when it strikes and
    // the count of 0 shows that they were undone. It strikes once: the second InsertAll succeeds
    // without further setup.
    korvalin::dao::FailNthRowWrite(3);
    // The expected box has to be queued before the call that raises it.
    ExpectMessageBox(DaoErrorBox(AFX_DAO_ERROR_DISK_FULL).c_str(), IDOK);
    EXPECT_FALSE(array.InsertAll(&m_db));
    korvalin::test::VerifyMessageBoxesShown();
    EXPECT_EQ(CountRows<CTable_Messung>(m_db), 0);
    EXPECT_TRUE(array.InsertAll(&m_db));
    EXPECT_EQ(CountRows<CTable_Messung>(m_db, "Aufmassblatt_ID", 2), 3);
}

// Valid indexes run from 0 to count - 1. With one point, -1 and 1 both give null, and after
// RemoveAll so does 0, which means callers must test the pointer before using it.
TEST(CArrayMITPktTest, PointsOutsideTheArrayAreNull)
{
    CArrayMITPkt points;
    CMITPunkt point;
    point.Ort = "A";
    EXPECT_TRUE(points.Add(point));
    EXPECT_EQ(points.GetCount(), 1);
    // An ASSERT stops the test here, because the next line dereferences the pointer.
    ASSERT_NE(points.GetAt(0), nullptr);
    EXPECT_EQ(points.GetAt(0)->Ort, "A");
    EXPECT_EQ(points.GetAt(-1), nullptr);
    EXPECT_EQ(points.GetAt(1), nullptr);
    EXPECT_EQ(points.GetData()[0].Ort, "A");
    points.RemoveAll();
    EXPECT_EQ(points.GetAt(0), nullptr);
}

} // namespace
