// The measurement cursor on a real database file: the walk over one sheet in
// running-number order with the station and label of each point, the joined
// point it reads, and the writing back of a measurement with its point,
// which keeps the point's areas and remark.
#include "data/records/CAufmassblatt.h"
#include "data/records/CBauleistung.h"
#include "data/records/CMesspunkt.h"
#include "data/records/CMessung.h"
#include "data/tables/CTable_Messpunkt.h"
#include "data/tables/CTable_Messung.h"
#include "data/gateway/MessungCursor.h"
#include "platform/dao/DaoWriteFault.h"
#include "tests/data/GatewayFixture.h"
#include "tests/support/MessageBoxQueue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using korvalin::test::CountRows;
using korvalin::test::GatewayTest;

// Two different values, so that a work item and a sheet swapped in a call would miss the rows.
constexpr LONG kWork = 3;
constexpr LONG kSheet = 8;

// Points are stored under work item and running number, measurements under sheet and running
// number; the shared number joins them. The helpers add no sheet row, so a test that needs one
// adds it itself.
class MessungCursorTest : public GatewayTest {
protected:
    // A failed ASSERT leaves only this helper, not the calling test. The area set at index 2 is
    // the one that reads back from the row as Flaeche_DS.
    void AddPoint(float lfdNr, float station, const char* label, float area, const char* remark)
    {
        CMesspunkt p;
        p.Bauleistung_ID = kWork;
        p.LfdNr = lfdNr;
        p.Station = station;
        p.LZA = label;
        p.Flaeche[2] = area;
        p.Bemerkungen = remark;
        ASSERT_TRUE(m_db.AddMesspunkt(p));
    }
    void AddMeasurement(float lfdNr, float surface, const char* remark)
    {
        CMessung m;
        m.Aufmassblatt_ID = kSheet;
        m.LfdNr = lfdNr;
        m.Schicht[0] = surface;
        m.Bemerkungen = remark;
        ASSERT_TRUE(m_db.AddMessung(m));
    }
    // Uses EXPECT because ASSERT can't be used in a function that returns a value; if the point is
    // missing, the test fails but goes on with the row as it stands.
    Messpunkt_Data Point(float lfdNr)
    {
        Messpunkt_Data row;
        EXPECT_TRUE(m_db.ReadMesspunktData(kWork, lfdNr, row));
        return row;
    }
};

