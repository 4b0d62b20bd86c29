// The rows that the cascading deletes and the clean inserts leave behind,
// compared with a listing stored from the per-row cascade: a seeded file
// with two projects, sheets that share measuring points within and across
// work items, a fractional point number, measurements without a point and
// rows left under ids that no record has; after each operation every row of
// the eight project tables is listed with every column, and the program's
// other tables must not change at all. Change dates that an operation
// stamps are listed as "gestempelt" (they hold the clock).
// KORVALIN_WRITE_CASCADE_GOLDEN=<file> writes the listing instead of comparing.
#include "data/records/CAbrBereich.h"
#include "data/records/CAbzugsberechnung.h"
#include "data/records/CAufmassblatt.h"
#include "data/records/CBLObjekt.h"
#include "data/records/CBauleistung.h"
#include "data/records/CBaumassnahme.h"
#include "data/records/CMesspunkt.h"
#include "data/records/CMessung.h"
#include "tests/data/GatewayFixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace korvalin::test {
namespace {

const char* const kTables[] = {"Baumassnahme", "Bauleistung", "Aufmassblatt", "Messung",
                               "Messpunkt",    "Objekt",      "Abrechnungsbereich", "Abzugsberechnung"};
constexpr LONG kCreated = 1000;
constexpr LONG kChanged = 2000;

bool IsDateColumn(const std::string& name) { return name == "angelegt_am" || name == "geaendert_am"; }

void Exec(sqlite3* db, const std::string& sql)
{
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db) << ": " << sql;
}

std::vector<std::string> Columns(sqlite3* db, const char* table)
{
    std::vector<std::string> names;
    sqlite3_stmt* s = nullptr;
    const std::string sql = std::string("PRAGMA table_info(\"") + table + "\")";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
        return names;
    while (sqlite3_step(s) == SQLITE_ROW)
        names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
    sqlite3_finalize(s);
    return names;
}

// Every row of the tables in storage order, one line each.
std::string ListRows(sqlite3* db, const std::vector<std::string>& tables)
{
    std::ostringstream out;
    for (const std::string& name : tables) {
        const char* table = name.c_str();
        const std::vector<std::string> columns = Columns(db, table);
        sqlite3_stmt* s = nullptr;
        const std::string sql = std::string("SELECT * FROM \"") + table + "\" ORDER BY rowid";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
            out << table << ": " << sqlite3_errmsg(db) << '\n';
            continue;
        }
        while (sqlite3_step(s) == SQLITE_ROW) {
            out << table;
            for (int c = 0; c < sqlite3_column_count(s); ++c) {
                out << '|';
                const bool date = size_t(c) < columns.size() && IsDateColumn(columns[size_t(c)]);
                switch (sqlite3_column_type(s, c)) {
                case SQLITE_INTEGER: {
                    const sqlite3_int64 v = sqlite3_column_int64(s, c);
                    if (date && v != kCreated && v != kChanged)
                        out << "gestempelt";
                    else
                        out << v;
                    break;
                }
                case SQLITE_FLOAT: {
                    char text[40];
                    std::snprintf(text, sizeof text, "%.17g", sqlite3_column_double(s, c));
                    out << text;
                    break;
                }
                case SQLITE_TEXT:
                    out << '"' << reinterpret_cast<const char*>(sqlite3_column_text(s, c)) << '"';
                    break;
                case SQLITE_NULL:
                    out << "NULL";
                    break;
                default:
                    out << "?";
                }
            }
            out << '\n';
        }
        sqlite3_finalize(s);
    }
    return out.str();
}

// The seeded file; ids in the order the id rule hands them out.
class Seed {
public:
    explicit Seed(CDb& db) : m_db(db) {}

    // In one transaction, for speed only.
    void Fill()
    {
        m_db.m_Database.BeginTrans();
        FillRows();
        m_db.m_Database.CommitTrans();
    }

