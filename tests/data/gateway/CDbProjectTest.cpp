// The gateway's project-data operations on a real database file: the id rule
// of the inserts, reads by key, updates that write only a changed row (and
// then stamp the change date), the cascading deletes that take every
// dependent row with them or, when a write fails, nothing at all, and new
// records that never inherit rows left under their id.
#include "data/records/CAG.h"
#include "data/records/CAbrBereich.h"
#include "data/records/CAbzugsberechnung.h"
#include "data/records/CAufmassblatt.h"
#include "data/records/CBLObjekt.h"
#include "data/records/CBauleistung.h"
#include "data/records/CBaumassnahme.h"
#include "data/records/CMesspunkt.h"
#include "data/records/CMessung.h"
#include "data/tables/CTable_AbrBer.h"
#include "data/tables/CTable_Abzugsberechnung.h"
#include "data/tables/CTable_Aufmassblatt.h"
#include "data/tables/CTable_Bauleistung.h"
#include "data/tables/CTable_Baumassnahme.h"
#include "data/tables/CTable_Messpunkt.h"
#include "data/tables/CTable_Messung.h"
#include "data/tables/CTable_Objekt.h"
#include "data/text/Today.h"
#include "tests/data/GatewayFixture.h"
#include "tests/support/MessageBoxQueue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using korvalin::test::CountRows;
using korvalin::test::DaoErrorBox;
using korvalin::test::ExpectMessageBox;
using korvalin::test::GatewayTest;

// Shared helpers for the tests below. Each helper adds one row through the gateway and returns the
// id the insert wrote back into the record, so tests need not assume ids unless the id itself is
// tested. The helpers check with EXPECT rather than ASSERT because a gtest ASSERT can only be used
// in a function that returns void.
class ProjectDataTest : public GatewayTest {
protected:
    // Leaves Baumassnahme_ID at its default, which asks the insert for a new id: in an empty table
    // the first project gets 0 and the next one 1.
    LONG AddProject(const char* name)
    {
        CBaumassnahme project;
        project.Name = name;
        EXPECT_TRUE(m_db.AddBaumassnahme(project));
        return project.Baumassnahme_ID;
    }
    // The project need not exist. Several tests pass 0 without adding a project, and the insert is
    // still expected to succeed.
    LONG AddWorkItem(LONG projectId)
    {
        CBauleistung work;
        work.Baumassnahme_ID = projectId;
        work.Name = "Bauleistung";
        EXPECT_TRUE(m_db.AddBauleistung(work));
        return work.Bauleistung_ID;
    }
    // Sets the id to -1 explicitly so that the insert picks one. The number within the work item
    // is the caller's choice and is independent of the id.
    LONG AddSheet(LONG workId, SHORT number)
    {
        CAufmassblatt sheet;
        sheet.Aufmassblatt_ID = -1;
        sheet.Bauleistung_ID = workId;
        sheet.LfdNr = number;
        EXPECT_TRUE(m_db.AddAufmassblatt(sheet));
        return sheet.Aufmassblatt_ID;
    }
    // A measurement is keyed by its sheet and number and carries no work item id. It belongs to
    // the point with the same LfdNr in the sheet's work item, but that point need not exist for
    // the insert.
    void AddMeasurement(LONG sheetId, float lfdNr, float reading)
    {
        CMessung m;
        m.Aufmassblatt_ID = sheetId;
        m.LfdNr = lfdNr;
        m.Schicht[0] = reading;
        EXPECT_TRUE(m_db.AddMessung(m));
    }
    void AddPoint(LONG workId, float lfdNr, float station)
    {
        CMesspunkt p;
        p.Bauleistung_ID = workId;
        p.LfdNr = lfdNr;
        p.Station = station;
        EXPECT_TRUE(m_db.AddMesspunkt(p));
    }
    // A work item with three sheets of two measurements each, two points, an
    // object, a billing area and its deduction row.
    LONG AddFullWorkItem(LONG projectId)
    {
        const LONG work = AddWorkItem(projectId);
        // Every sheet measures the same numbers 1 and 2, the ones the two points get below.
        // Deleting one sheet therefore leaves both points still measured by the other two.
        for (SHORT n = 1; n <= 3; ++n) {
            const LONG sheet = AddSheet(work, n);
            AddMeasurement(sheet, 1.0f, 4.0f);
            AddMeasurement(sheet, 2.0f, 4.5f);
        }
        AddPoint(work, 1.0f, 0.1f);
        AddPoint(work, 2.0f, 0.2f);
        CBLObjekt object;
        object.Bauleistung_ID = work;
        object.LfdNr = 1;
        object.Name = "Brücke";
        EXPECT_TRUE(m_db.AddObjekt(object));
        CAbrBereich area;
        area.Bauleistung_ID = work;
        EXPECT_TRUE(m_db.AddAbrBereich(area));
        CAbzugsberechnung deduction;
        deduction.Bauleistung_ID = work;
        EXPECT_TRUE(m_db.AddAbzugsberechnung(deduction));
        return work;
    }
    // Rows that hang on the work item, its own row included.
    int RowsOfWorkItem(LONG work)
    {
        // Five tables carry the work item's id and can be counted directly. Sheets and
        // measurements follow below.
        int rows = CountRows<CTable_Bauleistung>(m_db, "Bauleistung_ID", work) +
                   CountRows<CTable_Messpunkt>(m_db, "Bauleistung_ID", work) +
                   CountRows<CTable_Objekt>(m_db, "Bauleistung_ID", work) +
                   CountRows<CTable_AbrBer>(m_db, "Bauleistung_ID", work) +
                   CountRows<CTable_Abzugsberechnung>(m_db, "Bauleistung_ID", work);
        // Measurements know only their sheet, so they are reached through the sheets that still
        // exist. Measurements whose sheet row is gone are not seen here, which is why the delete
        // tests also count them by sheet id or use AllRows.
        CTable_Aufmassblatt sheets(&m_db.m_Database);
        sheets.OpenForBauleistung(work, "");
        for (; !sheets.IsEOF(); sheets.MoveNext())
            rows += 1 + CountRows<CTable_Messung>(m_db, "Aufmassblatt_ID", sheets.m_Data.Aufmassblatt_ID);
        return rows;
    }
    // Counts the eight tables that the project cascade writes to. Clients and rule sets are left
    // out, so adding those does not disturb a before and after comparison.
    int AllRows()
    {
        return CountRows<CTable_Baumassnahme>(m_db) + CountRows<CTable_Bauleistung>(m_db) +
               CountRows<CTable_Aufmassblatt>(m_db) + CountRows<CTable_Messung>(m_db) +
               CountRows<CTable_Messpunkt>(m_db) + CountRows<CTable_Objekt>(m_db) +
               CountRows<CTable_AbrBer>(m_db) + CountRows<CTable_Abzugsberechnung>(m_db);
    }
    // Sets a date column of one row behind the gateway's back.
    template <typename Table, typename Edit>
    void EditRow(const char* column, LONG id, Edit edit)
    {
        // Works on the table directly, because an update through the gateway would stamp the
        // change date and overwrite the value a test wants to plant. The filter has to be set
        // before Open, and the edited values reach the file only with Update. A failed ASSERT
        // leaves just this function, not the calling test.
        Table table(&m_db.m_Database);
        table.m_strFilter.Format("%s = %d", column, id);
        table.Open(dbOpenDynaset);
        ASSERT_FALSE(table.IsEOF());
        table.Edit();
        edit(table);
        table.Update();
        table.Close();
    }
};

