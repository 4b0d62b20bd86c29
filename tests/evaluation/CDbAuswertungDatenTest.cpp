// The evaluation read through the gateway from a real database file: the
// current work item, its points rebuilt from the measurements of its sheets,
// its billing areas and the stored partial areas of the deduction list.
#include "evaluation/CAusgleich.h"
#include "evaluation/CAuswertung.h"

#include "data/records/CAufmassblatt.h"
#include "data/records/CMessung.h"
#include "data/gateway/DbAccess.h"
#include "tests/data/GatewayFixture.h"

#include <gtest/gtest.h>

namespace {

using korvalin::test::GatewayTest;

// The fixture is the document as well as the test: SetUp registers it, and GetDb hands out the
// gateway of the base class. SetUp stores one work item with one sheet, AddPoint adds points to
// them, and a test then passes the gateway to CAuswertung as its data source.
class CDbAuswertungDatenTest : public GatewayTest, public IDbDocument {
protected:
    void SetUp() override
    {
        GatewayTest::SetUp();
        CBauleistung work;
        work.Name = "B";
        work.Deckschicht_ID = 5;
        work.Soll_Deckschicht = 4.0f;
        work.Station_Anfang = 0.1f;
        work.Station_Ende = 0.3f;
        ASSERT_TRUE(m_db.AddBauleistung(work));
        // The id is read back from the record after the insert. Putting it into m_BL_ID makes the
        // work item the current one, which is how the evaluation finds it: Init takes no id.
        m_work = work.Bauleistung_ID;
        m_db.m_BL_ID = m_work;
        CAufmassblatt sheet;
        sheet.Aufmassblatt_ID = -1;
        sheet.Bauleistung_ID = m_work;
        sheet.LfdNr = 1;
        ASSERT_TRUE(m_db.AddAufmassblatt(sheet));
        m_sheet = sheet.Aufmassblatt_ID;
        korvalin::SetDbDocument(this);
    }
    void TearDown() override
    {
        // Unregistered before the base class tears down, so nobody can reach the gateway through
        // the document while it is being taken apart.
        korvalin::SetDbDocument(nullptr);
        GatewayTest::TearDown();
    }
    CDb* GetDb() override { return &m_db; }

    // A point is spread over two records that share the running number: station and area go into
    // the point, the surface thickness only into the measurement on the sheet. Each point of a
    // test therefore needs its own number. A failed ASSERT_TRUE leaves only this helper; the
    // calling test goes on.
    void AddPoint(float lfdNr, float station, float surface, float area)
    {
        CMesspunkt p;
        p.Bauleistung_ID = m_work;
        p.LfdNr = lfdNr;
        p.Station = station;
        p.Flaeche[ABR_DS] = area;
        ASSERT_TRUE(m_db.AddMesspunkt(p));
        CMessung m;
        m.Aufmassblatt_ID = m_sheet;
        m.LfdNr = lfdNr;
        m.Schicht[0] = surface;
        ASSERT_TRUE(m_db.AddMessung(m));
    }

    LONG m_work = -1;
    LONG m_sheet = -1;
};

// The mean of 3.0 and 4.0 is 3.50, which is below the target of 4.0 and is billed as it is. From
// 0.1 to 0.3 the length is 200. Only the first point is too thin, so the deduction list has one
// row, with the area 12.50 stored for that point.
TEST_F(CDbAuswertungDatenTest, EvaluatesTheCurrentWorkItemFromTheDatabase)
{
    AddPoint(1.0f, 0.1f, 3.0f, 12.5f);
    AddPoint(2.0f, 0.3f, 4.0f, 10.0f);
    CAuswertung auswertung;
    auswertung.Init(&m_db);
    auswertung.Berechne();
    ASSERT_EQ(auswertung.GetZeilenCount(), 2);
    EXPECT_EQ(auswertung.GetZeile(0).Spalte[SPALTE_DS], "3.0");
    EXPECT_EQ(auswertung.GetZeile(1).Station, "0 + 300");
    EXPECT_EQ(auswertung.Spalten[SPALTE_DS].Mittelwert, "3.50");
    EXPECT_EQ(auswertung.BereichText, "0+100 - 0+300");
    EXPECT_EQ(auswertung.LaengeText, "200");

    CAusgleich ausgleich;
    auswertung.FuelleAusgleich(ausgleich);
    EXPECT_EQ(auswertung.Spalten[SPALTE_DS].Abrechnungsdicke, "3.50");

    auswertung.BuildAbrechnungszeilen();
    ASSERT_EQ(auswertung.GetAbzugZeilenCount(), 1);
    EXPECT_EQ(auswertung.AbzugZeilen[0]->Teilflaeche[ABR_DS], "12.50");
}

TEST_F(CDbAuswertungDatenTest, BillingAreaGivesTheRangeText)
{
    AddPoint(1.0f, 0.1f, 4.0f, 0.0f);
    CAbrBereich area;
    area.Bauleistung_ID = m_work;
    area.Station_Anfang = 0.15f;
    area.Station_Ende = 0.25f;
    ASSERT_TRUE(m_db.AddAbrBereich(area));
    // The first billing area of the table gets id 0, which is a selection too.
    ASSERT_EQ(area.AbrBer_ID, 0);
    CAuswertung auswertung;
    auswertung.Init(&m_db);
    auswertung.Berechne();
    // Selecting the area alone changes no text; the SetRange call that follows builds them anew.
    // The only point lies at 0.1, outside 0.15 to 0.25, so the range and the length of 100 can
    // only come from the area.
    auswertung.AbrBer_ID = area.AbrBer_ID;
    auswertung.SetRange(0, 0);
    EXPECT_EQ(auswertung.BereichText, "0+150 - 0+250");
    EXPECT_EQ(auswertung.LaengeText, "100");
}

// Init is not called, so there is no data source at all. Berechne has to accept that and leave
// zero rows and empty texts.
TEST(CDbAuswertungDatenNoDbTest, WithoutAGatewayTheEvaluationStaysEmpty)
{
    CAuswertung auswertung;
    auswertung.Berechne();
    EXPECT_EQ(auswertung.GetZeilenCount(), 0);
    EXPECT_EQ(auswertung.Spalten[SPALTE_DS].Mittelwert, "");
    EXPECT_EQ(auswertung.BereichText, "");
}

} // namespace
