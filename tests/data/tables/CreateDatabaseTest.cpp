// The fresh database: its tables, columns and indexes as the schema
// declares them, the Version and Standard rows, keying, and what the
// sqlcipher command-line client can read of it.
#include "data/tables/CreateDatabase.h"
#include "data/tables/CTable_Standard.h"
#include "data/tables/CTable_Version.h"
#include "data/tables/Schema.h"
#include "tests/data/FreshDatabase.h"
#include "tests/support/FileBytes.h"

#include "platform/dao/CDaoTableDef.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

namespace {

using korvalin::test::FreshDatabase;
using korvalin::test::ReadFileBytes;
using korvalin::test::TempFolder;
using korvalin::test::WriteFileBytes;

const char kKey[] = "qwertz";

// Reads the names from the open file itself, not from the schema. A set makes the order of the
// table definitions irrelevant.
std::set<std::string> TableNames(CDaoDatabase& database)
{
    std::set<std::string> names;
    for (int i = 0; i < database.GetTableDefCount(); ++i) {
        CDaoTableDefInfo info;
        database.GetTableDefInfo(i, info);
        names.insert(info.m_strName.Str());
    }
    return names;
}

std::set<std::string> SchemaTableNames()
{
    std::set<std::string> names;
    for (const DaoTableDecl& table : korvalin::CurrentSchema())
        names.insert(table.m_strName.Str());
    return names;
}

CDaoFieldInfo Field(CDaoDatabase& database, const char* table, const char* column)
{
    CDaoTableDef def(&database);
    // The table definition is local and ends with this function; the caller gets its own copy of
    // the column's description.
    def.Open(table);
    CDaoFieldInfo info;
    def.GetFieldInfo(column, info);
    return info;
}

TEST(CreateDatabaseTest, FreshFileHoldsTheTwentyFiveTables)
{
    FreshDatabase fresh;
    std::set<std::string> names = TableNames(fresh.Open());
    // The fixed count is checked as well as the comparison with the schema, because a table
    // dropped from the schema would vanish from the file too and leave both sets equal.
    EXPECT_EQ(names.size(), 25u);
    EXPECT_EQ(names, SchemaTableNames());
    for (const char* table : {"Baumassnahme", "Lage_zur_Achse", "ZTV_Asphalt", "Teilleistung3", "Version"})
        EXPECT_EQ(names.count(table), 1u) << table;
}

TEST(CreateDatabaseTest, VersionRowIsTheCurrentSchema)
{
    FreshDatabase fresh;
    CTable_Version table(&fresh.Open());
    table.Open();
    // Fatal, since the fields mean nothing when there is no row.
    ASSERT_FALSE(table.IsEOF());
    EXPECT_EQ(table.VersNr, "4.3");
    EXPECT_EQ(table.Datum.Format("%d.%m.%Y"), "18.11.2026");
    // Stepping past the first row must reach the end, so a second Version row would fail here.
    table.MoveNext();
    EXPECT_TRUE(table.IsEOF());
}

TEST(CreateDatabaseTest, StandardHoldsOneRowOfDefaults)
{
    FreshDatabase fresh;
    CTable_Standard table(&fresh.Open());
    table.Open();
    ASSERT_FALSE(table.IsEOF());
    // A default-constructed row is the reference, so the defaults written to the file and those in
    // the C++ type have to agree.
    EXPECT_TRUE(table.m_Data == Standard_Data());
    table.MoveNext();
    EXPECT_TRUE(table.IsEOF());
}

TEST(CreateDatabaseTest, ColumnsCarryTheSizesDefaultsAndTypesOfTheUpgrade)
{
    FreshDatabase fresh;
    CDaoDatabase& database = fresh.Open();
    struct Case {
        const char* table;
        const char* column;
        short type;
        LONG size;
        const char* defaultValue;
    };
    // A size of 0 means that the size is not compared; an empty default means that the column
    // declares none. These are the file's own defaults and can differ from those of a row class:
    // AD_KL_DE3 is 0 here, while a new CTable_ZTVA row starts with 15.
    const Case cases[] = {
        {"Baumassnahme", "OZ4", dbText, 50, ""},
        {"Baumassnahme", "Name", dbText, 255, ""},
        {"Aufmassblatt", "Teilleistung2", dbText, 50, ""},
        {"Geraetetyp", "Info", dbText, 80, ""},
        {"Geraetetyp", "Lastcalib", dbText, 50, ""},
        {"Messung", "LageZurAchse", dbLong, 0, "-99999999"},
        {"Messung", "Schicht5", dbSingle, 0, "0"},
        {"ZTV_Asphalt", "AD_KL_DE3", dbInteger, 0, "0"},
        {"ZTV_Asphalt", "ED_DS_PA", dbSingle, 0, "15"},
        {"Version", "Datum", dbDate, 0, ""},
        {"Waehrung", "Waehrungs_ID", dbByte, 0, ""},
        {"Abzugsberechnung", "Einzel_TS2", dbBoolean, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        CDaoFieldInfo info = Field(database, c.table, c.column);
        EXPECT_EQ(info.m_nType, c.type);
        if (c.size) {
            EXPECT_EQ(info.m_lSize, c.size);
        }
        EXPECT_EQ(info.m_strDefaultValue, c.defaultValue);
    }
    // A key column must be filled, while the remarks may stay empty.
    EXPECT_TRUE(Field(database, "Messung", "Aufmassblatt_ID").m_bRequired);
    EXPECT_FALSE(Field(database, "Messung", "Bemerkungen").m_bRequired);
}

TEST(CreateDatabaseTest, SheetsHaveAPrimaryAndASecondaryKey)
{
    FreshDatabase fresh;
    CDaoTableDef def(&fresh.Open());
    def.Open("Aufmassblatt");
    ASSERT_EQ(def.GetIndexCount(), 2);
    CDaoIndexInfo primary;
    CDaoIndexInfo secondary;
    def.GetIndexInfo(0, primary);
    def.GetIndexInfo(1, secondary);
    EXPECT_EQ(primary.m_strName, "PrimaryKey");
    EXPECT_TRUE(primary.m_bPrimary);
    // The sizes are asserted before the lists are indexed, because reading past the end of a
    // vector is undefined.
    ASSERT_EQ(primary.m_columns.size(), 1u);
    EXPECT_EQ(primary.m_columns[0], "Aufmassblatt_ID");
    EXPECT_EQ(secondary.m_strName, "SecondaryKey");
    ASSERT_EQ(secondary.m_columns.size(), 2u);
    // The order counts as well: a seek on this index passes the work item first and then the sheet
    // number.
    EXPECT_EQ(secondary.m_columns[0], "Bauleistung_ID");
    EXPECT_EQ(secondary.m_columns[1], "LfdNr");
}

TEST(CreateDatabaseTest, EveryTableButStandardAndVersionHasAPrimaryKey)
{
    FreshDatabase fresh;
    CDaoDatabase& database = fresh.Open();
    for (const DaoTableDecl& table : korvalin::CurrentSchema()) {
        SCOPED_TRACE(table.m_strName.Str());
        CDaoTableDef def(&database);
        def.Open(table.m_strName);
        bool keyless = table.m_strName == "Standard" || table.m_strName == "Version";
        bool hasPrimary = false;
        for (int i = 0; i < def.GetIndexCount(); ++i) {
            CDaoIndexInfo info;
            def.GetIndexInfo(i, info);
            // Both the name and the primary flag must fit, and once found the result stays true
            // whatever indexes follow.
            hasPrimary = hasPrimary || (info.m_strName == "PrimaryKey" && info.m_bPrimary);
        }
        // Checked in both directions: the two keyless tables must not have a primary key either.
        EXPECT_EQ(hasPrimary, !keyless);
    }
}

TEST(CreateDatabaseTest, ExistingFileIsRefusedAndLeftAlone)
{
    TempFolder folder;
    std::string path = folder / "Korvalin.mdb";
    // Plain text and not a database, so the refusal has to come from the file being there and not
    // from its content.
    WriteFileBytes(path, "Daten des Anwenders");
    try {
        korvalin::CreateFreshDatabase(path.c_str(), "");
        ADD_FAILURE() << "no exception";
    } catch (CDaoException* e) {
        ASSERT_NE(e->m_pErrorInfo, nullptr);
        EXPECT_EQ(e->m_pErrorInfo->m_lErrorCode, AFX_DAO_ERROR_DATABASE_EXISTS);
        // DAO exceptions are thrown as pointers, and the handler that catches one has to free it
        // with Delete.
        e->Delete();
    }
    EXPECT_EQ(ReadFileBytes(path), "Daten des Anwenders");
}

TEST(CreateDatabaseTest, KeyedFileOpensOnlyWithItsKey)
{
    FreshDatabase fresh(kKey);
    // Closed first, since the attempts below open the file for exclusive use.
    fresh.Close();
    // One attempt gives no key at all, the other a key that is wrong in its last letter. Both must
    // end in the same wrong-password error.
    for (const char* connect : {"", ";PWD=qwertx"}) {
        CDaoDatabase database;
        try {
            database.Open(fresh.Path().c_str(), TRUE, FALSE, connect);
            ADD_FAILURE() << "opened with \"" << connect << "\"";
        } catch (CDaoException* e) {
            ASSERT_NE(e->m_pErrorInfo, nullptr);
            EXPECT_EQ(e->m_pErrorInfo->m_lErrorCode, AFX_DAO_ERROR_WRONG_PASSWORD);
            e->Delete();
        }
    }
    // Opening with the right key still works, so the refusals above were due to the key and not to
    // a damaged file.
    EXPECT_EQ(TableNames(fresh.Open()).size(), 25u);
}

// The sqlcipher command-line client run on a script; its whole output.
std::string RunClient(const TempFolder& folder, const std::string& database, const std::string& script)
{
    // The script goes through a file, so its SQL needs no shell quoting. The paths stand in single
    // quotes and therefore must not contain one. Error output joins the normal output, as the
    // tests look for error texts too.
    WriteFileBytes(folder / "script.sql", script);
    std::string command =
        "sqlcipher '" + database + "' < '" + (folder / "script.sql") + "' > '" + (folder / "out.txt") + "' 2>&1";
    // The exit status is dropped because some scripts are meant to fail; the tests judge the run
    // by its text.
    int status = std::system(command.c_str());
    (void)status;
    return ReadFileBytes(folder / "out.txt");
}

bool HasClient() { return std::system("command -v sqlcipher > /dev/null 2>&1") == 0; }

TEST(CreateDatabaseTest, CommandLineClientListsTheTablesOnlyWithTheKey)
{
    // A missing client fails the test instead of skipping it, so the check cannot drop out
    // unnoticed.
    ASSERT_TRUE(HasClient()) << "the sqlcipher client is missing (scripts/setup installs it)";
    FreshDatabase fresh(kKey);
    fresh.Close();
    TempFolder work;
    std::string keyed = RunClient(work, fresh.Path(), std::string("PRAGMA key = '") + kKey + "';\n.tables\n");
    // The client prints several names to a line, so each name is searched for in the whole output.
    for (const std::string& table : SchemaTableNames())
        EXPECT_NE(keyed.find(table), std::string::npos) << table << " in:\n" << keyed;

    std::string plain = RunClient(work, fresh.Path(), ".tables\nSELECT VersNr FROM Version;\n");
    EXPECT_EQ(plain.find("Baumassnahme"), std::string::npos) << plain;
    EXPECT_EQ(plain.find("4.3"), std::string::npos) << plain;
    // The two checks above would also pass on empty output. This one makes sure that the client
    // ran and refused the file.
    EXPECT_NE(plain.find("not a database"), std::string::npos) << plain;
}

TEST(CreateDatabaseTest, UnkeyedFileIsPlainSqlite)
{
    ASSERT_TRUE(HasClient()) << "the sqlcipher client is missing (scripts/setup installs it)";
    FreshDatabase fresh;
    fresh.Close();
    TempFolder work;
    // The whole output is compared, so an error or warning would fail the test as well as a wrong
    // version would.
    EXPECT_EQ(RunClient(work, fresh.Path(), "SELECT VersNr FROM Version;\n"), "4.3\n");
}

} // namespace
