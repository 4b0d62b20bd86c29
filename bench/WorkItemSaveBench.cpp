// The save behind the work-item editor's "OK" on a large work item: the
// station check reads all 100 000 measuring points of its 4 sheets, then the
// work item is updated. Runs on a fresh database file in a scratch folder.
#include "bench/ScratchFolder.h"
#include "dialogs/workitems/BauleistungSpeichern.h"

#include "data/gateway/CDb.h"
#include "data/gateway/DbTransaction.h"
#include "data/records/CAufmassblatt.h"
#include "data/records/CBauleistung.h"
#include "data/records/CMesspunkt.h"
#include "data/records/CMessung.h"
#include "data/tables/CreateDatabase.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <stdlib.h>

namespace {

// Times repeated saves of one existing work item with valid input. The fixture creates a database,
// the work item, its sheets and its points before the timed loop starts; each round then fills in
// the form's entries anew and passes them with the same record to the save. Rounds share the
// database, so each save finds the state the previous one left.
constexpr int kPoints = 100000;
constexpr int kSheets = 4;

class BenchWorkItem {
public:
    BenchWorkItem()
    {
        const std::string path = m_folder.FreshDatabase();
        if (!m_db.Open(path.c_str(), ""))
            std::abort();
        korvalin::DbTransaction transaction(m_db.m_Database);
        m_work.Bauleistung_ID = -1;
        m_work.Baumassnahme_ID = 0;
        m_db.AddBauleistung(m_work);
        // Makes the new work item the current one of this connection, with the id its add has just
        // assigned.
        m_db.m_BL_ID = m_work.Bauleistung_ID;
        for (int s = 0; s < kSheets; ++s) {
            CAufmassblatt sheet;
            sheet.Aufmassblatt_ID = -1;
            sheet.Bauleistung_ID = m_work.Bauleistung_ID;
            sheet.LfdNr = SHORT(s + 1);
            m_db.AddAufmassblatt(sheet);
        }
        for (int n = 1; n <= kPoints; ++n) {
            CMesspunkt point;
            point.Bauleistung_ID = m_work.Bauleistung_ID;
            point.LfdNr = float(n);
            // Stations run from 0.001 to 100, so all of them lie within the range 0 to 100 entered
            // in the benchmark.
            point.Station = float(n) / 1000.0f;
            m_db.AddMesspunkt(point);
            CMessung m;
            // Integer division splits the points into four equal blocks: n = 1 to 25000 give 0,
            // 25001 gives 1, and 100000 gives 3.
            m.Aufmassblatt_ID = (n - 1) * kSheets / kPoints;
            m.LfdNr = float(n);
            m.Schicht[0] = 4.0f;
            m_db.AddMessung(m);
        }
        transaction.Commit();
    }
    ~BenchWorkItem()
    {
        // Needed before the members go: m_folder is declared last, so it is destroyed first and
        // deletes the database file.
        m_db.Close();
    }
    CDb m_db;
    CBauleistung m_work;

private:
    korvalin::bench::ScratchFolder m_folder;
};

void BM_ValidateAndSaveOfAnExistingWorkItem(benchmark::State& state)
{
    BenchWorkItem item;
    // False selects the update of the stored work item instead of adding another.
    bool isNew = false;
    for (auto _ : state) {
        BauleistungEingabe in;
        in.ZtvaId = 0;
        in.ZtvtId = 1;
        in.TpdId = 0;
        in.LzaGewaehlt = true;
        in.LzaId = 0;
        in.StationAnfang = "0";
        in.StationEnde = "100";
        in.SchichtId[0] = 5;
        in.Solldicke[0] = "4";
        // Only the first layer is in use; the other four ids are set to 0.
        for (int k = 1; k < 5; ++k)
            in.SchichtId[k] = 0;
        Ablehnung refusal;
        BauleistungSpeichern save(item.m_db, item.m_work, isNew);
        if (!save.ValidateAndSave(in, refusal))
            state.SkipWithError(refusal.Text.GetString());
    }
}
BENCHMARK(BM_ValidateAndSaveOfAnExistingWorkItem)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
