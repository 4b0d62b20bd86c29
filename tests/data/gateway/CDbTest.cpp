// The gateway's life cycle: opening a fresh database with every table object
// on its primary key and the defaults row, the failures of opening with
// their messages and nothing left half-open, closing, and writing the
// defaults row only when it changed.
#include "data/gateway/CDb.h"
#include "data/records/layertypes/CTable_Binderschicht.h"
#include "data/records/layertypes/CTable_Tragschicht.h"
#include "data/gateway/DaoError.h"
#include "data/tables/Schema.h"
#include "data/tables/TableClasses.h"
#include "data/upgrade/SchemaUpdate.h"
#include "tests/data/FreshDatabase.h"
#include "tests/support/MessageBoxQueue.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using korvalin::test::ExpectMessageBox;
using korvalin::test::FreshDatabase;
using korvalin::test::TempFolder;

// Opens the encrypted files of the tests. The failure cases also search the message text for it,
// so it must not be a word that occurs in one of those messages.
const char kKey[] = "qwertz";

// The 23 recordsets of the gateway.
std::vector<CDaoRecordset*> Recordsets(CDb& db)
{
    // The pointers are borrowed from the gateway and are null where a table object does not exist,
    // so callers test them before use. Binderschicht and Tragschicht are missing here;
    // TableObjects adds them itself.
    return {db.m_pBaumassnahme.get(), db.m_pBauleistung.get(), db.m_pAufmassblatt.get(), db.m_pAbrBer.get(),
            db.m_pAbzugsberechnung.get(), db.m_pObjekt.get(), db.m_pAG.get(), db.m_pAN.get(), db.m_pLZA.get(),
            db.m_pMesspunkt.get(), db.m_pMessung.get(), db.m_pZTVA.get(), db.m_pZTVT.get(), db.m_pTPD.get(),
            db.m_pTL1.get(), db.m_pTL2.get(), db.m_pTL3.get(), db.m_pGegenpol.get(), db.m_pGeraetetyp.get(),
            db.m_pMessmethode.get(), db.m_pQSNr.get(), db.m_pWaehrung.get(), db.m_pOrt.get()};
}

// Counts the table objects that exist, open or not: the two layer tables plus the entries of
// Recordsets, so 2 + 23 = 25 on an open gateway and 0 on a closed one. A new table object has to
// be added here or in Recordsets, and the 25 in the tests raised.
int TableObjects(CDb& db)
{
    int count = db.m_pBinderschicht ? 1 : 0;
    count += db.m_pTragschicht ? 1 : 0;
    for (CDaoRecordset* recordset : Recordsets(db))
        count += recordset ? 1 : 0;
    return count;
}

// Checks the closed state on three levels, because a failed opening could leave one of them
// behind: the gateway's own answer, the database connection and the table objects.
void ExpectNothingOpen(CDb& db)
{
    EXPECT_FALSE(db.IsOpen());
    EXPECT_FALSE(db.m_Database.IsOpen());
    EXPECT_EQ(TableObjects(db), 0);
}

// The message CDb::Open shows for the DAO error that failing raises.
std::string OpenErrorOf(const std::function<void()>& failing)
{
    // The failing step is run on plain DAO objects, without the gateway, and its exception is
    // formatted with the prefix and closing line the gateway uses. The expected text thus follows
    // the wording of the DAO layer instead of being repeated here.
    try {
        failing();
    } catch (CDaoException* e) {
        CString text = FormatDaoException(e, "Fehler: in Tabelle oder Index");
        // The exception is caught by pointer and has to be released by its own Delete, which may
        // come only after the text has been taken from it.
        e->Delete();
        return text.Str() + "\nBitte diese Meldung dem Hersteller mitteilen!";
    }
    ADD_FAILURE() << "the failing step did not fail";
    return std::string();
}

