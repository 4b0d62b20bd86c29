// The measurement-sheet view in the running program on a database file: a
// sheet of 2 000 points (1 000 stations on two lanes) loaded with LoadSheet
// (budget 0.3 s), and committed with every reading changed (0.5 s) and
// unchanged (0.2 s). Runs offscreen under a temporary home folder.
#include "bench/ProgramBench.h"

#include "app/CKorvalinApp.h"
#include "app/CMainFrame.h"
#include "app/sheet/CViewAufmass2.h"

#include "data/gateway/CDb.h"
#include "data/gateway/DbTransaction.h"
#include "data/records/CAufmassblatt.h"
#include "data/records/CBauleistung.h"
#include "data/records/CBaumassnahme.h"
#include "data/records/CLZA.h"
#include "data/records/CMesspunkt.h"
#include "data/records/CMessung.h"
#include "data/tables/CreateDatabase.h"
#include "platform/core/Profile.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// Times loading and committing one large sheet through the view of the started program, so grid
// and database work are both included. The entry point prepares a temporary home, has a database
// seeded there, starts the program on it and keeps the opened sheet view in a global pointer that
// both benchmarks use. The order matters: the database is complete before the program starts, and
// the seeded ids are made current before the view is opened. Window, program and folder are taken
// down only after the last benchmark.
constexpr int kStations = 1000;

class BenchApp : public CKorvalinApp {
public:
    void EndAtOnce(UINT) override {}
};

struct Ids {
    LONG project = -1;
    LONG work = -1;
    LONG sheet = -1;
};

// The records are added from the top down because each one needs the id of its parent. An id is
// read back only after its add, which puts the assigned number in place of the -1.
Ids Seed(const std::string& file)
{
    korvalin::CreateFreshDatabase(file.c_str(), "");
    CDb db;
    if (!db.Open(file.c_str(), ""))
        std::abort();
    Ids ids;
    CLZA scheme;
    scheme.LZA_ID = 7;
    scheme.LZA = "li ; re";
    db.AddLZA(scheme);
    CBaumassnahme project;
    project.Baumassnahme_ID = -1;
    project.Name = "Bundesstraße 3";
    db.AddBaumassnahme(project);
    ids.project = project.Baumassnahme_ID;
    CBauleistung work;
    work.Bauleistung_ID = -1;
    work.Baumassnahme_ID = ids.project;
    work.Name = "Deckschicht";
    work.Station_Anfang = 0.0f;
    // The last station is 999 * 0.05 = 49.95, the station the last pair of points gets in the
    // loop.
    work.Station_Ende = float(kStations - 1) * 0.05f;
    work.Station_Abstand = 50;
    work.LZA_ID = 7;
    work.Deckschicht_ID = 1;
    work.Binderschicht_ID = 1;
    db.AddBauleistung(work);
    ids.work = work.Bauleistung_ID;
    CAufmassblatt sheet;
    sheet.Aufmassblatt_ID = -1;
    sheet.InitFromBauleistung(work);
    sheet.LfdNr = 1;
    db.AddAufmassblatt(sheet);
    ids.sheet = sheet.Aufmassblatt_ID;
    // One transaction spans the 4 000 point and measurement rows; it is committed before the
    // database is closed.
    korvalin::DbTransaction transaction(db.m_Database);
    float number = 0.0f;
    for (int i = 0; i < kStations; ++i) {
        for (const char* lane : {"li", "re"}) {
            CMesspunkt point;
            point.Bauleistung_ID = ids.work;
            // The count runs on across both lanes: station 0 gets 1 and 2, station 999 gets 1999
            // and 2000. The measurement repeats the number to refer to its point.
            point.LfdNr = ++number;
            point.Station = float(i) * 0.05f;
            point.LZA = lane;
            db.AddMesspunkt(point);
            CMessung m;
            m.Aufmassblatt_ID = ids.sheet;
            m.LfdNr = number;
            m.Schicht[0] = 4.0f;
            m.Schicht[1] = 12.0f;
            db.AddMessung(m);
        }
    }
    transaction.Commit();
    db.Close();
    return ids;
}

CViewAufmass2* g_sheet = nullptr;

void BM_LoadSheet2000(benchmark::State& state)
{
    for (auto _ : state) {
        g_sheet->LoadSheet();
        benchmark::DoNotOptimize(g_sheet->GetGrid().GetItemText(4, 3));
    }
}
BENCHMARK(BM_LoadSheet2000)->Unit(benchmark::kMillisecond)->Iterations(5);

// Every data row's first reading changed (range 1), or nothing (range 0).
void BM_SaveSheet2000(benchmark::State& state)
{
    const bool change = state.range(0) != 0;
    g_sheet->LoadSheet();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (change) {
            // The reading alternates so that each round differs from the one before: the seed
            // holds 4.0, round 1 enters 4,5 and round 2 goes back to 4,0.
            const CString reading = ++round % 2 ? "4,5" : "4,0";
            CVAGridCtrl& grid = g_sheet->GetGrid();
            // Entering the readings happens with the clock stopped, and rows with an empty reading
            // cell are left alone.
            for (int row = CViewAufmass2::FIXED_ROWS; row < grid.GetRowCount(); ++row)
                if (!grid.GetItemText(row, CViewAufmass2::COL_MESSWERT).IsEmpty())
                    grid.SetItemText(row, CViewAufmass2::COL_MESSWERT, reading);
        }
        state.ResumeTiming();
        if (!g_sheet->CommitForm())
            state.SkipWithError("the save failed");
    }
}
BENCHMARK(BM_SaveSheet2000)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    // The 0 keeps a platform already set in the environment. Qt picks its platform when
    // QApplication is constructed, so this has to come first.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    char pattern[] = "/tmp/korvalin-sheet-bench-XXXXXX";
    if (!mkdtemp(pattern))
        return 1;
    const std::string home = pattern;
    korvalin::bench::UseHome(home);
    QApplication qt(argc, argv);
    if (!korvalin::bench::StartProgramBench(argc, argv))
        return 1;
    const std::string folder = home + "/program/";
    std::filesystem::create_directories(folder + "db");
    const Ids ids = Seed(folder + "db/Korvalin.mdb");
    AfxSetProfileRoot("Quellmark GmbH", "Korvalin");
    auto app = std::make_unique<BenchApp>();
    app->SetProgramFolder(folder.c_str());
    if (!app->InitInstance())
        return 1;
    CDb* db = CKorvalinApp::GetDb();
    db->m_BM_ID = ids.project;
    db->m_BL_ID = ids.work;
    db->m_AB_ID = ids.sheet;
    app->SwitchView(4, nullptr);
    auto* frame = dynamic_cast<CMainFrame*>(app->m_pMainWnd);
    g_sheet = frame ? dynamic_cast<CViewAufmass2*>(frame->GetActiveView()) : nullptr;
    // With two points per station the last data row is FIXED_ROWS + 1999. Text there shows that
    // the rows were loaded to the end, so no empty grid is timed.
    if (!g_sheet || g_sheet->GetGrid().GetItemText(CViewAufmass2::FIXED_ROWS + 2 * kStations - 1, 3).IsEmpty()) {
        std::fprintf(stderr, "the sheet did not load\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The window and the program go while the QApplication still exists, and before the folder
    // with their database is deleted.
    app->m_pMainWnd->DestroyWindow();
    app.reset();
    std::filesystem::remove_all(home);
    return 0;
}
