// The schema upgrade as CDb::Open runs it: files of every older version,
// built from the column history with a few rows, reach the current schema
// and the data the versions call for; the dispatch of stored version texts;
// and a failing upgrade leaves the file exactly as it was.
#include "data/upgrade/BuiltInRuleSets.h"
#include "data/gateway/CDb.h"
#include "data/tables/CTable_AbrBer.h"
#include "data/tables/CTable_Aufmassblatt.h"
#include "data/tables/CTable_Bauleistung.h"
#include "data/tables/CTable_Gegenpol.h"
#include "data/tables/CTable_Messmethode.h"
#include "data/tables/CTable_Messung.h"
#include "data/tables/CTable_Ort.h"
#include "data/tables/CTable_Standard.h"
#include "data/tables/CTable_TPD.h"
#include "data/tables/CTable_Version.h"
#include "data/tables/CTable_ZTVA.h"
#include "data/tables/CTable_ZTVT.h"
#include "data/upgrade/CUpdate03.h"
#include "data/gateway/DaoError.h"
#include "data/tables/Schema.h"
#include "data/upgrade/SchemaUpdate.h"
#include "tests/data/FreshDatabase.h"
#include "tests/data/LegacyDatabase.h"
#include "tests/data/UpgradeHelpers.h"
#include "tests/support/FileBytes.h"
#include "tests/support/MessageBoxQueue.h"

#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoTableDef.h"
#include "platform/dao/DaoWriteFault.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using korvalin::test::ExpectMessageBox;
using korvalin::test::FreshDatabase;
using korvalin::test::LegacyDatabase;
using korvalin::test::ReadFileBytes;
using korvalin::test::AddBaseRows;
using korvalin::test::DaoErrorText;
using korvalin::test::ExpectQuestion;
using korvalin::test::OpenAndClose;
using korvalin::test::ReadAll;
using korvalin::test::Row;
using korvalin::test::Upgrade;

// Text of the box that closes a failed opening. The tests expect it after a box naming the cause;
// when the user declines the upgrade it is not expected at all.
const char kUpdateFailed[] = "Fehler bei Update!";

// One old file format: code picks the columns and base rows the fixture is built with, text is
// what its version row stores. The two are separate because the upgrade is chosen by the text.
struct FixtureVersion {
    int code;
    const char* text;
};

// The current version 4.3 is left out, since opening such a file asks no question; the dispatch
// tests cover it.
const FixtureVersion kFixtureVersions[] = {
    {10, "1.0"}, {12, "1.2"}, {14, "1.4"}, {15, "1.5"}, {17, "1.7"}, {18, "1.8"}, {22, "2.2"},
    {23, "2.3"}, {26, "2.6"}, {32, "3.2"}, {34, "3.4"}, {39, "3.9"}, {41, "4.1"}, {42, "4.2"},
};

class UpgradeFromVersion : public testing::TestWithParam<FixtureVersion> {};

