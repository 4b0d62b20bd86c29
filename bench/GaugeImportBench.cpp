// The gauge-file import of a large file: 100 000 lines of two places with
// three lanes each, read from its bytes and imported into a fresh database
// (whose creation is not timed). Target: 1 s. The dialog's preview of the
// same file (the read and the place filter's text) is timed on its own.
#include "bench/ScratchFolder.h"
#include "exchange/GaugeImport.h"
#include "exchange/MitFile.h"

#include "data/gateway/CDb.h"
#include "data/records/CBauleistung.h"
#include "data/records/CBaumassnahme.h"
#include "data/records/CLZA.h"
#include "data/tables/CreateDatabase.h"

#include "platform/core/MessageBox.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <stdlib.h>

namespace {

constexpr int kLines = 100000;

class SilentMessageBoxes : public IMessageBoxService {
    int Show(const CString&, const CString&, UINT) override { return IDOK; }
};

// Per place, each station and lane read twice (surface, then surface and binder).
std::string GaugeFile()
{
    static const char* const lanes[] = {"L", "M", "R"};
    std::string bytes = "Nr;Datum;Zeit;Ort:Position;Tiefe;Text;Schicht;Spur\r\n";
    char line[160];
    for (int i = 0; i < kLines; ++i) {
        const int place = i < kLines / 2 ? 0 : 1;
        const int k = i % (kLines / 2);
        const int station = k / 6;
        const char* lane = lanes[(k / 2) % 3];
        const bool binder = k % 2;
        std::snprintf(line, sizeof line, "%d;01.06.2026;10:00;%s:%d km%d m;%d;Probe %d;%s;%s;x\r\n", i + 1,
                      place ? "Süd" : "Nord", 10 + station / 1000, station % 1000, binder ? 120 : 40, place,
                      binder ? "DB" : "D", lane);
        bytes += line;
    }
    return bytes;
}

// A fresh database with one project and one work item (lanes "li ; mi ; re").
class BenchDatabase {
public:
    BenchDatabase()
    {
        const std::string path = m_folder.FreshDatabase();
        if (!m_db.Open(path.c_str(), ""))
            std::abort();
        CBaumassnahme project;
        project.Baumassnahme_ID = -1;
        project.Name = "Bundesstraße 27";
        m_db.AddBaumassnahme(project);
        CLZA lza;
        lza.LZA = "li ; mi ; re";
        work.Bauleistung_ID = -1;
        work.Baumassnahme_ID = project.Baumassnahme_ID;
        work.Name = "Los 1";
        work.LZA_ID = SHORT(m_db.FindOrAddLZA(lza));
        work.Deckschicht_ID = 34;
        work.Binderschicht_ID = 1;
        work.Station_Anfang = 10.0f;
        work.Station_Ende = 18.0f;
        m_db.AddBauleistung(work);
    }
    ~BenchDatabase()
    {
        m_db.Close();
    }

    CDb m_db;
    CBauleistung work;

private:
    korvalin::bench::ScratchFolder m_folder;
};

void BM_GaugeImport(benchmark::State& state)
{
    static SilentMessageBoxes silent;
    AfxSetMessageBoxService(&silent);
    const std::string bytes = GaugeFile();
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<BenchDatabase>();
        state.ResumeTiming();
        korvalin::mit::MitReadResult file = korvalin::mit::ReadMitFile(bytes);
        korvalin::mit::PrepareMitPoints(file.points);
        target->m_db.LoadMesspunkte(target->work.Bauleistung_ID, TRUE);
        korvalin::mit::MitImport import(target->m_db, target->work);
        if (!import.Run(file.points) || import.m_nStored != 2)
            std::abort();
        state.PauseTiming();
        target.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GaugeImport)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GaugePreview(benchmark::State& state)
{
    const std::string bytes = GaugeFile();
    for (auto _ : state) {
        korvalin::mit::MitReadResult file = korvalin::mit::ReadMitFile(bytes);
        benchmark::DoNotOptimize(korvalin::mit::FilterByOrt(file.points, "Süd"));
    }
}
BENCHMARK(BM_GaugePreview)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