TEST_F(MessungCursorTest, WalksTheSheetInRunningNumberOrderWithTheStationsOfThePoints)
{
    AddPoint(1.0f, 0.1f, "li", 0.0f, "");
    AddPoint(2.0f, 0.2f, "re", 0.0f, "");
    // Inserted as 2, 1, 1.5, so the expected order can't come from the order of insertion. 1.5 has
    // no point: it must stay in the walk, with station 0 and an empty label, rather than drop out
    // of the join.
    AddMeasurement(2.0f, 4.0f, "");
    AddMeasurement(1.0f, 4.0f, "");
    AddMeasurement(1.5f, 4.0f, "");
    MessungCursor cursor(&m_db, kWork);
    std::vector<std::pair<float, float>> seen;
    std::vector<std::string> labels;
    for (cursor.Open(kSheet); !cursor.IsEOF(); cursor.MoveNext()) {
        seen.push_back({cursor.GetCurrent().LfdNr, cursor.GetCurrent().Station});
        labels.push_back(cursor.GetCurrent().LZA.Str());
    }
    cursor.Close();
    const std::vector<std::pair<float, float>> expected = {{1.0f, 0.1f}, {1.5f, 0.0f}, {2.0f, 0.2f}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(labels, (std::vector<std::string>{"li", "", "re"}));
    // A second Open on the same cursor requeries.
    cursor.Open(kSheet);
    EXPECT_FALSE(cursor.IsEOF());
    EXPECT_EQ(cursor.GetCurrent().LfdNr, 1.0f);
}

TEST_F(MessungCursorTest, ReadPointTakesTheRemarkOfTheMeasurementAndTheAreasOfThePoint)
{
    // Point and measurement get different remarks, so the result tells which one ReadPoint takes.
    // The area exists only on the point and the reading 3.8 only on the measurement, where it
    // becomes the thickness of layer 0.
    AddPoint(1.0f, 0.1f, "li", 120.0f, "Punkt");
    AddMeasurement(1.0f, 3.8f, "Messung");
    // Sheet and work item are passed as objects filled here; neither has a row in the database.
    CAufmassblatt sheet;
    sheet.Aufmassblatt_ID = kSheet;
    sheet.Bauleistung_ID = kWork;
    CBauleistung work;
    MessungCursor cursor(&m_db, kWork);
    cursor.Open(kSheet);
    CMesspunkt point;
    cursor.ReadPoint(point, sheet, work);
    EXPECT_EQ(point.Bauleistung_ID, kWork);
    EXPECT_EQ(point.Aufmassblatt_ID, kSheet);
    EXPECT_EQ(point.Station, 0.1f);
    EXPECT_EQ(point.LZA, "li");
    EXPECT_EQ(point.Bemerkungen, "Messung");
    EXPECT_EQ(point.Flaeche[2], 120.0f);
    EXPECT_FLOAT_EQ(point.Dicke[0], 3.8f);
}

TEST_F(MessungCursorTest, StoreKeepsTheAreasAndRemarkOfAStoredPoint)
{
    // The cursor last read point 1; storing point 2 must not carry 1's values over.
    AddPoint(1.0f, 0.1f, "li", 50.0f, "erster");
    AddPoint(2.0f, 0.2f, "li", 75.0f, "zweiter");
    AddMeasurement(1.0f, 4.0f, "");
    AddMeasurement(2.0f, 4.0f, "");
    MessungCursor cursor(&m_db, kWork);
    cursor.Open(kSheet);
    // The reading equals the stored one, so the change lies in the point: station 0.2 to 0.25 and
    // label li to re. A CMessung passed to Store brings no area for the point; the 75 and the
    // remark have to come from the stored row of point 2, not from point 1, where the cursor
    // stands.
    CMessung m;
    m.Aufmassblatt_ID = kSheet;
    m.LfdNr = 2.0f;
    m.Schicht[0] = 4.0f;
    m.Station = 0.25f;
    m.LZA = "re";
    bool changed = false;
    EXPECT_TRUE(cursor.Store(m, changed));
    EXPECT_TRUE(changed);
    const Messpunkt_Data stored = Point(2.0f);
    EXPECT_EQ(stored.Station, 0.25f);
    EXPECT_EQ(stored.LZA, "re");
    EXPECT_EQ(stored.Flaeche_DS, 75.0f);
    EXPECT_EQ(stored.Bemerkungen, "zweiter");
    EXPECT_EQ(Point(1.0f).Flaeche_DS, 50.0f);
}

TEST_F(MessungCursorTest, StoreReportsAChangeOnlyWhenItWroteSomething)
{
    AddPoint(1.0f, 0.1f, "li", 0.0f, "");
    AddMeasurement(1.0f, 4.0f, "");
    // The cursor is not opened in this test: Store works without a walk in progress.
    MessungCursor cursor(&m_db, kWork);
    CMessung m;
    m.Aufmassblatt_ID = kSheet;
    m.LfdNr = 1.0f;
    m.Schicht[0] = 4.0f;
    m.Station = 0.1f;
    m.LZA = "li";
    struct Step {
        const char* name;
        void (*change)(CMessung&);
        bool changed;
    };
    // The steps build on each other, as m keeps its values from one to the next. The fourth
    // therefore inserts number 1.5 with reading 4.5 and station 0.15, and the fifth stores exactly
    // that again and must find nothing to write.
    const Step steps[] = {
        {"nothing changed", [](CMessung&) {}, false},
        {"a reading", [](CMessung& x) { x.Schicht[0] = 4.5f; }, true},
        {"the station of the point", [](CMessung& x) { x.Station = 0.15f; }, true},
        {"a new measurement and point", [](CMessung& x) { x.LfdNr = 1.5f; }, true},
        {"the new ones again", [](CMessung&) {}, false},
    };
    for (const Step& step : steps) {
        step.change(m);
        // The inserts above and the earlier steps have set the flag already; without this reset it
        // couldn't show whether this one Store wrote anything.
        m_db.m_bModified = false;
        bool changed = false;
        EXPECT_TRUE(cursor.Store(m, changed)) << step.name;
        EXPECT_EQ(changed, step.changed) << step.name;
        EXPECT_EQ(m_db.m_bModified, step.changed) << step.name;
    }
    // A point that Store creates has no earlier row to keep values from, so its area is 0 and its
    // remark empty.
    const Messpunkt_Data added = Point(1.5f);
    EXPECT_EQ(added.Station, 0.15f);
    EXPECT_EQ(added.Flaeche_DS, 0.0f);
    EXPECT_EQ(added.Bemerkungen, "");
}

TEST_F(MessungCursorTest, RemoveDeletesTheMeasurementAndThePoint)
{
    AddPoint(1.0f, 0.1f, "li", 0.0f, "");
    AddMeasurement(1.0f, 4.0f, "");
    MessungCursor cursor(&m_db, kWork);
    EXPECT_TRUE(cursor.Remove(kSheet, 1.0f));
    EXPECT_EQ(CountRows<CTable_Messung>(m_db), 0);
    EXPECT_EQ(CountRows<CTable_Messpunkt>(m_db), 0);
    // A measurement that is gone is reported, not counted as removed.
    EXPECT_FALSE(cursor.Remove(kSheet, 1.0f));
}

TEST_F(MessungCursorTest, RemoveKeepsAPointThatAnotherSheetOfTheWorkItemMeasures)
{
    // A measurement names only its sheet, and the sheet row names the work item. Both sheets are
    // stored here so that the measurement on sheet 9 can be recognised as one of work item 3.
    CAufmassblatt own;
    own.Aufmassblatt_ID = kSheet;
    own.Bauleistung_ID = kWork;
    CAufmassblatt other = own;
    other.Aufmassblatt_ID = kSheet + 1;
    ASSERT_TRUE(m_db.AddAufmassblatt(own));
    ASSERT_TRUE(m_db.AddAufmassblatt(other));
    AddPoint(1.0f, 0.1f, "li", 2.5f, "Schacht");
    AddPoint(2.0f, 0.2f, "li", 0.0f, "");
    AddMeasurement(1.0f, 4.0f, "");
    AddMeasurement(2.0f, 4.0f, "");
    CMessung shared;
    shared.Aufmassblatt_ID = kSheet + 1;
    shared.LfdNr = 1.0f;
    ASSERT_TRUE(m_db.AddMessung(shared));
    MessungCursor cursor(&m_db, kWork);
    EXPECT_TRUE(cursor.Remove(kSheet, 1.0f));
    EXPECT_TRUE(cursor.Remove(kSheet, 2.0f));
    // Of three measurements the one on sheet 9 is left. Point 1 stays with its remark because that
    // measurement still uses it; point 2 was measured by sheet 8 alone and is gone.
    EXPECT_EQ(CountRows<CTable_Messung>(m_db), 1);
    EXPECT_EQ(CountRows<CTable_Messpunkt>(m_db), 1);
    EXPECT_EQ(Point(1.0f).Bemerkungen, "Schacht");
}

TEST_F(MessungCursorTest, StoreReportsAMeasurementThatCouldNotBeInserted)
{
    MessungCursor cursor(&m_db, kWork);
    CMessung m;
    m.Aufmassblatt_ID = kSheet;
    m.LfdNr = 1.0f;
    m.Station = 0.1f;
    m.LZA = "li";
    // The box has to be queued before Store runs, since the failure is reported from inside the
    // call. Store then returns false instead of letting the exception reach the caller.
    korvalin::test::ExpectMessageBox(korvalin::test::DaoErrorBox(AFX_DAO_ERROR_DISK_FULL).c_str(), IDOK);
    korvalin::dao::FailNthRowWrite(1);
    bool changed = false;
    EXPECT_FALSE(cursor.Store(m, changed));
    // Ends the simulated failure, so that it can't hit a later write.
    korvalin::dao::FailNthRowWrite(0);
    EXPECT_EQ(CountRows<CTable_Messung>(m_db), 0);
}

} // namespace
