/*
 * Checks CDaoDatabase on real files: exclusive and shared opening, passwords, transactions,
 * closing, and the declared tables and indexes. DaoTestFile supplies a scratch file with an open
 * database, AddProbe adds rows, and CProbeSet reads them back. DaoErrorOf runs a call and gives
 * the DAO error code it threw, or 0 if it threw none. The test file is held exclusively while
 * open, so a test must close file.Db() before another CDaoDatabase can open the same path.
 */
#include "platform/dao/CDaoDatabase.h"

#include "platform/dao/CDaoTableDef.h"
#include "tests/platform/dao/DaoTestTables.h"
#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace korvalin::test;

namespace {

const char* const kPassword = ";PWD=qwertz";

bool FileStartsPlainSqlite(const std::string& path)
{
    std::string bytes = ReadFileBytes(path);
    // The header is 16 bytes including its NUL, so the length is given explicitly; built from the
    // bare literal, the string would end after 15. A shorter file compares unequal.
    return bytes.compare(0, 16, std::string("SQLite format 3\0", 16)) == 0;
}

} // namespace

TEST(CDaoDatabaseTest, MissingFileFailsWith3024)
{
    std::string path = NewScratchFolder() + "/fehlt.mdb";
    CDaoDatabase db;
    EXPECT_EQ(DaoErrorOf([&] { db.Open(path.c_str(), TRUE); }), 3024);
    EXPECT_FALSE(db.IsOpen());
}

TEST(CDaoDatabaseTest, SecondExclusiveOpenFailsWith3045WhileTheFirstHoldsIt)
{
    DaoTestFile file;
    CDaoDatabase second;
    EXPECT_EQ(DaoErrorOf([&] { second.Open(file.Path().c_str(), TRUE); }), 3045);
    // The exclusive holder keeps out shared opening as well, not just a second exclusive one.
    EXPECT_EQ(DaoErrorOf([&] { second.Open(file.Path().c_str(), FALSE); }), 3045);
    file.Db().Close();
    // The object whose two attempts failed is used again, so a refused Open must leave it fit for
    // another.
    EXPECT_EQ(DaoErrorOf([&] { second.Open(file.Path().c_str(), TRUE); }), 0);
    EXPECT_TRUE(second.IsOpen());
}

TEST(CDaoDatabaseTest, SharedOpenKeepsAnExclusiveOpenOut)
{
    DaoTestFile file;
    file.Db().Close();
    CDaoDatabase shared;
    shared.Open(file.Path().c_str(), FALSE);
    CDaoDatabase exclusive;
    EXPECT_EQ(DaoErrorOf([&] { exclusive.Open(file.Path().c_str(), TRUE); }), 3045);
}

TEST(CDaoDatabaseTest, PasswordEncryptsTheFileAndIsNeededToOpenIt)
{
    DaoTestFile file(kPassword);
    file.AddProbe(1, 1, 1.0f, "geheim");
    file.Db().Close();
    EXPECT_FALSE(FileStartsPlainSqlite(file.Path()));
    // The row's text must not be readable in the raw bytes, which a check of the header alone
    // would not show.
    EXPECT_EQ(ReadFileBytes(file.Path()).find("geheim"), std::string::npos);

    CDaoDatabase db;
    EXPECT_EQ(DaoErrorOf([&] { db.Open(file.Path().c_str(), TRUE, FALSE, ";PWD=falsch"); }), 3031);
    // An empty connect string fails with the same code as a wrong password.
    EXPECT_EQ(DaoErrorOf([&] { db.Open(file.Path().c_str(), TRUE, FALSE, ""); }), 3031);
    EXPECT_FALSE(db.IsOpen());
    db.Open(file.Path().c_str(), TRUE, FALSE, kPassword);
    CProbeSet rs(&db);
    rs.Open();
    // Reading the row back proves that the right password decrypts the content and does not merely
    // get past Open.
    EXPECT_EQ(rs.m_Name, "geheim");
}

TEST(CDaoDatabaseTest, WithoutPasswordTheFileIsPlainSqliteAndAKeyDoesNotOpenIt)
{
    DaoTestFile file;
    file.Db().Close();
    EXPECT_TRUE(FileStartsPlainSqlite(file.Path()));
    CDaoDatabase db;
    // A password for an unencrypted file is refused rather than ignored, with the same code as a
    // wrong one.
    EXPECT_EQ(DaoErrorOf([&] { db.Open(file.Path().c_str(), TRUE, FALSE, kPassword); }), 3031);
}

