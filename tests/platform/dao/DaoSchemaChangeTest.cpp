// The schema statements of the upgrade, run through CDaoDatabase::Execute,
// and the statements outside the subset, which must change nothing.
#include "platform/dao/DaoSchemaChange.h"

#include "platform/dao/CDaoTableDef.h"
#include "tests/platform/dao/DaoTestTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace korvalin::test;

namespace {

// Binds a short key and a text column of a table named at run time, so one class serves several
// new tables. The names are kept as members because GetDefaultSQL and DoFieldExchange need them
// after the constructor has returned.
class CKeyTextSet : public CDaoRecordset {
public:
    CKeyTextSet(CDaoDatabase* db, const char* table, const char* key, const char* text)
        : CDaoRecordset(db), m_table(table), m_key(key), m_text(text)
    {
        m_nFields = 2;
        m_nDefaultType = dbOpenTable;
    }
    CString GetDefaultSQL() override { return "[" + m_table + "]"; }
    void DoFieldExchange(CDaoFieldExchange* pFX) override
    {
        pFX->SetFieldType(CDaoFieldExchange::outputColumn);
        DFX_Short(pFX, m_key, m_id);
        DFX_Text(pFX, m_text, m_value);
    }
    short m_id = 0;
    CString m_value;

private:
    CString m_table, m_key, m_text;
};

// Opens a new table definition for each call, so the answer reflects the schema after the
// statement just run.
CDaoFieldInfo FieldInfoOf(CDaoDatabase& db, const char* table, const char* column)
{
    CDaoTableDef td(&db);
    td.Open(table);
    CDaoFieldInfo info;
    td.GetFieldInfo(column, info);
    return info;
}

} // namespace

TEST(DaoSchemaChangeTest, CreateTableMapsJetTypesAndNamesThePrimaryKeyPerTable)
{
    DaoTestFile file;
    file.Db().Execute("CREATE TABLE Messmethode (Messmethode_ID SMALLINT NOT NULL CONSTRAINT PrimaryKey PRIMARY KEY, "
                      "Messmethode VARCHAR(50))",
                      dbFailOnError);
    // Uses the constraint name PrimaryKey a second time. SQLite index names are unique across the
    // whole database, so the name has to be kept apart for each table, while SetCurrentIndex still
    // finds it under the plain name.
    file.Db().Execute("CREATE TABLE Ort (Ort_ID SMALLINT NOT NULL CONSTRAINT PrimaryKey PRIMARY KEY, Ort VARCHAR(50))",
                      dbFailOnError);
    CDaoFieldInfo id = FieldInfoOf(file.Db(), "Messmethode", "Messmethode_ID");
    EXPECT_EQ(id.m_nType, dbInteger);
    EXPECT_TRUE(id.m_bRequired);
    CDaoFieldInfo text = FieldInfoOf(file.Db(), "Ort", "Ort");
    EXPECT_EQ(text.m_nType, dbText);
    EXPECT_EQ(text.m_lSize, 50);

    for (const char* table : {"Messmethode", "Ort"}) {
        std::string key = std::string(table) + "_ID";
        // In both tables the text column has the name of the table, so table is passed for both.
        CKeyTextSet rs(&file.Db(), table, key.c_str(), table);
        rs.Open();
        rs.AddNew();
        rs.m_id = 3;
        rs.m_value = "drei";
        rs.Update();
        rs.SetCurrentIndex("PrimaryKey");
        COleVariant k(short(3));
        EXPECT_TRUE(rs.Seek("=", &k)) << table;
        EXPECT_EQ(rs.m_value, "drei");
        // A second record with key 3 has to fail with 3022, which shows that the constraint made a
        // unique index and not just a searchable one.
        rs.AddNew();
        rs.m_id = 3;
        EXPECT_EQ(DaoErrorOf([&] { rs.Update(); }), 3022) << table;
    }
}