// Compares an upgraded file with the schema that the program declares, then opens it a second
// time. Since the expectation comes from CurrentSchema(), a column added there but missing from an
// upgrade step fails here for each starting version.
TEST_P(UpgradeFromVersion, ReachesTheCurrentSchemaAndTheNextOpenDoesNothing)
{
    LegacyDatabase fixture(GetParam().code, GetParam().text);
    AddBaseRows(fixture, GetParam().code);
    ASSERT_TRUE(Upgrade(fixture));

    {
        // The inner block ends the life of these objects before the file bytes are read further
        // down.
        CDaoDatabase database;
        database.Open(fixture.Path().c_str(), TRUE);
        for (const DaoTableDecl& table : korvalin::CurrentSchema()) {
            SCOPED_TRACE(table.m_strName.Str());
            CDaoTableDef def(&database);
            def.Open(table.m_strName);
            std::vector<std::string> names;
            for (int i = 0; i < def.GetFieldCount(); ++i) {
                CDaoFieldInfo info;
                def.GetFieldInfo(i, info);
                names.push_back(info.m_strName.Str());
            }
            // The columns of the current schema, none more, none less, in its order.
            std::vector<std::string> current;
            for (const CDaoFieldInfo& field : table.m_fields)
                current.push_back(field.m_strName.Str());
            // A non-fatal check, so after a wrong order the types below are still compared and one
            // run shows both kinds of difference.
            EXPECT_EQ(names, current);
            for (const CDaoFieldInfo& expected : table.m_fields) {
                CDaoFieldInfo info;
                // Looked up by name and not by index, so a single misplaced column does not make
                // the types of all columns behind it look wrong.
                def.GetFieldInfo(expected.m_strName, info);
                EXPECT_EQ(info.m_nType, expected.m_nType) << expected.m_strName.Str();
                // Only text columns have a length of their own; for the other types the size
                // follows from the type.
                if (expected.m_nType == dbText) {
                    EXPECT_EQ(info.m_lSize, expected.m_lSize) << expected.m_strName.Str();
                }
            }
        }
        CTable_Version version(&database);
        version.Open();
        // The version is written out here while the date comes from the schema code, so a new
        // schema version means changing this literal as well.
        EXPECT_EQ(version.VersNr, "4.3");
        EXPECT_EQ(version.Datum.m_dt, korvalin::SchemaVersionDate().m_dt);
    }

    // Taken after the first complete upgrade. No answer is prepared for the opening that follows,
    // and equal bytes show that it neither repeated a step nor rewrote the version row.
    const std::string upgraded = ReadFileBytes(fixture.Path());
    EXPECT_TRUE(OpenAndClose(fixture.Path()));
    EXPECT_EQ(ReadFileBytes(fixture.Path()), upgraded);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, UpgradeFromVersion, testing::ValuesIn(kFixtureVersions),
                         [](const testing::TestParamInfo<FixtureVersion>& info) {
                             // Test names may hold only letters, digits and underscores, so "1.0"
                             // becomes "V1_0". The text needs a dot: without one, find returns
                             // npos and replace throws.
                             std::string name = std::string("V") + info.param.text;
                             name.replace(name.find('.'), 1, "_");
                             return name;
                         });

// A current file whose version row holds the text.
void SetVersionText(FreshDatabase& fresh, const char* text)
{
    CTable_Version table(&fresh.Open());
    table.Open();
    // The new text has to be set between Edit and Update, because a recordset writes only what
    // changed after Edit. The date of the row is left alone.
    table.Edit();
    table.VersNr = text;
    table.Update();
    // The recordset is closed before its database, and the database before the caller lets CDb
    // open the same file.
    table.Close();
    fresh.Close();
}

TEST(UpgradeDispatchTest, CurrentVersionOpensWithoutQuestionAndKeepsItsVersionRow)
{
    FreshDatabase fresh;
    fresh.Close();
    // One opening goes ahead of the snapshot, so the comparison is between two states that CDb has
    // both already handled, not between a newly created file and an opened one.
    ASSERT_TRUE(OpenAndClose(fresh.Path()));
    const std::string bytes = ReadFileBytes(fresh.Path());
    ASSERT_TRUE(OpenAndClose(fresh.Path()));
    EXPECT_EQ(ReadFileBytes(fresh.Path()), bytes);
    CTable_Version table(&fresh.Open());
    table.Open();
    EXPECT_EQ(table.VersNr, "4.3");
    EXPECT_EQ(table.Datum.m_dt, korvalin::SchemaVersionDate().m_dt);
}