    LONG project[2] = {};
    LONG work[4] = {};
    LONG sheet[8] = {};

private:
    void FillRows()
    {
        project[0] = Project("Weg");
        project[1] = Project("Bleibt");
        work[0] = Work(project[0], "Los 1");
        work[1] = Work(project[0], "Los 2");
        work[2] = Work(project[1], "Los 3");
        // A work item of project 2, which no row has yet: the next new project's id.
        work[3] = Work(2, "verwaist");
        for (SHORT n = 1; n <= 4; ++n)
            sheet[n - 1] = Sheet(work[0], n);
        sheet[4] = Sheet(work[1], 1);
        sheet[5] = Sheet(work[2], 1);
        sheet[6] = Sheet(work[3], 1);
        // A sheet of work item 4, which no row has yet: the next new work item's id.
        sheet[7] = Sheet(4, 1);

        // Work item 0: sheet 2 (index 1) measures 1, 1.5, 2, 3, 5 and 6; point 6
        // does not exist, 1 is also on sheet 1, 2 on sheet 3, 3 on sheet 4;
        // point 4 is on no sheet.
        for (float n : {1.0f, 2.0f})
            Measure(sheet[0], n);
        for (float n : {1.0f, 1.5f, 2.0f, 3.0f, 5.0f, 6.0f})
            Measure(sheet[1], n);
        for (float n : {2.0f, 7.0f})
            Measure(sheet[2], n);
        Measure(sheet[3], 3.0f);
        for (float n : {1.0f, 1.5f, 2.0f, 3.0f, 4.0f, 5.0f, 7.0f})
            Point(work[0], n);
        // Work item 1 measures a point 5 of its own.
        Measure(sheet[4], 5.0f);
        Point(work[1], 5.0f);
        for (float n : {1.0f, 2.0f}) {
            Measure(sheet[5], n);
            Point(work[2], n);
        }
        Measure(sheet[6], 1.0f);
        Point(work[3], 1.0f);
        Measure(sheet[7], 1.0f);
        Point(4, 1.0f);
        // Measurements of sheet 8, which no row has yet: the next new sheet's id.
        Measure(8, 1.0f);
        Measure(8, 2.0f);
        for (LONG w : {work[0], work[1], work[2], work[3], LONG(4)}) {
            Object(w, 1);
            Object(w, 2);
            Area(w);
            Deduction(w);
        }
        // Fixed dates, so that the listing does not hold today's.
        sqlite3* handle = m_db.m_Database.Handle();
        for (const char* table : kTables)
            for (const std::string& column : Columns(handle, table))
                if (IsDateColumn(column))
                    Exec(handle, "UPDATE \"" + std::string(table) + "\" SET \"" + column + "\" = " +
                                     std::to_string(column == "angelegt_am" ? kCreated : kChanged));
    }
    LONG Project(const char* name)
    {
        CBaumassnahme r;
        r.Baumassnahme_ID = -1;
        r.Name = name;
        EXPECT_TRUE(m_db.AddBaumassnahme(r));
        return r.Baumassnahme_ID;
    }
    LONG Work(LONG projectId, const char* name)
    {
        CBauleistung r;
        r.Bauleistung_ID = -1;
        r.Baumassnahme_ID = projectId;
        r.Name = name;
        EXPECT_TRUE(m_db.AddBauleistung(r));
        return r.Bauleistung_ID;
    }
    LONG Sheet(LONG workId, SHORT number)
    {
        CAufmassblatt r;
        r.Aufmassblatt_ID = -1;
        r.Bauleistung_ID = workId;
        r.LfdNr = number;
        EXPECT_TRUE(m_db.AddAufmassblatt(r));
        return r.Aufmassblatt_ID;
    }
    void Measure(LONG sheetId, float number)
    {
        CMessung r;
        r.Aufmassblatt_ID = sheetId;
        r.LfdNr = number;
        r.Schicht[0] = number * 2 + float(sheetId);
        r.Bemerkungen = "m";
        EXPECT_TRUE(m_db.AddMessung(r));
    }
    void Point(LONG workId, float number)
    {
        CMesspunkt r;
        r.Bauleistung_ID = workId;
        r.LfdNr = number;
        r.Station = number / 10 + float(workId);
        EXPECT_TRUE(m_db.AddMesspunkt(r));
    }
    void Object(LONG workId, SHORT number)
    {
        CBLObjekt r;
        r.Bauleistung_ID = workId;
        r.LfdNr = number;
        r.Name = "Objekt";
        EXPECT_TRUE(m_db.AddObjekt(r));
    }
    void Area(LONG workId)
    {
        CAbrBereich r;
        r.AbrBer_ID = -1;
        r.Bauleistung_ID = workId;
        EXPECT_TRUE(m_db.AddAbrBereich(r));
    }
    void Deduction(LONG workId)
    {
        CAbzugsberechnung r;
        r.Bauleistung_ID = workId;
        r.AEP_DS = float(workId) + 0.5f;
        EXPECT_TRUE(m_db.AddAbzugsberechnung(r));
    }