// One table with the id rule: insert with the given id, return the id stored.
struct IdRuleTable {
    // Names the table in the trace of a failing step.
    const char* name;
    // Returns -99 when the insert fails, a value that no step expects as a stored id.
    LONG (*insert)(CDb&, LONG id);
};

// The ids are narrowed to SHORT where the record needs it. The sheet's number is derived from the
// id with a mask that keeps it in the positive SHORT range: 42 stays 42 and -1 becomes 32767.
const IdRuleTable kIdRuleTables[] = {
    {"Baumassnahme", [](CDb& db, LONG id) { CBaumassnahme r; r.Baumassnahme_ID = id; return db.AddBaumassnahme(r) ? r.Baumassnahme_ID : -99; }},
    {"Bauleistung", [](CDb& db, LONG id) { CBauleistung r; r.Bauleistung_ID = id; return db.AddBauleistung(r) ? r.Bauleistung_ID : -99; }},
    {"Aufmassblatt", [](CDb& db, LONG id) { CAufmassblatt r; r.Aufmassblatt_ID = id; r.LfdNr = SHORT(id & 0x7fff); return db.AddAufmassblatt(r) ? r.Aufmassblatt_ID : -99; }},
    {"Abrechnungsbereich", [](CDb& db, LONG id) { CAbrBereich r; r.AbrBer_ID = SHORT(id); return db.AddAbrBereich(r) ? LONG(r.AbrBer_ID) : -99; }},
};

TEST_F(ProjectDataTest, InsertsChooseTheirIds)
{
    struct Step {
        LONG given;
        LONG stored;
    };
    // The steps build on each other and start with an empty table. The first row gets 0 whatever
    // is given, here 42. After that -1 means highest id plus one, and any other free id is kept.
    // So 9 stays 9, the next -1 gives 10, 4 fills a gap, and the last -1 gives 11 because the
    // highest id is still 10, not 4.
    const Step steps[] = {{42, 0}, {-1, 1}, {9, 9}, {-1, 10}, {4, 4}, {-1, 11}};
    for (const IdRuleTable& table : kIdRuleTables) {
        SCOPED_TRACE(table.name);
        for (const Step& step : steps) {
            // Reset before every insert, since the flag stays set from the step before and would
            // otherwise hide an insert that does not set it.
            m_db.m_bModified = false;
            EXPECT_EQ(table.insert(m_db, step.given), step.stored) << "given " << step.given;
            EXPECT_TRUE(m_db.m_bModified);
        }
    }
}

TEST_F(ProjectDataTest, InsertWithAnIdInUseFailsWithTheDuplicateKeyBox)
{
    ASSERT_EQ(AddProject("Erste"), 0);
    // The box has to be announced before the call that raises it.
    ExpectMessageBox(DaoErrorBox(AFX_DAO_ERROR_DUPLICATE_KEY).c_str(), IDOK);
    m_db.m_bModified = false;
    CBaumassnahme duplicate;
    // The table already has a row, so the given 0 is taken literally instead of being replaced,
    // and it collides with the first project.
    duplicate.Baumassnahme_ID = 0;
    EXPECT_FALSE(m_db.AddBaumassnahme(duplicate));
    EXPECT_FALSE(m_db.m_bModified);
    EXPECT_EQ(CountRows<CTable_Baumassnahme>(m_db), 1);
}

TEST_F(ProjectDataTest, InsertStampsBothDatesAndReadGivesTheClientLines)
{
    CAG client;
    client.Auftraggeber_ID = 3;
    client.AG1 = "Kreis Plön";
    client.AG2 = "Bauamt";
    ASSERT_TRUE(m_db.AddAG(client));
    CBaumassnahme project;
    project.Auftraggeber_ID = 3;
    project.Name = "B 76";
    // A creation date given by the caller must not survive: the insert replaces the 5 with the
    // current date, as the range check on the row read back shows.
    project.angelegt_am = 5;
    // Taken before the insert so that the stored date can be bracketed between two readings of
    // GetToday, however long the insert takes.
    const int64_t before = GetToday();
    ASSERT_TRUE(m_db.AddBaumassnahme(project));

    CBaumassnahme read;
    read.Baumassnahme_ID = project.Baumassnahme_ID;
    ASSERT_TRUE(m_db.GetBaumassnahme(read));
    EXPECT_EQ(read.Name, "B 76");
    // The client lines are not set on the project. GetBaumassnahme fetches them from the client
    // with id 3.
    EXPECT_EQ(read.AG1, "Kreis Plön");
    EXPECT_EQ(read.AG2, "Bauamt");
    EXPECT_EQ(read.AN1, "");
    EXPECT_GE(read.angelegt_am, before);
    EXPECT_LE(read.angelegt_am, GetToday());
    EXPECT_EQ(read.geaendert_am, read.angelegt_am);
    read.Baumassnahme_ID = 77;
    EXPECT_FALSE(m_db.GetBaumassnahme(read));
}