TEST(UpgradeDispatchTest, UnknownOrNewerVersionIsRefusedAndTheFileStaysAsItWas)
{
    const char conflict[] = "VERSIONSKONFLIKT !!!\n\nDie Versionen von Datenbank und Programm passen\n"
                            "nicht zueinander.\n\nWenden sie sich bitte an den Kundendienst, um die\n"
                            "aktuelle Programmversion zu erhalten.\n";
    // One newer minor version, one newer major version, one older than the first known, one that
    // is no number, and "43.1", which has the digits of 4.3 in front but is a different version.
    for (const char* version : {"4.4", "5.0", "0.9", "abc", "43.1"}) {
        SCOPED_TRACE(version);
        FreshDatabase fresh;
        SetVersionText(fresh, version);
        const std::string bytes = ReadFileBytes(fresh.Path());
        ExpectMessageBox(conflict, IDOK, MB_OK | MB_ICONWARNING);
        ExpectMessageBox(kUpdateFailed, IDOK, MB_OK | MB_ICONERROR);
        EXPECT_FALSE(OpenAndClose(fresh.Path()));
        EXPECT_EQ(ReadFileBytes(fresh.Path()), bytes);
        // Checked within the loop, so a box that did not appear is reported under the text that
        // caused it and is not carried into the next pass.
        korvalin::test::VerifyMessageBoxesShown();
    }
}

TEST(UpgradeDispatchTest, EmptyVersionTableEndsTheOpeningWithTheUpdateError)
{
    // The version row is deleted in a block of its own, so the recordset is gone before
    // fresh.Close() closes the database under it.
    FreshDatabase fresh;
    {
        CTable_Version table(&fresh.Open());
        table.Open();
        table.Delete();
    }
    fresh.Close();
    const std::string bytes = ReadFileBytes(fresh.Path());
    ExpectMessageBox("Versions-Informationen konnten nicht gelesen werden!", IDOK, MB_OK | MB_ICONWARNING);
    ExpectMessageBox(kUpdateFailed, IDOK, MB_OK | MB_ICONERROR);
    EXPECT_FALSE(OpenAndClose(fresh.Path()));
    EXPECT_EQ(ReadFileBytes(fresh.Path()), bytes);
}

TEST(UpgradeDispatchTest, AnsweringNeinLeavesTheFileByteForByteAndFailsSilently)
{
    LegacyDatabase fixture(10, "1.0");
    AddBaseRows(fixture, 10);
    fixture.Close();
    const std::string bytes = ReadFileBytes(fixture.Path());
    // The question is the only box expected. Declining returns false just as an error does, but
    // without kUpdateFailed, which is what separates a refusal by the user from a failure.
    ExpectQuestion(IDNO);
    EXPECT_FALSE(OpenAndClose(fixture.Path()));
    EXPECT_EQ(ReadFileBytes(fixture.Path()), bytes);
}

TEST(UpgradeDispatchTest, StoredVersionOneThreeRunsNoStepKeepsItsTextAndIsOfferedAgain)
{
    FreshDatabase fresh;
    // No step leads to 1.3 or starts from it: the step after 1.2 is 1.4. Accepting the upgrade
    // therefore succeeds without changing the row, which keeps both its text and the date 0.0,
    // where a completed upgrade would store SchemaVersionDate().
    SetVersionText(fresh, "1.3");
    ExpectQuestion(IDYES);
    EXPECT_TRUE(OpenAndClose(fresh.Path()));
    {
        CTable_Version table(&fresh.Open());
        table.Open();
        EXPECT_EQ(table.VersNr, "1.3");
        EXPECT_EQ(table.Datum.m_dt, 0.0);
    }
    fresh.Close();
    // Answered with no this time, so the false result shows that the question really came again.
    ExpectQuestion(IDNO);
    EXPECT_FALSE(OpenAndClose(fresh.Path()));
}

TEST(UpgradeDispatchTest, OnlyTheFirstVersionRowIsReadAndWritten)
{
    LegacyDatabase fixture(42, "4.2");
    AddBaseRows(fixture, 42);
    {
        CTable_Version second(&fixture.Database());
        second.Open();
        second.AddNew();
        // As the first row this text would be refused as a version conflict. The upgrade still has
        // to succeed, and "abc" has to be there unchanged afterwards, behind the row that became
        // 4.3.
        second.VersNr = "abc";
        second.Update();
    }
    ASSERT_TRUE(Upgrade(fixture));
    CDaoDatabase database;
    database.Open(fixture.Path().c_str(), TRUE);
    const auto versions = ReadAll<CTable_Version>(database, [](CTable_Version& t) { return t.VersNr; });
    EXPECT_EQ(versions, (std::vector<CString>{"4.3", "abc"}));
}