    CDb& m_db;
};

struct Operation {
    const char* name;
    bool (*run)(CDb&, const Seed&);
};

const Operation kOperations[] = {
    {"nichts", [](CDb&, const Seed&) { return true; }},
    {"Baumassnahme loeschen", [](CDb& db, const Seed& s) { return db.DeleteBaumassnahme(s.project[0]); }},
    {"Bauleistung loeschen", [](CDb& db, const Seed& s) { return db.DeleteBauleistung(s.work[0]); }},
    {"Aufmassblatt loeschen", [](CDb& db, const Seed& s) { return db.DeleteAufmassblatt(s.sheet[1]); }},
    {"Aufmassblatt loeschen und nummerieren",
     [](CDb& db, const Seed& s) { return db.DeleteAufmassblattAndRenumber(s.sheet[1]); }},
    {"neue Baumassnahme",
     [](CDb& db, const Seed&) {
         CBaumassnahme r;
         r.Baumassnahme_ID = -1;
         r.Name = "Neu";
         return db.AddBaumassnahme(r) && r.Baumassnahme_ID == 2;
     }},
    {"neue Bauleistung",
     [](CDb& db, const Seed& s) {
         CBauleistung r;
         r.Bauleistung_ID = -1;
         r.Baumassnahme_ID = s.project[1];
         return db.AddBauleistung(r) && r.Bauleistung_ID == 4;
     }},
    {"neues Aufmassblatt",
     [](CDb& db, const Seed& s) {
         CAufmassblatt r;
         r.Aufmassblatt_ID = -1;
         r.Bauleistung_ID = s.work[2];
         r.LfdNr = 2;
         return db.AddAufmassblatt(r) && r.Aufmassblatt_ID == 8;
     }},
};

// The program's other tables, which no operation here may change.
std::vector<std::string> OtherTables(CDaoDatabase& database)
{
    std::vector<std::string> others;
    for (int i = 0; i < database.GetTableDefCount(); ++i) {
        CDaoTableDefInfo info;
        database.GetTableDefInfo(i, info);
        const std::string name = info.m_strName.Str();
        if (std::find(std::begin(kTables), std::end(kTables), name) == std::end(kTables))
            others.push_back(name);
    }
    return others;
}

std::string ListAfter(const Operation& operation)
{
    FreshDatabase file;
    CDb db;
    EXPECT_TRUE(db.Open(file.Path().c_str(), ""));
    Seed seed(db);
    seed.Fill();
    sqlite3* handle = db.m_Database.Handle();
    const std::vector<std::string> others = OtherTables(db.m_Database);
    EXPECT_GT(others.size(), 10u);
    const std::string othersBefore = ListRows(handle, others);
    const bool done = operation.run(db, seed);
    EXPECT_EQ(ListRows(handle, others), othersBefore) << operation.name;
    std::string listing = std::string("== ") + operation.name + ": " + (done ? "ja" : "nein") + '\n' +
                          ListRows(handle, {std::begin(kTables), std::end(kTables)});
    db.Close();
    return listing;
}

TEST(CascadeGoldenTest, EveryOperationLeavesTheRowsItLeftBefore)
{
    std::string listing;
    for (const Operation& operation : kOperations)
        listing += ListAfter(operation);
    if (const char* target = std::getenv("KORVALIN_WRITE_CASCADE_GOLDEN")) {
        std::ofstream(target, std::ios::binary) << listing;
        GTEST_SKIP() << "written to " << target;
    }
    const std::string golden = std::string(KORVALIN_SOURCE_DIR) + "/tests/fixtures/gateway/cascade.txt";
    std::ifstream in(golden, std::ios::binary);
    ASSERT_TRUE(in) << golden;
    std::stringstream stored;
    stored << in.rdbuf();
    EXPECT_EQ(listing, stored.str());
}

} // namespace
} // namespace korvalin::test
