// The cost of evaluating a work item of 1 000, 10 000 and 100 000 measuring
// points over five layers on a generated database: reading the points and
// objects through the gateway alone (and, as its floors, the two ordered
// range scans on the SQLite API, also in index order without a sort), the
// whole evaluation (rows, statistics, compensation, single-value lists and
// deduction amounts) on inputs served from memory, and both together; the
// computation also for all points at one station and for one object every
// 2.5 points. The time per point is printed as the counter per_point.
#include "bench/ScratchFolder.h"
#include "evaluation/CAbzugTabelle.h"
#include "evaluation/CAusgleich.h"
#include "evaluation/CAuswertung.h"
#include "evaluation/CDbAuswertungDaten.h"

#include "data/records/CAufmassblatt.h"
#include "data/gateway/CDb.h"
#include "data/records/CMessung.h"
#include "data/tables/CreateDatabase.h"
#include "data/gateway/DbAccess.h"

#include "platform/core/MemoryReuse.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <stdlib.h>

namespace {

class BenchDocument : public IDbDocument {
public:
    CDb* GetDb() override { return &db; }
    CDb db;
};

// A fresh database in a folder of its own with one work item of n points,
// every fifth point a little thin; removed afterwards.
class BenchWorkItem {
public:
    enum class Shape { Normal, OneStation, Objects };
    explicit BenchWorkItem(int points, Shape shape = Shape::Normal)
    {
        const std::string path = m_folder.FreshDatabase();
        m_document = std::make_unique<BenchDocument>();
        korvalin::SetDbDocument(m_document.get());
        CDb& db = m_document->db;
        if (!db.Open(path.c_str(), ""))
            std::abort();
        Fill(db, points, shape);
    }
    ~BenchWorkItem()
    {
        korvalin::SetDbDocument(nullptr);
        m_document.reset();
    }
    CDb& Db() { return m_document->db; }

private:
    static void Fill(CDb& db, int points, Shape shape)
    {
        CBauleistung work;
        work.Name = "Bench";
        work.Deckschicht_ID = 5;
        work.Soll_Deckschicht = 4.0f;
        work.Binderschicht_ID = 3;
        work.Soll_Abi1 = 6.0f;
        work.Tragschicht2_ID = 3;
        work.Soll_Tragschicht2 = 8.0f;
        work.Tragschicht_ID = 3;
        work.Soll_Tragschicht = 10.0f;
        work.Fundschicht_ID = 1;
        work.Soll_Fundschicht = 20.0f;
        work.Station_Ende = float(points) / 100.0f;
        if (!db.AddBauleistung(work))
            std::abort();
        db.m_BL_ID = work.Bauleistung_ID;
        CAufmassblatt sheet;
        sheet.Aufmassblatt_ID = -1;
        sheet.Bauleistung_ID = work.Bauleistung_ID;
        sheet.LfdNr = 1;
        if (!db.AddAufmassblatt(sheet))
            std::abort();
        db.m_Database.BeginTrans();
        for (int i = 0; i < points; ++i) {
            CMesspunkt p;
            p.Bauleistung_ID = work.Bauleistung_ID;
            p.LfdNr = float(i + 1);
            p.Station = shape == Shape::OneStation ? 1.0f : float(i) / 100.0f;
            for (float& area : p.Flaeche)
                area = 12.5f;
            db.AddMesspunkt(p);
            CMessung m;
            m.Aufmassblatt_ID = sheet.Aufmassblatt_ID;
            m.LfdNr = p.LfdNr;
            const float thin = i % 5 == 0 ? 0.6f : 0.0f;
            const float layers[5] = {4.2f - thin, 6.1f, 8.3f - thin, 9.6f - thin, 20.0f};
            float depth = 0.0f;
            for (int k = 0; k < 5; ++k) {
                depth += layers[k];
                m.Schicht[k] = depth;
            }
            db.AddMessung(m);
        }
        db.m_Database.CommitTrans();
        if (shape != Shape::Objects)
            return;
        // One short object every 2.5 points, half of them without values.
        const int objects = points * 2 / 5;
        for (int k = 0; k < objects; ++k) {
            CBLObjekt o;
            o.Bauleistung_ID = work.Bauleistung_ID;
            o.LfdNr = SHORT(k + 1);
            o.Station_Anfang = float(k) * 2.5f / 100.0f + 0.005f;
            o.Station_Ende = o.Station_Anfang + 0.01f;
            o.Name = "Objekt";
            o.Messwerte_erfassen = k % 2;
            db.AddObjekt(o);
        }
    }