// A dialog whose status line fails at one step, as an engine error between two steps would.
class FailingAtStep : public korvalin::IUpdateDialog {
public:
    // Registers itself for the upgrade and deregisters in the destructor, so the object must live
    // across the opening. Only one such dialog can exist at a time, since the destructor sets the
    // pointer to null and does not restore an earlier dialog.
    explicit FailingAtStep(const char* status) : m_status(status) { korvalin::SetUpdateDialog(this); }
    ~FailingAtStep() override { korvalin::SetUpdateDialog(nullptr); }
    // Consents directly, so tests using this dialog do not prepare an answer with ExpectQuestion.
    bool AskForUpdate() override { return true; }
    void ShowStatus(const CString& text) override
    {
        // Recorded before the throw, so the failing step is counted too.
        m_shown.push_back(text.Str());
        if (text == m_status)
            AfxThrowDaoException(AFX_DAO_ERROR_DISK_FULL, "DAO.Database");
    }
    std::vector<std::string> m_shown;

private:
    // Only the pointer is kept; the text has to outlive the dialog, as a string literal does.
    const char* m_status;
};

// Records the status lines of an upgrade that the user accepts.
class RecordingDialog : public korvalin::IUpdateDialog {
public:
    RecordingDialog() { korvalin::SetUpdateDialog(this); }
    ~RecordingDialog() override { korvalin::SetUpdateDialog(nullptr); }
    bool AskForUpdate() override { return true; }
    // "Update auf Version " is 19 characters long, so the three after it are the version: "Update
    // auf Version 1.2 vom 11.10.1999" gives "1.2". A status line shorter than 19 characters would
    // make substr throw.
    void ShowStatus(const CString& text) override { m_shown.push_back(text.Str().substr(19, 3)); }
    std::vector<std::string> m_shown;
};

// steps counts the status lines from firstStep up to and including 4.3.
struct FallThroughCase {
    int columns; // the columns of the file: a 1.6 file holds those of 1.7
    const char* text;
    const char* firstStep;
    size_t steps;
};

// The stored text selects the entry point and every later step follows. 3.8 and 3.9 both enter at
// 4.0 and run 4.0, 4.1, 4.2 and 4.3, hence 4 steps; 4.2 runs only 4.3. A further version at the
// end raises each count by one and replaces the expected last line.
TEST(UpgradeDispatchTest, DataPassStartsAtTheEntryOfTheStoredVersionAndRunsToTheEnd)
{
    const FallThroughCase cases[] = {
        {10, "1.0", "1.2", 29}, {11, "1.1", "1.2", 29}, {12, "1.2", "1.4", 28}, {17, "1.6", "1.7", 26},
        {17, "1.7", "1.8", 25}, {38, "3.8", "4.0", 4},  {39, "3.9", "4.0", 4},  {42, "4.2", "4.3", 1},
    };
    for (const FallThroughCase& c : cases) {
        SCOPED_TRACE(c.text);
        LegacyDatabase fixture(c.columns, c.text);
        AddBaseRows(fixture, c.columns);
        fixture.Close();
        RecordingDialog dialog;
        // Opened directly and not through OpenAndClose, because m_bModified has to be read while
        // the database is still open.
        CDb db;
        ASSERT_TRUE(db.Open(fixture.Path().c_str(), ""));
        EXPECT_TRUE(db.m_bModified);
        db.Close();
        // Fatal on purpose: front() and back() must not be called on an empty list.
        ASSERT_EQ(dialog.m_shown.size(), c.steps);
        EXPECT_EQ(dialog.m_shown.front(), c.firstStep);
        EXPECT_EQ(dialog.m_shown.back(), "4.3");
    }
}