namespace {

// Rows with ids 3, 1, 2 in this order; Gruppe is ten times the id, Nummer and
// Kurz the id and a hundred times it.
void AddRowsThreeOneTwo(DaoTestFile& file)
{
    for (LONG id : {3, 1, 2}) {
        CProbeSet rs(&file.Db());
        rs.Open();
        rs.AddNew();
        rs.m_Probe_ID = id;
        rs.m_Gruppe = id * 10;
        rs.m_Nummer = float(id);
        rs.m_Kurz = short(id * 100);
        rs.m_Name = "Zeile";
        rs.Update();
    }
}

// Lists the names by position, so comparing two lists compares the column order as well as the set
// of columns.
std::vector<CString> FieldNames(CDaoDatabase& db, const char* table)
{
    CDaoTableDef td(&db);
    td.Open(table);
    std::vector<CString> names;
    for (int i = 0; i < td.GetFieldCount(); ++i) {
        CDaoFieldInfo info;
        td.GetFieldInfo(i, info);
        names.push_back(info.m_strName);
    }
    return names;
}

} // namespace

TEST(DaoSchemaChangeTest, SetFieldOrderMovesTheColumnsAndKeepsRowsAndIndexes)
{
    DaoTestFile file;
    AddRowsThreeOneTwo(file);
    std::vector<CString> order = FieldNames(file.Db(), "Probe");
    // Reversing gives a list that is sure to differ from the present order and still names each
    // field once, as SetFieldOrder demands.
    std::reverse(order.begin(), order.end());
    file.Db().SetFieldOrder("Probe", order);
    EXPECT_EQ(FieldNames(file.Db(), "Probe"), order);

    CProbeSet rs(&file.Db());
    rs.Open();
    std::vector<LONG> rows;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        rows.push_back(rs.m_Probe_ID);
        // AddRowsThreeOneTwo made Gruppe ten times the key, so this fails if values stayed at
        // their old positions while the names moved.
        EXPECT_EQ(rs.m_Gruppe, rs.m_Probe_ID * 10);
    }
    // The rows keep their insertion order; a copy made in key order would give 1, 2, 3.
    EXPECT_EQ(rows, (std::vector<LONG>{3, 1, 2}));
    // The index over two columns must still find its row after the move: group 20 with number 2
    // belongs to key 2.
    rs.SetCurrentIndex("SecondaryKey");
    COleVariant gruppe(LONG(20));
    COleVariant nummer(2.0f);
    ASSERT_TRUE(rs.Seek("=", &gruppe, &nummer));
    EXPECT_EQ(rs.m_Probe_ID, 2);
    rs.Close();

    // The order lives in the file.
    const std::string path = file.Path();
    // Closing and opening again through another object rules out that the order was just held in
    // memory. The path is copied beforehand for that.
    file.Db().Close();
    CDaoDatabase reopened;
    reopened.Open(path.c_str(), TRUE);
    EXPECT_EQ(FieldNames(reopened, "Probe"), order);
}

TEST(DaoSchemaChangeTest, SetFieldOrderRefusesAListThatIsNotEveryFieldOnceAndChangesNothing)
{
    DaoTestFile file;
    const std::vector<CString> before = FieldNames(file.Db(), "Probe");
    // The three lists break the rule in different ways: one is a field short, one has the right
    // length but names the first field twice and leaves out the last, and one has the right length
    // with a name that does not exist. A check of the length alone would let the last two pass.
    std::vector<CString> missing(before.begin() + 1, before.end());
    std::vector<CString> repeated = before;
    repeated.back() = repeated.front();
    std::vector<CString> unknown = before;
    unknown.back() = "Fehlt";
    for (const auto& order : {missing, repeated, unknown}) {
        EXPECT_EQ(DaoErrorOf([&] { file.Db().SetFieldOrder("Probe", order); }), AFX_DAO_ERROR_ITEM_NOT_FOUND);
        EXPECT_EQ(FieldNames(file.Db(), "Probe"), before);
    }
}