TEST_F(ProjectDataTest, UpdateOfAnEqualRecordWritesNothing)
{
    const LONG id = AddProject("Ortsumgehung");
    // Plants 1000 as the change date. The insert has just stamped the current date, and a second
    // stamp moments later could not be told from it.
    EditRow<CTable_Baumassnahme>("Baumassnahme_ID", id, [](CTable_Baumassnahme& t) { t.m_Data.geaendert_am = 1000; });
    CBaumassnahme project;
    project.Baumassnahme_ID = id;
    ASSERT_TRUE(m_db.GetBaumassnahme(project));
    ASSERT_EQ(project.geaendert_am, 1000);
    m_db.m_bModified = false;

    // The record equals the stored row, so the call succeeds without writing: the flag stays false
    // and the row keeps 1000.
    EXPECT_TRUE(m_db.UpdateBaumassnahme(project));
    EXPECT_FALSE(m_db.m_bModified);
    CBaumassnahme stored;
    stored.Baumassnahme_ID = id;
    ASSERT_TRUE(m_db.GetBaumassnahme(stored));
    EXPECT_EQ(stored.geaendert_am, 1000);

    project.Name = "Ortsumgehung Nord";
    EXPECT_TRUE(m_db.UpdateBaumassnahme(project));
    EXPECT_TRUE(m_db.m_bModified);
    // The new stamp goes into the stored row only. The caller's record keeps its old date, so a
    // caller that needs the new one has to read the row again.
    EXPECT_EQ(project.geaendert_am, 1000);
    ASSERT_TRUE(m_db.GetBaumassnahme(stored));
    EXPECT_EQ(stored.Name, "Ortsumgehung Nord");
    EXPECT_GE(stored.geaendert_am, GetToday() - 5);
    // An id without a row makes the update fail. It does not insert.
    project.Baumassnahme_ID = 55;
    EXPECT_FALSE(m_db.UpdateBaumassnahme(project));
}

TEST_F(ProjectDataTest, WorkItemUpdateWritesOnlyWhenChangedAndRereadsTheRuleSets)
{
    const LONG id = AddWorkItem(AddProject("P"));
    // The same planted date as for the project: as long as 1000 is still there, no update has
    // stamped the row.
    EditRow<CTable_Bauleistung>("Bauleistung_ID", id, [](CTable_Bauleistung& t) { t.m_Data.geaendert_am = 1000; });
    CBauleistung work;
    ASSERT_TRUE(m_db.GetBauleistung(work, id));
    m_db.m_bModified = false;
    EXPECT_TRUE(m_db.UpdateBauleistung(work));
    EXPECT_FALSE(m_db.m_bModified);

    ZTVA_Data rule;
    rule.ZTV_Asphalt_ID = -1;
    rule.Vorschrift = "Regel der Bauleistung";
    ASSERT_TRUE(m_db.AddZTVA(rule));
    // Only the reference to the rule set changes in the work item, which is enough to count as a
    // change.
    work.ZTV_Asphalt_ID = rule.ZTV_Asphalt_ID;
    EXPECT_TRUE(m_db.UpdateBauleistung(work));
    EXPECT_TRUE(m_db.m_bModified);
    // The update also reloads the rule set inside the caller's record, so that m_ZTVA matches the
    // new ZTV_Asphalt_ID without a separate load. The load further down shows that the reference
    // was stored too.
    EXPECT_EQ(work.m_ZTVA.Vorschrift, "Regel der Bauleistung");
    CBauleistung read;
    ASSERT_TRUE(m_db.LoadBauleistung(read, id));
    EXPECT_EQ(read.m_ZTVA.Vorschrift, "Regel der Bauleistung");
    EXPECT_NE(read.geaendert_am, 1000);
}

TEST_F(ProjectDataTest, CurrentWorkItemNoneIsNotFound)
{
    CBauleistung work;
    // The value -1 stands for no current work item. It cannot be 0, since 0 is a real id: the work
    // item added below is the first of its table and gets exactly that.
    m_db.m_BL_ID = -1;
    EXPECT_FALSE(m_db.GetCurrentBauleistung(work));
    EXPECT_EQ(work.Name, "");
    m_db.m_BL_ID = AddWorkItem(0);
    EXPECT_TRUE(m_db.GetCurrentBauleistung(work));
    EXPECT_EQ(work.Name, "Bauleistung");
}

TEST_F(ProjectDataTest, SheetUpdateWithForceWritesAnUnchangedRow)
{
    const LONG sheetId = AddSheet(AddWorkItem(0), 1);
    EditRow<CTable_Aufmassblatt>("Aufmassblatt_ID", sheetId, [](CTable_Aufmassblatt& t) { t.m_Data.geaendert_am = 1000; });
    CAufmassblatt sheet;
    sheet.Aufmassblatt_ID = sheetId;
    ASSERT_TRUE(m_db.GetAufmassblatt(sheet));
    m_db.m_bModified = false;
    // Without force an unchanged sheet is skipped. With force the same record is written and its
    // change date stamped, although no column differs.
    EXPECT_TRUE(m_db.UpdateAufmassblatt(sheet, false));
    EXPECT_FALSE(m_db.m_bModified);
    EXPECT_TRUE(m_db.UpdateAufmassblatt(sheet, true));
    EXPECT_TRUE(m_db.m_bModified);
    CAufmassblatt read;
    read.Aufmassblatt_ID = sheetId;
    ASSERT_TRUE(m_db.GetAufmassblatt(read));
    EXPECT_GE(read.geaendert_am, GetToday() - 5);
}

TEST_F(ProjectDataTest, SheetByNumberLeavesThePrimaryKeyCurrent)
{
    const LONG work = AddWorkItem(0);
    AddSheet(work, 1);
    const LONG second = AddSheet(work, 2);
    // Covers a number that exists and one that does not, as the index has to be put back on both
    // ways out of the lookup.
    for (SHORT number : {SHORT(2), SHORT(7)}) {
        CAufmassblatt sheet;
        sheet.Bauleistung_ID = work;
        sheet.LfdNr = number;
        EXPECT_EQ(m_db.GetAufmassblattByNr(sheet), number == 2);
        if (number == 2) {
            EXPECT_EQ(sheet.Aufmassblatt_ID, second);
        }
        // The recordset m_pAufmassblatt outlives the call, and a DAO Seek searches by whichever
        // index is current. An index left over from the lookup by number would make a later seek
        // by id compare against the wrong column.
        EXPECT_EQ(m_db.m_pAufmassblatt->GetCurrentIndex(), "PrimaryKey");
    }
    EXPECT_EQ(m_db.GetAufmassblattCount(work), 2);
    EXPECT_EQ(m_db.GetAufmassblattCount(work + 1), 0);
}

