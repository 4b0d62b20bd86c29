// A gateway on a fresh database file with one work item whose surface
// course was measured at eight points along one sheet, two currencies, the
// resource script loaded and the modal-dialog driver started, so that the
// dialogs of the evaluation run as a user drives them.
#pragma once

#include "evaluation/CAusgleich.h"
#include "evaluation/CAuswertung.h"

#include "data/records/CAufmassblatt.h"
#include "data/records/CMesspunkt.h"
#include "data/records/CMessung.h"
#include "data/tables/CTable_Waehrung.h"
#include "data/gateway/DbAccess.h"
#include "tests/data/GatewayFixture.h"

#include "tests/support/DialogDriver.h"
#include "tests/support/Screens.h"
#include "platform/ui/rc/ResourceScript.h"


#include <gtest/gtest.h>

namespace korvalin::test {

// Surface-course readings of the eight points; the first three lie below
// the single-value limit (4.00) of the 4.0 cm surface course "AC 11 D S".
inline constexpr float kDeckschicht[8] = {2.5f, 2.8f, 3.0f, 4.0f, 4.2f, 4.1f, 4.3f, 4.4f};

// A picture of the dialog for a person to look at (scripts/screens).
inline void SaveScreen(DialogScript& ui, const char* name)
{
    EXPECT_TRUE(korvalin::test::SaveScreen(ui.Dialog()->GetQWidget(), name)) << name;
}

class WizardTest : public GatewayTest, public IDbDocument {
protected:
    void SetUp() override
    {
        GatewayTest::SetUp();
        CString error;
        ASSERT_TRUE(AfxLoadResourceScript(&error)) << error.Str();
        AddWaehrung(1, "EUR");
        AddWaehrung(2, "CHF");
        m_db.m_Standard.Waehrungs_ID = 1;
        CBauleistung work;
        work.Name = "Ortsdurchfahrt";
        work.Deckschicht_ID = 5;
        work.Soll_Deckschicht = 4.0f;
        work.Station_Anfang = 0.1f;
        work.Station_Ende = 0.8f;
        ASSERT_TRUE(m_db.AddBauleistung(work));
        m_db.m_BL_ID = work.Bauleistung_ID;
        CAufmassblatt sheet;
        sheet.Aufmassblatt_ID = -1;
        sheet.Bauleistung_ID = work.Bauleistung_ID;
        sheet.LfdNr = 1;
        ASSERT_TRUE(m_db.AddAufmassblatt(sheet));
        for (int i = 0; i < 8; ++i) {
            CMesspunkt p;
            p.Bauleistung_ID = work.Bauleistung_ID;
            p.LfdNr = float(i + 1);
            p.Station = 0.1f * float(i + 1);
            ASSERT_TRUE(m_db.AddMesspunkt(p));
            CMessung m;
            m.Aufmassblatt_ID = sheet.Aufmassblatt_ID;
            m.LfdNr = float(i + 1);
            m.Schicht[0] = Readings()[i];
            ASSERT_TRUE(m_db.AddMessung(m));
        }
        korvalin::SetDbDocument(this);
        ASSERT_TRUE(m_db.GetCurrentBauleistung(m_work));
        m_auswertung.Init(&m_db);
        m_auswertung.Berechne();
        m_auswertung.FuelleAusgleich(m_ausgleich);
        DialogDriver::Start([](const CString& text) { ADD_FAILURE() << text.Str(); });
    }
    void TearDown() override
    {
        DialogDriver::Stop();
        korvalin::SetDbDocument(nullptr);
        GatewayTest::TearDown();
    }
    CDb* GetDb() override { return &m_db; }
    virtual const float* Readings() const { return kDeckschicht; }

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

    CAbzugsberechnung Stored()
    {
        CAbzugsberechnung record;
        EXPECT_TRUE(m_db.GetCurrentAbzugsberechnung(record));
        return record;
    }

    CBauleistung m_work;
    CAuswertung m_auswertung;
    CAusgleich m_ausgleich;
};

} // namespace korvalin::test