TEST(UpgradeFailureTest, FailureInTheLastStepLeavesTheFileAsBeforeTheUpgrade)
{
    LegacyDatabase fixture(10, "1.0");
    AddBaseRows(fixture, 10);
    fixture.Close();
    const std::string bytes = ReadFileBytes(fixture.Path());
    // The text must match the status line exactly, date included. Otherwise nothing is thrown and
    // the upgrade runs through.
    FailingAtStep dialog("Update auf Version 4.3 vom 18.11.2026");
    // The expected box text is made by throwing the same exception, so the test does not depend on
    // the wording of the engine.
    ExpectMessageBox(DaoErrorText([] { AfxThrowDaoException(AFX_DAO_ERROR_DISK_FULL, "DAO.Database"); }).c_str(),
                     IDOK, MB_OK);
    ExpectMessageBox(kUpdateFailed, IDOK, MB_OK | MB_ICONERROR);
    EXPECT_FALSE(OpenAndClose(fixture.Path()));
    EXPECT_EQ(ReadFileBytes(fixture.Path()), bytes);
    ASSERT_FALSE(dialog.m_shown.empty());
    EXPECT_EQ(dialog.m_shown.front(), "Update auf Version 1.2 vom 11.10.1999");
    // The same 29 steps as for "1.0" in the dispatch test. The 28 before the failing one had
    // already run, and none of their changes may show in the file.
    EXPECT_EQ(dialog.m_shown.size(), 29u);
}

// Counts the row writes of the upgrade until the status line of the last step.
class CountingToLastStep : public korvalin::IUpdateDialog {
public:
    CountingToLastStep() { korvalin::SetUpdateDialog(this); }
    ~CountingToLastStep() override { korvalin::SetUpdateDialog(nullptr); }
    bool AskForUpdate() override { return true; }
    void ShowStatus(const CString& text) override
    {
        // The status line comes before the writes of its step, so the counter read here covers
        // everything up to the 4.3 step and nothing of it.
        if (text == "Update auf Version 4.3 vom 18.11.2026")
            m_writesBefore = korvalin::dao::RowWritesCounted();
    }
    // Stays -1 if the status line never comes, which the ASSERT_GT in the test below then catches.
    int m_writesBefore = -1;
};

TEST(UpgradeFailureTest, WriteFailingInsideTheLastStepLeavesTheFileAsBeforeTheUpgrade)
{
    // The 4.3 step writes the ten rule sets of a 1.0 file; then the version row is written.
    int writesBefore = -1;
    {
        // A trial run on an identical file finds out how many row writes come before the last
        // step, so the test need not be adjusted when earlier steps write more or fewer rows.
        LegacyDatabase probe(10, "1.0");
        AddBaseRows(probe, 10);
        probe.Close();
        CountingToLastStep counting;
        // With 0 no write fails. The call comes after the base rows here and in the loop below, so
        // both runs count from the same point.
        korvalin::dao::FailNthRowWrite(0);
        ASSERT_TRUE(OpenAndClose(probe.Path()));
        writesBefore = counting.m_writesBefore;
        ASSERT_GT(writesBefore, 0);
    }
    const std::string diskFull =
        DaoErrorText([] { AfxThrowDaoException(AFX_DAO_ERROR_DISK_FULL, "DAO.Recordset"); });
    // The first rule set, the last of the ten, and the version row. If 200 writes came before the
    // last step, the writes to fail would be number 201, 210 and 211.
    for (int write : {1, 10, 11}) {
        SCOPED_TRACE(write);
        LegacyDatabase fixture(10, "1.0");
        AddBaseRows(fixture, 10);
        fixture.Close();
        const std::string bytes = ReadFileBytes(fixture.Path());
        {
            CountingToLastStep counting;
            korvalin::dao::FailNthRowWrite(writesBefore + write);
            ExpectMessageBox(diskFull.c_str(), IDOK, MB_OK);
            ExpectMessageBox(kUpdateFailed, IDOK, MB_OK | MB_ICONERROR);
            EXPECT_FALSE(OpenAndClose(fixture.Path()));
            // Disarmed before the next opening and before the next pass adds its base rows.
            korvalin::dao::FailNthRowWrite(0);
        }
        korvalin::test::VerifyMessageBoxesShown();
        EXPECT_EQ(ReadFileBytes(fixture.Path()), bytes);
        // Nothing of the upgrade is left: the next opening offers it again from 1.0.
        ExpectQuestion(IDNO);
        EXPECT_FALSE(OpenAndClose(fixture.Path()));
    }
}

