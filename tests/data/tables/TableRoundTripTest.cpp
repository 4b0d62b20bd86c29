// Every table, fed from the recordset classes' column lists: a row with each
// column set to a distinct non-default value is written through the class
// and read back equal by a second object of the class; and each class binds
// the column count the file format has.
#include "data/tables/Schema.h"
#include "data/tables/TableClasses.h"
#include "tests/data/FreshDatabase.h"

#include "platform/core/COleDateTime.h"
#include "platform/core/CString.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using korvalin::DaoType;
using korvalin::test::FreshDatabase;

// The stored type of a column, to keep Integer columns bound as Single whole.
short StoredType(const char* table, const char* column)
{
    const DaoTableDecl* decl = korvalin::FindTableDecl(table);
    if (decl)
        for (const CDaoFieldInfo& field : decl->m_fields)
            if (field.m_strName == column)
                return field.m_nType;
    // No column type has the value 0, so an unknown table or column counts as not Integer and gets
    // a fractional number from the filler.
    return 0;
}

// Distinct non-default values by column position; every one survives its column's range.
struct Filler {
    // Borrowed, not copied: the string behind it has to live as long as the walk over the columns.
    const char* table;
    // Shared by all overloads, so the numbering runs on across the column types.
    int position = 0;

    void operator()(const char*, DaoType type, int32_t& value)
    {
        // Booleans and long integers are both bound as int32_t, so the declared type decides. A
        // long at position 2 becomes -70026, which is outside the 16-bit range, so storing it in
        // too small a column would show.
        value = type == DaoType::Bool ? TRUE : -70000 - 13 * position;
        ++position;
    }
    void operator()(const char*, DaoType, short& value) { value = short(-1000 - position++); }
    // The remainder keeps the value between 200 and 255, the top of a BYTE: position 60 gives 200
    // + 4 = 204.
    void operator()(const char*, DaoType, BYTE& value) { value = BYTE(200 + position++ % 56); }
    void operator()(const char* column, DaoType, float& value)
    {
        bool whole = StoredType(table, column) == dbInteger;
        // A column stored as Integer would lose a fraction, so it gets a whole number, such as 305
        // at position 5. A true Single gets 5.625 there, which is exact in binary.
        value = whole ? float(300 + position) : float(position) + 0.625f;
        ++position;
    }
    void operator()(const char*, DaoType, double& value) { value = 1000.0 + position++ + 0.0078125; }
    void operator()(const char* column, DaoType, CString& value)
    {
        // The column name keeps the texts apart, and the umlauts and the semicolon test the way
        // text is encoded and stored.
        value = CString("Wert ") + column + " äöü;ß";
        ++position;
    }
    void operator()(const char*, DaoType, COleDateTime& value)
    {
        // The seconds stay between 1 and 30: position 31 gives 30 - 1 = 29.
        value = COleDateTime(2024, 5, 17, 13, 45, 30 - position % 30);
        ++position;
    }
};

// "column=value" for every column, in binding order.
struct Printer {
    std::vector<std::string>* out;

    template <typename T>
    void operator()(const char* column, DaoType, const T& value)
    {
        // The values are compared as text, so a failure names the column. The overload of Text is
        // picked by the bound C++ type.
        out->push_back(std::string(column) + "=" + Text(value));
    }
    static std::string Text(int32_t v) { return std::to_string(v); }
    static std::string Text(short v) { return std::to_string(v); }
    static std::string Text(BYTE v) { return std::to_string(v); }
    static std::string Text(float v) { return std::to_string(double(v)); }
    static std::string Text(double v) { return std::to_string(v); }
    static std::string Text(const CString& v) { return v.Str(); }
    static std::string Text(const COleDateTime& v) { return v.Format("%Y-%m-%d %H:%M:%S").Str(); }
};

template <typename T>
std::vector<std::string> Columns(T& table)
{
    std::vector<std::string> out;
    table.ForEachColumn(Printer{&out});
    return out;
}