TEST_F(ProjectDataTest, MeasurementUpdateComparesOnlyReadingsAndRemark)
{
    const LONG work = AddWorkItem(0);
    const LONG sheet = AddSheet(work, 1);
    AddMeasurement(sheet, 1.0f, 4.0f);
    // Built by hand with the same key and reading as the stored row rather than read from it, so
    // that the height is the only difference.
    CMessung m;
    m.Aufmassblatt_ID = sheet;
    m.LfdNr = 1.0f;
    m.Schicht[0] = 4.0f;
    // A changed height alone is not a reason to write. Even the later update, which does write the
    // remark, does not bring the 12.5 back through GetMessung: the test reads 0.0.
    m.Hoehen.HoeheDecke = 12.5;
    m_db.m_bModified = false;
    // The return value tells whether the row was found and the update went well. Whether anything
    // was written is reported separately through this flag.
    bool changed = false;
    EXPECT_TRUE(m_db.UpdateMessung(m, &changed));
    EXPECT_FALSE(changed);
    EXPECT_FALSE(m_db.m_bModified);
    m.Bemerkungen = "Riss";
    EXPECT_TRUE(m_db.UpdateMessung(m, &changed));
    EXPECT_TRUE(changed);
    EXPECT_TRUE(m_db.m_bModified);

    // The point is missing: false, but the measurement's own columns are read.
    CMessung read;
    // The work item is passed to GetMessung separately because the measurement row does not hold
    // it, and the point is looked up by work item and number. Once point 1 exists, the same call
    // returns true and fills in its station 0.25.
    read.Aufmassblatt_ID = sheet;
    read.LfdNr = 1.0f;
    EXPECT_FALSE(m_db.GetMessung(read, work));
    EXPECT_EQ(read.Bemerkungen, "Riss");
    EXPECT_EQ(read.Hoehen.HoeheDecke, 0.0);
    AddPoint(work, 1.0f, 0.25f);
    EXPECT_TRUE(m_db.GetMessung(read, work));
    EXPECT_EQ(read.Station, 0.25f);
}

TEST_F(ProjectDataTest, PointRowUpdateReportsWhetherItWrote)
{
    const LONG work = AddWorkItem(0);
    AddPoint(work, 3.0f, 0.3f);
    Messpunkt_Data row;
    ASSERT_TRUE(m_db.ReadMesspunktData(work, 3.0f, row));
    m_db.m_bModified = false;
    bool changed = false;
    EXPECT_TRUE(m_db.UpdateMesspunktData(row, &changed));
    EXPECT_FALSE(changed);
    EXPECT_FALSE(m_db.m_bModified);
    row.Station = 0.35f;
    EXPECT_TRUE(m_db.UpdateMesspunktData(row, &changed));
    EXPECT_TRUE(changed);
    EXPECT_TRUE(m_db.m_bModified);
    // The number is part of the point's key, so changing it addresses another row instead of
    // renumbering this one. No point 4 exists and the update fails. AppendMesspunktData then adds
    // it with the changed station 0.35, next to point 3.
    row.LfdNr = 4.0f;
    EXPECT_FALSE(m_db.UpdateMesspunktData(row, &changed));
    EXPECT_TRUE(m_db.AppendMesspunktData(row));
    CMesspunkt point;
    point.Bauleistung_ID = work;
    point.LfdNr = 4.0f;
    ASSERT_TRUE(m_db.GetMesspunkt(point));
    EXPECT_EQ(point.Station, 0.35f);
}

TEST_F(ProjectDataTest, PointUpdateComparesStationLabelAreasAndRemark)
{
    AddPoint(7, 1.0f, 0.1f);
    CMesspunkt point;
    point.Bauleistung_ID = 7;
    point.LfdNr = 1.0f;
    ASSERT_TRUE(m_db.GetMesspunkt(point));
    // The thickness is not among the compared columns, so a record that differs only in it is
    // treated as equal and not written.
    point.Dicke[0] = 5.0f;
    m_db.m_bModified = false;
    EXPECT_TRUE(m_db.UpdateMesspunkt(point));
    EXPECT_FALSE(m_db.m_bModified);
    // The area and the remark are compared. One write stores both.
    point.Flaeche[5] = 33.0f;
    point.Bemerkungen = "Naht";
    EXPECT_TRUE(m_db.UpdateMesspunkt(point));
    EXPECT_TRUE(m_db.m_bModified);
    CMesspunkt read;
    read.Bauleistung_ID = 7;
    read.LfdNr = 1.0f;
    ASSERT_TRUE(m_db.GetMesspunkt(read));
    EXPECT_EQ(read.Flaeche[5], 33.0f);
    EXPECT_EQ(read.Bemerkungen, "Naht");
    // No point 2 exists for work item 7, so there is no row to update and none is created.
    point.LfdNr = 2.0f;
    EXPECT_FALSE(m_db.UpdateMesspunkt(point));
    EXPECT_TRUE(m_db.DeleteMesspunkt(7, 1.0f));
    EXPECT_FALSE(m_db.GetMesspunkt(read));
}

TEST_F(ProjectDataTest, BillingAreaInsertTakesTheHighestIdOfAllWorkItems)
{
    CAbrBereich empty;
    empty.Bauleistung_ID = 1;
    ASSERT_TRUE(m_db.AddAbrBereich(empty));
    ASSERT_EQ(empty.AbrBer_ID, 0);
    CAbrBereich first;
    // An explicit 5 is kept since the table is no longer empty. The next area belongs to work item
    // 2, which has none yet, but still gets 6: the highest id is taken over the whole table, not
    // per work item.
    first.Bauleistung_ID = 1;
    first.AbrBer_ID = 5;
    ASSERT_TRUE(m_db.AddAbrBereich(first));
    CAbrBereich second;
    second.Bauleistung_ID = 2;
    ASSERT_TRUE(m_db.AddAbrBereich(second));
    EXPECT_EQ(second.AbrBer_ID, 6);

    second.Kostenstelle = "4711";
    m_db.m_bModified = false;
    EXPECT_TRUE(m_db.UpdateAbrBereich(second));
    EXPECT_TRUE(m_db.m_bModified);
    CAbrBereich read;
    // The id alone finds the area, which works only because ids are unique across all work items.
    read.AbrBer_ID = 6;
    ASSERT_TRUE(m_db.GetAbrBereich(read));
    EXPECT_EQ(read.Kostenstelle, "4711");
    EXPECT_EQ(read.Bauleistung_ID, 2);
    m_db.m_bModified = false;
    // A different change date does not count as a change, otherwise every stale copy of a record
    // would cause a write.
    read.geaendert_am = 1;
    EXPECT_TRUE(m_db.UpdateAbrBereich(read));
    EXPECT_FALSE(m_db.m_bModified);
    EXPECT_TRUE(m_db.DeleteAbrBereich(6));
    EXPECT_FALSE(m_db.GetAbrBereich(read));
}