TEST(UpgradeFailureTest, RefusedColumnFromVersionOneEightOnEndsTheUpgradeAsFailed)
{
    // Files whose table already holds the column with another type.
    struct Case {
        int version;
        const char* text;
        const char* table;
        const char* column;
        // The type already in the file. It must be one the upgrade does not accept in place of its
        // own: Rautiefe as dbText is refused here, while as dbInteger it counts as added in the
        // recovery test.
        short type;
    };
    const Case cases[] = {
        {17, "1.7", "Bauleistung", "Rautiefe", dbText},
        {23, "2.3", "Bauleistung", "OZ4", dbInteger},
        {29, "2.9", "Bauleistung", "DeckSchicht48", dbText},
        {40, "4.0", "ZTV_Asphalt", "Option1", dbText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LegacyDatabase fixture(c.version, c.text);
        AddBaseRows(fixture, c.version);
        CDaoTableDef def(&fixture.Database());
        def.Open(c.table);
        def.CreateField(c.column, c.type, c.type == dbText ? 10 : 0);
        def.Close();
        fixture.Close();
        const std::string bytes = ReadFileBytes(fixture.Path());
        // A second file with the same column supplies the engine's message for a duplicate column.
        // It cannot be provoked in the fixture itself, whose bytes are compared.
        LegacyDatabase scratch(c.version, c.text);
        CDaoTableDef twice(&scratch.Database());
        twice.Open(c.table);
        twice.CreateField(c.column, c.type, c.type == dbText ? 10 : 0);
        ExpectQuestion(IDYES);
        // dbLong need not be the type the upgrade asks for; the creation fails because the name is
        // already taken.
        ExpectMessageBox(DaoErrorText([&] { twice.CreateField(c.column, dbLong, 0); }).c_str(), IDOK, MB_OK);
        // For the first case this gives "Konnte folgende Felder nicht
        // erstellen:Bauleistung:Rautiefe;", with no space after the colon.
        const std::string refused =
            std::string("Konnte folgende Felder nicht erstellen:") + c.table + ":" + c.column + ";";
        ExpectMessageBox(refused.c_str(), IDOK, MB_OK);
        ExpectMessageBox("Update fehlgeschlagen!", IDOK, MB_OK | MB_ICONWARNING);
        ExpectMessageBox(kUpdateFailed, IDOK, MB_OK | MB_ICONERROR);
        EXPECT_FALSE(OpenAndClose(fixture.Path()));
        korvalin::test::VerifyMessageBoxesShown();
        EXPECT_EQ(ReadFileBytes(fixture.Path()), bytes);
    }
}

TEST(UpgradeFailureTest, MissingRelationStopsTheStructurePassAndLeavesTheFileAsBefore)
{
    // Built with false, the file lacks the relation that the upgrade drops. The same holds for the
    // scratch file, where the same statement yields the expected error text.
    LegacyDatabase fixture(30, "3.0", false);
    AddBaseRows(fixture, 30);
    fixture.Close();
    const std::string bytes = ReadFileBytes(fixture.Path());
    LegacyDatabase scratch(30, "3.0", false);
    ExpectQuestion(IDYES);
    ExpectMessageBox(DaoErrorText([&] {
                         scratch.Database().Execute("ALTER TABLE Bauleistung DROP CONSTRAINT DeckschichtBauleistung");
                     }).c_str(),
                     IDOK, MB_OK);
    // The engine error is followed directly by the final box; "Update fehlgeschlagen!" belongs to
    // refused columns and does not appear here.
    ExpectMessageBox(kUpdateFailed, IDOK, MB_OK | MB_ICONERROR);
    EXPECT_FALSE(OpenAndClose(fixture.Path()));
    EXPECT_EQ(ReadFileBytes(fixture.Path()), bytes);
}

TEST(UpgradeFailureTest, RefusedEarlyColumnEndsTheUpgradeAsFailed)
{
    // A 1.2 file whose TPD already has eigene_Def as text: 1.4 cannot add it.
    LegacyDatabase fixture(12, "1.2");
    AddBaseRows(fixture, 12);
    CDaoTableDef tpd(&fixture.Database());
    tpd.Open("TPD");
    tpd.CreateField("eigene_Def", dbText, 10);
    tpd.Close();
    fixture.Close();
    const std::string bytes = ReadFileBytes(fixture.Path());
    LegacyDatabase scratch(12, "1.2");
    CDaoTableDef twice(&scratch.Database());
    twice.Open("TPD");
    twice.CreateField("eigene_Def", dbText, 10);
    ExpectQuestion(IDYES);
    // In contrast to the columns from 1.8 on, no box listing the refused fields follows the engine
    // error.
    ExpectMessageBox(DaoErrorText([&] { twice.CreateField("eigene_Def", dbBoolean, 1); }).c_str(), IDOK, MB_OK);
    ExpectMessageBox("Update fehlgeschlagen!", IDOK, MB_OK | MB_ICONWARNING);
    ExpectMessageBox(kUpdateFailed, IDOK, MB_OK | MB_ICONERROR);
    EXPECT_FALSE(OpenAndClose(fixture.Path()));
    EXPECT_EQ(ReadFileBytes(fixture.Path()), bytes);
}

TEST(UpgradeRecoveryTest, ColumnAnInterruptedUpgradeAlreadyAddedCountsAsAdded)
{
    LegacyDatabase fixture(17, "1.7");
    AddBaseRows(fixture, 17);
    CDaoTableDef workItems(&fixture.Database());
    workItems.Open("Bauleistung");
    // The type with which the column counts as already added. The later steps must still treat it
    // like one they created themselves, which is why it ends as dbSingle.
    workItems.CreateField("Rautiefe", dbInteger, 0);
    workItems.Close();
    ASSERT_TRUE(Upgrade(fixture));
    CDaoDatabase database;
    database.Open(fixture.Path().c_str(), TRUE);
    CDaoTableDef def(&database);
    def.Open("Bauleistung");
    CDaoFieldInfo info;
    def.GetFieldInfo("Rautiefe", info);
    EXPECT_EQ(info.m_nType, dbSingle);
}

TEST(UpgradeRecoveryTest, CalibrationDatesOfAnAlreadyAddedColumnStay)
{
    // A 1.9 file that an interrupted upgrade gave LastKalDate, with a date in it.
    LegacyDatabase fixture(19, "1.9");
    AddBaseRows(fixture, 19);
    CDaoTableDef sheets(&fixture.Database());
    sheets.Open("Aufmassblatt");
    sheets.CreateField("LastKalDate", dbLong, 0);
    sheets.Close();
    // Without a WHERE clause this sets every sheet. 12345 is a marker: had the upgrade filled the
    // column again, another value would be found at the end.
    fixture.Database().Execute("UPDATE Aufmassblatt Set LastKalDate = 12345");
    ASSERT_TRUE(Upgrade(fixture));
    CDaoDatabase database;
    database.Open(fixture.Path().c_str(), TRUE);
    const auto dates =
        ReadAll<CTable_Aufmassblatt>(database, [](CTable_Aufmassblatt& t) { return t.m_Data.LastKalDate; });
    EXPECT_EQ(dates, (std::vector<LONG>{12345}));
}

} // namespace
