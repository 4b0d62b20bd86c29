// The gateway's measuring-point paths on a large work item: joining 10 000
// points with the measurements of 4 sheets (LoadBauleistung), one entry per
// measurement (LoadAll), and moving the running numbers of three sheets and
// all points by one transaction (ShiftLfdNr). Runs on a fresh database file
// of the current schema in a scratch folder.
#include "bench/ScratchFolder.h"
#include "data/records/CAufmassblatt.h"
#include "data/records/CBauleistung.h"
#include "data/gateway/CDb.h"
#include "data/records/CMesspunkt.h"
#include "data/records/CMessung.h"
#include "data/tables/CreateDatabase.h"
#include "data/gateway/DbTransaction.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <stdlib.h>

namespace {

constexpr int kPoints = 10000;
constexpr int kSheets = 4;
constexpr LONG kWork = 0;

// A gateway on a fresh database with one work item of kPoints points, each
// measured on one of kSheets sheets in blocks.
class BenchGateway {
public:
    BenchGateway()
    {
        const std::string path = m_folder.FreshDatabase();
        if (!m_db.Open(path.c_str(), ""))
            std::abort();
        korvalin::DbTransaction transaction(m_db.m_Database);
        CBauleistung work;
        m_db.AddBauleistung(work);
        for (int s = 0; s < kSheets; ++s) {
            CAufmassblatt sheet;
            sheet.Aufmassblatt_ID = -1;
            sheet.Bauleistung_ID = kWork;
            sheet.LfdNr = SHORT(s + 1);
            m_db.AddAufmassblatt(sheet);
        }
        for (int n = 1; n <= kPoints; ++n) {
            CMesspunkt point;
            point.Bauleistung_ID = kWork;
            point.LfdNr = float(n);
            point.Station = float(n) / 100.0f;
            m_db.AddMesspunkt(point);
            CMessung m;
            m.Aufmassblatt_ID = (n - 1) * kSheets / kPoints;
            m.LfdNr = float(n);
            m.Schicht[0] = 4.0f;
            m.Schicht[1] = 8.0f;
            m_db.AddMessung(m);
        }
        transaction.Commit();
    }
    ~BenchGateway()
    {
        m_db.Close();
    }
    CDb m_db;

private:
    korvalin::bench::ScratchFolder m_folder;
};

BenchGateway& Gateway()
{
    static BenchGateway gateway;
    return gateway;
}

void BM_LoadBauleistung(benchmark::State& state)
{
    CDb& db = Gateway().m_db;
    for (auto _ : state) {
        db.m_Messpunkte.LoadBauleistung(&db, kWork, -1, 0.0f, TRUE);
        benchmark::DoNotOptimize(db.m_Messpunkte.GetSize());
    }
}
BENCHMARK(BM_LoadBauleistung)->Unit(benchmark::kMillisecond);

void BM_LoadAll(benchmark::State& state)
{
    CDb& db = Gateway().m_db;
    MesspunktList list;
    for (auto _ : state) {
        list.LoadAll(&db, kWork);
        benchmark::DoNotOptimize(list.GetSize());
    }
}
BENCHMARK(BM_LoadAll)->Unit(benchmark::kMillisecond);

// Sheet 0 reserves one number after its points: every later measurement and point moves by one.
void BM_ShiftLfdNr(benchmark::State& state)
{
    CDb& db = Gateway().m_db;
    db.m_Messpunkte.LoadBauleistung(&db, kWork, -1, 0.0f, TRUE);
    float start = float(kPoints / kSheets + 1);
    for (auto _ : state) {
        if (!db.ShiftLfdNr(kWork, 0, start, 1))
            state.SkipWithError("move failed");
        start += 1.0f;
        state.PauseTiming();
        db.m_Messpunkte.LoadBauleistung(&db, kWork, -1, 0.0f, TRUE);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShiftLfdNr)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