TEST_F(ProjectDataTest, DeductionSettingsAreReadUpdatedByWorkItem)
{
    CAbzugsberechnung deduction;
    deduction.Bauleistung_ID = 4;
    deduction.AEP_DS = 12.5f;
    deduction.Einzel[ABR_DECKE] = TRUE;
    ASSERT_TRUE(m_db.AddAbzugsberechnung(deduction));
    CAbzugsberechnung read;
    ASSERT_TRUE(m_db.GetAbzugsberechnung(read, 4));
    EXPECT_EQ(read.Bauleistung_ID, 4);
    EXPECT_EQ(read.AEP_DS, 12.5f);
    EXPECT_TRUE(read.Einzel[ABR_DECKE]);
    m_db.m_bModified = false;
    // The row just read is equal to the stored one and is not written. Changing AEP_DS from 12.5
    // to 13 makes the next call write.
    EXPECT_TRUE(m_db.UpdateAbzugsberechnung(read));
    EXPECT_FALSE(m_db.m_bModified);
    read.AEP_DS = 13.0f;
    EXPECT_TRUE(m_db.UpdateAbzugsberechnung(read));
    EXPECT_TRUE(m_db.m_bModified);
    CAbzugsberechnung missing;
    // When the work item has no row, the passed record stays as it was, so defaults set beforehand
    // remain usable.
    missing.AEP_TS = 3.0f;
    EXPECT_FALSE(m_db.GetAbzugsberechnung(missing, 5));
    EXPECT_EQ(missing.AEP_TS, 3.0f);
}

TEST_F(ProjectDataTest, DeletingAProjectTakesEveryDependentRow)
{
    const LONG project = AddProject("Weg");
    const LONG first = AddFullWorkItem(project);
    const LONG second = AddFullWorkItem(project);
    // A second project with its own full work item shows that the cascade stops at the project
    // given.
    const LONG otherProject = AddProject("Bleibt");
    const LONG other = AddFullWorkItem(otherProject);
    // Each work item: its row, 3 sheets, 6 measurements, 2 points, object, area, deduction.
    ASSERT_EQ(RowsOfWorkItem(first), 15);
    const int before = AllRows();
    m_db.m_bModified = false;

    EXPECT_TRUE(m_db.DeleteBaumassnahme(project));
    EXPECT_TRUE(m_db.m_bModified);
    EXPECT_EQ(RowsOfWorkItem(first), 0);
    EXPECT_EQ(RowsOfWorkItem(second), 0);
    // Two work items of 15 rows each and the project's own row: 2 * 15 + 1 = 31.
    EXPECT_EQ(AllRows(), before - 31);
    EXPECT_EQ(RowsOfWorkItem(other), 15);
    EXPECT_EQ(CountRows<CTable_Baumassnahme>(m_db, "Baumassnahme_ID", otherProject), 1);
    EXPECT_FALSE(m_db.DeleteBaumassnahme(project));
}

TEST_F(ProjectDataTest, ACascadeThatFailsHalfWayKeepsEveryRow)
{
    const LONG project = AddProject("Weg");
    AddFullWorkItem(project);
    AddFullWorkItem(project);
    const int before = AllRows();
    // Writes of the cascade: one DELETE each for the measurements, sheets,
    // points, objects, billing areas, deduction rows and work items, then the
    // project's own row. Each fails in turn.
    constexpr int kWrites = 8;
    for (int n = 1; n <= kWrites; ++n) {
        SCOPED_TRACE(n);
        korvalin::dao::FailNthRowWrite(n);
        // The first seven writes are SQL deletes run on the database. The eighth removes the
        // project's row through a recordset, so its error names another source.
        const char* source = n < kWrites ? "DAO.Database" : "DAO.Recordset";
        ExpectMessageBox(DaoErrorBox(AFX_DAO_ERROR_DISK_FULL, source).c_str(), IDOK);
        m_db.m_bModified = false;
        EXPECT_FALSE(m_db.DeleteBaumassnahme(project));
        korvalin::test::VerifyMessageBoxesShown();
        EXPECT_FALSE(m_db.m_bModified);
        // Because each failed attempt is rolled back completely, the next turn can start from the
        // same rows without adding them again.
        EXPECT_EQ(AllRows(), before);
    }
    // One more than the cascade needs, so the failure is never reached and the delete runs
    // through. Setting it also restarts the count, which then has to be exactly 8.
    korvalin::dao::FailNthRowWrite(kWrites + 1);
    EXPECT_TRUE(m_db.DeleteBaumassnahme(project));
    EXPECT_EQ(korvalin::dao::RowWritesCounted(), kWrites);
    EXPECT_EQ(AllRows(), before - 31);
}

