/*
 * Pins the small SQL grammar of the DAO layer by parsing short texts and reading the resulting
 * structures back field by field. ParseFilter and ParseSort give flat lists in the order of the
 * text. ParseStatement gives a variant, which the tests open with std::get; that throws, and so
 * fails the test, when another kind of statement came out. Refused texts go through DaoErrorOf,
 * which turns the thrown CDaoException into its number. No database is opened, because parsing
 * works on the text alone.
 */
#include "platform/dao/DaoSqlParser.h"

#include "platform/dao/DaoTypes.h"
#include "tests/platform/dao/DaoTestTables.h"

#include <gtest/gtest.h>

using namespace korvalin::dao;
using korvalin::test::DaoErrorOf;

TEST(DaoSqlParserTest, FiltersOfTheProgramParseIntoColumnsAndValues)
{
    // Filter terms are joined by OR; the refusal test below shows that AND is not taken here. The
    // values cover a minus sign, zero and 2147483647, the largest signed 32-bit number.
    Filter f = ParseFilter("Gegenpol1=4 OR Gegenpol2=4 OR Gegenpol3=-4 OR Gegenpol4=0 OR Gegenpol5=2147483647", "t");
    // ASSERT rather than EXPECT, since the lines below index into the list and would read past its
    // end if it were shorter.
    ASSERT_EQ(f.size(), 5u);
    EXPECT_EQ(f[0].column, "Gegenpol1");
    EXPECT_EQ(f[0].value, 4);
    EXPECT_EQ(f[2].value, -4);
    EXPECT_EQ(f[4].value, 2147483647);
    // Blanks around the term and around the equals sign must not end up in the column name.
    Filter g = ParseFilter("  Bauleistung_ID = -1 ", "t");
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(g[0].column, "Bauleistung_ID");
    EXPECT_EQ(g[0].value, -1);
    // An empty filter is valid and means no terms, not a syntax error.
    EXPECT_TRUE(ParseFilter("", "t").empty());
}

TEST(DaoSqlParserTest, SortsOfTheProgramParseIntoKeys)
{
    // DESC belongs to its own key only: the two keys after it have no direction and come out
    // ascending.
    Sort s = ParseSort("eigene_Def DESC, Vorschrift, Fassung", "t");
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].column, "eigene_Def");
    EXPECT_TRUE(s[0].descending);
    EXPECT_EQ(s[1].column, "Vorschrift");
    EXPECT_FALSE(s[1].descending);
    EXPECT_EQ(s[2].column, "Fassung");
    // The direction keyword is recognised in lower case too.
    Sort t = ParseSort("LfdNr desc", "t");
    ASSERT_EQ(t.size(), 1u);
    EXPECT_TRUE(t[0].descending);
}

TEST(DaoSqlParserTest, UpgradeStatementsParse)
{
    SqlStatement create = ParseStatement(
        "CREATE TABLE Messmethode (Messmethode_ID SMALLINT NOT NULL CONSTRAINT PrimaryKey PRIMARY KEY, "
        "Messmethode VARCHAR(50))",
        "t");
    // std::get returns a reference into the variant, so the parsed statement is held in a named
    // local that outlives it. The same holds for the other statements below.
    const auto& c = std::get<CreateTableStatement>(create);
    EXPECT_EQ(c.table, "Messmethode");
    ASSERT_EQ(c.columns.size(), 2u);
    // SMALLINT becomes dbInteger, the 16-bit type of DAO; the SQL word INTEGER stands for dbLong
    // instead.
    EXPECT_EQ(c.columns[0].type, dbInteger);
    EXPECT_TRUE(c.columns[0].notNull);
    EXPECT_TRUE(c.columns[0].primaryKey);
    EXPECT_EQ(c.columns[0].constraintName, "PrimaryKey");
    EXPECT_EQ(c.columns[1].type, dbText);
    EXPECT_EQ(c.columns[1].size, 50);

    SqlStatement alter = ParseStatement("ALTER TABLE Bauleistung ALTER COLUMN Rautiefe REAL", "t");
    const auto& a = std::get<AlterColumnStatement>(alter);
    EXPECT_EQ(a.table, "Bauleistung");
    EXPECT_EQ(a.column.name, "Rautiefe");
    EXPECT_EQ(a.column.type, dbSingle);

    SqlStatement drop = ParseStatement("ALTER TABLE Bauleistung DROP CONSTRAINT DeckschichtBauleistung", "t");
    const auto& d = std::get<DropConstraintStatement>(drop);
    EXPECT_EQ(d.constraint, "DeckschichtBauleistung");

    SqlStatement update = ParseStatement("UPDATE Bauleistung Set LZA_Typ = 0", "t");
    const auto& u = std::get<UpdateStatement>(update);
    EXPECT_EQ(u.column, "LZA_Typ");
    EXPECT_EQ(u.value, 0);
    // The right-hand side may be another column instead of a number. Then value stays empty and
    // sourceColumn carries the name, so a reader has to test value before using it. One closing
    // semicolon is accepted.
    SqlStatement copy = ParseStatement("update Standard set SpAuswertung = DeckSchicht48;", "t");
    const auto& v = std::get<UpdateStatement>(copy);
    EXPECT_FALSE(v.value.has_value());
    EXPECT_EQ(v.sourceColumn, "DeckSchicht48");
}

