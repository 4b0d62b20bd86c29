// The gateway's reference-data operations on a real database file: the
// smallest-unused-id rule of find-or-add over every reference table, exact
// text comparison, updates that write only a changed row, deletes, the gets
// with their empty texts, the id lookups by name and the splitting of
// position-to-axis schemes.
#include "data/records/CAG.h"
#include "data/records/CGegenpol.h"
#include "data/records/CGeraetetyp.h"
#include "data/records/CLZA.h"
#include "data/records/CMessmethode.h"
#include "data/records/COrt.h"
#include "data/records/CTPD.h"
#include "data/tables/CTable_AG.h"
#include "data/tables/CTable_Gegenpol.h"
#include "data/tables/CTable_Geraetetyp.h"
#include "data/tables/CTable_LZA.h"
#include "data/tables/CTable_Messmethode.h"
#include "data/tables/CTable_Ort.h"
#include "data/tables/CTable_QSNr.h"
#include "data/tables/CTable_TPD.h"
#include "data/tables/CTable_Waehrung.h"
#include "data/records/CWaehrung.h"
#include "data/records/CBauleistung.h"
#include "data/gateway/DbAccess.h"
#include "tests/data/GatewayFixture.h"
#include "tests/support/MessageBoxQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using korvalin::test::CountRows;
using korvalin::test::DaoErrorBox;
using korvalin::test::EmptyTable;
using korvalin::test::ExpectMessageBox;
using korvalin::test::GatewayTest;

// A TPD row with the given id, written past the id rule of CDb::AddTPD,
// which gives the first row of an empty table id 0.
bool AddTpdRow(CDb& db, int id, const char* text)
{
    // The row goes straight through the recordset: the columns are assigned after AddNew and reach
    // the table with Update. The tests need this because they seed ids such as 1 or 4 into an
    // emptied TPD table, where the gateway's own insert would store 0 instead.
    CTable_TPD table(&db.m_Database);
    table.Open(dbOpenDynaset);
    table.AddNew();
    table.TPD_ID = SHORT(id);
    table.Vorschrift = text;
    table.Update();
    table.Close();
    // A constant result, there only so that the function fits the add pointer of TextTable.
    return true;
}

// One reference table seen through its one (or first) text column.
struct TextTable {
    // Goes into the trace text, so that a failure inside the shared loops tells which table it
    // belongs to.
    const char* name;
    // Plain function pointers are enough here, because instances of a function template and
    // lambdas without captures both convert to them.
    void (*empty)(CDb&);
    // Must store exactly the id it is given, since the expected ids of the tests are worked out
    // from the seeded ones.
    bool (*add)(CDb&, int id, const char* text);
    // Returns the operation's result; recordId is the id left in the record.
    int (*findOrAdd)(CDb&, const char* text, int& recordId);
    // Counts rows in the table itself, so that an insert is proved by the database and not only by
    // the returned id.
    int (*count)(CDb&);
};

