// A work item with measurements on a fresh database file: one sheet, points
// numbered 1..n at given stations (km), a reading each, and its evaluation
// computed, as the evaluation view hands it to its dialogs.
#pragma once

#include "tests/dialogs/EditorFixture.h"

#include "evaluation/CAuswertung.h"

#include "data/records/CAufmassblatt.h"
#include "data/records/CMesspunkt.h"
#include "data/records/CMessung.h"
#include "data/records/ZTVA_Data.h"

#include <vector>

namespace korvalin::test {

class WorkItemTest : public EditorTest {
protected:
    // Stations of the points 1, 2, ... in km.
    void StoreWorkItem(const std::vector<float>& stations, void (*fill)(CBauleistung&) = nullptr)
    {
        ZTVA_Data rules;
        rules.ZTV_Asphalt_ID = -1;
        rules.Vorschrift = "ZTV Asphalt-StB";
        rules.Fassung = "07/13";
        ASSERT_TRUE(m_db.AddZTVA(rules));
        m_project = AddProject("Ortsumgehung");
        m_work = AddWorkItem(m_project, "Deckschicht Nord", fill);
        CBauleistung work;
        ASSERT_TRUE(m_db.GetBauleistung(work, m_work));
        work.ZTV_Asphalt_ID = rules.ZTV_Asphalt_ID;
        work.Deckschicht_ID = 5;
        work.Soll_Deckschicht = 4.0f;
        ASSERT_TRUE(m_db.UpdateBauleistung(work));
        m_db.m_BM_ID = m_project;
        m_db.m_BL_ID = m_work;
        CAufmassblatt sheet;
        sheet.Aufmassblatt_ID = -1;
        sheet.Bauleistung_ID = m_work;
        sheet.LfdNr = 1;
        sheet.MessType[0] = 1;
        ASSERT_TRUE(m_db.AddAufmassblatt(sheet));
        m_sheet = sheet.Aufmassblatt_ID;
        for (size_t i = 0; i < stations.size(); ++i) {
            CMesspunkt p;
            p.Bauleistung_ID = m_work;
            p.LfdNr = float(i + 1);
            p.Station = stations[i];
            ASSERT_TRUE(m_db.AddMesspunkt(p));
            CMessung m;
            m.Aufmassblatt_ID = m_sheet;
            m.LfdNr = float(i + 1);
            m.Schicht[0] = 4.0f;
            ASSERT_TRUE(m_db.AddMessung(m));
        }
        Recompute();
    }
    void Recompute()
    {
        m_auswertung.Init(&m_db);
        m_auswertung.Berechne();
    }
    // The stored remark of the measurement with the running number.
    CString StoredRemark(int lfdNr)
    {
        CMessung m;
        m.Aufmassblatt_ID = m_sheet;
        m.LfdNr = float(lfdNr);
        EXPECT_TRUE(m_db.GetMessung(m, m_work));
        return m.Bemerkungen;
    }

    LONG m_project = -1;
    LONG m_work = -1;
    LONG m_sheet = -1;
    CAuswertung m_auswertung;
};

} // namespace korvalin::test