// A database of the current schema without one table, or with one table
// without its indexes.
void CreateDatabase(const std::string& path, const char* missingTable, const char* unindexedTable)
{
    CDaoDatabase database;
    database.Create(path.c_str(), ";PWD=");
    // Each declaration is a copy, so clearing the indexes below changes only this database and not
    // the schema that later tests create.
    for (DaoTableDecl table : korvalin::CurrentSchema()) {
        if (table.m_strName == missingTable)
            continue;
        if (table.m_strName == unindexedTable)
            table.m_indexes.clear();
        database.CreateTable(table);
    }
    // Without the table there is nothing to write the version row into, and opening it would
    // throw. The Standard row below has no such guard, so "Standard" cannot be passed as the
    // missing table.
    if (std::string(missingTable) != "Version") {
        CTable_Version version(&database);
        version.Open();
        version.AddNew();
        version.VersNr = korvalin::kSchemaVersion;
        version.Update();
    }
    CTable_Standard standard(&database);
    standard.Open();
    standard.AddNew();
    standard.Update();
}

// Opens the file exclusively and leaves it closed again: the gateway holds no lock.
bool IsFree(const std::string& path, const char* connect = ";PWD=")
{
    // The local connection closes when the function returns, on success as well, so a check does
    // not itself lock the file for the next opening.
    CDaoDatabase database;
    try {
        database.Open(path.c_str(), TRUE, FALSE, connect);
    } catch (CDaoException* e) {
        e->Delete();
        return false;
    }
    return true;
}

TEST(CDbTest, NewGatewayIsClosedWithItsStartValues)
{
    // No file is involved: the values come from the constructor alone, and Open and Close have not
    // yet had a chance to set them.
    CDb db;
    ExpectNothingOpen(db);
    EXPECT_EQ(db.m_BM_ID, -1);
    EXPECT_EQ(db.m_BL_ID, -1);
    EXPECT_EQ(db.m_AB_ID, -1);
    EXPECT_EQ(db.m_QSNr_ID, -1);
    EXPECT_EQ(db.m_nMarkierung, 200);
    EXPECT_FALSE(db.m_bModified);
    EXPECT_TRUE(db.m_bAbrBerAufsteigend);
    EXPECT_TRUE(db.m_bAufmassblattAufsteigend);
    EXPECT_EQ(db.m_Briefkopf.GetSize1(), 18);
}

TEST(CDbTest, FreshDatabaseOpensEveryTableObjectOnItsPrimaryKey)
{
    FreshDatabase fresh(kKey);
    fresh.Close();
    CDb db;
    ASSERT_TRUE(db.Open(fresh.Path().c_str(), kKey));
    EXPECT_TRUE(db.IsOpen());
    EXPECT_EQ(TableObjects(db), 25);
    for (CDaoRecordset* recordset : Recordsets(db)) {
        // The assertion ends the test on a null entry, before the lines below would dereference
        // it.
        ASSERT_NE(recordset, nullptr);
        // Adds the recordset's SQL to a failure message, which otherwise would not tell which pass
        // of the loop failed.
        SCOPED_TRACE(recordset->GetDefaultSQL().Str());
        EXPECT_TRUE(recordset->IsOpen());
        EXPECT_EQ(recordset->GetType(), dbOpenTable);
        EXPECT_EQ(recordset->GetCurrentIndex(), "PrimaryKey");
    }
    // The defaults row of a fresh file holds the same values as a default-constructed
    // Standard_Data, so later tests can compare with that instead of listing columns.
    EXPECT_TRUE(db.m_Standard == Standard_Data());
    EXPECT_EQ(db.m_Objekte.GetSize(), 0);
}

TEST(CDbTest, OpenHoldsTheFileExclusivelyUntilClose)
{
    FreshDatabase fresh;
    fresh.Close();
    CDb db;
    ASSERT_TRUE(db.Open(fresh.Path().c_str(), ""));
    // Asked once with the gateway open and once after Close: the second answer shows that the
    // first came from the gateway's lock and not from the file itself.
    EXPECT_FALSE(IsFree(fresh.Path()));
    db.Close();
    EXPECT_TRUE(IsFree(fresh.Path()));
}