TEST(CDaoDatabaseTest, AFileThatIsNoDatabaseFailsWith3031)
{
    std::string path = NewScratchFolder() + "/text.mdb";
    // The file exists, so the error is 3031 for unreadable content and not 3024 for a missing
    // file.
    WriteFileBytes(path, std::string(4096, 'x'));
    CDaoDatabase db;
    EXPECT_EQ(DaoErrorOf([&] { db.Open(path.c_str(), TRUE); }), 3031);
}

TEST(CDaoDatabaseTest, CreateRefusesAnExistingFile)
{
    DaoTestFile file;
    CDaoDatabase db;
    EXPECT_EQ(DaoErrorOf([&] { db.Create(file.Path().c_str()); }), 3204);
}

// A '\\' is a character of a name, as the system takes it: the file in
// "Pro\\gramm" opens, and no "Pro/gramm" is looked for or made.
TEST(CDaoDatabaseTest, BackslashIsACharacterOfAFolderName)
{
    DaoTestFile file;
    // The database must be closed before its file is moved and opened under the new path.
    file.Db().Close();
    std::string folder = file.Folder() + "/Pro\\gramm";
    std::filesystem::create_directories(folder);
    std::filesystem::rename(file.Path(), folder + "/Probe.mdb");
    CDaoDatabase db;
    db.Open((folder + "/Probe.mdb").c_str(), TRUE);
    EXPECT_TRUE(db.IsOpen());
    db.Close();
    // Had the backslash been taken as a separator and folders made for it, a folder "Pro" would
    // now exist.
    EXPECT_FALSE(std::filesystem::exists(file.Folder() + "/Pro"));
    EXPECT_EQ(DaoErrorOf([&] { db.Open((file.Folder() + "\\Probe.mdb").c_str(), TRUE); }), 3024);
}

TEST(CDaoDatabaseTest, CloseLeavesNoJournalBesideTheFile)
{
    DaoTestFile file;
    file.AddProbe(1, 1, 1.0f);
    file.Db().BeginTrans();
    file.AddProbe(2, 1, 2.0f);
    file.Db().CommitTrans();
    // Runs outside the transaction, so that files left by a single statement would be noticed as
    // well as those left by a commit.
    file.Db().Execute("UPDATE Probe Set Lage = 0");
    file.Db().Close();
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(file.Folder()))
        names.push_back(entry.path().filename().string());
    // Comparing the whole listing catches a side file of whatever name.
    EXPECT_EQ(names, std::vector<std::string>{"Probe.mdb"});
}

TEST(CDaoDatabaseTest, CloseClosesRecordsetsAndTableDefsAndMayBeRepeated)
{
    DaoTestFile file;
    CProbeSet rs(&file.Db());
    rs.Open();
    CDaoTableDef td(&file.Db());
    td.Open("Probe");
    file.Db().Close();
    EXPECT_FALSE(rs.IsOpen());
    EXPECT_FALSE(td.IsOpen());
    file.Db().Close();
    EXPECT_FALSE(file.Db().IsOpen());
    // Closing a recordset that the database has already closed must not throw.
    rs.Close();
}

TEST(CDaoDatabaseTest, RollbackLeavesNothingAndCommitKeepsEverything)
{
    DaoTestFile file;
    file.Db().BeginTrans();
    file.AddProbe(1, 1, 1.0f);
    // The transaction covers SQL run through Execute as well as rows added by AddProbe; both must
    // be gone after the rollback.
    file.Db().Execute("UPDATE Probe Set Lage = 7");
    file.Db().Rollback();
    CProbeSet rs(&file.Db());
    rs.Open();
    EXPECT_TRUE(rs.IsEOF());
    rs.Close();

    file.Db().BeginTrans();
    file.AddProbe(2, 1, 1.0f);
    file.Db().CommitTrans();
    // Reopening shows that the committed row reached the file and was not just visible on the old
    // connection.
    file.Reopen();
    // rs was bound before the reopen, so it is pointed at the database that Db() gives now.
    rs.m_pDatabase = &file.Db();
    rs.Open();
    EXPECT_EQ(rs.GetRecordCount(), 1);
    EXPECT_EQ(rs.m_Probe_ID, 2);
}

TEST(CDaoDatabaseTest, NestedRollbackUndoesOnlyTheInnerPart)
{
    DaoTestFile file;
    file.Db().BeginTrans();
    file.AddProbe(1, 1, 1.0f);
    file.Db().BeginTrans();
    file.AddProbe(2, 1, 2.0f);
    // Ends the inner level only. The outer transaction is still open and needs its own
    // CommitTrans, which keeps row 1 while row 2 is gone.
    file.Db().Rollback();
    file.Db().CommitTrans();
    CProbeSet rs(&file.Db());
    rs.Open();
    EXPECT_EQ(rs.GetRecordCount(), 1);
    EXPECT_EQ(rs.m_Probe_ID, 1);
}