TEST(DaoSchemaChangeTest, AlterColumnRealKeepsDataOrderColumnsAndIndexes)
{
    DaoTestFile file;
    AddRowsThreeOneTwo(file);
    file.Db().Execute("ALTER TABLE Probe ALTER COLUMN Kurz REAL", dbFailOnError);

    CDaoTableDef td(&file.Db());
    td.Open("Probe");
    CDaoFieldInfo info;
    td.GetFieldInfo("Kurz", info);
    EXPECT_EQ(info.m_nType, dbSingle);
    // The changed column stays where it was, counted from 0, instead of moving to the end as a
    // dropped and newly added column would.
    EXPECT_EQ(info.m_nOrdinalPosition, 6);
    EXPECT_EQ(td.GetIndexCount(), 3);
    td.Close();

    // A Single member now holds fractions the Integer column would have rounded.
    class CKurzSet : public CDaoRecordset {
    public:
        explicit CKurzSet(CDaoDatabase* db) : CDaoRecordset(db) { m_nFields = 2; m_nDefaultType = dbOpenTable; }
        CString GetDefaultSQL() override { return "[Probe]"; }
        void DoFieldExchange(CDaoFieldExchange* pFX) override
        {
            pFX->SetFieldType(CDaoFieldExchange::outputColumn);
            DFX_Long(pFX, "Probe_ID", m_id);
            DFX_Single(pFX, "Kurz", m_kurz);
        }
        LONG m_id = 0;
        float m_kurz = 0;
    } kurz(&file.Db());
    kurz.Open();
    std::vector<LONG> insertionOrder;
    for (; !kurz.IsEOF(); kurz.MoveNext()) {
        insertionOrder.push_back(kurz.m_id);
        // The old integers come through the change of type as equal floats: 300, 100 and 200.
        EXPECT_EQ(kurz.m_kurz, float(kurz.m_id * 100));
    }
    EXPECT_EQ(insertionOrder, (std::vector<LONG>{3, 1, 2}));
    // Searching and editing by key shows that the changed table can still be written through its
    // index.
    kurz.SetCurrentIndex("PrimaryKey");
    COleVariant key(LONG(2));
    ASSERT_TRUE(kurz.Seek("=", &key));
    kurz.Edit();
    kurz.m_kurz = 2.5f;
    kurz.Update();
    kurz.Close();

    CProbeSet rs(&file.Db());
    rs.Open();
    rs.SetCurrentIndex("SecondaryKey");
    COleVariant gruppe(LONG(20));
    COleVariant nummer(2.0f);
    ASSERT_TRUE(rs.Seek("=", &gruppe, &nummer));
    EXPECT_EQ(rs.m_Name, "Zeile");
    // Key 2 is taken, so the refusal with 3022 shows that the primary key is still unique after
    // the change.
    rs.AddNew();
    rs.m_Probe_ID = 2;
    EXPECT_EQ(DaoErrorOf([&] { rs.Update(); }), 3022);
}

// The first drop has to work and the second to fail with 3371, because the relation is gone by
// then. A name that never existed gets the same code.
TEST(DaoSchemaChangeTest, DropConstraintRemovesANamedRelationAndRefusesAnUnknownOne)
{
    DaoTestFile file;
    file.Db().CreateRelation("RegelProbe", "Regel", "Probe", 0, "Regel_ID", "Gruppe");
    file.Db().Execute("ALTER TABLE Probe DROP CONSTRAINT RegelProbe");
    EXPECT_EQ(DaoErrorOf([&] { file.Db().Execute("ALTER TABLE Probe DROP CONSTRAINT RegelProbe"); }), 3371);
    EXPECT_EQ(DaoErrorOf([&] { file.Db().Execute("ALTER TABLE Probe DROP CONSTRAINT DeckschichtBauleistung"); }), 3371);
}

TEST(DaoSchemaChangeTest, RelationsAreKeptInTheFile)
{
    DaoTestFile file;
    file.Db().CreateRelation("RegelProbe", "Regel", "Probe", 0, "Regel_ID", "Gruppe");
    // The relation must come back from the file, since the drop runs on a newly opened database.
    // DaoErrorOf gives 0 when nothing is thrown.
    file.Reopen();
    EXPECT_EQ(DaoErrorOf([&] { file.Db().Execute("ALTER TABLE Probe DROP CONSTRAINT RegelProbe"); }), 0);
}