// The cascades' writes do not grow with the rows they remove: a write per
// row would make a large project's delete take minutes.
TEST_F(ProjectDataTest, CascadesWriteOncePerTableHoweverManyRowsTheyRemove)
{
    // The count of writes must be the same for 3 and for 300 measurements. Each remove function
    // takes all three ids and uses the one it needs.
    struct Cascade {
        const char* name;
        int writes;
        bool (*remove)(CDb&, LONG project, LONG work, LONG sheet);
    };
    // Deleting a work item does without the project's row and so needs one write less than
    // deleting the project. A sheet needs one for its measurements and one for itself. With
    // renumbering, every following sheet costs a write, so that number depends on the sheets but
    // not on the measurements.
    const Cascade cascades[] = {
        {"Baumassnahme", 8, [](CDb& db, LONG p, LONG, LONG) { return db.DeleteBaumassnahme(p); }},
        {"Bauleistung", 7, [](CDb& db, LONG, LONG w, LONG) { return db.DeleteBauleistung(w); }},
        {"Aufmassblatt", 2, [](CDb& db, LONG, LONG, LONG s) { return db.DeleteAufmassblatt(s); }},
        // Its points, its measurements, the two sheets after it, its row.
        {"Aufmassblatt neu nummeriert", 5,
         [](CDb& db, LONG, LONG, LONG s) { return db.DeleteAufmassblattAndRenumber(s); }},
    };
    for (const Cascade& cascade : cascades) {
        for (int measurements : {3, 300}) {
            SCOPED_TRACE(std::string(cascade.name) + ", " + std::to_string(measurements) + " measurements");
            const LONG project = AddProject("Weg");
            // A second work item in the same project, so that the project's cascade covers two of
            // them and still has to manage with 8 writes.
            AddFullWorkItem(project);
            const LONG work = AddFullWorkItem(project);
            CTable_Aufmassblatt sheets(&m_db.m_Database);
            // Sorted by number, so the first row is sheet 1 and the two others follow it. Those
            // are the two renumbering writes in the table above.
            sheets.OpenForBauleistung(work, "LfdNr");
            const LONG sheet = sheets.m_Data.Aufmassblatt_ID;
            sheets.Close();
            // One transaction around the hundreds of inserts, instead of a commit for each of
            // them.
            m_db.m_Database.BeginTrans();
            // Numbers 1 and 2 are already there from AddFullWorkItem. For 300 this adds 298
            // measurements and as many points, measured on this sheet only, so the delete with
            // renumbering has points to remove.
            for (int n = 3; n <= measurements; ++n) {
                AddMeasurement(sheet, float(n), 4.0f);
                AddPoint(work, float(n), float(n) / 100);
            }
            m_db.m_Database.CommitTrans();
            // A limit that is never reached: nothing fails, and only the count of writes is
            // wanted.
            korvalin::dao::FailNthRowWrite(1 << 30);
            EXPECT_TRUE(cascade.remove(m_db, project, work, sheet));
            EXPECT_EQ(korvalin::dao::RowWritesCounted(), cascade.writes);
            korvalin::dao::FailNthRowWrite(0);
            EXPECT_EQ(CountRows<CTable_Messung>(m_db, "Aufmassblatt_ID", sheet), 0);
            // Only the project's cascade leaves no project behind. After the others the rest is
            // removed here, as the next turn expects empty tables.
            if (CountRows<CTable_Baumassnahme>(m_db) > 0) {
                EXPECT_TRUE(m_db.DeleteBaumassnahme(project));
            }
            ASSERT_EQ(AllRows(), 0);
        }
    }
}

TEST_F(ProjectDataTest, DeletingAWorkItemTakesItsRowsAndLeavesItsProject)
{
    const LONG project = AddProject("P");
    const LONG work = AddFullWorkItem(project);
    const LONG other = AddFullWorkItem(project);
    m_db.m_bModified = false;
    EXPECT_TRUE(m_db.DeleteBauleistung(work));
    EXPECT_TRUE(m_db.m_bModified);
    EXPECT_EQ(RowsOfWorkItem(work), 0);
    EXPECT_EQ(RowsOfWorkItem(other), 15);
    EXPECT_EQ(CountRows<CTable_Baumassnahme>(m_db), 1);
    m_db.m_bModified = false;
    // The row is already gone. The call reports that with false and must not mark the data as
    // modified.
    EXPECT_FALSE(m_db.DeleteBauleistung(work));
    EXPECT_FALSE(m_db.m_bModified);
}

TEST_F(ProjectDataTest, DeletingASheetTakesItsMeasurements)
{
    const LONG work = AddFullWorkItem(AddProject("P"));
    CTable_Aufmassblatt sheets(&m_db.m_Database);
    sheets.OpenForBauleistung(work, "LfdNr");
    const LONG sheet = sheets.m_Data.Aufmassblatt_ID;
    sheets.Close();
    EXPECT_TRUE(m_db.DeleteAufmassblatt(sheet));
    EXPECT_EQ(CountRows<CTable_Messung>(m_db, "Aufmassblatt_ID", sheet), 0);
    EXPECT_EQ(CountRows<CTable_Aufmassblatt>(m_db, "Bauleistung_ID", work), 2);
    // This delete leaves the points alone, even where no sheet measures them any more. Removing
    // them is up to DeleteAufmassblattAndRenumber.
    EXPECT_EQ(CountRows<CTable_Messpunkt>(m_db, "Bauleistung_ID", work), 2);
    EXPECT_FALSE(m_db.DeleteAufmassblatt(sheet));
}

// Four sheets numbered 1 to 4 with change date 0; sheet 2 measures points 1
// and 2, sheet 3 measures point 2 too, and point 3 has no measurement.
class SheetDeleteTest : public ProjectDataTest {
protected:
    void SetUp() override
    {
        ProjectDataTest::SetUp();
        m_work = AddWorkItem(AddProject("P"));
        for (SHORT n = 1; n <= 4; ++n) {
            m_sheets.push_back(AddSheet(m_work, n));
            // The inserts stamp the current date. With 0 in every row, a sheet that the
            // renumbering touched can be told from one it left alone.
            EditRow<CTable_Aufmassblatt>("Aufmassblatt_ID", m_sheets.back(),
                                         [](CTable_Aufmassblatt& t) { t.m_Data.geaendert_am = 0; });
        }
        for (float n : {1.0f, 2.0f, 3.0f})
            AddPoint(m_work, n, n / 10);
        // The vector counts from 0, so m_sheets[1] is the sheet with number 2 and m_sheets[2] the
        // one with number 3.
        AddMeasurement(m_sheets[1], 1.0f, 4.0f);
        AddMeasurement(m_sheets[1], 2.0f, 4.5f);
        AddMeasurement(m_sheets[2], 2.0f, 5.0f);
        // Comes last, because the inserts above set the flag.
        m_db.m_bModified = false;
    }
    struct SheetRow {
        LONG id;
        SHORT number;
        LONG changed;
        // Compares all three members, which lets whole lists of sheets be checked with one
        // EXPECT_EQ.
        bool operator==(const SheetRow&) const = default;
    };
    // Ordered by id rather than by number, since the numbers are what the tested delete changes.
    // The rows thus stay in the order in which they were added.
    std::vector<SheetRow> Sheets()
    {
        std::vector<SheetRow> rows;
        CTable_Aufmassblatt sheets(&m_db.m_Database);
        sheets.OpenForBauleistung(m_work, "Aufmassblatt_ID");
        for (; !sheets.IsEOF(); sheets.MoveNext())
            rows.push_back({sheets.m_Data.Aufmassblatt_ID, sheets.m_Data.LfdNr, sheets.m_Data.geaendert_am});
        sheets.Close();
        return rows;
    }
    std::vector<float> Points()
    {
        std::vector<float> numbers;
        CTable_Messpunkt points(&m_db.m_Database);
        points.m_strFilter.Format("Bauleistung_ID = %d", int(m_work));
        points.m_strSort = "LfdNr";
        points.Open(dbOpenDynaset);
        for (; !points.IsEOF(); points.MoveNext())
            numbers.push_back(points.m_Data.LfdNr);
        points.Close();
        return numbers;
    }