// Three tests loop over this array, so an entry added here is covered by all of them. Each entry
// needs to fill only the text column it compares; the remaining columns keep what the record's
// constructor gives them, in the seeded rows as in the searched record.
const TextTable kTextTables[] = {
    {"Auftraggeber", EmptyTable<CTable_AG>,
     [](CDb& db, int id, const char* text) {
         CAG r;
         r.Auftraggeber_ID = SHORT(id);
         r.AG1 = text;
         return db.AddAG(r);
     },
     [](CDb& db, const char* text, int& recordId) {
         CAG r;
         r.AG1 = text;
         int result = db.FindOrAddAG(r);
         // Read after the call, because the gateway writes the id of the found or inserted row
         // back into the record. Handing it out beside the result lets the tests check that both
         // agree.
         recordId = r.Auftraggeber_ID;
         return result;
     },
     [](CDb& db) { return CountRows<CTable_AG>(db); }},
    {"Auftragnehmer", EmptyTable<CTable_AN>,
     [](CDb& db, int id, const char* text) {
         CAN r;
         r.Auftragnehmer_ID = SHORT(id);
         r.AN1 = text;
         return db.AddAN(r);
     },
     [](CDb& db, const char* text, int& recordId) {
         CAN r;
         r.AN1 = text;
         int result = db.FindOrAddAN(r);
         recordId = r.Auftragnehmer_ID;
         return result;
     },
     [](CDb& db) { return CountRows<CTable_AN>(db); }},
    {"Gegenpol", EmptyTable<CTable_Gegenpol>,
     [](CDb& db, int id, const char* text) {
         CGegenpol r;
         r.Gegenpol_ID = SHORT(id);
         r.Gegenpol = text;
         return db.AddGegenpol(r);
     },
     [](CDb& db, const char* text, int& recordId) {
         CGegenpol r;
         r.Gegenpol = text;
         int result = db.FindOrAddGegenpol(r);
         recordId = r.Gegenpol_ID;
         return result;
     },
     [](CDb& db) { return CountRows<CTable_Gegenpol>(db); }},
    {"Geraetetyp", EmptyTable<CTable_Geraetetyp>,
     [](CDb& db, int id, const char* text) {
         CGeraetetyp r;
         r.Geraetetyp_ID = SHORT(id);
         r.Geraetetyp = text;
         return db.AddGeraetetyp(r);
     },
     [](CDb& db, const char* text, int& recordId) {
         CGeraetetyp r;
         r.Geraetetyp = text;
         int result = db.FindOrAddGeraetetyp(r);
         recordId = r.Geraetetyp_ID;
         return result;
     },
     [](CDb& db) { return CountRows<CTable_Geraetetyp>(db); }},
    {"Messmethode", EmptyTable<CTable_Messmethode>,
     [](CDb& db, int id, const char* text) {
         CMessmethode r;
         r.Messmethode_ID = SHORT(id);
         r.Messmethode = text;
         return db.AddMessmethode(r);
     },
     [](CDb& db, const char* text, int& recordId) {
         CMessmethode r;
         r.Messmethode = text;
         int result = db.FindOrAddMessmethode(r);
         recordId = r.Messmethode_ID;
         return result;
     },
     [](CDb& db) { return CountRows<CTable_Messmethode>(db); }},
    {"QSNr", EmptyTable<CTable_QSNr>,
     [](CDb& db, int id, const char* text) {
         CQSNr r;
         r.QSNr_ID = SHORT(id);
         r.QSNr = text;
         return db.AddQSNr(r);
     },
     [](CDb& db, const char* text, int& recordId) {
         CQSNr r;
         r.QSNr = text;
         int result = db.FindOrAddQSNr(r);
         recordId = r.QSNr_ID;
         return result;
     },
     [](CDb& db) { return CountRows<CTable_QSNr>(db); }},
    {"Lage_zur_Achse", EmptyTable<CTable_LZA>,
     [](CDb& db, int id, const char* text) {
         CLZA r;
         r.LZA_ID = SHORT(id);
         r.LZA = text;
         return db.AddLZA(r);
     },
     [](CDb& db, const char* text, int& recordId) {
         CLZA r;
         r.LZA = text;
         int result = db.FindOrAddLZA(r);
         recordId = r.LZA_ID;
         return result;
     },
     [](CDb& db) { return CountRows<CTable_LZA>(db); }},
    {"TPD", EmptyTable<CTable_TPD>,
     AddTpdRow,
     [](CDb& db, const char* text, int& recordId) {
         CTPD r;
         r.Vorschrift = text;
         int result = db.FindOrAddTPD(r);
         recordId = r.TPD_ID;
         return result;
     },
     [](CDb& db) { return CountRows<CTable_TPD>(db); }},
};

// Ids seeded into an emptied table and the id the next insert must get, which is the smallest
// number from 0 upwards that is not among them.
struct IdCase {
    // Inserted in the order given, which need not be ascending.
    std::vector<int> present;
    int expected;
};

// The cases are an empty table, a gap in the middle (0, 1, 3 gives 2), a gap at the start (1, 2
// gives 0), no gap at all (0 to 4 gives 5) and rows stored in descending order (3, 1, 0 gives 2).
// The last one fails if the search for a gap relies on the order in which rows were inserted.
const IdCase kIdCases[] = {
    {{}, 0},
    {{0, 1, 3}, 2},
    {{1, 2}, 0},
    {{0, 1, 2, 3, 4}, 5},
    {{3, 1, 0}, 2},
};

