// The gauge and levelling imports driven through their real dialogs: the
// command fixture with a work item (lanes "li ; re", km 1.000 - 2.000,
// surface and binder course) and the sheets read back.
#pragma once

#include "tests/exchange/ImportFixture.h"
#include "tests/exchange/dialogs/ExchangeCommandFixture.h"

namespace korvalin::test {

class LevellingGaugeTest : public ExchangeCommandTest {
protected:
    void SetUp() override
    {
        ExchangeCommandTest::SetUp();
        CBaumassnahme project;
        project.Baumassnahme_ID = -1;
        project.Name = "Projekt";
        ASSERT_TRUE(m_db.AddBaumassnahme(project));
        CLZA lza;
        lza.LZA = "li ; re";
        m_work.Bauleistung_ID = -1;
        m_work.Baumassnahme_ID = project.Baumassnahme_ID;
        m_work.Name = "BL";
        m_work.LZA_ID = SHORT(m_db.FindOrAddLZA(lza));
        m_work.Deckschicht_ID = 34;
        m_work.Binderschicht_ID = 1;
        m_work.Station_Anfang = 1.0f;
        m_work.Station_Ende = 2.0f;
        ASSERT_TRUE(m_db.AddBauleistung(m_work));
        m_db.m_BM_ID = project.Baumassnahme_ID;
        m_db.m_BL_ID = m_work.Bauleistung_ID;
        m_db.m_bModified = false;
    }
    std::vector<Aufmassblatt_Data> Sheets()
    {
        std::vector<Aufmassblatt_Data> sheets;
        CTable_Aufmassblatt table(&m_db.m_Database);
        table.OpenForBauleistung(m_work.Bauleistung_ID, "LfdNr");
        for (; !table.IsEOF(); table.MoveNext())
            sheets.push_back(table.m_Data);
        table.Close();
        return sheets;
    }
    static std::string Mit(const char* name) { return std::string(KORVALIN_MIT_DIR) + "/" + name; }
    static std::string D66(const char* name) { return std::string(KORVALIN_D66_DIR) + "/" + name; }

    CBauleistung m_work;
};

} // namespace korvalin::test