    LONG m_work = -1;
    std::vector<LONG> m_sheets;
};

TEST_F(SheetDeleteTest, DeletesTheSheetItsOwnPointsAndClosesTheGapInTheNumbers)
{
    const LONG before = static_cast<LONG>(GetToday());
    ASSERT_TRUE(m_db.DeleteAufmassblattAndRenumber(m_sheets[1]));
    EXPECT_TRUE(m_db.m_bModified);
    const std::vector<SheetRow> sheets = Sheets();
    ASSERT_EQ(sheets.size(), 3u);
    // Sheet 1 lies before the gap, so it keeps its number and its date 0. The former sheets 3 and
    // 4 move up to 2 and 3, and the renumbering stamps their change date.
    EXPECT_EQ(sheets[0], (SheetRow{m_sheets[0], 1, 0}));
    EXPECT_EQ(sheets[1].id, m_sheets[2]);
    EXPECT_EQ(sheets[1].number, 2);
    EXPECT_GE(sheets[1].changed, before);
    EXPECT_EQ(sheets[2].id, m_sheets[3]);
    EXPECT_EQ(sheets[2].number, 3);
    EXPECT_EQ(CountRows<CTable_Messung>(m_db, "Aufmassblatt_ID", m_sheets[1]), 0);
    EXPECT_EQ(CountRows<CTable_Messung>(m_db, "Aufmassblatt_ID", m_sheets[2]), 1);
    // Point 2 is still measured by the former sheet 3; point 3 was never on the sheet.
    EXPECT_EQ(Points(), (std::vector<float>{2.0f, 3.0f}));

    // A repeated call finds no sheet with this id. It must not renumber again, or the remaining
    // sheets would lose their sequence.
    m_db.m_bModified = false;
    EXPECT_FALSE(m_db.DeleteAufmassblattAndRenumber(m_sheets[1]));
    EXPECT_FALSE(m_db.m_bModified);
    EXPECT_EQ(Sheets(), sheets);
}

TEST_F(SheetDeleteTest, AWriteThatFailsAnywhereKeepsEverySheetNumberAndPoint)
{
    const std::vector<SheetRow> sheets = Sheets();
    const std::vector<float> points = Points();
    const int measurements = CountRows<CTable_Messung>(m_db);
    // The DELETEs of the points only the sheet measures and of its
    // measurements, the numbers of sheets 3 and 4, the sheet's row.
    constexpr int kWrites = 5;
    for (int n = 1; n <= kWrites; ++n) {
        SCOPED_TRACE(n);
        korvalin::dao::FailNthRowWrite(n);
        // The two deletes, of points and of measurements, run on the database. The two new numbers
        // and the sheet's own row are written through recordsets.
        ExpectMessageBox(DaoErrorBox(AFX_DAO_ERROR_DISK_FULL, n <= 2 ? "DAO.Database" : "DAO.Recordset").c_str(),
                         IDOK);
        EXPECT_FALSE(m_db.DeleteAufmassblattAndRenumber(m_sheets[1]));
        korvalin::test::VerifyMessageBoxesShown();
        // Not reset inside the loop: SetUp left it false, and no failed attempt may set it.
        EXPECT_FALSE(m_db.m_bModified);
        EXPECT_EQ(Sheets(), sheets);
        EXPECT_EQ(Points(), points);
        EXPECT_EQ(CountRows<CTable_Messung>(m_db), measurements);
    }
    korvalin::dao::FailNthRowWrite(kWrites + 1);
    EXPECT_TRUE(m_db.DeleteAufmassblattAndRenumber(m_sheets[1]));
    EXPECT_EQ(korvalin::dao::RowWritesCounted(), kWrites);
}

TEST_F(ProjectDataTest, NewRecordsDoNotInheritRowsLeftUnderTheirId)
{
    // An older file may hold rows of a deleted work item 1 and sheet 1.
    AddWorkItem(0);
    // Rows for work item 1, which does not exist yet, as only work item 0 has been added. Their
    // inserts succeed without a parent row.
    AddPoint(1, 1.0f, 0.1f);
    CBLObjekt object;
    object.Bauleistung_ID = 1;
    object.LfdNr = 1;
    ASSERT_TRUE(m_db.AddObjekt(object));
    AddMeasurement(1, 1.0f, 3.0f);
    CAbzugsberechnung deduction;
    deduction.Bauleistung_ID = 1;
    ASSERT_TRUE(m_db.AddAbzugsberechnung(deduction));

    CAbrBereich area;
    area.Bauleistung_ID = 1;
    ASSERT_TRUE(m_db.AddAbrBereich(area));

    EXPECT_EQ(AddWorkItem(0), 1);
    // The insert hands out id 1 and clears what was stored under it: the point, the object, the
    // deduction row and the billing area. Only the new row itself is left.
    EXPECT_EQ(RowsOfWorkItem(1), 1);
    AddSheet(0, 1);
    // The first sheet gets id 0, so the second one is the sheet 1 to which the leftover
    // measurement belonged. That measurement must go when the id is taken, not before, and is
    // therefore counted by sheet id.
    EXPECT_EQ(AddSheet(0, 2), 1);
    EXPECT_EQ(CountRows<CTable_Messung>(m_db, "Aufmassblatt_ID", 1), 0);
}

