// The cost of the DAO layer over plain SQLite on the two hot write paths of
// the program: 10 000 Seek + Edit + Update and 10 000 AddNew + Update on the
// measurement table, through CDaoRecordset (CTable_Messung) and written
// directly on the SQLite API with prepared statements that read the same 14
// columns and write what the layer writes (every column of a new row, the
// one changed column of an edited row). Both run on a fresh database file of the current
// schema, inside one transaction each, so the figures show the layer and not
// the disk's flush. At the end the ratio DAO / direct is printed per loop.
#include "bench/ScratchFolder.h"
#include "data/tables/CTable_Messung.h"
#include "data/tables/CreateDatabase.h"

#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include <stdlib.h>

namespace {

constexpr int kRows = 10000;
constexpr int kSheet = 7;

const char kColumns[] = "Aufmassblatt_ID, LfdNr, Bemerkungen, Schicht1, Schicht2, Schicht3, Schicht4, Schicht5, "
                        "HoeheDecke, HoeheDeckbuch, Hoehe3, Hoehe4, Hoehe5, LageZurAchse";

// A fresh database in a folder of its own, removed afterwards.
class BenchDatabase {
public:
    BenchDatabase()
    {
        m_path = m_folder.FreshDatabase();
    }
    const std::string& Path() const { return m_path; }

private:
    korvalin::bench::ScratchFolder m_folder;
    std::string m_path;
};

void Check(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::abort();
    }
}

void BindRow(sqlite3_stmt* statement, int first, int sheet, float number, int value)
{
    sqlite3_bind_int(statement, first, sheet);
    sqlite3_bind_double(statement, first + 1, number);
    sqlite3_bind_text(statement, first + 2, "Bemerkung", -1, SQLITE_STATIC);
    for (int i = 0; i < 5; ++i)
        sqlite3_bind_double(statement, first + 3 + i, double(float(value + i) * 0.5f));
    for (int i = 0; i < 5; ++i)
        sqlite3_bind_double(statement, first + 8 + i, 100.0 + value + i);
    sqlite3_bind_int(statement, first + 13, -99999999);
}

