// The cost of evaluating a work item of 1 000, 10 000 and 100 000 measuring
// points over five layers on a generated database: reading the points and
// objects through the gateway alone, the whole evaluation (rows, statistics,
// compensation, single-value lists and deduction amounts) on inputs served
// from memory, and both together. The time per point is printed as the
// counter per_point.
#include "evaluation/CAbzugTabelle.h"
#include "evaluation/CAusgleich.h"
#include "evaluation/CAuswertung.h"
#include "evaluation/CDbAuswertungDaten.h"

#include "data/records/CAufmassblatt.h"
#include "data/gateway/CDb.h"
#include "data/records/CMessung.h"
#include "data/tables/CreateDatabase.h"
#include "data/gateway/DbAccess.h"

#include <benchmark/benchmark.h>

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
    explicit BenchWorkItem(int points)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "korvalin-evalbench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        m_folder = pattern;
        const std::string path = (std::filesystem::path(m_folder) / "Korvalin.mdb").string();
        korvalin::CreateFreshDatabase(path.c_str(), "");
        m_document = std::make_unique<BenchDocument>();
        korvalin::SetDbDocument(m_document.get());
        CDb& db = m_document->db;
        if (!db.Open(path.c_str(), ""))
            std::abort();
        Fill(db, points);
    }
    ~BenchWorkItem()
    {
        korvalin::SetDbDocument(nullptr);
        m_document.reset();
        std::filesystem::remove_all(m_folder);
    }
    CDb& Db() { return m_document->db; }

private:
    static void Fill(CDb& db, int points)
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
            p.Station = float(i) / 100.0f;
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
    }

    std::string m_folder;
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
    void ReloadObjekte(LONG, BLObjektList& out) override { out.RemoveAll(); }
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

void BM_Evaluate(benchmark::State& state)
{
    BenchWorkItem item(int(state.range(0)));
    for (auto _ : state)
        Evaluate(nullptr, &item.Db());
    PerPoint(state);
}

BENCHMARK(BM_ReadPoints)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Compute)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Evaluate)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