TEST_F(ProjectDataTest, NewProjectDoesNotInheritWorkItemsLeftUnderItsId)
{
    // Project 1 of an older file was deleted without its work item 5 and that one's rows.
    ASSERT_EQ(AddProject("Erste"), 0);
    // A full work item of project 0. It must come through the clean-up for project 1 untouched.
    const LONG kept = AddFullWorkItem(0);
    const int keptRows = RowsOfWorkItem(kept);
    CBauleistung stale;
    stale.Bauleistung_ID = 5;
    stale.Baumassnahme_ID = 1;
    ASSERT_TRUE(m_db.AddBauleistung(stale));
    ASSERT_EQ(stale.Bauleistung_ID, 5);
    const LONG sheet = AddSheet(5, 1);
    AddMeasurement(sheet, 1.0f, 4.0f);
    AddPoint(5, 1.0f, 0.1f);
    // The work item's row, one sheet, one measurement and one point.
    ASSERT_EQ(RowsOfWorkItem(5), 4);

    // Taking id 1 removes the leftover work items of that project together with everything below
    // them, just as deleting the project would.
    EXPECT_EQ(AddProject("Zweite"), 1);
    EXPECT_EQ(CountRows<CTable_Bauleistung>(m_db, "Baumassnahme_ID", 1), 0);
    EXPECT_EQ(RowsOfWorkItem(5), 0);
    EXPECT_EQ(CountRows<CTable_Messung>(m_db, "Aufmassblatt_ID", sheet), 0);
    EXPECT_EQ(RowsOfWorkItem(kept), keptRows);
}

// A delete of the project data and the one row it is tried on.
struct LastRowDelete {
    const char* name;
    // Adds a single row to empty tables. Where the record has a generated id, this first row gets
    // 0, which is the key that remove uses for it.
    void (*seed)(CDb&);
    // Deletes the seeded row, or a key that no row has.
    bool (*remove)(CDb&, bool seeded);
};

// Id 9 is never given out here. Measurements and points are keyed by two values, so the miss keeps
// the parent's id 2 and differs only in the number: 2.5 instead of 1.5.
const LastRowDelete kLastRowDeletes[] = {
    {"Baumassnahme", [](CDb& db) { CBaumassnahme r; db.AddBaumassnahme(r); },
     [](CDb& db, bool seeded) { return db.DeleteBaumassnahme(seeded ? 0 : 9); }},
    {"Bauleistung", [](CDb& db) { CBauleistung r; db.AddBauleistung(r); },
     [](CDb& db, bool seeded) { return db.DeleteBauleistung(seeded ? 0 : 9); }},
    {"Aufmassblatt", [](CDb& db) { CAufmassblatt r; db.AddAufmassblatt(r); },
     [](CDb& db, bool seeded) { return db.DeleteAufmassblatt(seeded ? 0 : 9); }},
    {"Abrechnungsbereich", [](CDb& db) { CAbrBereich r; db.AddAbrBereich(r); },
     [](CDb& db, bool seeded) { return db.DeleteAbrBereich(SHORT(seeded ? 0 : 9)); }},
    {"Messung", [](CDb& db) { CMessung r; r.Aufmassblatt_ID = 2; r.LfdNr = 1.5f; db.AddMessung(r); },
     [](CDb& db, bool seeded) { return db.DeleteMessung(2, seeded ? 1.5f : 2.5f); }},
    {"Messpunkt", [](CDb& db) { CMesspunkt r; r.Bauleistung_ID = 2; r.LfdNr = 1.5f; db.AddMesspunkt(r); },
     [](CDb& db, bool seeded) { return db.DeleteMesspunkt(2, seeded ? 1.5f : 2.5f); }},
};

TEST_F(ProjectDataTest, DeletingTheLastRowOfATableCountsAsDone)
{
    for (const LastRowDelete& c : kLastRowDeletes) {
        SCOPED_TRACE(c.name);
        c.seed(m_db);
        // Relies on the previous entry having removed its own row, and makes sure that the row
        // deleted next really is the last one.
        ASSERT_EQ(AllRows(), 1);
        m_db.m_bModified = false;
        // The miss comes first, while the row is still there, to show that a wrong key neither
        // deletes it nor sets the flag.
        EXPECT_FALSE(c.remove(m_db, false));
        EXPECT_FALSE(m_db.m_bModified);
        // After this delete the table has no record left to move to. That must not be reported as
        // a failure.
        EXPECT_TRUE(c.remove(m_db, true));
        EXPECT_TRUE(m_db.m_bModified);
        EXPECT_EQ(AllRows(), 0);
        // The same key again, now on an empty table, is a plain miss.
        EXPECT_FALSE(c.remove(m_db, true));
    }
}

TEST_F(ProjectDataTest, SheetWithoutCalibrationDateTakesThatOfTheLastSheet)
{
    CAufmassblatt first;
    first.Aufmassblatt_ID = -1;
    first.LastKalDate = 1600000000;
    ASSERT_TRUE(m_db.AddAufmassblatt(first));
    // The second sheet leaves LastKalDate unset, and the insert fills in the 1600000000 of the
    // sheet before.
    CAufmassblatt second;
    second.Aufmassblatt_ID = -1;
    second.LfdNr = 2;
    ASSERT_TRUE(m_db.AddAufmassblatt(second));
    // The values are checked in the passed record, without reading the row again: the insert
    // writes the calibration date and both stamps back to the caller.
    EXPECT_EQ(second.LastKalDate, 1600000000);
    EXPECT_GE(second.angelegt_am, GetToday() - 5);
    EXPECT_EQ(second.geaendert_am, second.angelegt_am);
}

TEST_F(ProjectDataTest, ObjectOfAWorkItemIsReadByNumber)
{
    CBLObjekt object;
    object.Bauleistung_ID = 3;
    object.LfdNr = 2;
    object.Name = "Durchlass";
    object.Station_Anfang = 1.25f;
    object.Station_Ende = 1.5f;
    object.LZA = "li";
    object.Messwerte_erfassen = TRUE;
    ASSERT_TRUE(m_db.AddObjekt(object));
    CBLObjekt read;
    // Work item and number are enough to find the object. Its other columns are filled from the
    // row.
    read.Bauleistung_ID = 3;
    read.LfdNr = 2;
    ASSERT_TRUE(m_db.GetObjektByNr(read));
    EXPECT_EQ(read.Name, "Durchlass");
    EXPECT_EQ(read.Station_Ende, 1.5f);
    EXPECT_EQ(read.LZA, "li");
    EXPECT_TRUE(read.Messwerte_erfassen);
    read.LfdNr = 3;
    EXPECT_FALSE(m_db.GetObjektByNr(read));
}

} // namespace