// kRows rows of sheet kSheet, numbers 0 .. kRows-1, written directly.
void Prefill(sqlite3* db)
{
    sqlite3_stmt* insert = nullptr;
    std::string sql = std::string("INSERT INTO Messung (") + kColumns + ") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
    Check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    Check(sqlite3_prepare_v2(db, sql.c_str(), -1, &insert, nullptr), db);
    for (int i = 0; i < kRows; ++i) {
        BindRow(insert, 1, kSheet, float(i), i);
        Check(sqlite3_step(insert), db);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
}

void PrefillFile(const std::string& path)
{
    sqlite3* db = nullptr;
    Check(sqlite3_open(path.c_str(), &db), db);
    Prefill(db);
    sqlite3_close(db);
}

void DaoSeekEditUpdate(benchmark::State& state)
{
    BenchDatabase file;
    PrefillFile(file.Path());
    CDaoDatabase database;
    database.Open(file.Path().c_str(), TRUE, FALSE, ";PWD=");
    CTable_Messung table(&database);
    table.Open();
    table.SetCurrentIndex("PrimaryKey");
    int round = 0;
    for (auto _ : state) {
        database.BeginTrans();
        for (int i = 0; i < kRows; ++i) {
            COleVariant sheet{LONG(kSheet)};
            COleVariant number{float(i)};
            if (!table.Seek("=", &sheet, &number))
                std::abort();
            table.Edit();
            table.m_Data.Schicht[0] = float(round + i) * 0.25f;
            table.Update();
        }
        database.CommitTrans();
        ++round;
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// The direct loops get the connection settings of an exclusive DAO open,
// its open flags included (no mutex).
void OpenDirect(const std::string& path, sqlite3*& db)
{
    Check(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr), db);
    Check(sqlite3_exec(db, "PRAGMA journal_mode = DELETE; PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr),
          db);
}

void DirectSeekEditUpdate(benchmark::State& state)
{
    BenchDatabase file;
    PrefillFile(file.Path());
    sqlite3* db = nullptr;
    OpenDirect(file.Path(), db);
    sqlite3_stmt* seek = nullptr;
    sqlite3_stmt* update = nullptr;
    std::string select =
        std::string("SELECT rowid, ") + kColumns + " FROM Messung WHERE Aufmassblatt_ID = ? AND LfdNr = ?";
    // The loop changes one field; the engine writes the changed fields only.
    std::string write = "UPDATE Messung SET Schicht1 = ? WHERE rowid = ?";
    Check(sqlite3_prepare_v2(db, select.c_str(), -1, &seek, nullptr), db);
    Check(sqlite3_prepare_v2(db, write.c_str(), -1, &update, nullptr), db);
    int round = 0;
    for (auto _ : state) {
        Check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
        for (int i = 0; i < kRows; ++i) {
            sqlite3_bind_int(seek, 1, kSheet);
            sqlite3_bind_double(seek, 2, double(float(i)));
            if (sqlite3_step(seek) != SQLITE_ROW)
                std::abort();
            sqlite3_int64 rowid = sqlite3_column_int64(seek, 0);
            // Read every column, as the bound members are filled.
            std::string remark(reinterpret_cast<const char*>(sqlite3_column_text(seek, 3)));
            double values[14];
            for (int c = 0; c < 14; ++c)
                values[c] = sqlite3_column_double(seek, c + 1);
            benchmark::DoNotOptimize(values);
            sqlite3_reset(seek);
            benchmark::DoNotOptimize(remark);
            sqlite3_bind_double(update, 1, double(float(round + i) * 0.25f));
            sqlite3_bind_int64(update, 2, rowid);
            Check(sqlite3_step(update), db);
            sqlite3_reset(update);
        }
        Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
        ++round;
    }
    sqlite3_finalize(seek);
    sqlite3_finalize(update);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kRows);
}

void DaoAddNewUpdate(benchmark::State& state)
{
    BenchDatabase file;
    CDaoDatabase database;
    database.Open(file.Path().c_str(), TRUE, FALSE, ";PWD=");
    CTable_Messung table(&database);
    table.Open();
    table.SetCurrentIndex("PrimaryKey");
    int sheet = 0;
    for (auto _ : state) {
        database.BeginTrans();
        for (int i = 0; i < kRows; ++i) {
            table.AddNew();
            table.m_Data.Aufmassblatt_ID = sheet;
            table.m_Data.LfdNr = float(i);
            table.m_Data.Bemerkungen = "Bemerkung";
            // The row BindRow writes on the direct side.
            for (int s = 0; s < 5; ++s)
                table.m_Data.Schicht[s] = float(i + s) * 0.5f;
            Hoehen_Data& heights = table.m_Data.Hoehen;
            heights.HoeheDecke = 100.0 + i;
            heights.HoeheDeckbuch = 101.0 + i;
            heights.Hoehe3 = 102.0 + i;
            heights.Hoehe4 = 103.0 + i;
            heights.Hoehe5 = 104.0 + i;
            table.Update();
        }
        database.CommitTrans();
        ++sheet;
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void DirectAddNewUpdate(benchmark::State& state)
{
    BenchDatabase file;
    sqlite3* db = nullptr;
    OpenDirect(file.Path(), db);
    sqlite3_stmt* insert = nullptr;
    std::string sql = std::string("INSERT INTO Messung (") + kColumns + ") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
    Check(sqlite3_prepare_v2(db, sql.c_str(), -1, &insert, nullptr), db);
    int sheet = 0;
    for (auto _ : state) {
        Check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
        for (int i = 0; i < kRows; ++i) {
            BindRow(insert, 1, sheet, float(i), i);
            Check(sqlite3_step(insert), db);
            sqlite3_reset(insert);
        }
        Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
        ++sheet;
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kRows);
}

// KORVALIN_BENCH_ITERATIONS=n runs each loop n times, so that instruction
// counts (valgrind --tool=callgrind) of the two sides cover the same rows.
void Settings(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMillisecond);
    if (const char* n = std::getenv("KORVALIN_BENCH_ITERATIONS"))
        b->Iterations(std::atoi(n));
    else
        b->MinTime(1.0);
}

BENCHMARK(DaoSeekEditUpdate)->Apply(Settings);
BENCHMARK(DirectSeekEditUpdate)->Apply(Settings);
BENCHMARK(DaoAddNewUpdate)->Apply(Settings);
BENCHMARK(DirectAddNewUpdate)->Apply(Settings);

// The console output, plus the real time per iteration of each run for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                m_times[run.run_name.function_name] = run.GetAdjustedRealTime();
    }

    void PrintRatio(const char* label, const char* dao, const char* direct) const
    {
        auto d = m_times.find(dao);
        auto s = m_times.find(direct);
        if (d == m_times.end() || s == m_times.end() || s->second <= 0)
            return;
        std::printf("%-20s DAO / direct SQLite = %.2fx (goal 1.20x)\n", label, d->second / s->second);
    }

private:
    std::map<std::string, double> m_times;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    try {
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } catch (CDaoException* e) {
        std::fprintf(stderr, "DAO error %d\n", e->m_pErrorInfo ? e->m_pErrorInfo->m_lErrorCode : -1);
        e->Delete();
        return 1;
    }
    reporter.PrintRatio("Seek+Edit+Update", "DaoSeekEditUpdate", "DirectSeekEditUpdate");
    reporter.PrintRatio("AddNew+Update", "DaoAddNewUpdate", "DirectAddNewUpdate");
    benchmark::Shutdown();
    return 0;
}