TEST(DaoSqlParserTest, DeleteStatementsParseIntoNestedSelections)
{
    SqlStatement plain = ParseStatement("DELETE FROM Messung WHERE Aufmassblatt_ID = -3", "t");
    const RowSelection& p = std::get<DeleteStatement>(plain).rows;
    EXPECT_EQ(p.table, "Messung");
    // A DELETE selects whole rows, so the outer selection has no column; only the nested SELECTs
    // below name one.
    EXPECT_EQ(p.column, "");
    ASSERT_EQ(p.where.size(), 1u);
    EXPECT_EQ(p.where[0].column, "Aufmassblatt_ID");
    EXPECT_EQ(p.where[0].kind, RowTest::Kind::Equal);
    EXPECT_EQ(p.where[0].value, -3);

    // Two levels of subselect with mixed keyword case, a bracketed table name and a closing
    // semicolon. The conditions of a WHERE are joined by AND, the opposite of a filter string.
    SqlStatement nested = ParseStatement(
        "delete from [Messpunkt] where Bauleistung_ID = 4 and LfdNr not in (select LfdNr from Messung where "
        "Aufmassblatt_ID in (SELECT Aufmassblatt_ID FROM Aufmassblatt WHERE Bauleistung_ID = 4 AND "
        "Aufmassblatt_ID <> 7));",
        "t");
    const RowSelection& n = std::get<DeleteStatement>(nested).rows;
    EXPECT_EQ(n.table, "Messpunkt");
    ASSERT_EQ(n.where.size(), 2u);
    EXPECT_EQ(n.where[1].kind, RowTest::Kind::NotIn);
    // For In and NotIn the operand is a nested RowSelection reached through select, whereas Equal
    // and NotEqual carry a number in value.
    const RowSelection& measured = *n.where[1].select;
    EXPECT_EQ(measured.column, "LfdNr");
    EXPECT_EQ(measured.table, "Messung");
    ASSERT_EQ(measured.where.size(), 1u);
    EXPECT_EQ(measured.where[0].kind, RowTest::Kind::In);
    const RowSelection& sheets = *measured.where[0].select;
    EXPECT_EQ(sheets.table, "Aufmassblatt");
    ASSERT_EQ(sheets.where.size(), 2u);
    EXPECT_EQ(sheets.where[1].kind, RowTest::Kind::NotEqual);
    EXPECT_EQ(sheets.where[1].value, 7);
}