TEST(DaoSchemaChangeTest, UpdateSetsAConstantInEveryRow)
{
    DaoTestFile file;
    file.AddProbe(1, 1, 1.0f);
    file.AddProbe(2, 1, 2.0f);
    file.Db().Execute("UPDATE Probe Set Lage = 0");
    CProbeSet rs(&file.Db());
    rs.Open();
    for (; !rs.IsEOF(); rs.MoveNext())
        EXPECT_EQ(rs.m_Lage, 0);
    // A constant is checked against the column type like any stored value: 256 is one more than a
    // Byte holds.
    EXPECT_EQ(DaoErrorOf([&] { file.Db().Execute("UPDATE Probe SET Klein = 256"); }), 3349);
}

TEST(DaoSchemaChangeTest, UpdateCopiesTheStoredBooleanMinusOne)
{
    DaoTestFile file;
    file.AddProbe(1, 1, 1.0f, "", TRUE);
    file.AddProbe(2, 1, 2.0f, "", FALSE);
    file.Db().Execute("UPDATE Probe Set Lage = Flag");
    CProbeSet rs(&file.Db());
    rs.Open();
    EXPECT_EQ(rs.m_Flag, TRUE);
    // The copy takes the stored -1, not the TRUE that m_Flag shows for it, because the statement
    // works on columns and not on members.
    EXPECT_EQ(rs.m_Lage, -1);
    rs.MoveNext();
    EXPECT_EQ(rs.m_Flag, FALSE);
    EXPECT_EQ(rs.m_Lage, 0);
}

// Group 1 of the first row fits a Byte, 300 of the second does not. The first row must still have
// Klein 0 afterwards, so a failure halfway undoes the rows already changed.
TEST(DaoSchemaChangeTest, UpdateCopyOutOfTheTargetRangeFailsAndChangesNothing)
{
    DaoTestFile file;
    file.AddProbe(1, 1, 1.0f);
    file.AddProbe(2, 300, 2.0f);
    EXPECT_EQ(DaoErrorOf([&] { file.Db().Execute("UPDATE Probe Set Klein = Gruppe", dbFailOnError); }), 3349);
    CProbeSet rs(&file.Db());
    rs.Open();
    EXPECT_EQ(rs.m_Klein, 0);
}

// The codes separate the reasons. 3129 is for a statement whose opening word is not accepted, 3075
// for a known kind of statement in a form that is not, and 3265 for a table or column that does
// not exist. The last part of a statement counts too: a second statement after a semicolon makes
// the whole text fail before its first half runs.
TEST(DaoSchemaChangeTest, StatementsOutsideTheSubsetAreRefusedAndChangeNothing)
{
    DaoTestFile file;
    file.AddProbe(1, 1, 1.0f, "bleibt");
    const struct {
        const char* sql;
        LONG code;
    } cases[] = {
        {"DROP TABLE Probe", 3129},
        {"SELECT * FROM Probe", 3129},
        {"DELETE FROM Probe", 3075}, // a DELETE needs its WHERE
        {"INSERT INTO Probe (Probe_ID) VALUES (2)", 3129},
        {"CREATE INDEX x ON Probe (Name)", 3075},
        {"ALTER TABLE Probe ADD COLUMN x INTEGER", 3075},
        {"UPDATE Probe Set Name = 'x'", 3075},
        {"UPDATE Probe Set Lage = 1; DROP TABLE Probe", 3075},
        {"UPDATE Probe Set Lage = 1 WHERE Probe_ID = 1", 3075},
        {"UPDATE Probe Set Lage = 1 + 1", 3075},
        {"UPDATE Fehlt Set Lage = 1", 3265},
        {"UPDATE Probe Set Fehlt = 1", 3265},
        {"UPDATE Probe Set Lage = Fehlt", 3265},
        {"ALTER TABLE Probe ALTER COLUMN Fehlt REAL", 3265},
        {"ALTER TABLE Probe ALTER COLUMN Kurz BLOB", 3259},
        {"CREATE TABLE Probe (A SMALLINT)", 3010},
        {"CREATE TABLE Neu (A SMALLINT PRIMARY KEY, B SMALLINT PRIMARY KEY)", 3283},
        {"", 3129},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DaoErrorOf([&] { file.Db().Execute(c.sql, dbFailOnError); }), c.code) << c.sql;
    // Still just Probe and Regel: nothing was dropped, and the refused CREATE TABLE left no Neu
    // behind.
    EXPECT_EQ(file.Db().GetTableDefCount(), 2);
    CProbeSet rs(&file.Db());
    rs.Open();
    EXPECT_EQ(rs.m_Name, "bleibt");
    EXPECT_EQ(rs.m_Lage, -99999999);
}

