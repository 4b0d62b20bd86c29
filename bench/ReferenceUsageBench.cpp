// The in-use tests the reference-data editors run at every step, on a large
// database: 2 000 work items with 10 sheets each (20 000 sheets). The id
// looked for is one that nothing uses, so every query reads to its end, and
// one that the last sheet uses. Each step of the client and counter-pole
// editors must stay under 20 ms.
#include "bench/ScratchFolder.h"
#include "dialogs/ReferenceUsage.h"

#include "data/gateway/CDb.h"
#include "data/gateway/DbTransaction.h"
#include "data/records/CAufmassblatt.h"
#include "data/records/CBauleistung.h"
#include "data/records/CBaumassnahme.h"
#include "data/tables/CreateDatabase.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <stdlib.h>

namespace {

// The benchmarks share one database, built on the first call of Gateway and only queried after
// that. Its contents are laid out so that the outcome of each query is known: client 1 and
// counter-pole 1 are used widely, counter-pole 5 by a single sheet, and 77 by nothing. Each
// benchmark fetches the gateway before its loop, so building the database is not timed.
constexpr int kWorkItems = 2000;
constexpr int kSheetsPerItem = 10;
constexpr int kUnused = 77;
constexpr int kUsedByLastSheet = 5;

// The destructor's body closes the database before the members are destroyed, and so before the
// scratch folder that holds its file goes.
class BenchGateway {
public:
    BenchGateway()
    {
        const std::string path = m_folder.FreshDatabase();
        if (!m_db.Open(path.c_str(), ""))
            std::abort();
        // One transaction spans all 22 001 records (1 project, 2 000 work items, 20 000 sheets),
        // which spares a commit for each of them.
        korvalin::DbTransaction transaction(m_db.m_Database);
        CBaumassnahme project;
        project.Baumassnahme_ID = -1;
        project.Name = "Projekt";
        project.Auftraggeber_ID = 1;
        m_db.AddBaumassnahme(project);
        for (int w = 0; w < kWorkItems; ++w) {
            CBauleistung work;
            work.Bauleistung_ID = -1;
            // The ID is read back from the project record, so the project has to be added before
            // its work items; the sheets depend on their work item in the same way.
            work.Baumassnahme_ID = project.Baumassnahme_ID;
            work.Name.Format("Los %d", w);
            work.Auftraggeber_ID = 1;
            work.Gegenpol_ID = 1;
            m_db.AddBauleistung(work);
            for (int s = 0; s < kSheetsPerItem; ++s) {
                CAufmassblatt sheet;
                sheet.Aufmassblatt_ID = -1;
                sheet.Bauleistung_ID = work.Bauleistung_ID;
                sheet.LfdNr = SHORT(s + 1);
                for (SHORT& pole : sheet.Gegenpol)
                    pole = 1;
                // True once only, for w = 1999 and s = 9.
                const bool last = w == kWorkItems - 1 && s == kSheetsPerItem - 1;
                // Overrides one of the poles that the loop above set to 1, so ID 5 occurs in just
                // this one field of the last sheet.
                sheet.Gegenpol[4] = SHORT(last ? kUsedByLastSheet : 1);
                m_db.AddAufmassblatt(sheet);
            }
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
    // Constructed on the first call and kept until the program ends, so later benchmarks reuse the
    // same data.
    static BenchGateway gateway;
    return gateway;
}

void BM_ClientUsage_Unused(benchmark::State& state)
{
    CDb& db = Gateway().m_db;
    for (auto _ : state)
        benchmark::DoNotOptimize(korvalin::FindAddressUsage(&db, "Auftraggeber_ID", kUnused).where);
}
BENCHMARK(BM_ClientUsage_Unused)->Unit(benchmark::kMillisecond);

// Client 1 is set on the project and on all 2 000 work items, so this times a hit, in contrast to
// the miss above.
void BM_ClientUsage_Used(benchmark::State& state)
{
    CDb& db = Gateway().m_db;
    for (auto _ : state)
        benchmark::DoNotOptimize(korvalin::FindAddressUsage(&db, "Auftraggeber_ID", 1).where);
}
BENCHMARK(BM_ClientUsage_Used)->Unit(benchmark::kMillisecond);

void BM_GegenpolUsage_Unused(benchmark::State& state)
{
    CDb& db = Gateway().m_db;
    for (auto _ : state)
        benchmark::DoNotOptimize(korvalin::FindGegenpolUsage(&db, kUnused).where);
}
BENCHMARK(BM_GegenpolUsage_Unused)->Unit(benchmark::kMillisecond);

void BM_GegenpolUsage_LastSheet(benchmark::State& state)
{
    CDb& db = Gateway().m_db;
    // The result is checked as well as timed: any value of where other than 2 marks the run as
    // failed, so a search that misses the last sheet cannot pass as a fast one.
    for (auto _ : state)
        if (korvalin::FindGegenpolUsage(&db, kUsedByLastSheet).where != 2)
            state.SkipWithError("the last sheet's counter-pole was not found");
}
BENCHMARK(BM_GegenpolUsage_LastSheet)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