TEST(CDaoDatabaseTest, CommitWithoutBeginTransThrows)
{
    DaoTestFile file;
    EXPECT_EQ(DaoErrorOf([&] { file.Db().CommitTrans(); }), 3034);
    EXPECT_EQ(DaoErrorOf([&] { file.Db().Rollback(); }), 3034);
}

TEST(CDaoDatabaseTest, CloseRollsBackAnOpenTransaction)
{
    DaoTestFile file;
    file.Db().BeginTrans();
    file.AddProbe(1, 1, 1.0f);
    // The transaction is still pending when the file is closed here, so its row must not be found
    // afterwards.
    file.Reopen();
    CProbeSet rs(&file.Db());
    rs.Open();
    EXPECT_TRUE(rs.IsEOF());
}

TEST(CDaoDatabaseTest, TableDefInfoListsTheDeclaredTablesInOrder)
{
    DaoTestFile file;
    file.AddProbe(1, 1, 1.0f);
    ASSERT_EQ(file.Db().GetTableDefCount(), 2);
    CDaoTableDefInfo info;
    file.Db().GetTableDefInfo(0, info);
    EXPECT_EQ(info.m_strName, "Probe");
    EXPECT_EQ(info.m_lRecordCount, 1);
    file.Db().GetTableDefInfo(1, info);
    EXPECT_EQ(info.m_strName, "Regel");
    // Positions count from 0, so with two tables 2 is the first one out of range.
    EXPECT_EQ(DaoErrorOf([&] { file.Db().GetTableDefInfo(2, info); }), 3265);
}

TEST(CDaoDatabaseTest, DeclaredSchemaSurvivesReopen)
{
    DaoTestFile file;
    file.Reopen();
    CDaoTableDef td(&file.Db());
    // Table names are found regardless of case: the table was declared as "Probe".
    td.Open("probe");
    EXPECT_EQ(td.GetFieldCount(), 11);
    CDaoFieldInfo info;
    td.GetFieldInfo("Name", info);
    EXPECT_EQ(info.m_nType, dbText);
    EXPECT_EQ(info.m_lSize, 10);
    td.GetFieldInfo("Lage", info);
    // Defaults are reported as text, even for a numeric column.
    EXPECT_EQ(info.m_strDefaultValue, "-99999999");
    ASSERT_EQ(td.GetIndexCount(), 3);
    CDaoIndexInfo index;
    td.GetIndexInfo(1, index);
    EXPECT_EQ(index.m_strName, "SecondaryKey");
    // The order of the columns is part of the index and must survive as declared.
    EXPECT_EQ(index.m_columns, (std::vector<CString>{"Gruppe", "Nummer"}));
}

TEST(CDaoDatabaseTest, CreateTableRefusesInconsistentDeclarations)
{
    DaoTestFile file;
    struct Case {
        const char* what;
        DaoTableDecl decl;
        LONG code;
    };
    DaoTableDecl existing = ProbeTable();
    DaoTableDecl twiceColumn;
    twiceColumn.m_strName = "T1";
    // Column names that differ only in case count as the same name.
    twiceColumn.m_fields = {Field("A", dbLong), Field("a", dbLong)};
    DaoTableDecl unknownIndexColumn;
    unknownIndexColumn.m_strName = "T2";
    unknownIndexColumn.m_fields = {Field("A", dbLong)};
    unknownIndexColumn.m_indexes = {Index("PrimaryKey", {"B"}, true)};
    DaoTableDecl badType;
    badType.m_strName = "T3";
    badType.m_fields = {Field("A", 42)};
    DaoTableDecl badDefault;
    badDefault.m_strName = "T4";
    // The default is checked against the column type when the table is declared, not when a row
    // first needs it.
    badDefault.m_fields = {Field("A", dbLong, 0, "zehn")};
    const Case cases[] = {
        {"existing table", existing, 3010},
        {"column twice", twiceColumn, 3191},
        {"index on unknown column", unknownIndexColumn, 3265},
        {"unknown type", badType, 3259},
        {"default that is no number", badDefault, 3464},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DaoErrorOf([&] { file.Db().CreateTable(c.decl); }), c.code) << c.what;
    // A refused declaration must leave nothing behind: still only the two tables the file began
    // with.
    EXPECT_EQ(file.Db().GetTableDefCount(), 2);
}
