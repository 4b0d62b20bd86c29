// The measuring-point list of the current work item on a real database file
// (joining points with the measurements of their sheets, one entry per
// measurement, the points of one sheet) and the reservation of running
// numbers, which moves the other sheets' numbers in one transaction. The
// list of every measurement is checked against a walk of each sheet through
// the measurement cursor, which reads each measurement's point by key.
#include "data/records/CAufmassblatt.h"
#include "data/records/CBauleistung.h"
#include "data/records/CMesspunkt.h"
#include "data/records/CMessung.h"
#include "data/tables/CTable_Aufmassblatt.h"
#include "data/tables/CTable_Messpunkt.h"
#include "data/tables/CTable_Messung.h"
#include "data/gateway/DbAccess.h"
#include "data/gateway/MessungCursor.h"
#include "tests/data/GatewayFixture.h"
#include "tests/support/MessageBoxQueue.h"

#include "platform/core/WorkCount.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <iomanip>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using korvalin::test::DaoErrorBox;
using korvalin::test::ExpectMessageBox;
using korvalin::test::GatewayTest;

// Every field of an entry of the list, floats to the last bit.
std::string EntryText(const CMesspunkt& p)
{
    // 17 digits are more than a float needs to be told from its neighbours, so two entries have
    // the same text only if their values agree.
    std::ostringstream text;
    text << std::setprecision(17) << p.Bauleistung_ID << '|' << p.Aufmassblatt_ID << '|' << p.LfdNr << '|'
         << p.Station << '|' << p.LZA.Str() << '|' << p.Bemerkungen.Str() << '|' << int(p.Gekappt) << '|'
         << p.LageZurAchse;
    for (float d : p.Dicke)
        text << '|' << d;
    for (float a : p.Flaeche)
        text << '|' << a;
    text << '|' << p.Hoehen.HoeheDecke << '|' << p.Hoehen.HoeheDeckbuch << '|' << p.Hoehen.Hoehe3 << '|'
         << p.Hoehen.Hoehe4 << '|' << p.Hoehen.Hoehe5;
    return text.str();
}

std::vector<std::string> EntryTexts(const MesspunktList& list)
{
    std::vector<std::string> texts;
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        texts.push_back(EntryText(list.GetAt(i)));
    return texts;
}

// The list of every measurement built by walking each sheet through the
// measurement cursor: one read and one Seek of the point per measurement.
std::vector<std::string> EntriesByCursor(CDb& db, LONG workId)
{
    // The work item's record is handed to ReadPoint along with the sheet's for every point, so it
    // is loaded once up front.
    CBauleistung work;
    db.LoadBauleistung(work, workId);
    std::vector<std::string> texts;
    CTable_Aufmassblatt sheets(&db.m_Database);
    sheets.OpenForBauleistung(workId, "");
    // One cursor serves all sheets and is opened again for each of them.
    MessungCursor cursor(&db, workId);
    for (; !sheets.IsEOF(); sheets.MoveNext())
        for (cursor.Open(sheets.m_Data.Aufmassblatt_ID); !cursor.IsEOF(); cursor.MoveNext()) {
            // A fresh record for each measurement, so that nothing of the previous point remains
            // when the key finds none.
            CMesspunkt point;
            cursor.ReadPoint(point, sheets.m_Data, work);
            texts.push_back(EntryText(point));
        }
    return texts;
}

// The fixture is the document as well: it hands out its own gateway through GetDb. Helpers write
// to whatever work item m_work names, which lets a test switch work items by setting that field.
class MesspunkteTest : public GatewayTest, public IDbDocument {
protected:
    void SetUp() override
    {
        GatewayTest::SetUp();
        CBauleistung work;
        work.Name = "B";
        ASSERT_TRUE(m_db.AddBauleistung(work));
        // The id is known only after AddBauleistung, which fills it into the record.
        m_work = work.Bauleistung_ID;
        m_sheetA = AddSheet(1);
        m_sheetB = AddSheet(2);
        // Registered last, once the gateway is open and has its work item and sheets.
        korvalin::SetDbDocument(this);
    }
    void TearDown() override
    {
        // Unregistered before the base class tears down, so the document pointer does not outlive
        // the gateway it leads to.
        korvalin::SetDbDocument(nullptr);
        GatewayTest::TearDown();
    }
    CDb* GetDb() override { return &m_db; }