// The schema check leaves a temporary table on its connection (one that
// lives only as long as the connection) and lets the opening ask as usual.
bool LeaveProbe(CDb& db, korvalin::SchemaCheck&)
{
    EXPECT_EQ(sqlite3_exec(db.m_Database.Handle(), "CREATE TEMP TABLE probe(x)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    return false;
}

// The file is opened once (for an encrypted one, its key derived once): the
// table objects work on the connection the schema check ran on.
TEST(CDbTest, SchemaCheckAndTableObjectsShareOneConnection)
{
    FreshDatabase fresh(kKey);
    fresh.Close();
    korvalin::SetUpdateWindow(LeaveProbe);
    CDb db;
    const bool opened = db.Open(fresh.Path().c_str(), kKey);
    // The window function is shared beyond this test, so it is taken back before the first
    // assertion. A failing ASSERT_TRUE returns at once and would leave LeaveProbe installed for
    // the following tests.
    korvalin::SetUpdateWindow(nullptr);
    ASSERT_TRUE(opened);
    // A temporary table is visible only to the SQLite connection that created it. Had the gateway
    // reopened the file after the check, this statement would fail for want of the table; an empty
    // result is still SQLITE_OK.
    EXPECT_EQ(sqlite3_exec(db.m_Database.Handle(), "SELECT x FROM temp.probe", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(TableObjects(db), 25);
    EXPECT_FALSE(IsFree(fresh.Path()));
}

// Empties table QSNr of a fresh file, as in a database from before the blank QS number.
void RemoveQsNumbers(FreshDatabase& fresh)
{
    CTable_QSNr table(&fresh.Open());
    table.Open();
    while (!table.IsEOF()) {
        table.Delete();
        // Delete leaves the position on the deleted record, so the loop has to move on itself to
        // reach the next row or the end.
        table.MoveNext();
    }
}

TEST(CDbTest, FreshDatabaseOpensWithItsBlankQsNumberUnmodified)
{
    FreshDatabase fresh;
    fresh.Close();
    CDb db;
    ASSERT_TRUE(db.Open(fresh.Path().c_str(), ""));
    // The blank number is already in the fresh file under id 0, so opening only has to find it.
    // Nothing is written and the modified flag stays false.
    EXPECT_EQ(db.m_QSNr_ID, 0);
    EXPECT_EQ(db.m_pQSNr->GetRecordCount(), 1);
    EXPECT_FALSE(db.m_bModified);
}

TEST(CDbTest, FirstOpenAddsTheBlankQsNumberOnce)
{
    FreshDatabase fresh;
    RemoveQsNumbers(fresh);
    fresh.Close();
    // The first round has to add the row and the second has to find it: a count of 2 in the second
    // round would mean it was added again. The gateway is local to the loop, so it has released
    // the file before the next round opens it exclusively.
    for (int round = 0; round < 2; ++round) {
        CDb db;
        ASSERT_TRUE(db.Open(fresh.Path().c_str(), ""));
        EXPECT_EQ(db.m_QSNr_ID, 0);
        EXPECT_EQ(db.m_pQSNr->GetRecordCount(), 1);
        // The field QSNr shows the current record, so the table is first put on its only row.
        db.m_pQSNr->MoveFirst();
        EXPECT_EQ(db.m_pQSNr->QSNr, " ");
    }
}

TEST(CDbTest, ExistingBlankQsNumberIsFoundAndNotAddedAgain)
{
    FreshDatabase fresh;
    RemoveQsNumbers(fresh);
    {
        CTable_QSNr table(&fresh.Open());
        table.Open();
        // The blank text sits under id 4 while id 0 belongs to "QS-1". A lookup that took id 0 for
        // the blank number would return the wrong row; only one that goes by the text gives 4, and
        // the count stays at 3.
        for (auto [id, text] : {std::pair<SHORT, const char*>{0, "QS-1"}, {1, "QS-2"}, {4, " "}}) {
            table.AddNew();
            table.QSNr_ID = id;
            table.QSNr = text;
            table.Update();
        }
    }
    fresh.Close();
    CDb db;
    ASSERT_TRUE(db.Open(fresh.Path().c_str(), ""));
    EXPECT_EQ(db.m_QSNr_ID, 4);
    EXPECT_EQ(db.m_pQSNr->GetRecordCount(), 3);
}

TEST(CDbTest, NewQsNumberTakesTheSmallestFreeId)
{
    FreshDatabase fresh;
    fresh.Close();
    CDb db;
    ASSERT_TRUE(db.Open(fresh.Path().c_str(), ""));
    // With the blank number on 0 and these two on 1 and 3, the ids in use are 0, 1 and 3. The gap
    // at 2 separates the smallest free id from the highest plus one, which would be 4.
    for (auto [id, text] : {std::pair<SHORT, const char*>{1, "A"}, {3, "B"}}) {
        CQSNr record;
        record.QSNr_ID = id;
        record.QSNr = text;
        ASSERT_TRUE(db.AddQSNr(record));
    }
    CQSNr record;
    record.QSNr = "C";
    EXPECT_EQ(db.FindOrAddQSNr(record), 2);
    // The new id is also written back into the caller's record.
    EXPECT_EQ(record.QSNr_ID, 2);
    CQSNr same;
    same.QSNr = "B";
    // The text "B" exists under id 3, so its row is found and none is added: blank, A, B and C
    // make 4 rows.
    EXPECT_EQ(db.FindOrAddQSNr(same), 3);
    EXPECT_EQ(db.m_pQSNr->GetRecordCount(), 4);
}

TEST(CDbTest, DefaultsRowFillsTheDeductionArraysByBillingIndex)
{
    FreshDatabase fresh;
    {
        CTable_Standard table(&fresh.Open());
        table.Open();
        table.Edit();
        table.m_Data.Mittel_TS = TRUE;
        table.m_Data.Mittel_DS = TRUE;
        table.m_Data.Einzel_Gesamt = TRUE;
        table.m_Data.Einzel_TS = TRUE;
        table.m_Data.OrtAuswertung_ID = 6;
        table.Update();
    }
    // The gateway opens the file exclusively, so the connection used to edit the row has to be
    // closed first.
    fresh.Close();
    CDb db;
    // Set before Open and expected to be TRUE after it, although no column of the edited row was
    // set for this entry.
    db.m_AbzugMittel[4] = TRUE;
    ASSERT_TRUE(db.Open(fresh.Path().c_str(), ""));
    EXPECT_EQ(db.m_Standard.OrtAuswertung_ID, 6);
    // Entry 0 comes from the TS columns, entry 2 of the first array from Mittel_DS and entry 4 of
    // the second from Einzel_Gesamt. Entry 5 is expected TRUE in both arrays without a column
    // having been set for it.
    const BOOL mittel[6] = {TRUE, FALSE, TRUE, FALSE, TRUE, TRUE};
    const BOOL einzel[6] = {TRUE, FALSE, FALSE, FALSE, TRUE, TRUE};
    for (int i = 0; i < 6; ++i) {
        // BOOL is an int, so both sides are reduced to true or false first; a nonzero value other
        // than 1 also counts as set.
        EXPECT_EQ(db.m_AbzugMittel[i] != 0, mittel[i] != 0) << i;
        EXPECT_EQ(db.m_AbzugEinzel[i] != 0, einzel[i] != 0) << i;
    }
}

// Gives each test an open gateway on a fresh file with the defaults row unchanged. The tests alter
// m_Standard or the deduction arrays, call UpdateStandard and then look at the modified flag and
// the stored row.
class CDbStandardTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_fresh.Close();
        ASSERT_TRUE(m_db.Open(m_fresh.Path().c_str(), ""));
        // Cleared after opening, so that a set flag in a test can only come from what the test
        // itself did.
        m_db.m_bModified = false;
    }

    Standard_Data Stored()
    {
        // Reads the row anew from the file instead of taking the gateway's copy m_Standard, which
        // would hide a missing write. It uses the gateway's own connection because the file is
        // held exclusively.
        CTable_Standard table(&m_db.m_Database);
        table.Open();
        return table.m_Data;
    }

    // Declared before the gateway and therefore destroyed after it: the gateway has let go of the
    // file by the time its owner goes.
    FreshDatabase m_fresh;
    CDb m_db;
};

TEST_F(CDbStandardTest, NothingChangedWritesNothing)
{
    m_db.UpdateStandard();
    EXPECT_FALSE(m_db.m_bModified);
}

TEST_F(CDbStandardTest, EntriesWithoutAColumnOfTheirOwnWriteNothing)
{
    // These three entries map to no column of the defaults row. Changing them must neither count
    // as a modification nor reach a neighbouring column, hence the comparison of the whole row.
    m_db.m_AbzugMittel[4] = TRUE;
    m_db.m_AbzugMittel[5] = TRUE;
    m_db.m_AbzugEinzel[5] = TRUE;
    m_db.UpdateStandard();
    EXPECT_FALSE(m_db.m_bModified);
    EXPECT_TRUE(Stored() == Standard_Data());
}

TEST_F(CDbStandardTest, SingleValueEntryOfAllLayersIsWritten)
{
    // Entry 4 differs between the two arrays: here it belongs to Einzel_Gesamt and is written,
    // while entry 4 of m_AbzugMittel has no column.
    m_db.m_AbzugEinzel[4] = TRUE;
    m_db.UpdateStandard();
    EXPECT_TRUE(m_db.m_bModified);
    EXPECT_TRUE(Stored().Einzel_Gesamt);
}

TEST_F(CDbStandardTest, ArrayEntryWinsOverTheDefaultsCopy)
{
    // Only the copy is changed while the array entry for this column is still FALSE from opening,
    // so FALSE is what gets stored. Flags has no array entry; its 16 is taken from the copy and is
    // the change that causes the write.
    m_db.m_Standard.Mittel_BS = TRUE;
    m_db.m_Standard.Flags = 16;
    m_db.UpdateStandard();
    EXPECT_TRUE(m_db.m_bModified);
    Standard_Data stored = Stored();
    EXPECT_FALSE(stored.Mittel_BS);
    EXPECT_EQ(stored.Flags, 16);
}

TEST_F(CDbStandardTest, DaoErrorIsShownAndChangesNothing)
{
    // Without a difference UpdateStandard would write nothing and never touch the missing row, so
    // the error would not occur.
    m_db.m_Standard.Flags = 16;
    CTable_Standard holder(&m_db.m_Database);
    holder.Open();
    // With the only row gone, the write finds no current record.
    holder.Delete();
    CString text;
    text.Format("DAO error %d, SOURCE = DAO.Recordset, DESCR = %s", AFX_DAO_ERROR_NO_CURRENT_RECORD,
                AfxDaoErrorDescription(AFX_DAO_ERROR_NO_CURRENT_RECORD));
    ExpectMessageBox(text, IDOK, MB_OK);
    m_db.UpdateStandard();
    EXPECT_FALSE(m_db.m_bModified);
}

// One way for opening to fail. The test runs prepare first, then lets the gateway open the
// returned path with password and compares the box with the returned message.
struct OpenFailure {
    const char* name;
    // Prepares the folder; returns the path to open and the expected message.
    std::function<std::pair<std::string, std::string>(const TempFolder&, std::vector<CDaoDatabase*>&)> prepare;
    const char* password;
    LONG code; // the DAO error the message reports
};

class CDbOpenFailureTest : public testing::TestWithParam<OpenFailure> {};

TEST_P(CDbOpenFailureTest, ShowsTheMessageAndLeavesNothingOpen)
{
    TempFolder folder;
    std::vector<CDaoDatabase*> holders;
    auto [path, message] = GetParam().prepare(folder, holders);
    CString head;
    head.Format("Fehler: in Tabelle oder Index: Error DAO %x: ", unsigned(GetParam().code));
    // A search backwards from position 0 can match only at the very start, so the result is 0 if
    // the message begins with the head and npos otherwise. This ties the message to the expected
    // error code, which the comparison with the gateway's box alone would not do.
    EXPECT_EQ(message.rfind(head.Str(), 0), 0u) << message;
    EXPECT_NE(message.find("\nBitte diese Meldung dem Hersteller mitteilen!"), std::string::npos) << message;
    ExpectMessageBox(message.c_str(), IDOK, MB_OK);
    CDb db;
    EXPECT_FALSE(db.Open(path.c_str(), GetParam().password));
    ExpectNothingOpen(db);
    // The password is never part of the message.
    EXPECT_EQ(message.find(kKey), std::string::npos);
    // A search for a text of length zero succeeds at position 0, so the check makes sense only for
    // cases that have a password.
    if (GetParam().password[0]) {
        EXPECT_EQ(message.find(GetParam().password), std::string::npos);
    }
    // Closing must be harmless after a failed opening, and a second time as well.
    db.Close();
    db.Close();
    ExpectNothingOpen(db);
    // The connections in holders belong to the test. They are deleted only here because the lock
    // of LockedFile has to last while the gateway tries to open the file.
    for (CDaoDatabase* holder : holders)
        delete holder;
}

// Each case builds its file and then provokes the fault once on plain DAO objects to obtain the
// message. Connections local to a lambda are closed when it returns, so the gateway meets only the
// intended fault; what must stay open goes into holders.
const OpenFailure kOpenFailures[] = {
    {"MissingFile",
     [](const TempFolder& folder, std::vector<CDaoDatabase*>&) {
         std::string path = folder / "fehlt.mdb";
         return std::pair{path, OpenErrorOf([&] { CDaoDatabase().Open(path.c_str(), TRUE, FALSE, ";PWD="); })};
     },
     "", AFX_DAO_ERROR_FILE_NOT_FOUND},
    {"LockedFile",
     [](const TempFolder& folder, std::vector<CDaoDatabase*>& holders) {
         std::string path = folder / "Korvalin.mdb";
         korvalin::CreateFreshDatabase(path.c_str(), "");
         // Created on the heap because the lock has to outlive this lambda.
         holders.push_back(new CDaoDatabase);
         holders.back()->Open(path.c_str(), TRUE, FALSE, ";PWD=");
         return std::pair{path, OpenErrorOf([&] { CDaoDatabase().Open(path.c_str(), TRUE, FALSE, ";PWD="); })};
     },
     "", AFX_DAO_ERROR_FILE_IN_USE},
    {"WrongPassword",
     [](const TempFolder& folder, std::vector<CDaoDatabase*>&) {
         std::string path = folder / "Korvalin.mdb";
         korvalin::CreateFreshDatabase(path.c_str(), kKey);
         return std::pair{path,
                          OpenErrorOf([&] { CDaoDatabase().Open(path.c_str(), TRUE, FALSE, ";PWD=falsch"); })};
     },
     "falsch", AFX_DAO_ERROR_WRONG_PASSWORD},
    {"MissingPassword",
     [](const TempFolder& folder, std::vector<CDaoDatabase*>&) {
         std::string path = folder / "Korvalin.mdb";
         // The file is encrypted but opened without its password. This reports the same error code
         // as a wrong one.
         korvalin::CreateFreshDatabase(path.c_str(), kKey);
         return std::pair{path, OpenErrorOf([&] { CDaoDatabase().Open(path.c_str(), TRUE, FALSE, ";PWD="); })};
     },
     "", AFX_DAO_ERROR_WRONG_PASSWORD},
    {"MissingTable",
     [](const TempFolder& folder, std::vector<CDaoDatabase*>&) {
         std::string path = folder / "Korvalin.mdb";
         CreateDatabase(path, "Ort", "");
         return std::pair{path, OpenErrorOf([&] {
                              CDaoDatabase database;
                              database.Open(path.c_str(), TRUE, FALSE, ";PWD=");
                              CTable_Ort(&database).Open();
                          })};
     },
     "", AFX_DAO_ERROR_ITEM_NOT_FOUND},
    {"MissingIndex",
     [](const TempFolder& folder, std::vector<CDaoDatabase*>&) {
         std::string path = folder / "Korvalin.mdb";
         CreateDatabase(path, "", "Waehrung");
         return std::pair{path, OpenErrorOf([&] {
                              CDaoDatabase database;
                              database.Open(path.c_str(), TRUE, FALSE, ";PWD=");
                              CTable_Waehrung table(&database);
                              table.Open();
                              // The table itself opens without its indexes; the error comes only
                              // when the primary key is selected.
                              table.SetCurrentIndex("PrimaryKey");
                          })};
     },
     "", AFX_DAO_ERROR_INDEX_NOT_FOUND},
    {"MissingDefaultsRow",
     [](const TempFolder& folder, std::vector<CDaoDatabase*>&) {
         std::string path = folder / "Korvalin.mdb";
         korvalin::CreateFreshDatabase(path.c_str(), "");
         CDaoDatabase database;
         database.Open(path.c_str(), TRUE, FALSE, ";PWD=");
         CTable_Standard table(&database);
         table.Open();
         table.Delete();
         return std::pair{path, OpenErrorOf([] {
                              // The error is thrown by hand, with the source and the table name
                              // the gateway is expected to report, rather than provoked by a
                              // second opening.
                              AfxThrowDaoException(AFX_DAO_ERROR_NO_CURRENT_RECORD, "DAO.Recordset", "Standard");
                          })};
     },
     "", AFX_DAO_ERROR_NO_CURRENT_RECORD},
};

// The case name becomes part of the test name, so it has to be unique and may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CDbOpenFailureTest, testing::ValuesIn(kOpenFailures),
                         [](const testing::TestParamInfo<OpenFailure>& info) { return info.param.name; });

TEST(CDbTest, OtherSchemaVersionFailsAsAnUpdateError)
{
    for (const char* version : {"4.4", "5.0", ""}) {
        SCOPED_TRACE(version);
        FreshDatabase fresh;
        {
            CTable_Version table(&fresh.Open());
            table.Open();
            table.Edit();
            table.VersNr = version;
            table.Update();
        }
        fresh.Close();
        // Two boxes are expected in this order: first the reason, then the general update error.
        // They are queued before Open because the gateway shows them during the call.
        ExpectMessageBox("VERSIONSKONFLIKT !!!\n\nDie Versionen von Datenbank und Programm passen\nnicht zueinander.\n\n"
                         "Wenden sie sich bitte an den Kundendienst, um die\naktuelle Programmversion zu erhalten.\n",
                         IDOK, MB_OK | MB_ICONWARNING);
        ExpectMessageBox("Fehler bei Update!", IDOK, MB_OK | MB_ICONERROR);
        CDb db;
        EXPECT_FALSE(db.Open(fresh.Path().c_str(), ""));
        ExpectNothingOpen(db);
        // Checked in each pass, so that a box that did not appear is reported under the version
        // that caused it and does not carry over into the next pass.
        korvalin::test::VerifyMessageBoxesShown();
    }
}

TEST(CDbTest, EmptyVersionTableFailsAsAnUpdateError)
{
    FreshDatabase fresh;
    {
        CTable_Version table(&fresh.Open());
        table.Open();
        // The table stays but has no row, which gives a message of its own, different from that of
        // a wrong version and from the DAO error of a missing table.
        table.Delete();
    }
    fresh.Close();
    ExpectMessageBox("Versions-Informationen konnten nicht gelesen werden!", IDOK, MB_OK | MB_ICONWARNING);
    ExpectMessageBox("Fehler bei Update!", IDOK, MB_OK | MB_ICONERROR);
    CDb db;
    EXPECT_FALSE(db.Open(fresh.Path().c_str(), ""));
    ExpectNothingOpen(db);
}

TEST(CDbTest, MissingVersionTableShowsItsDaoErrorAndFailsAsAnUpdateError)
{
    TempFolder folder;
    const std::string path = folder / "Korvalin.mdb";
    CreateDatabase(path, "Version", "");
    CString shown;
    try {
        CDaoDatabase database;
        database.Open(path.c_str(), TRUE, FALSE, ";PWD=");
        CTable_Version(&database).Open();
        ADD_FAILURE() << "the table Version opened";
    } catch (CDaoException* e) {
        EXPECT_EQ(e->m_pErrorInfo->m_lErrorCode, AFX_DAO_ERROR_ITEM_NOT_FOUND);
        // The same format as for a failed UpdateStandard, not the "Fehler: in Tabelle oder Index"
        // text of the other opening failures. The values are copied out before Delete releases the
        // exception.
        shown.Format("DAO error %d, SOURCE = %s, DESCR = %s", e->m_pErrorInfo->m_lErrorCode,
                     e->m_pErrorInfo->m_strSource, e->m_pErrorInfo->m_strDescription);
        e->Delete();
    }
    ExpectMessageBox(shown, IDOK, MB_OK);
    ExpectMessageBox("Fehler bei Update!", IDOK, MB_OK | MB_ICONERROR);
    CDb db;
    EXPECT_FALSE(db.Open(path.c_str(), ""));
    ExpectNothingOpen(db);
}

TEST(CDbTest, CloseTwiceAndReopenAreSafe)
{
    FreshDatabase fresh;
    fresh.Close();
    CDb db;
    ASSERT_TRUE(db.Open(fresh.Path().c_str(), ""));
    // Set to values that differ from the start values -1 and false, so that the checks after the
    // reopen can tell kept values from reset ones.
    db.m_BL_ID = 7;
    db.m_bModified = true;
    db.Close();
    ExpectNothingOpen(db);
    db.Close();
    ExpectNothingOpen(db);
    ASSERT_TRUE(db.Open(fresh.Path().c_str(), ""));
    // The ids and the flag outlive a reopen, as after a save.
    EXPECT_EQ(db.m_BL_ID, 7);
    EXPECT_TRUE(db.m_bModified);
    // Opened again without a Close in between: this has to succeed although the gateway itself
    // holds the file exclusively, and again end with the full set of table objects.
    ASSERT_TRUE(db.Open(fresh.Path().c_str(), ""));
    EXPECT_EQ(TableObjects(db), 25);
}

TEST(CDbTest, ZtvtTableIsReleasedAndReopened)
{
    FreshDatabase fresh;
    fresh.Close();
    CDb db;
    ASSERT_TRUE(db.Open(fresh.Path().c_str(), ""));
    db.ReleaseZTVT();
    EXPECT_EQ(db.m_pZTVT, nullptr);
    // A second release finds the pointer already null and must do nothing.
    db.ReleaseZTVT();
    EXPECT_TRUE(db.ReopenZTVT());
    ASSERT_NE(db.m_pZTVT, nullptr);
    EXPECT_TRUE(db.m_pZTVT->IsOpen());
    // Reopening has to select the index again as well, since the new table object does not inherit
    // it from the released one.
    EXPECT_EQ(db.m_pZTVT->GetCurrentIndex(), "PrimaryKey");
}

} // namespace