TEST_F(GatewayTest, FindOrAddInsertsWithTheSmallestUnusedIdWhenNothingMatches)
{
    for (const TextTable& table : kTextTables)
        for (const IdCase& c : kIdCases) {
            SCOPED_TRACE(std::string(table.name) + " with " + std::to_string(c.present.size()) + " rows");
            // Emptied for each case, because rows left from the case before would occupy ids and
            // change the expected gap.
            table.empty(m_db);
            // The seeded texts are "Zeile 0", "Zeile 1" and so on, so none of them can match the
            // searched "Neu".
            for (int id : c.present)
                ASSERT_TRUE(table.add(m_db, id, ("Zeile " + std::to_string(id)).c_str()));
            // Cleared after seeding, so that the flag seen below can come only from the
            // find-or-add.
            m_db.m_bModified = false;
            // A value no case expects, which shows that the operation really wrote the id into the
            // record.
            int recordId = -7;
            EXPECT_EQ(table.findOrAdd(m_db, "Neu", recordId), c.expected);
            EXPECT_EQ(recordId, c.expected);
            EXPECT_EQ(table.count(m_db), int(c.present.size()) + 1);
            EXPECT_TRUE(m_db.m_bModified);
            // Found now, by content: no second row.
            m_db.m_bModified = false;
            // This search uses a new record with the same text. It must give the id of the row
            // just inserted and leave the modified flag alone, because finding is not a change.
            EXPECT_EQ(table.findOrAdd(m_db, "Neu", recordId), c.expected);
            EXPECT_EQ(table.count(m_db), int(c.present.size()) + 1);
            EXPECT_FALSE(m_db.m_bModified);
        }
}

TEST_F(GatewayTest, FindOrAddComparesTextsExactly)
{
    // Each variant differs from the stored text in one respect: letter case, a trailing blank, a
    // leading blank, or a doubled blank inside. A comparison that trims, folds case or merges
    // blanks would take one of them for the stored row.
    const char* variants[] = {"müller bau", "Müller Bau ", " Müller Bau", "Müller  Bau"};
    for (const TextTable& table : kTextTables) {
        SCOPED_TRACE(table.name);
        table.empty(m_db);
        // Id 4 leaves 0 to 3 free for exactly four variants. A variant wrongly taken for the
        // stored text would return 4 and not the small id expected for it.
        ASSERT_TRUE(table.add(m_db, 4, "Müller Bau"));
        int recordId = 0;
        EXPECT_EQ(table.findOrAdd(m_db, "Müller Bau", recordId), 4);
        // Counts the inserted variants and is at the same time the next expected id: 0, 1, 2, 3.
        int added = 0;
        for (const char* text : variants) {
            EXPECT_EQ(table.findOrAdd(m_db, text, recordId), added) << text;
            ++added;
        }
        // The stored row and the four variants.
        EXPECT_EQ(table.count(m_db), 5);
    }
}

TEST_F(GatewayTest, FindOrAddReturnsMinusOneWhenTheInsertFails)
{
    for (const TextTable& table : kTextTables) {
        SCOPED_TRACE(table.name);
        table.empty(m_db);
        ASSERT_TRUE(table.add(m_db, 0, "Alt"));
        const int before = table.count(m_db);
        // Armed only after the seeding, because the seeding writes a row too and would otherwise
        // take the failure.
        korvalin::dao::FailNthRowWrite(1);
        // The error is reported to the user in a message box, so the box and its answer have to be
        // queued before the call that raises it.
        ExpectMessageBox(DaoErrorBox(AFX_DAO_ERROR_DISK_FULL).c_str(), IDOK);
        int recordId = 0;
        EXPECT_EQ(table.findOrAdd(m_db, "Neu", recordId), -1);
        // Checks that the queued box was really shown; the result -1 alone would not prove that
        // the error was reported.
        korvalin::test::VerifyMessageBoxesShown();
        EXPECT_EQ(table.count(m_db), before);
        // The pending row was abandoned: the next insert works.
        EXPECT_EQ(table.findOrAdd(m_db, "Neu", recordId), 1);
    }
}

TEST_F(GatewayTest, FindOrAddClientComparesAllThreeLines)
{
    // Starts from no rows, so that the stored client is given id 0 and the next insert 1.
    EmptyTable<CTable_AG>(m_db);
    CAG stored;
    stored.Auftraggeber_ID = 0;
    stored.AG1 = "Landesbetrieb Straßenbau";
    stored.AG2 = "Niederlassung Nord";
    stored.AG3 = "Kiel";
    ASSERT_TRUE(m_db.AddAG(stored));

    CAG same = stored;
    // The id takes no part in the comparison. The 9 must be replaced by the id of the matching
    // row.
    same.Auftraggeber_ID = 9;
    EXPECT_EQ(m_db.FindOrAddAG(same), 0);
    EXPECT_EQ(same.Auftraggeber_ID, 0);
    CAG otherCase = stored;
    // Only the third line differs, and only in case. A search that stopped after the first line or
    // two would return 0 here.
    otherCase.AG3 = "KIEL";
    EXPECT_EQ(m_db.FindOrAddAG(otherCase), 1);
    EXPECT_EQ(CountRows<CTable_AG>(m_db), 2);
}