    // Returns the id that AddAufmassblatt writes back over the -1. The check is an EXPECT because
    // ASSERT macros cannot be used in a function that returns a value.
    LONG AddSheet(SHORT number)
    {
        CAufmassblatt sheet;
        sheet.Aufmassblatt_ID = -1;
        sheet.Bauleistung_ID = m_work;
        sheet.LfdNr = number;
        EXPECT_TRUE(m_db.AddAufmassblatt(sheet));
        return sheet.Aufmassblatt_ID;
    }
    // Adds the point to the work item in m_work. A failing ASSERT leaves only this helper, not the
    // test that called it.
    void AddPoint(float lfdNr, float station, float area = 0.0f, const char* remark = "")
    {
        CMesspunkt p;
        p.Bauleistung_ID = m_work;
        p.LfdNr = lfdNr;
        p.Station = station;
        p.LZA = "mi";
        p.Flaeche[0] = area;
        p.Bemerkungen = remark;
        ASSERT_TRUE(m_db.AddMesspunkt(p));
    }
    // Readings are depths, from which the list derives thicknesses as differences: a surface of
    // 4.0 gives readings 4.0 and 8.0 and thus layers of 4.0 and 4.0.
    void AddMeasurement(LONG sheet, float lfdNr, float surface)
    {
        CMessung m;
        m.Aufmassblatt_ID = sheet;
        m.LfdNr = lfdNr;
        m.Schicht[0] = surface;
        m.Schicht[1] = surface + 4.0f;
        m.LageZurAchse = 150;
        ASSERT_TRUE(m_db.AddMessung(m));
    }
    // Raw SQL, for rows that the record classes would not write, such as Null numbers or text in a
    // numeric column.
    void Exec(const char* sql)
    {
        ASSERT_EQ(sqlite3_exec(m_db.m_Database.Handle(), sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
    void ExecFormat(const char* format, LONG a, LONG b = 0)
    {
        CString sql;
        sql.Format(format, a, b);
        Exec(sql);
    }
    // (sheet, LfdNr) of every measurement and LfdNr of every point of the work item.
    std::pair<std::set<std::pair<LONG, float>>, std::set<float>> Keys()
    {
        // A measurement row names its sheet but not its work item, so measurements are read from
        // the whole table, while points are filtered by m_work. Sets make the comparison
        // independent of the row order.
        std::set<std::pair<LONG, float>> measurements;
        CTable_Messung m(&m_db.m_Database);
        m.Open(dbOpenDynaset);
        for (; !m.IsEOF(); m.MoveNext())
            measurements.insert({m.m_Data.Aufmassblatt_ID, m.m_Data.LfdNr});
        std::set<float> points;
        CTable_Messpunkt p(&m_db.m_Database);
        p.m_strFilter.Format("Bauleistung_ID = %d", m_work);
        p.Open(dbOpenDynaset);
        for (; !p.IsEOF(); p.MoveNext())
            points.insert(p.m_Data.LfdNr);
        return {measurements, points};
    }

    LONG m_work = -1;
    LONG m_sheetA = -1;
    LONG m_sheetB = -1;
};

// Number 2 is measured on both sheets, 3 on none, and 9 has a measurement but no point. The join
// gives one entry per point (3), LoadAll one per measurement (4).
TEST_F(MesspunkteTest, PointMeasuredOnTwoSheetsKeepsTheLastSheetInTheJoinAndOccursTwiceInLoadAll)
{
    AddPoint(1.0f, 0.1f);
    AddPoint(2.0f, 0.2f);
    AddPoint(3.0f, 0.3f);
    AddMeasurement(m_sheetA, 1.0f, 4.0f);
    AddMeasurement(m_sheetA, 2.0f, 4.2f);
    AddMeasurement(m_sheetB, 2.0f, 3.6f);
    AddMeasurement(m_sheetB, 9.0f, 5.0f); // no point with this number

    // No sheet is current, so none is left out of the join.
    m_db.m_AB_ID = -1;
    m_db.LoadMesspunkte(m_work, FALSE);
    ASSERT_EQ(m_db.GetMesspunktCount(), 3);
    CMesspunkt p;
    m_db.GetMesspunktAt(0, p);
    EXPECT_EQ(p.Aufmassblatt_ID, m_sheetA);
    EXPECT_FLOAT_EQ(p.Dicke[0], 4.0f);
    EXPECT_FLOAT_EQ(p.Dicke[1], 4.0f);
    EXPECT_EQ(p.LageZurAchse, 150);
    // Sheet B's reading of 3.6 replaces sheet A's 4.2, as B comes later.
    m_db.GetMesspunktAt(1, p);
    EXPECT_EQ(p.Aufmassblatt_ID, m_sheetB);
    EXPECT_FLOAT_EQ(p.Dicke[0], 3.6f);
    // A point without a measurement stays in the list, marked by sheet -1 and zero thicknesses.
    m_db.GetMesspunktAt(2, p);
    EXPECT_EQ(p.Aufmassblatt_ID, -1);
    EXPECT_EQ(p.Dicke[0], 0.0f);

    MesspunktList all;
    all.LoadAll(&m_db, m_work);
    std::vector<std::pair<LONG, float>> entries;
    for (INT_PTR i = 0; i < all.GetSize(); ++i)
        entries.push_back({all.GetAt(i).Aufmassblatt_ID, all.GetAt(i).LfdNr});
    const std::vector<std::pair<LONG, float>> expected = {
        {m_sheetA, 1.0f}, {m_sheetA, 2.0f}, {m_sheetB, 2.0f}, {m_sheetB, 9.0f}};
    EXPECT_EQ(entries, expected);
    // Number 9 has no point to take a station from and keeps 0.
    EXPECT_EQ(all.GetAt(3).Station, 0.0f);
    // The maximum is 0.2, not 0.3: point 3 is unmeasured, so it has no entry that could count.
    EXPECT_EQ(all.StationMax, 0.2f);
}

// Checks sheet, number and station against values written out by hand, then every field against
// the walk by cursor. The first guards against both ways being wrong together, the second covers
// what the table leaves out.
TEST_F(MesspunkteTest, EveryMeasurementJoinsThePointItsKeyFindsInSheetAndNumberOrder)
{
    // Sheets are given by index, because their ids are not known until the case runs.
    struct Entry {
        int sheet; // index into the case's sheets
        float lfdNr;
        float station; // 0 without a point
    };
    struct Case {
        const char* name;
        std::function<void(const std::vector<LONG>& sheets)> build;
        std::vector<Entry> expected;
    };
    const Case cases[] = {
        {"ties, gaps and several sheets",
         [&](const std::vector<LONG>& sheets) {
             // Dividing a whole number by 10 in float rounds to the same value as the literal, 4 /
             // 10 to 0.4f, so the stations can be compared exactly.
             for (float n : {1.0f, 2.0f, 4.0f, 7.5f, 9.0f})
                 AddPoint(n, n / 10.0f);
             // Written out of order, so the expected order can only come from the load. Number 3
             // has no point, point 9 no measurement, and number 2 occurs on both sheets.
             for (float n : {7.5f, 1.0f, 3.0f, 2.0f})
                 AddMeasurement(sheets[0], n, n);
             for (float n : {8.0f, 4.0f, 2.0f})
                 AddMeasurement(sheets[1], n, n);
         },
         {{0, 1.0f, 0.1f}, {0, 2.0f, 0.2f}, {0, 3.0f, 0.0f}, {0, 7.5f, 0.75f},
          {1, 2.0f, 0.2f}, {1, 4.0f, 0.4f}, {1, 8.0f, 0.0f}}},
        {"points without measurements",
         [&](const std::vector<LONG>&) {
             for (float n : {1.0f, 2.0f, 3.0f})
                 AddPoint(n, n);
         },
         {}},
        {"measurements without points",
         [&](const std::vector<LONG>& sheets) {
             AddMeasurement(sheets[2], 6.0f, 1.0f);
             AddMeasurement(sheets[2], 5.0f, 1.0f);
         },
         {{2, 5.0f, 0.0f}, {2, 6.0f, 0.0f}}},
        {"numbers below one and below zero",
         [&](const std::vector<LONG>& sheets) {
             // Stations are the number plus 10, so a point that is found never reads as 0: -2
             // gives 8, while -1 has no point and gives 0.
             for (float n : {0.25f, -2.0f, 3.0f, -0.5f})
                 AddPoint(n, n + 10.0f);
             for (float n : {3.0f, -0.5f, 0.25f, -2.0f, -1.0f})
                 AddMeasurement(sheets[1], n, 2.0f);
         },
         {{1, -2.0f, 8.0f}, {1, -1.0f, 0.0f}, {1, -0.5f, 9.5f}, {1, 0.25f, 10.25f}, {1, 3.0f, 13.0f}}},
        {"number zero and Null numbers, which read as zero",
         [&](const std::vector<LONG>& sheets) {
             // Three points read as number 0, with stations 5, 7 and 8. Looking up 0 finds only
             // the one stored as 0, so the two Null measurements, which also read as 0, get
             // station 5.
             AddPoint(0.0f, 5.0f);
             AddPoint(1.0f, 6.0f);
             ExecFormat("INSERT INTO Messpunkt (Bauleistung_ID, LfdNr, Station) VALUES (%d, NULL, 7)", m_work);
             ExecFormat("INSERT INTO Messpunkt (Bauleistung_ID, LfdNr, Station) VALUES (%d, NULL, 8)", m_work);
             AddMeasurement(sheets[0], 1.0f, 2.0f);
             AddMeasurement(sheets[0], 0.0f, 2.0f);
             ExecFormat("INSERT INTO Messung (Aufmassblatt_ID, LfdNr) VALUES (%d, NULL)", sheets[1]);
             ExecFormat("INSERT INTO Messung (Aufmassblatt_ID, LfdNr) VALUES (%d, NULL)", sheets[1]);
         },
         {{0, 0.0f, 5.0f}, {0, 1.0f, 6.0f}, {1, 0.0f, 5.0f}, {1, 0.0f, 5.0f}}},
        {"Null numbers and no point numbered zero",
         [&](const std::vector<LONG>& sheets) {
             // The counterpart: a Null point is not found under the key 0, although its number
             // reads as 0, so measurement 0 keeps station 0 instead of 7.
             ExecFormat("INSERT INTO Messpunkt (Bauleistung_ID, LfdNr, Station) VALUES (%d, NULL, 7)", m_work);
             AddPoint(2.0f, 6.0f);
             AddMeasurement(sheets[0], 0.0f, 2.0f);
             AddMeasurement(sheets[0], 2.0f, 2.0f);
         },
         {{0, 0.0f, 0.0f}, {0, 2.0f, 6.0f}}},
        {"Null readings, remarks, heights, areas and labels",
         [&](const std::vector<LONG>& sheets) {
             // Columns not named stay Null in both tables. The table of expected values shows only
             // the stations; how the other fields read is checked by the comparison with the
             // cursor.
             ExecFormat("INSERT INTO Messpunkt (Bauleistung_ID, LfdNr) VALUES (%d, 1)", m_work);
             AddPoint(2.0f, 0.5f, 3.0f, "Rand");
             ExecFormat("INSERT INTO Messung (Aufmassblatt_ID, LfdNr) VALUES (%d, 1)", sheets[0]);
             ExecFormat("INSERT INTO Messung (Aufmassblatt_ID, LfdNr) VALUES (%d, 2)", sheets[0]);
         },
         {{0, 1.0f, 0.0f}, {0, 2.0f, 0.5f}}},
        {"sheets in the order of their ids, not of their numbers",
         [&](const std::vector<LONG>& sheets) {
             // The sheets are created with the numbers 3, 1, 2. Sorting by number would put index
             // 1 first; the expected order 0, 1, 2 follows the ids.
             AddPoint(1.0f, 1.5f);
             AddPoint(2.0f, 2.5f);
             AddMeasurement(sheets[2], 1.0f, 2.0f);
             AddMeasurement(sheets[0], 2.0f, 2.0f);
             AddMeasurement(sheets[1], 1.0f, 2.0f);
         },
         {{0, 2.0f, 2.5f}, {1, 1.0f, 1.5f}, {2, 1.0f, 1.5f}}},
    };
    // Each case on a work item of its own, beside one whose points have the same numbers.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The neighbour's points share the numbers but all lie at station 99, so a join that
        // ignored the work item would show at once.
        CBauleistung other;
        other.Name = "Nachbar";
        ASSERT_TRUE(m_db.AddBauleistung(other));
        // AddPoint goes by m_work, so it names the neighbour until its points are in and is then
        // set to the case's own work item.
        m_work = other.Bauleistung_ID;
        for (float n : {-2.0f, 0.0f, 1.0f, 2.0f, 3.0f, 7.5f})
            AddPoint(n, 99.0f);
        CBauleistung work;
        work.Name = c.name;
        ASSERT_TRUE(m_db.AddBauleistung(work));
        m_work = work.Bauleistung_ID;
        const std::vector<LONG> sheets = {AddSheet(3), AddSheet(1), AddSheet(2)};
        c.build(sheets);

        MesspunktList all;
        all.LoadAll(&m_db, m_work);
        // An ASSERT, because the loop below reads the list by the indexes of the expected entries.
        ASSERT_EQ(all.GetSize(), INT_PTR(c.expected.size()));
        for (size_t i = 0; i < c.expected.size(); ++i) {
            const CMesspunkt& entry = all.GetAt(INT_PTR(i));
            EXPECT_EQ(entry.Aufmassblatt_ID, sheets[size_t(c.expected[i].sheet)]) << i;
            EXPECT_EQ(entry.LfdNr, c.expected[i].lfdNr) << i;
            EXPECT_EQ(entry.Station, c.expected[i].station) << i;
        }
        EXPECT_EQ(EntryTexts(all), EntriesByCursor(m_db, m_work));
    }
}

// One damaged point must neither end the load nor drop entries, and both ways of reading have to
// report it equally often.
TEST_F(MesspunkteTest, APointRowThatCannotBeReadIsReportedAtEachMeasurementThatNeedsIt)
{
    AddPoint(1.0f, 0.1f);
    AddPoint(2.0f, 0.2f);
    AddPoint(3.0f, 0.3f);
    // SQLite keeps the text as it is even in a numeric column; only reading it as a number raises
    // the type mismatch.
    Exec("UPDATE Messpunkt SET Station = 'weit' WHERE LfdNr = 2");
    AddMeasurement(m_sheetA, 1.0f, 4.0f);
    AddMeasurement(m_sheetA, 2.0f, 4.0f);
    AddMeasurement(m_sheetB, 2.0f, 4.0f);
    AddMeasurement(m_sheetB, 3.0f, 4.0f);
    // Point 2 is measured on both sheets, so each reading shows two boxes. There are two readings,
    // LoadAll and the cursor walk, hence four boxes in all.
    for (int run = 0; run < 2; ++run) {
        ExpectMessageBox(DaoErrorBox(AFX_DAO_ERROR_TYPE_MISMATCH).c_str(), IDOK);
        ExpectMessageBox(DaoErrorBox(AFX_DAO_ERROR_TYPE_MISMATCH).c_str(), IDOK);
    }
    MesspunktList all;
    all.LoadAll(&m_db, m_work);
    const std::vector<std::string> byCursor = EntriesByCursor(m_db, m_work);
    korvalin::test::VerifyMessageBoxesShown();
    EXPECT_EQ(EntryTexts(all), byCursor);
    ASSERT_EQ(all.GetSize(), 4);
    EXPECT_EQ(all.GetAt(0).Station, 0.1f);
    // The measurement keeps its entry, but with station 0. The entry after it at index 3 reads
    // normally again.
    EXPECT_EQ(all.GetAt(1).Station, 0.0f);
    EXPECT_EQ(all.GetAt(3).Station, 0.3f);
}

TEST_F(MesspunkteTest, ReadingTheListsStepsOnceAPointAndOnceAMeasurement)
{
    // Three sheets measuring a third of the points each: the work grows by
    // one step per point and one per measurement, and no statement is
    // prepared per row.
    struct Loader {
        const char* name;
        std::function<INT_PTR(MesspunktList&)> load;
    };
    // Both loaders return the size of their list, which here equals the number of points, since
    // each point is measured exactly once.
    const Loader loaders[] = {
        {"every measurement", [&](MesspunktList& list) {
             list.LoadAll(&m_db, m_work);
             return list.GetSize();
         }},
        {"every point", [&](MesspunktList& list) {
             list.LoadBauleistung(&m_db, m_work, -1, 0.0f, TRUE);
             return list.GetSize();
         }},
    };
    const int sizes[2] = {60, 240};
    for (const Loader& loader : loaders) {
        SCOPED_TRACE(loader.name);
        long steps[2] = {};
        long prepares[2] = {};
        for (int k = 0; k < 2; ++k) {
            CBauleistung work;
            work.Name = "Zählung";
            ASSERT_TRUE(m_db.AddBauleistung(work));
            m_work = work.Bauleistung_ID;
            const LONG sheets[3] = {AddSheet(1), AddSheet(2), AddSheet(3)};
            // One transaction around the 120 or 480 rows of the two sizes, so the rows are not
            // committed singly.
            m_db.m_Database.BeginTrans();
            for (int i = 1; i <= sizes[k]; ++i) {
                AddPoint(float(i), float(i) / 10.0f);
                // Integer division deals the points out in thirds: of 60, numbers 1 to 20 give 0,
                // 21 to 40 give 1 and 41 to 60 give 2. The last point is therefore on the third
                // sheet, as checked below.
                AddMeasurement(sheets[(i - 1) * 3 / sizes[k]], float(i), 4.0f);
            }
            m_db.m_Database.CommitTrans();
            MesspunktList list;
            loader.load(list); // the first load also prepares the gateway's own statements
            korvalin::work::ResetSteps();
            ASSERT_EQ(loader.load(list), sizes[k]);
            steps[k] = korvalin::work::Steps(korvalin::work::SqlStep);
            prepares[k] = korvalin::work::Steps(korvalin::work::SqlPrepare);
            EXPECT_EQ(list.GetAt(sizes[k] - 1).Station, float(sizes[k]) / 10.0f);
            EXPECT_EQ(list.GetAt(sizes[k] - 1).Aufmassblatt_ID, sheets[2]);
        }
        // From 60 to 240 there are 180 more points and 180 more measurements, so at most 360
        // further steps; the fixed part of a load cancels out in the difference.
        EXPECT_LE(steps[1] - steps[0], 2 * (sizes[1] - sizes[0])) << steps[0] << " " << steps[1];
        EXPECT_EQ(prepares[1], prepares[0]);
    }
}

TEST_F(MesspunkteTest, TheCurrentSheetIsLeftOutUnlessAllSheetsAreAsked)
{
    AddPoint(1.0f, 0.1f);
    AddMeasurement(m_sheetA, 1.0f, 4.0f);
    m_db.m_AB_ID = m_sheetA;
    m_db.LoadMesspunkte(m_work, FALSE);
    CMesspunkt p;
    m_db.GetMesspunktAt(0, p);
    EXPECT_EQ(p.Aufmassblatt_ID, -1);
    p.LfdNr = 1.0f;
    // The entry was loaded without a sheet, so it is found only with TRUE. Once the load with TRUE
    // has given it sheet A, FALSE finds it as well.
    EXPECT_FALSE(m_db.FindMesspunkt(p, FALSE));
    EXPECT_TRUE(m_db.FindMesspunkt(p, TRUE));

    m_db.LoadMesspunkte(m_work, TRUE);
    m_db.GetMesspunktAt(0, p);
    EXPECT_EQ(p.Aufmassblatt_ID, m_sheetA);
    p.LfdNr = 1.0f;
    EXPECT_TRUE(m_db.FindMesspunkt(p, FALSE));

    CAufmassblatt sheet;
    sheet.Aufmassblatt_ID = m_sheetA;
    sheet.Bauleistung_ID = m_work;
    // Here the sheet to leave out comes from the record passed in, so the only measurement is
    // dropped again and the point is back to -1.
    m_db.LoadMesspunkteForSheet(sheet);
    m_db.GetMesspunktAt(0, p);
    EXPECT_EQ(p.Aufmassblatt_ID, -1);
}

// Of three points, sheet A measured 1 and 3. Point 2 belongs to sheet B and must not appear, so
// number 3 follows directly at index 1.
TEST_F(MesspunkteTest, PointsOfTheCurrentSheetAreThoseItMeasured)
{
    AddPoint(1.0f, 0.1f);
    AddPoint(2.0f, 0.2f);
    AddPoint(3.0f, 0.3f);
    AddMeasurement(m_sheetA, 1.0f, 4.0f);
    AddMeasurement(m_sheetB, 2.0f, 4.0f);
    AddMeasurement(m_sheetA, 3.0f, 4.5f);
    m_db.m_AB_ID = m_sheetA;
    m_db.LoadMesspunkteOfCurrentSheet();
    ASSERT_EQ(m_db.GetMesspunktCount(), 2);
    CMesspunkt p;
    m_db.GetMesspunktAt(1, p);
    EXPECT_EQ(p.LfdNr, 3.0f);
    EXPECT_EQ(p.Aufmassblatt_ID, m_sheetA);
    EXPECT_FLOAT_EQ(p.Dicke[0], 4.5f);
}

// Sheet A holds 1 and 2 and sheet B nothing, so B's four numbers start at 3 with no row in their
// way. The start is returned without a write, and the modified flag stays clear.
TEST_F(MesspunkteTest, ReservingAtTheEndOfTheWorkItemMovesNothing)
{
    AddPoint(1.0f, 0.1f);
    AddPoint(2.0f, 0.2f);
    AddMeasurement(m_sheetA, 1.0f, 4.0f);
    AddMeasurement(m_sheetA, 2.0f, 4.0f);
    m_db.m_AB_ID = m_sheetB;
    m_db.LoadMesspunkte(m_work, FALSE);
    const auto before = Keys();
    m_db.m_bModified = false;
    EXPECT_EQ(m_db.ReserveLfdNr(m_work, m_sheetB, 4), 3.0f);
    EXPECT_EQ(Keys(), before);
    EXPECT_FALSE(m_db.m_bModified);
}

// Adds a third, empty sheet that asks for numbers lying before those of a later sheet, so that
// reserving has to move rows.
class ReserveTest : public MesspunkteTest {
protected:
    // Sheet A measured 1 and 2; sheet B measured 3 and 4 after it: a new
    // sheet C continuing after A needs 3 numbers from 3 on, and B's first
    // measurement sits at start + 0 and start + 1.
    void SetUp() override
    {
        MesspunkteTest::SetUp();
        m_sheetC = AddSheet(3);
        // Points 1 to 4 carry their number as area and a remark, so a moved row can be recognised
        // by its contents.
        for (float n : {1.0f, 2.0f, 3.0f, 4.0f})
            AddPoint(n, n / 10.0f, n, "Rand");
        AddMeasurement(m_sheetA, 1.0f, 4.0f);
        AddMeasurement(m_sheetA, 2.0f, 4.0f);
        // Sheet B holds numbers 4 and 5, while point 3 stays without a measurement on any sheet.
        AddMeasurement(m_sheetB, 4.0f, 4.0f);
        AddMeasurement(m_sheetB, 5.0f, 4.0f);
        AddPoint(5.0f, 0.5f);
        m_db.m_AB_ID = m_sheetC;
        m_db.LoadMesspunkte(m_work, TRUE);
        // The rows added above are preparation, so the flag starts clear for the checks in the
        // tests.
        m_db.m_bModified = false;
    }
    LONG m_sheetC = -1;
};

// The shift is start + count - smallest later number, 3 + 3 - 4 = 2, which takes B's 4 and 5 to 6
// and 7. The point rows from 3 on move by the same 2, the unmeasured point 3 included, which ends
// at 5. Sheet A lies before the start and keeps its numbers.
TEST_F(ReserveTest, ThreeNewPointsMoveTheLaterSheetByTheShiftThatFreesTheRange)
{
    // Entries 1, 2 (A), 3 (no measurement): the new numbers start at 3.
    // B's smallest number at or after 3 is 4 = start + 1, so 3..5 are freed by a shift of 2.
    const float start = m_db.ReserveLfdNr(m_work, m_sheetC, 3);
    EXPECT_EQ(start, 3.0f);
    auto [measurements, points] = Keys();
    const std::set<std::pair<LONG, float>> expected = {
        {m_sheetA, 1.0f}, {m_sheetA, 2.0f}, {m_sheetB, 6.0f}, {m_sheetB, 7.0f}};
    EXPECT_EQ(measurements, expected);
    EXPECT_EQ(points, (std::set<float>{1.0f, 2.0f, 5.0f, 6.0f, 7.0f}));
    EXPECT_TRUE(m_db.m_bModified);
    // The moved points keep their areas and remarks.
    CMesspunkt moved;
    moved.Bauleistung_ID = m_work;
    // Number 6 was 4 before the move, hence the area 4.0 and the remark given to it in SetUp.
    moved.LfdNr = 6.0f;
    ASSERT_TRUE(m_db.GetMesspunkt(moved));
    EXPECT_EQ(moved.Flaeche[0], 4.0f);
    EXPECT_EQ(moved.Bemerkungen, "Rand");
}

// A negative count and a start of 8, beyond the last number 5, both count as success with nothing
// to do: TRUE comes back and the modified flag stays clear.
TEST_F(ReserveTest, NothingMovesWithoutLaterSheetsOrWithANegativeCount)
{
    const auto before = Keys();
    EXPECT_TRUE(m_db.ShiftLfdNr(m_work, m_sheetC, 3.0f, -1));
    EXPECT_EQ(Keys(), before);
    EXPECT_TRUE(m_db.ShiftLfdNr(m_work, m_sheetC, 8.0f, 3));
    EXPECT_EQ(Keys(), before);
    EXPECT_FALSE(m_db.m_bModified);
}

// Failing at each position shows that points and measurements move together: whether the error
// strikes among the measurements or the points, the rows already written are undone.
TEST_F(ReserveTest, AWriteFailingInTheMiddleOfTheMoveLeavesEveryKeyAsItWas)
{
    const auto before = Keys();
    // The move writes 2 measurements and the 3 points from 3 on: fail each write in turn.
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        korvalin::dao::FailNthRowWrite(n);
        // Must be expected before the call, as ShiftLfdNr reports the error itself and returns
        // FALSE instead of throwing.
        ExpectMessageBox(DaoErrorBox(AFX_DAO_ERROR_DISK_FULL).c_str(), IDOK);
        EXPECT_FALSE(m_db.ShiftLfdNr(m_work, m_sheetC, 3.0f, 3));
        korvalin::test::VerifyMessageBoxesShown();
        EXPECT_EQ(Keys(), before);
        EXPECT_FALSE(m_db.m_bModified);
    }
    korvalin::dao::FailNthRowWrite(1);
    ExpectMessageBox(DaoErrorBox(AFX_DAO_ERROR_DISK_FULL).c_str(), IDOK);
    // ReserveLfdNr passes the failure on as -1, so a caller has to check for it before using the
    // result as a number.
    EXPECT_EQ(m_db.ReserveLfdNr(m_work, m_sheetC, 3), -1.0f);
    EXPECT_EQ(Keys(), before);
    // With 0 no write fails any more, so the same move now goes through.
    korvalin::dao::FailNthRowWrite(0);
    EXPECT_TRUE(m_db.ShiftLfdNr(m_work, m_sheetC, 3.0f, 3));
    // Five writes in the successful move confirm that the loop above, running from 1 to 5, failed
    // every one of them. If the move ever writes more rows, the loop's limit has to grow with it.
    EXPECT_EQ(korvalin::dao::RowWritesCounted(), 5);
    EXPECT_NE(Keys(), before);
}

} // namespace