    korvalin::bench::ScratchFolder m_folder;
    std::unique_ptr<BenchDocument> m_document;
};

void PerPoint(benchmark::State& state)
{
    state.counters["per_point"] = benchmark::Counter(
        double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ReadPoints(benchmark::State& state)
{
    BenchWorkItem item(int(state.range(0)));
    CDbAuswertungDaten daten(&item.Db());
    for (auto _ : state) {
        CMesspunktArray points;
        BLObjektList objekte;
        daten.LoadMesspunkte(item.Db().m_BL_ID, points);
        daten.ReloadObjekte(item.Db().m_BL_ID, objekte);
        benchmark::DoNotOptimize(points.GetSize());
    }
    PerPoint(state);
}

// The floor of reading: the points and the measurements of the sheet in
// two ordered range scans on the open connection, every column read.
void BM_ReadPointsFloor(benchmark::State& state)
{
    BenchWorkItem item(int(state.range(0)));
    sqlite3* db = item.Db().m_Database.Handle();
    sqlite3_stmt* points = nullptr;
    sqlite3_stmt* measurements = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT * FROM Messpunkt WHERE Bauleistung_ID = ? ORDER BY LfdNr", -1, &points,
                           nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db,
                           "SELECT Messung.* FROM Messung JOIN Aufmassblatt USING (Aufmassblatt_ID) "
                           "WHERE Aufmassblatt.Bauleistung_ID = ? ORDER BY Aufmassblatt.LfdNr, Messung.LfdNr",
                           -1, &measurements, nullptr) != SQLITE_OK)
        std::abort();
    for (auto _ : state) {
        double sum = 0;
        size_t text = 0;
        for (sqlite3_stmt* scan : {points, measurements}) {
            sqlite3_bind_int(scan, 1, int(item.Db().m_BL_ID));
            while (sqlite3_step(scan) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(scan); ++c) {
                    if (sqlite3_column_type(scan, c) == SQLITE_TEXT)
                        text += std::string(reinterpret_cast<const char*>(sqlite3_column_text(scan, c))).size();
                    else
                        sum += sqlite3_column_double(scan, c);
                }
            sqlite3_reset(scan);
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(text);
    }
    sqlite3_finalize(points);
    sqlite3_finalize(measurements);
    PerPoint(state);
}

// The same two reads as range scans in index order: the join above makes
// SQLite sort the measurements in a temporary B-tree, here they come sheet
// by sheet in id order (the order the program reads them in).
void BM_ReadPointsIndexFloor(benchmark::State& state)
{
    BenchWorkItem item(int(state.range(0)));
    sqlite3* db = item.Db().m_Database.Handle();
    sqlite3_stmt* points = nullptr;
    sqlite3_stmt* sheets = nullptr;
    sqlite3_stmt* measurements = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT * FROM Messpunkt WHERE Bauleistung_ID = ? ORDER BY LfdNr", -1, &points,
                           nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, "SELECT Aufmassblatt_ID FROM Aufmassblatt WHERE Bauleistung_ID = ? ORDER BY Aufmassblatt_ID",
                           -1, &sheets, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, "SELECT * FROM Messung WHERE Aufmassblatt_ID = ? ORDER BY LfdNr", -1, &measurements,
                           nullptr) != SQLITE_OK)
        std::abort();
    auto readAll = [](sqlite3_stmt* scan, double& sum, size_t& text) {
        while (sqlite3_step(scan) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(scan); ++c) {
                if (sqlite3_column_type(scan, c) == SQLITE_TEXT)
                    text += std::string(reinterpret_cast<const char*>(sqlite3_column_text(scan, c))).size();
                else
                    sum += sqlite3_column_double(scan, c);
            }
        sqlite3_reset(scan);
    };
    for (auto _ : state) {
        double sum = 0;
        size_t text = 0;
        sqlite3_bind_int(points, 1, int(item.Db().m_BL_ID));
        readAll(points, sum, text);
        sqlite3_bind_int(sheets, 1, int(item.Db().m_BL_ID));
        while (sqlite3_step(sheets) == SQLITE_ROW) {
            sqlite3_bind_int(measurements, 1, sqlite3_column_int(sheets, 0));
            readAll(measurements, sum, text);
        }
        sqlite3_reset(sheets);
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(text);
    }
    sqlite3_finalize(points);
    sqlite3_finalize(sheets);
    sqlite3_finalize(measurements);
    PerPoint(state);
}