TEST_F(GatewayTest, FindOrAddGeraetetypIgnoresInfoAndStoresAnEmptyTypeAsBlank)
{
    // Two ways in which this table departs from a plain comparison of all columns: one column is
    // left out of the match, and an empty type is turned into a blank before it is stored.
    EmptyTable<CTable_Geraetetyp>(m_db);
    CGeraetetyp gauge;
    gauge.Geraetetyp = "MIT-SCAN";
    gauge.Geraetename = "T2";
    gauge.Lastcalib = "01.02.2025";
    gauge.Info = "alt";
    EXPECT_EQ(m_db.FindOrAddGeraetetyp(gauge), 0);
    CGeraetetyp otherInfo = gauge;
    // With type, name and calibration date equal, a different Info still finds row 0, so the new
    // Info is not stored by a find-or-add.
    otherInfo.Info = "neu";
    EXPECT_EQ(m_db.FindOrAddGeraetetyp(otherInfo), 0);

    CGeraetetyp untyped;
    // The type stays empty. Since the name is T3, the gauge stored above cannot match and a second
    // row is inserted.
    untyped.Geraetename = "T3";
    EXPECT_EQ(m_db.FindOrAddGeraetetyp(untyped), 1);
    CGeraetetyp read;
    ASSERT_TRUE(m_db.GetGeraetetyp(read, 1));
    // The row holds one blank where the record had an empty text. The search has to apply the same
    // replacement, or an empty type would never equal its own stored row.
    EXPECT_EQ(read.Geraetetyp, " ");
    // The same empty type again finds the blank row instead of adding a copy.
    CGeraetetyp again;
    again.Geraetename = "T3";
    EXPECT_EQ(m_db.FindOrAddGeraetetyp(again), 1);
    // One row for the first gauge and one for the untyped gauge, after four calls.
    EXPECT_EQ(CountRows<CTable_Geraetetyp>(m_db), 2);
}

// One update operation with a changed and an unchanged record.
struct UpdateCase {
    // Names the failing table in the trace.
    const char* name;
    // Adds row 3 and returns the update of row 3 with text, of id 3 or of the missing id 8.
    bool (*update)(CDb&, int id, const char* text);
    // Empties the table and adds row 3 with the text "alt". The update function adds nothing
    // itself, so seed has to run before it.
    void (*seed)(CDb&);
};

// The varying text goes into a later column where the table has one (AG2, AN3, Info), so that the
// check for changes is tested beyond the first column. The fixed texts "A" and "G" must be the
// same in update and seed, or an update with "alt" would count as a change. Other code picks
// entries by index, so new entries belong at the end.
const UpdateCase kUpdates[] = {
    {"AG", [](CDb& db, int id, const char* text) { CAG r; r.Auftraggeber_ID = SHORT(id); r.AG1 = "A"; r.AG2 = text; return db.UpdateAG(r); },
     [](CDb& db) { EmptyTable<CTable_AG>(db); CAG r; r.Auftraggeber_ID = 3; r.AG1 = "A"; r.AG2 = "alt"; db.AddAG(r); }},
    {"AN", [](CDb& db, int id, const char* text) { CAN r; r.Auftragnehmer_ID = SHORT(id); r.AN1 = "A"; r.AN3 = text; return db.UpdateAN(r); },
     [](CDb& db) { EmptyTable<CTable_AN>(db); CAN r; r.Auftragnehmer_ID = 3; r.AN1 = "A"; r.AN3 = "alt"; db.AddAN(r); }},
    {"Gegenpol", [](CDb& db, int id, const char* text) { CGegenpol r; r.Gegenpol_ID = SHORT(id); r.Gegenpol = text; return db.UpdateGegenpol(r); },
     [](CDb& db) { EmptyTable<CTable_Gegenpol>(db); CGegenpol r; r.Gegenpol_ID = 3; r.Gegenpol = "alt"; db.AddGegenpol(r); }},
    {"Geraetetyp", [](CDb& db, int id, const char* text) { CGeraetetyp r; r.Geraetetyp_ID = SHORT(id); r.Geraetetyp = "G"; r.Info = text; return db.UpdateGeraetetyp(r); },
     [](CDb& db) { EmptyTable<CTable_Geraetetyp>(db); CGeraetetyp r; r.Geraetetyp_ID = 3; r.Geraetetyp = "G"; r.Info = "alt"; db.AddGeraetetyp(r); }},
    {"Messmethode", [](CDb& db, int id, const char* text) { CMessmethode r; r.Messmethode_ID = SHORT(id); r.Messmethode = text; return db.UpdateMessmethode(r); },
     [](CDb& db) { EmptyTable<CTable_Messmethode>(db); CMessmethode r; r.Messmethode_ID = 3; r.Messmethode = "alt"; db.AddMessmethode(r); }},
    {"QSNr", [](CDb& db, int id, const char* text) { CQSNr r; r.QSNr_ID = SHORT(id); r.QSNr = text; return db.UpdateQSNr(r); },
     [](CDb& db) { EmptyTable<CTable_QSNr>(db); CQSNr r; r.QSNr_ID = 3; r.QSNr = "alt"; db.AddQSNr(r); }},
    {"LZA", [](CDb& db, int id, const char* text) { CLZA r; r.LZA_ID = SHORT(id); r.LZA = text; return db.UpdateLZA(r); },
     [](CDb& db) { EmptyTable<CTable_LZA>(db); CLZA r; r.LZA_ID = 3; r.LZA = "alt"; db.AddLZA(r); }},
    {"Ort", [](CDb& db, int id, const char* text) { COrt r; r.Ort_ID = SHORT(id); r.Ort = text; return db.UpdateOrt(r); },
     [](CDb& db) { EmptyTable<CTable_Ort>(db); COrt r; r.Ort_ID = 3; r.Ort = "alt"; db.AddOrt(r); }},
    {"TPD", [](CDb& db, int id, const char* text) { CTPD r; r.TPD_ID = SHORT(id); r.Vorschrift = text; return db.UpdateTPD(r); },
     [](CDb& db) { EmptyTable<CTable_TPD>(db); AddTpdRow(db, 3, "alt"); }},
};

