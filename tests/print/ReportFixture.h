// A report page's world for tests: a gateway open on a fresh database of its
// own, registered as the document's, with one project and one work item
// (surface, binder and base course) made current, and an evaluation of that
// work item computed from measuring points held in memory. The document's
// program folder is an empty scratch folder, so heads find no logos unless
// a test writes them there.
#pragma once

#include "evaluation/CAuswertung.h"

#include "data/upgrade/BuiltInRuleSets.h"
#include "data/records/CAG.h"
#include "data/gateway/CDb.h"
#include "data/tables/CTable_Waehrung.h"
#include "data/gateway/DbAccess.h"
#include "data/records/ZTVA_Data.h"
#include "tests/data/FreshDatabase.h"
#include "tests/data/TempFolder.h"
#include "tests/evaluation/FakeAuswertungDaten.h"

#include "platform/gdi/CRecordingDC.h"

#include <gtest/gtest.h>

#include <memory>

namespace korvalin::test {

class ReportTest : public ::testing::Test, public IDbDocument {
protected:
    CDb* GetDb() override { return &m_db; }
    CString GetProgramFolder() override { return m_programFolder.Path().c_str(); }

    void SetUp() override
    {
        ASSERT_TRUE(m_db.Open(m_fresh.Path().c_str(), ""));
        korvalin::SetDbDocument(this);
        CAG ag;
        ag.Auftraggeber_ID = 1;
        ag.AG1 = "Landesbetrieb Straßenbau";
        ag.AG2 = "Niederlassung Süd";
        ag.AG3 = "Am Ring 4, 12345 Musterstadt";
        ASSERT_TRUE(m_db.AddAG(ag));
        CBaumassnahme project;
        project.Baumassnahme_ID = 1;
        project.Name = "B 27 Ortsumgehung Musterstadt";
        ASSERT_TRUE(m_db.AddBaumassnahme(project));
        m_db.m_BM_ID = project.Baumassnahme_ID;
    }

    void TearDown() override { korvalin::SetDbDocument(nullptr); }

    // The work item with the rule set of the given edition, stored and current.
    void AddWorkItem(bool z2026 = false)
    {
        ZTVA_Data rules = BuiltInZtvaRecord(z2026 ? BuiltInZtva::StB26Teil1 : BuiltInZtva::Family0713);
        int next = 0;
        const int ztva = m_db.FindZTVA(rules, next);
        ASSERT_GE(ztva, 0);
        if (z2026) {
            // The fresh database stores the 2026 rule set without its edition bit.
            rules.OptZTVA_2026 |= 1;
            ASSERT_TRUE(m_db.UpdateZTVA(rules));
        }
        CBauleistung& b = m_work;
        b.Bauleistung_ID = -1;
        b.Baumassnahme_ID = m_db.m_BM_ID;
        b.Auftraggeber_ID = 1;
        b.Name = "Deckenerneuerung km 12,000 bis 13,000";
        b.Kostenstelle = "KS 4711";
        b.Station_Anfang = 12.0f;
        b.Station_Ende = 13.0f;
        b.ZTV_Asphalt_ID = SHORT(ztva);
        b.Deckschicht_ID = 5;
        b.Soll_Deckschicht = 4.0f;
        b.Binderschicht_ID = 3;
        b.Soll_Abi1 = 8.0f;
        b.Tragschicht_ID = 3;
        b.Soll_Tragschicht = 14.0f;
        ASSERT_TRUE(m_db.AddBauleistung(b));
        m_db.m_BL_ID = b.Bauleistung_ID;
        ASSERT_TRUE(m_db.GetCurrentBauleistung(m_work));
    }

    // A currency row of the reference data.
    void AddWaehrung(BYTE id, const char* name)
    {
        CTable_Waehrung table(&m_db.m_Database);
        table.Open();
        table.AddNew();
        table.Waehrungs_ID = id;
        table.Waehrung = name;
        table.Update();
        table.Close();
    }

    // An evaluation of the current work item over n points; every seventh
    // point repeats the station before it, every eleventh is thin.
    CAuswertung& Evaluate(int n)
    {
        m_daten.punkte.clear();
        for (int i = 0; i < n; ++i) {
            const float station = 12.0f + 0.02f * float(i - (i % 7 == 6 ? 1 : 0));
            const float ds = i % 11 == 5 ? 2.8f : 4.0f + 0.1f * float(i % 4);
            m_daten.AddPunkt(float(i + 1), station, ds, 8.2f - 0.1f * float(i % 3), 14.0f + 0.2f * float(i % 5));
        }
        return EvaluateDaten();
    }

    // An evaluation of the points that m_daten holds.
    CAuswertung& EvaluateDaten()
    {
        m_daten.bauleistung = m_work;
        m_auswertung = std::make_unique<CAuswertung>();
        m_auswertung->Init(&m_daten);
        m_auswertung->Berechne();
        m_auswertung->BuildAbrechnungszeilen();
        return *m_auswertung;
    }

    // n points whose first thin ones are 2.5 cm thin in the surface course
    // (below its single-value limit), each stored with a partial area of 10 m².
    CAuswertung& EvaluateThin(int n, int thin)
    {
        m_daten.punkte.clear();
        for (int i = 0; i < n; ++i) {
            m_daten.AddPunkt(float(i + 1), 12.0f + 0.02f * float(i), i < thin ? 2.5f : 4.2f, 8.2f, 14.2f);
            Messpunkt_Data stored;
            stored.Clear();
            stored.LfdNr = float(i + 1);
            stored.Flaeche_DS = 10.0f;
            m_daten.gespeichert[float(i + 1)] = stored;
        }
        return EvaluateDaten();
    }

    TempFolder m_programFolder;
    FreshDatabase m_fresh;
    CDb m_db;
    CBauleistung m_work;
    FakeAuswertungDaten m_daten;
    std::unique_ptr<CAuswertung> m_auswertung;
};

// A recording DC of a 600 dpi A4 printer under MM_LOMETRIC (or another mode).
inline std::unique_ptr<CRecordingDC> LometricDC(int mode = MM_LOMETRIC)
{
    auto dc = std::make_unique<CRecordingDC>();
    dc->SetMapMode(mode);
    return dc;
}

} // namespace korvalin::test
