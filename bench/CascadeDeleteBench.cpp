// The delete of a large project through the gateway (CDb::DeleteBaumassnahme:
// its work items with their sheets, measurements, measuring points, objects,
// billing areas and deduction rows, in one transaction) against plain SQL
// DELETEs of the same rows on the same file, opened with the layer's
// connection settings. The file is built once (2 work items of 4 sheets of
// 25 000 measurements: 200 000 measurements and 50 000 points, beside a
// small project that stays) and copied afresh before each delete; only the
// delete and its commit are timed.
#include "bench/ScratchFolder.h"
#include "data/gateway/CDb.h"
#include "data/records/CAbrBereich.h"
#include "data/records/CAbzugsberechnung.h"
#include "data/records/CAufmassblatt.h"
#include "data/records/CBLObjekt.h"
#include "data/records/CBauleistung.h"
#include "data/records/CBaumassnahme.h"
#include "data/records/CMesspunkt.h"
#include "data/records/CMessung.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int kWorkItems = 2;
constexpr int kSheets = 4;
constexpr int kPointsPerWorkItem = 25000;
constexpr int kMeasurements = kWorkItems * kSheets * kPointsPerWorkItem;

void Require(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "cascade bench: %s failed\n", what);
        std::abort();
    }
}

// One project with kWorkItems work items, each of kSheets sheets that all
// measure the work item's kPointsPerWorkItem points; the project to delete.
LONG AddLargeProject(CDb& db, const char* name, int workItems, int sheets, int points)
{
    CBaumassnahme project;
    project.Baumassnahme_ID = -1;
    project.Name = name;
    Require(db.AddBaumassnahme(project), "project");
    for (int w = 0; w < workItems; ++w) {
        CBauleistung work;
        work.Bauleistung_ID = -1;
        work.Baumassnahme_ID = project.Baumassnahme_ID;
        work.Name = "Los";
        Require(db.AddBauleistung(work), "work item");
        for (int p = 1; p <= points; ++p) {
            CMesspunkt point;
            point.Bauleistung_ID = work.Bauleistung_ID;
            point.LfdNr = float(p);
            point.Station = float(p) * 0.02f;
            Require(db.AddMesspunkt(point), "point");
        }
        for (SHORT s = 1; s <= sheets; ++s) {
            CAufmassblatt sheet;
            sheet.Aufmassblatt_ID = -1;
            sheet.Bauleistung_ID = work.Bauleistung_ID;
            sheet.LfdNr = s;
            Require(db.AddAufmassblatt(sheet), "sheet");
            for (int p = 1; p <= points; ++p) {
                CMessung m;
                m.Aufmassblatt_ID = sheet.Aufmassblatt_ID;
                m.LfdNr = float(p);
                m.Schicht[0] = 4.0f + float(p % 7) * 0.1f;
                Require(db.AddMessung(m), "measurement");
            }
        }
        CBLObjekt object;
        object.Bauleistung_ID = work.Bauleistung_ID;
        object.LfdNr = 1;
        Require(db.AddObjekt(object), "object");
        CAbrBereich area;
        area.AbrBer_ID = -1;
        area.Bauleistung_ID = work.Bauleistung_ID;
        Require(db.AddAbrBereich(area), "billing area");
        CAbzugsberechnung deduction;
        deduction.Bauleistung_ID = work.Bauleistung_ID;
        Require(db.AddAbzugsberechnung(deduction), "deduction");
    }
    return project.Baumassnahme_ID;
}

// The seeded file, built on first use; the project to delete is id 0.
class SeededFile {
public:
    static SeededFile& Get()
    {
        static SeededFile file;
        return file;
    }
    const std::string& Path() const { return m_path; }
    const korvalin::bench::ScratchFolder& Folder() const { return m_folder; }

private:
    SeededFile() : m_path(m_folder.FreshDatabase("Seed.mdb"))
    {
        CDb db;
        Require(db.Open(m_path.c_str(), ""), "open");
        db.m_Database.BeginTrans();
        Require(AddLargeProject(db, "Weg", kWorkItems, kSheets, kPointsPerWorkItem) == 0, "project id");
        AddLargeProject(db, "Bleibt", 1, 2, 50);
        db.m_Database.CommitTrans();
        db.Close();
    }