TEST_F(GatewayTest, UpdatesWriteOnlyAChangedRowAndReportAMissingOne)
{
    // For each table the steps are: the same text, a missing row, a new text, and the new text
    // again. The flag is the evidence for a write, since the result is true for an unchanged row
    // as well.
    for (const UpdateCase& c : kUpdates) {
        SCOPED_TRACE(c.name);
        c.seed(m_db);
        m_db.m_bModified = false;
        // Equal to the seeded row: the update succeeds without writing.
        EXPECT_TRUE(c.update(m_db, 3, "alt"));
        EXPECT_FALSE(m_db.m_bModified);
        // There is no row 8. The update must fail and must not insert the row instead.
        EXPECT_FALSE(c.update(m_db, 8, "neu"));
        EXPECT_FALSE(m_db.m_bModified);
        EXPECT_TRUE(c.update(m_db, 3, "neu"));
        EXPECT_TRUE(m_db.m_bModified);
        m_db.m_bModified = false;
        // The same call as before is now without effect, because "neu" is what the table holds.
        // This shows that the first call reached the database and that the comparison reads the
        // stored row.
        EXPECT_TRUE(c.update(m_db, 3, "neu"));
        EXPECT_FALSE(m_db.m_bModified);
    }
}

TEST_F(GatewayTest, UpdatedTextsAreStored)
{
    // Entry 0 is the client table, whose varying text is the second line; the first line must come
    // back unchanged as "A".
    kUpdates[0].seed(m_db);
    ASSERT_TRUE(kUpdates[0].update(m_db, 3, "Hafenstraße 1"));
    CAG read;
    ASSERT_TRUE(m_db.GetAG(read, 3));
    EXPECT_EQ(read.AG1, "A");
    EXPECT_EQ(read.AG2, "Hafenstraße 1");
}

// One delete operation with the seeding and counting it needs.
struct DeleteCase {
    const char* name;
    // Takes only the id, unlike the updates, which take a whole record.
    bool (*remove)(CDb&, int id);
    // Borrowed from kUpdates; it leaves the table with row 3 alone.
    void (*seed)(CDb&);
    int (*count)(CDb&);
};