TEST(DaoSqlParserTest, JetTypeNamesMapToDaoTypes)
{
    // Size is 0 for types without a length. TEXT(20) keeps its 20, and VARCHAR without a length
    // gets 255, which is also the upper limit: VARCHAR(256) is refused below.
    const struct {
        const char* type;
        short dao;
        LONG size;
    } cases[] = {
        {"BIT", dbBoolean, 0},     {"BYTE", dbByte, 0},         {"SMALLINT", dbInteger, 0}, {"INTEGER", dbLong, 0},
        {"LONG", dbLong, 0},       {"REAL", dbSingle, 0},       {"SINGLE", dbSingle, 0},    {"DOUBLE", dbDouble, 0},
        {"FLOAT", dbDouble, 0},    {"DATETIME", dbDate, 0},     {"TEXT(20)", dbText, 20},   {"VARCHAR", dbText, 255},
    };
    for (const auto& c : cases) {
        // Wraps the type in the smallest table, for example "CREATE TABLE T (A TEXT(20))".
        std::string sql = std::string("CREATE TABLE T (A ") + c.type + ")";
        SqlStatement statement = ParseStatement(sql, "t");
        const auto& t = std::get<CreateTableStatement>(statement);
        EXPECT_EQ(t.columns[0].type, c.dao) << c.type;
        EXPECT_EQ(t.columns[0].size, c.size) << c.type;
    }
}

TEST(DaoSqlParserTest, TextsOutsideTheGrammarAreRefused)
{
    // Near misses of a valid filter. Only plain decimal integers count as values, so 1e3 and 0x10
    // fail, and the closing semicolon that a statement may have is refused here.
    const char* filters[] = {"1=1; DROP TABLE x", "A = 'x'", "A = 1 AND B = 2", "A <> 1", "A = 1 OR", "OR A = 1",
                             "A = B", "A = 1e3", "A = 0x10", "A = 1;", "[A = 1", "A == 1", "A = - 1 -"};
    // DaoErrorOf returns 0 when nothing is thrown, so a text that is wrongly accepted fails the
    // comparison as well.
    for (const char* f : filters)
        EXPECT_EQ(DaoErrorOf([&] { ParseFilter(f, "t"); }), 3075) << f;
    const char* sorts[] = {"A,", ",A", "A B", "A DESC ASC", "A; DROP TABLE x", "'A'", "A + 1"};
    for (const char* s : sorts)
        EXPECT_EQ(DaoErrorOf([&] { ParseSort(s, "t"); }), 3075) << s;
    // Each DELETE and each subselect needs a WHERE, so "DELETE FROM T" cannot empty a table by
    // accident. A semicolon may end the text but not introduce a second statement, and IN takes a
    // subselect of exactly one named column, not a list of numbers.
    const char* statements[] = {"CREATE TABLE T (A VARCHAR(256))", "CREATE TABLE T (A SMALLINT(2))",
                                "CREATE TABLE T A SMALLINT", "UPDATE T Set A = 1, B = 2", "ALTER TABLE T ADD B REAL",
                                "UPDATE T Set A = 1; UPDATE T Set B = 2", "DELETE FROM T",
                                "DELETE T WHERE A = 1", "DELETE FROM T WHERE A = 1 OR B = 2",
                                "DELETE FROM T WHERE A = 'x'", "DELETE FROM T WHERE A < 1",
                                "DELETE FROM T WHERE A IN (1, 2)", "DELETE FROM T WHERE A IN (SELECT B FROM U)",
                                "DELETE FROM T WHERE A IN (SELECT * FROM U WHERE B = 1)",
                                "DELETE FROM T WHERE A IN (SELECT B, C FROM U WHERE B = 1)",
                                "DELETE FROM T WHERE A IN (SELECT B FROM U WHERE B = 1",
                                "DELETE FROM T WHERE A = 1; DELETE FROM T WHERE A = 2",
                                "DELETE FROM T WHERE A = 1 AND"};
    for (const char* s : statements)
        EXPECT_EQ(DaoErrorOf([&] { ParseStatement(s, "t"); }), 3075) << s;
    // An unknown leading word has its own number, 3129, apart from the 3075 for bad syntax. VACUUM
    // is valid SQLite, yet it is not let through.
    EXPECT_EQ(DaoErrorOf([&] { ParseStatement("VACUUM", "t"); }), 3129);
}