TEST(DaoSchemaChangeTest, ARecordsetInEditModeOnAnotherTableSurvivesStatements)
{
    DaoTestFile file;
    file.AddProbe(1, 1, 1.0f);
    CRegelSet regel(&file.Db());
    regel.Open(dbOpenTable);
    // The new record exists just in the members of regel until Update. The two statements in
    // between change Probe, also its schema, and must neither discard the pending record nor end
    // its edit mode.
    regel.AddNew();
    regel.m_Regel_ID = 1;
    regel.m_Vorschrift = "4.3";
    file.Db().Execute("ALTER TABLE Probe ALTER COLUMN Kurz REAL", dbFailOnError);
    file.Db().Execute("UPDATE Probe Set Lage = Flag");
    regel.Update();
    // Reads the row from the table again, so the check does not merely see the member that was set
    // above.
    regel.Requery();
    EXPECT_EQ(regel.m_Vorschrift, "4.3");
}

TEST(DaoSchemaChangeTest, AnOpenRecordsetFollowsAColumnTypeChangeOfItsTable)
{
    DaoTestFile file;
    CProbeSet rs(&file.Db());
    rs.Open();
    file.Db().Execute("ALTER TABLE Probe ALTER COLUMN Ganz REAL", dbFailOnError);
    rs.AddNew();
    rs.m_Probe_ID = 1;
    // An open set that went on storing by an integer type would round 2.5 to 2, so it has to pick
    // up the new column type without being reopened.
    rs.m_Ganz = 2.5f;
    rs.Update();
    // Moves to the stored row and so reloads the member before it is compared.
    rs.MoveFirst();
    EXPECT_EQ(rs.m_Ganz, 2.5f);
}

TEST(DaoSchemaChangeTest, DroppingTheCurrentIndexLeavesAWalkInInsertionOrder)
{
    DaoTestFile file;
    for (LONG id : {3, 1, 2})
        file.AddProbe(id, 1, float(id));
    CProbeSet rs(&file.Db());
    rs.Open();
    rs.SetCurrentIndex("PrimaryKey");
    // In key order the walk begins at 1, although 3 was inserted first.
    ASSERT_EQ(rs.m_Probe_ID, 1);
    file.Db().Execute("ALTER TABLE Probe DROP CONSTRAINT PrimaryKey");
    // With the index gone the walk goes on from row 1 in insertion order 3, 1, 2, and so arrives
    // at 2. The set drops the name of its index and does not fail.
    rs.MoveNext();
    EXPECT_EQ(rs.GetCurrentIndex(), "");
    EXPECT_EQ(rs.m_Probe_ID, 2);
    EXPECT_EQ(DaoErrorOf([&] { rs.SetCurrentIndex("PrimaryKey"); }), 3800);
    rs.AddNew();
    rs.m_Probe_ID = 1;
    rs.Update(); // no key any more, so no duplicate
    // The three rows plus the second one with key 1.
    EXPECT_EQ(rs.GetRecordCount(), 4);
}