// Each entry takes its seed from kUpdates by position, so both arrays must list the tables in the
// same order. With a wrong index another table would be seeded, and the delete would work on
// whatever its own table happens to hold. kUpdates must stay defined above this array, so that its
// pointers are set when they are copied.
const DeleteCase kDeletes[] = {
    {"AG", [](CDb& db, int id) { return db.DeleteAG(id); }, kUpdates[0].seed, [](CDb& db) { return CountRows<CTable_AG>(db); }},
    {"AN", [](CDb& db, int id) { return db.DeleteAN(id); }, kUpdates[1].seed, [](CDb& db) { return CountRows<CTable_AN>(db); }},
    {"Gegenpol", [](CDb& db, int id) { return db.DeleteGegenpol(id); }, kUpdates[2].seed, [](CDb& db) { return CountRows<CTable_Gegenpol>(db); }},
    {"Geraetetyp", [](CDb& db, int id) { return db.DeleteGeraetetyp(id); }, kUpdates[3].seed, [](CDb& db) { return CountRows<CTable_Geraetetyp>(db); }},
    {"Messmethode", [](CDb& db, int id) { return db.DeleteMessmethode(id); }, kUpdates[4].seed, [](CDb& db) { return CountRows<CTable_Messmethode>(db); }},
    {"QSNr", [](CDb& db, int id) { return db.DeleteQSNr(id); }, kUpdates[5].seed, [](CDb& db) { return CountRows<CTable_QSNr>(db); }},
    {"LZA", [](CDb& db, int id) { return db.DeleteLZA(id); }, kUpdates[6].seed, [](CDb& db) { return CountRows<CTable_LZA>(db); }},
    {"Ort", [](CDb& db, int id) { return db.DeleteOrt(id); }, kUpdates[7].seed, [](CDb& db) { return CountRows<CTable_Ort>(db); }},
    {"TPD", [](CDb& db, int id) { return db.DeleteTPD(id); }, kUpdates[8].seed, [](CDb& db) { return CountRows<CTable_TPD>(db); }},
};

TEST_F(GatewayTest, DeletingTheLastRowOfATableCountsAsDone)
{
    for (const DeleteCase& c : kDeletes) {
        SCOPED_TRACE(c.name);
        c.seed(m_db);
        m_db.m_bModified = false;
        // A missing id is reported as false and is not a modification, even though the table has a
        // row.
        EXPECT_FALSE(c.remove(m_db, 8));
        EXPECT_FALSE(m_db.m_bModified);
        // The seeded row is the only one, so this delete leaves the table empty. That must still
        // be reported as success.
        EXPECT_TRUE(c.remove(m_db, 3));
        EXPECT_TRUE(m_db.m_bModified);
        EXPECT_EQ(c.count(m_db), 0);
        // The same id again, now on an empty table, fails like any other missing row.
        EXPECT_FALSE(c.remove(m_db, 3));
    }
}

TEST_F(GatewayTest, GetOfAClientEmptiesTheRecordAndSucceedsForAMissingRow)
{
    EmptyTable<CTable_AG>(m_db);
    CAG stored;
    stored.Auftraggeber_ID = 2;
    stored.AG1 = "Stadt";
    stored.AG2 = "Tiefbauamt";
    ASSERT_TRUE(m_db.AddAG(stored));

    CAG record;
    // The record is filled with old values first, so that the test can tell clearing from leaving
    // the record alone.
    record.Auftraggeber_ID = 5;
    record.AG1 = "alt";
    // A negative id stands for no client: the id becomes 0 and the texts are emptied, yet the call
    // succeeds.
    EXPECT_TRUE(m_db.GetAG(record, -1));
    EXPECT_EQ(record.Auftraggeber_ID, 0);
    EXPECT_TRUE(record.IsEmpty());
    // Filled again, because the get above has just emptied it and the next check would otherwise
    // prove nothing.
    record.AG1 = "alt";
    EXPECT_TRUE(m_db.GetAG(record, 7));
    // For an id that is not negative the record keeps the requested id even though no such row
    // exists. Callers therefore cannot tell a missing client from the result or the id, only from
    // the empty texts.
    EXPECT_EQ(record.Auftraggeber_ID, 7);
    EXPECT_TRUE(record.IsEmpty());
    EXPECT_TRUE(m_db.GetAG(record, 2));
    EXPECT_EQ(record.AG1, "Stadt");
    EXPECT_EQ(record.AG2, "Tiefbauamt");
    // The third line was never set before the insert and reads back as an empty text.
    EXPECT_EQ(record.AG3, "");
}

TEST_F(GatewayTest, GetsOfIdAndTextRecordsGiveEmptyTextsForMissingRows)
{
    // These gets take the id from the record itself. As with clients, a negative id is reset to 0
    // and the old text is cleared.
    COrt place;
    place.Ort_ID = -1;
    place.Ort = "alt";
    EXPECT_TRUE(m_db.GetOrt(place));
    EXPECT_EQ(place.Ort_ID, 0);
    EXPECT_EQ(place.Ort, "");

    CWaehrung none;
    // The id for no currency gives an empty text and still counts as success.
    none.Waehrungs_ID = WAEHRUNG_NONE;
    none.Waehrung = "alt";
    EXPECT_TRUE(m_db.GetWaehrung(none));
    EXPECT_EQ(none.Waehrung, "");

    CQSNr qs;
    // The tests use 300 as an id without a row; data holding a row 300 would break them.
    qs.QSNr_ID = 300;
    qs.QSNr = "alt";
    EXPECT_TRUE(m_db.GetQSNr(qs));
    EXPECT_EQ(qs.QSNr, "");

    // The name lookups return the text directly, so an empty text is their only sign of a missing
    // row.
    EXPECT_EQ(m_db.GetMessmethodeName(300), "");
    EXPECT_EQ(m_db.GetGegenpolName(300), "");
}