    korvalin::bench::ScratchFolder m_folder;
    std::string m_path;
};

std::string FreshCopy()
{
    const SeededFile& seed = SeededFile::Get();
    const std::string copy = seed.Folder().File("Korvalin.mdb");
    std::filesystem::copy_file(seed.Path(), copy, std::filesystem::copy_options::overwrite_existing);
    return copy;
}

// What both sides leave: the small project's 2 sheets of 50 measurements.
void RequireKeptRows(sqlite3* db)
{
    sqlite3_stmt* count = nullptr;
    Require(sqlite3_prepare_v2(db, "SELECT count(*) FROM Messung", -1, &count, nullptr) == SQLITE_OK, "count");
    Require(sqlite3_step(count) == SQLITE_ROW && sqlite3_column_int(count, 0) == 100, "rows left");
    sqlite3_finalize(count);
}

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_DeleteProject(benchmark::State& state)
{
    for (auto _ : state) {
        const std::string path = FreshCopy();
        CDb db;
        Require(db.Open(path.c_str(), ""), "open");
        const auto start = std::chrono::steady_clock::now();
        Require(db.DeleteBaumassnahme(0), "delete");
        state.SetIterationTime(SecondsSince(start));
        RequireKeptRows(db.m_Database.Handle());
        db.Close();
    }
    state.SetItemsProcessed(state.iterations() * kMeasurements);
}
BENCHMARK(BM_DeleteProject)->UseManualTime()->Unit(benchmark::kMillisecond);

void Exec(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "sqlite: %s: %s\n", sql, error ? error : "");
        std::abort();
    }
}

// The same rows through plain DELETE statements, with the connection
// settings of an exclusive open of the layer.
void BM_DeleteProjectPlainSql(benchmark::State& state)
{
    const char* const statements[] = {
        "DELETE FROM Messung WHERE Aufmassblatt_ID IN (SELECT Aufmassblatt_ID FROM Aufmassblatt WHERE Bauleistung_ID "
        "IN (SELECT Bauleistung_ID FROM Bauleistung WHERE Baumassnahme_ID = 0))",
        "DELETE FROM Aufmassblatt WHERE Bauleistung_ID IN (SELECT Bauleistung_ID FROM Bauleistung WHERE "
        "Baumassnahme_ID = 0)",
        "DELETE FROM Messpunkt WHERE Bauleistung_ID IN (SELECT Bauleistung_ID FROM Bauleistung WHERE "
        "Baumassnahme_ID = 0)",
        "DELETE FROM Objekt WHERE Bauleistung_ID IN (SELECT Bauleistung_ID FROM Bauleistung WHERE Baumassnahme_ID = 0)",
        "DELETE FROM Abrechnungsbereich WHERE Bauleistung_ID IN (SELECT Bauleistung_ID FROM Bauleistung WHERE "
        "Baumassnahme_ID = 0)",
        "DELETE FROM Abzugsberechnung WHERE Bauleistung_ID IN (SELECT Bauleistung_ID FROM Bauleistung WHERE "
        "Baumassnahme_ID = 0)",
        "DELETE FROM Bauleistung WHERE Baumassnahme_ID = 0",
        "DELETE FROM Baumassnahme WHERE Baumassnahme_ID = 0",
    };
    for (auto _ : state) {
        const std::string path = FreshCopy();
        sqlite3* db = nullptr;
        Require(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK,
                "open");
        Exec(db, "PRAGMA journal_mode = DELETE; PRAGMA locking_mode = EXCLUSIVE");
        Exec(db, "SELECT count(*) FROM sqlite_master");
        const auto start = std::chrono::steady_clock::now();
        Exec(db, "BEGIN");
        for (const char* sql : statements)
            Exec(db, sql);
        Exec(db, "COMMIT");
        state.SetIterationTime(SecondsSince(start));
        RequireKeptRows(db);
        sqlite3_close(db);
    }
    state.SetItemsProcessed(state.iterations() * kMeasurements);
}
BENCHMARK(BM_DeleteProjectPlainSql)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
