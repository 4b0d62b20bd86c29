// Export and import of a large project through the transfer file: 100 000
// measuring points of two work items and 100 000 measurements on ten
// sheets. The export collects the records, formats them and saves the file
// as the export command does; the import reads the file and stores it into
// a fresh database (whose creation is not timed). Target: 2 s each.
#include "bench/ScratchFolder.h"
#include "exchange/TransferCollect.h"
#include "exchange/TransferImport.h"
#include "exchange/TransferReader.h"
#include "exchange/TransferWriter.h"

#include "data/gateway/CDb.h"
#include "data/gateway/DbTransaction.h"
#include "data/records/CAufmassblatt.h"
#include "data/records/CBauleistung.h"
#include "data/records/CBaumassnahme.h"
#include "data/records/CLZA.h"
#include "data/records/CMesspunkt.h"
#include "data/records/CMessung.h"
#include "data/tables/CreateDatabase.h"
#include "data/text/CDatei.h"

#include "platform/core/MessageBox.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <stdlib.h>

namespace {

// Measures the transfer file in both directions on one shared source project. The source database
// is built once, on first use, and both benchmarks export from it; the import benchmark writes its
// own file before its loop, so it does not depend on the export benchmark having run. Each import
// round gets an empty target database, because a second import into the same one would meet the
// records of the first. Seeding stays outside the timed loops.
constexpr int kWorkItems = 2;
constexpr int kPointsPerWorkItem = 50000;
constexpr int kSheetsPerWorkItem = 5;

// Answers each message box with No at once, so that none can wait for a user during a run.
class SilentMessageBoxes : public IMessageBoxService {
    int Show(const CString&, const CString&, UINT) override { return IDNO; }
};

// A fresh database in a scratch folder of its own, removed afterwards.
class BenchDatabase {
public:
    BenchDatabase()
    {
        const std::string path = m_folder.FreshDatabase();
        if (!m_db.Open(path.c_str(), ""))
            std::abort();
    }
    ~BenchDatabase()
    {
        // Members are destroyed in reverse order, so m_folder deletes its files before m_db is
        // destroyed. The database therefore has to be closed here.
        m_db.Close();
    }
    std::string File(const char* name) const { return m_folder.File(name); }

    CDb m_db;

private:
    korvalin::bench::ScratchFolder m_folder;
};

// The source: one project holding all the points and measurements.
struct Source {
    Source()
    {
        // Static, because the service is registered by address and is still needed after this
        // constructor has returned.
        static SilentMessageBoxes silent;
        AfxSetMessageBoxService(&silent);
        CDb& db = base.m_db;
        // All the source rows are written in one transaction, which spares a commit for each of
        // the more than 200 000 adds.
        korvalin::DbTransaction transaction(db.m_Database);
        CBaumassnahme project;
        project.Baumassnahme_ID = -1;
        project.Name = "Bundesstraße 27, Ausbau";
        project.Auftraggeber_ID = project.Auftragnehmer_ID = 0;
        db.AddBaumassnahme(project);
        projectId = project.Baumassnahme_ID;
        CLZA lza;
        lza.LZA = "li;Mitte;re";
        // Both work items share this one lane scheme, whose three names are the ones the points
        // use below.
        const SHORT lzaId = SHORT(db.FindOrAddLZA(lza));
        const char* const sides[] = {"li", "Mitte", "re"};
        for (int w = 0; w < kWorkItems; ++w) {
            CBauleistung work;
            work.Bauleistung_ID = -1;
            work.Baumassnahme_ID = projectId;
            work.Name = "Los " + CString(std::to_string(w + 1));
            work.LZA_ID = lzaId;
            db.AddBauleistung(work);
            for (int s = 0; s < kSheetsPerWorkItem; ++s) {
                CAufmassblatt sheet;
                sheet.Aufmassblatt_ID = -1;
                sheet.Bauleistung_ID = work.Bauleistung_ID;
                sheet.LfdNr = SHORT(s + 1);
                db.AddAufmassblatt(sheet);
                for (int n = 1; n <= kPointsPerWorkItem / kSheetsPerWorkItem; ++n) {
                    // Numbers run on over the sheets of a work item, 10 000 to a sheet: the second
                    // sheet (s = 1) holds 10001 to 20000. They start again at 1 for the next work
                    // item.
                    const int number = s * (kPointsPerWorkItem / kSheetsPerWorkItem) + n;
                    CMesspunkt point;
                    point.Bauleistung_ID = work.Bauleistung_ID;
                    point.LfdNr = float(number);
                    point.Station = float(number) / 100.0f;
                    // The lanes take turns by number: 1 gives Mitte, 2 gives re, 3 gives li.
                    point.LZA = sides[number % 3];
                    // The remark contains a semicolon, the character that also separates the lanes
                    // in the scheme above.
                    point.Bemerkungen = "Rand; Naht";
                    db.AddMesspunkt(point);
                    CMessung m;
                    m.Aufmassblatt_ID = sheet.Aufmassblatt_ID;
                    m.LfdNr = float(number);
                    m.Schicht[0] = 4.0f;
                    // Every seventh number gets -1 in the second layer and the others 8.25, so the
                    // measurements are not all alike.
                    m.Schicht[1] = number % 7 == 0 ? -1.0f : 8.25f;
                    db.AddMessung(m);
                }
            }
        }
        transaction.Commit();
    }

    BenchDatabase base;
    LONG projectId = -1;
};

Source& TheSource()
{
    // Built on the first call and kept until the program ends, when its destructor closes the
    // database and removes the folder. Both benchmarks call this before their loops, so the
    // seeding is not timed.
    static Source source;
    return source;
}

// As the export command: collect, format into the text file, save it.
bool Export(CDb& db, LONG projectId, const std::string& path)
{
    TransferFile file;
    if (!korvalin::transfer::CollectTransferFile(db, projectId, file))
        return false;
    CDatei text;
    for (const CString& line : korvalin::transfer::FormatTransferFile(file))
        text.AddLine(line);
    text.SetFileName(path.c_str());
    return text.Save();
}

void BM_Export(benchmark::State& state)
{
    Source& source = TheSource();
    const std::string path = source.base.File("export.kvx");
    for (auto _ : state) {
        if (!Export(source.base.m_db, source.projectId, path))
            state.SkipWithError("export failed");
    }
    // The size is taken once after the loop; each round saves to the same path.
    state.counters["bytes"] = double(std::filesystem::file_size(path));
}
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Import(benchmark::State& state)
{
    Source& source = TheSource();
    const std::string path = source.base.File("import.kvx");
    if (!Export(source.base.m_db, source.projectId, path)) {
        state.SkipWithError("export failed");
        return;
    }
    for (auto _ : state) {
        // Creating the target database is set-up and stays off the clock; reading, parsing and
        // storing the file are timed.
        state.PauseTiming();
        auto target = std::make_unique<BenchDatabase>();
        state.ResumeTiming();
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        korvalin::transfer::TransferReadResult read = korvalin::transfer::ReadTransferFile(bytes);
        // A refused file ends the loop before its contents are handed to the import.
        if (!read.IsValid()) {
            state.SkipWithError("file refused");
            break;
        }
        korvalin::transfer::TransferImport import(target->m_db, std::move(read.file));
        // Dropped records count as a failure too, since a run that stored only part of the project
        // would look too fast.
        if (import.Run(nullptr) != korvalin::transfer::ImportResult::Imported || import.DroppedCount() != 0)
            state.SkipWithError("import failed");
        // Closing and deleting the target is kept off the clock as well.
        state.PauseTiming();
        target.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