TEST_F(GatewayTest, GetGeraetetypKeepsIdAndInfoForAMissingRow)
{
    // The requested id is passed separately here. The record's own id 4 stays as it was, whereas
    // GetAG writes the requested id into the record; only the type text is cleared.
    CGeraetetyp record;
    record.Geraetetyp_ID = 4;
    record.Geraetetyp = "alt";
    record.Info = "Info";
    EXPECT_TRUE(m_db.GetGeraetetyp(record, 300));
    EXPECT_EQ(record.Geraetetyp, "");
    EXPECT_EQ(record.Geraetetyp_ID, 4);
    EXPECT_EQ(record.Info, "Info");
    // The smallest value a SHORT can hold, which must be handled like any other missing id.
    EXPECT_TRUE(m_db.GetGeraetetyp(record, SHORT(-32768)));
    EXPECT_EQ(record.Geraetetyp, "");
}

TEST_F(GatewayTest, CounterPoleStoredAsLeerReadsAsOneBlank)
{
    CGegenpol pole;
    // The table keeps its existing rows, so the id has to be one that is not in use.
    pole.Gegenpol_ID = 77;
    // The marker is replaced when the name is read: the lookup gives a single blank, not the
    // marker and not an empty text.
    pole.Gegenpol = "<leer>";
    ASSERT_TRUE(m_db.AddGegenpol(pole));
    EXPECT_EQ(m_db.GetGegenpolName(77), " ");
}

TEST_F(GatewayTest, OrtTextIsTheEvaluationPlaceOfTheDefaults)
{
    COrt place;
    place.Ort_ID = 12;
    place.Ort = "Neumünster";
    ASSERT_TRUE(m_db.AddOrt(place));
    // GetOrtText has no parameter. It takes the id from the loaded defaults on each call, so
    // changing the field is enough to change the result.
    m_db.m_Standard.OrtAuswertung_ID = 12;
    EXPECT_EQ(m_db.GetOrtText(), "Neumünster");
    // No place 13 is stored, so the text is empty, not the one found before.
    m_db.m_Standard.OrtAuswertung_ID = 13;
    EXPECT_EQ(m_db.GetOrtText(), "");
}

TEST_F(GatewayTest, SchemeLabelsAreSplitAtSemicolonsAndTrimmed)
{
    struct Case {
        const char* scheme;
        std::vector<std::string> labels;
    };
    // A text with n semicolons gives n + 1 labels, and empty ones are kept: "li ; re ;" splits
    // into "li ", " re " and "", which trim to three labels. For the same reason ";;" gives three
    // empty labels and the empty text gives one. Tabs are trimmed like blanks.
    const Case cases[] = {
        {"li ; mi1 ; mi2 ; re", {"li", "mi1", "mi2", "re"}},
        {"li ; re ;", {"li", "re", ""}},
        {"\tlinks\t", {"links"}},
        {";;", {"", "", ""}},
        {"", {""}},
    };
    // Each case adds its own row, with ids 40 to 44, because the table is not emptied between
    // cases.
    SHORT id = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scheme);
        CLZA scheme;
        scheme.LZA_ID = id;
        scheme.LZA = c.scheme;
        ASSERT_TRUE(m_db.AddLZA(scheme));
        CStringArray items;
        // An entry from earlier use. The call must replace the contents of the array; if it only
        // appended, the size would be one too large.
        items.Add("vorher");
        m_db.GetLZAItems(id, items);
        // Ends the test on a wrong size, so that the loop below cannot read past the end of the
        // array.
        ASSERT_EQ(items.GetSize(), INT_PTR(c.labels.size()));
        for (size_t i = 0; i < c.labels.size(); ++i)
            EXPECT_EQ(items.GetAt(INT_PTR(i)).Str(), c.labels[i]);
        ++id;
    }
    // A missing scheme behaves like an empty one: one empty label, not an empty array.
    CStringArray missing;
    m_db.GetLZAItems(300, missing);
    ASSERT_EQ(missing.GetSize(), 1);
    EXPECT_EQ(missing.GetAt(0), "");
}