// The inputs read once, then served from memory: the computation alone.
class MemoryDaten : public IAuswertungDaten {
public:
    explicit MemoryDaten(CDb& db) : m_db(db)
    {
        CDbAuswertungDaten gateway(&db);
        gateway.GetCurrentBauleistung(m_bauleistung);
        gateway.LoadMesspunkte(m_bauleistung.Bauleistung_ID, m_points);
        gateway.ReloadObjekte(m_bauleistung.Bauleistung_ID, m_objekte);
        for (INT_PTR i = 0; i < m_points.GetSize(); ++i) {
            Messpunkt_Data row;
            gateway.GetMesspunkt(m_bauleistung.Bauleistung_ID, m_points[i].LfdNr, row);
            m_stored.push_back(row);
        }
    }
    bool GetCurrentBauleistung(CBauleistung& out) override
    {
        out = m_bauleistung;
        return true;
    }
    void LoadMesspunkte(LONG, CMesspunktArray& out) override { out = m_points; }
    void ReloadObjekte(LONG, BLObjektList& out) override
    {
        out.RemoveAll();
        for (INT_PTR i = 0; i < m_objekte.GetSize(); ++i)
            out.Add(m_objekte[i]);
    }
    bool GetAbrBereich(SHORT, CAbrBereich&) override { return false; }
    bool GetMesspunkt(LONG, float lfdNr, Messpunkt_Data& out) override
    {
        const int i = int(lfdNr) - 1;
        if (i < 0 || i >= int(m_stored.size()))
            return false;
        out = m_stored[size_t(i)];
        return true;
    }

private:
    CDb& m_db;
    CBauleistung m_bauleistung;
    CMesspunktArray m_points;
    BLObjektList m_objekte;
    std::vector<Messpunkt_Data> m_stored;
};

void Evaluate(IAuswertungDaten* daten, CDb* db)
{
    CAuswertung auswertung;
    if (daten)
        auswertung.Init(daten);
    else
        auswertung.Init(db);
    auswertung.Berechne();
    CAusgleich ausgleich;
    auswertung.FuelleAusgleich(ausgleich);
    auswertung.BuildAbrechnungszeilen();
    for (int i = 0; i < 6; ++i)
        auswertung.Abzugsberechnung.Einzel[i] = TRUE;
    auswertung.Abzugsberechnung.AEP_TS = 20.0f;
    auswertung.Abzugsberechnung.AEP_TS2 = 18.0f;
    auswertung.Abzugsberechnung.AEP_BS = 15.0f;
    auswertung.Abzugsberechnung.AEP_DS = 12.0f;
    CAbzugTabelle tabelle;
    tabelle.Berechne(auswertung);
    benchmark::DoNotOptimize(tabelle.Zeile[0].Summe);
}

void BM_Compute(benchmark::State& state)
{
    BenchWorkItem item(int(state.range(0)));
    MemoryDaten daten(item.Db());
    for (auto _ : state)
        Evaluate(&daten, nullptr);
    PerPoint(state);
}

void BM_ComputeOneStation(benchmark::State& state)
{
    BenchWorkItem item(int(state.range(0)), BenchWorkItem::Shape::OneStation);
    MemoryDaten daten(item.Db());
    for (auto _ : state)
        Evaluate(&daten, nullptr);
    PerPoint(state);
}

void BM_ComputeObjects(benchmark::State& state)
{
    BenchWorkItem item(int(state.range(0)), BenchWorkItem::Shape::Objects);
    MemoryDaten daten(item.Db());
    for (auto _ : state)
        Evaluate(&daten, nullptr);
    PerPoint(state);
}

void BM_Evaluate(benchmark::State& state)
{
    BenchWorkItem item(int(state.range(0)));
    for (auto _ : state)
        Evaluate(nullptr, &item.Db());
    PerPoint(state);
}

BENCHMARK(BM_ReadPoints)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadPointsFloor)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadPointsIndexFloor)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
// The computation is measured over as many runs as its time allows (three
// of a millisecond say little); only the largest is held to three.
BENCHMARK(BM_Compute)->Arg(1000)->Arg(8000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compute)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ComputeOneStation)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComputeObjects)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Evaluate)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// Measured with the allocator set as the program sets it.
int main(int argc, char** argv)
{
    korvalin::KeepFreedMemoryForReuse();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