template <typename T>
void RoundTrip(CDaoDatabase& database)
{
    std::vector<std::string> written;
    {
        // The writing object ends with this block, so the reader created after it can take its
        // values just from the database.
        T table(&database);
        table.Open();
        // The defaults row of Standard and the Version row make room for the test row.
        while (table.GetRecordCount() > 0) {
            table.MoveFirst();
            table.Delete();
        }
        // AddNew comes before the filling, because it sets up the buffer anew and would wipe
        // values entered earlier.
        table.AddNew();
        std::string name = table.GetDefaultSQL().Str();
        // The default SQL is the table name in brackets, while the schema lookup wants it bare:
        // "[Messung]" has 9 characters, and the 7 from position 1 on give "Messung".
        std::string bare = name.substr(1, name.size() - 2);
        table.ForEachColumn(Filler{bare.c_str()});
        // Taken from the buffer before Update, so it records what was meant to be stored.
        written = Columns(table);
        table.Update();
    }
    T reader(&database);
    reader.Open();
    ASSERT_FALSE(reader.IsEOF());
    EXPECT_EQ(Columns(reader), written);
    reader.MoveNext();
    EXPECT_TRUE(reader.IsEOF());
}

struct TableCase {
    std::string table;
    int columns;
    int expectedColumns;
    // Hides the table class behind one signature, so that a single parameterized test can run for
    // all the classes.
    std::function<void(CDaoDatabase&)> roundTrip;
};

// The column counts of the file format, by table.
const std::pair<const char*, int> kColumnCounts[] = {
    {"[Baumassnahme]", 13}, {"[Bauleistung]", 81},    {"[Aufmassblatt]", 29}, {"[Messung]", 14},
    {"[Messpunkt]", 11},    {"[Objekt]", 7},          {"[Abrechnungsbereich]", 15},
    {"[Abzugsberechnung]", 39},                       {"[Standard]", 34},     {"[Version]", 3},
    {"[Auftraggeber]", 4},  {"[Auftragnehmer]", 4},   {"[Gegenpol]", 2},      {"[Geraetetyp]", 5},
    {"[Messmethode]", 2},   {"[Lage_zur_Achse]", 2},  {"[Ort]", 2},           {"[QSNr]", 2},
    {"[TPD]", 4},           {"[ZTV_Asphalt]", 36},    {"[ZTVT]", 6},          {"[Waehrung]", 2},
    {"[Teilleistung1]", 2}, {"[Teilleistung2]", 2},   {"[Teilleistung3]", 2},
};

int ExpectedColumns(const std::string& table)
{
    for (const auto& [name, count] : kColumnCounts)
        if (table == name)
            return count;
    // No class binds -1 columns, so a table missing from the list fails its count check too.
    return -1;
}

std::vector<TableCase> AllTables()
{
    std::vector<TableCase> cases;
    // The lambda is a template that is called once for each table class. The objects need no
    // database, since name and field count are known after construction.
    korvalin::ForEachTableClass([&]<typename T>() {
        T table;
        std::string name = table.GetDefaultSQL().Str();
        cases.push_back({name, table.m_nFields, ExpectedColumns(name), &RoundTrip<T>});
    });
    return cases;
}

class TableRoundTripTest : public testing::TestWithParam<TableCase> {};

TEST(TableListTest, ListHoldsTheTwentyFiveTablesOnce)
{
    std::vector<TableCase> cases = AllTables();
    // The counts are compared first; the loop then makes sure that each class has an entry in the
    // list.
    ASSERT_EQ(cases.size(), std::size(kColumnCounts));
    for (const TableCase& c : cases)
        EXPECT_NE(c.expectedColumns, -1) << c.table;
}

TEST_P(TableRoundTripTest, ClassBindsEveryColumnOfTheTable)
{
    EXPECT_EQ(GetParam().columns, GetParam().expectedColumns);
}

TEST_P(TableRoundTripTest, RowWithEveryColumnSetReadsBackEqual)
{
    // Each table gets a new database, so the rows deleted and added for one cannot affect another.
    FreshDatabase fresh;
    GetParam().roundTrip(fresh.Open());
}

INSTANTIATE_TEST_SUITE_P(AllTables, TableRoundTripTest, testing::ValuesIn(AllTables()),
                         [](const testing::TestParamInfo<TableCase>& info) {
                             // A test name may hold letters, digits and underscores alone, so the
                             // brackets are cut off: "[Ort]" becomes "Ort".
                             return info.param.table.substr(1, info.param.table.size() - 2);
                         });

} // namespace