TEST_F(GatewayTest, LayerTypeIdsAreFoundByExactName)
{
    struct Case {
        const char* name;
        // A pointer to a member function, so that the lookups of all three layer tables share one
        // loop.
        int (CDb::*find)(const char*);
        const char* text;
        int id;
    };
    // The ids 2, 9 and 4 belong to rows that the fixture's database already contains, as nothing
    // is inserted here. An unknown or empty name gives 0, and "tds" shows that case counts.
    const Case cases[] = {
        {"Tragschicht TDS", &CDb::FindTragschichtId, "TDS", 2},
        {"Tragschicht unknown", &CDb::FindTragschichtId, "tds", 0},
        {"Binderschicht AC 16 AuB", &CDb::FindBinderschichtId, "AC 16 AuB", 9},
        {"Binderschicht empty", &CDb::FindBinderschichtId, "", 0},
        {"Deckschicht GA", &CDb::FindDeckschichtId, "GA", 4},
        {"Deckschicht unknown", &CDb::FindDeckschichtId, "XYZ", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ((m_db.*c.find)(c.text), c.id) << c.name;
}

TEST_F(GatewayTest, CurrencyIdIsFoundByExactText)
{
    // Only the two rows written below may exist, so that the expected ids do not depend on the
    // currencies in the fixture's database.
    EmptyTable<CTable_Waehrung>(m_db);
    CTable_Waehrung table(&m_db.m_Database);
    table.Open(dbOpenDynaset);
    // The id column is a BYTE here, not a SHORT as in the other reference tables. The ids start at
    // 1 because the lookup returns 0 when nothing matches.
    const std::pair<BYTE, const char*> rows[] = {{1, "DM"}, {2, "EUR"}};
    for (auto [id, text] : rows) {
        table.AddNew();
        table.Waehrungs_ID = id;
        table.Waehrung = text;
        table.Update();
    }
    table.Close();
    EXPECT_EQ(m_db.FindWaehrungId("EUR"), 2);
    // Differs from the stored "EUR" only in case and is therefore not found.
    EXPECT_EQ(m_db.FindWaehrungId("eur"), 0);
    EXPECT_EQ(m_db.FindWaehrungId(""), 0);
}

// Registers itself as the current document for as long as it lives, so that records can reach a
// gateway they hold no pointer to. The destructor sets the registration to null and does not
// restore an earlier one, so two of these must not be nested.
class RegisteredDocument : public IDbDocument {
public:
    explicit RegisteredDocument(CDb& db) : m_db(db) { korvalin::SetDbDocument(this); }
    ~RegisteredDocument() { korvalin::SetDbDocument(nullptr); }
    CDb* GetDb() override { return &m_db; }

private:
    // Only a reference: the gateway has to outlive this object.
    CDb& m_db;
};

TEST_F(GatewayTest, RecordsReadTheirReferenceTextsThroughTheDocumentsGateway)
{
    CQSNr qs;
    qs.QSNr_ID = 20;
    qs.QSNr = "QS 4711";
    ASSERT_TRUE(m_db.AddQSNr(qs));
    CBauleistung work;
    work.QSNr_ID = 20;
    // With no document registered the record has nowhere to look, and gives an empty text instead
    // of failing.
    EXPECT_EQ(work.GetQSNrName(), "");
    {
        // The inner scope limits the registration to these two checks.
        RegisteredDocument document(m_db);
        EXPECT_EQ(GetReferenceLookup(), &m_db);
        // The record holds only the id 20; the text comes from the row added through the gateway
        // above.
        EXPECT_EQ(work.GetQSNrName(), "QS 4711");
    }
    // Once the document is destroyed the lookup is null again, so nothing carries over into later
    // tests.
    EXPECT_EQ(GetReferenceLookup(), nullptr);
}

// Uses TEST and not the fixture, so the gateway is never opened. Each operation answers with its
// own failure value: false, or -1 for a find-or-add. GetAG is false here although it is true for a
// missing row, so its result tells an unusable database from an absent client.
TEST(CDbClosedTest, OperationsOfAClosedGatewayFail)
{
    CDb db;
    CAG client;
    EXPECT_FALSE(db.GetAG(client, 1));
    EXPECT_EQ(db.FindOrAddAG(client), -1);
    EXPECT_FALSE(db.UpdateAG(client));
    EXPECT_FALSE(db.DeleteAG(1));
    EXPECT_FALSE(db.AddAG(client));
    CTPD rule;
    EXPECT_FALSE(db.GetTPD(rule));
    EXPECT_EQ(db.FindOrAddTPD(rule), -1);
    // Failed operations must not make the gateway look changed.
    EXPECT_FALSE(db.m_bModified);
}

} // namespace
