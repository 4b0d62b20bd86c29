// Evaluations of small work items stored in a database file of their own:
// the rule set comes from its table, the points are rebuilt from the
// readings of a sheet, then the rows, limits and means, the compensation
// of the means and the single-value deduction with its amounts.
#include "evaluation/CAbzugTabelle.h"
#include "evaluation/CAusgleich.h"
#include "evaluation/CAuswertung.h"

#include "data/records/CAbzugsberechnung.h"
#include "data/records/CAufmassblatt.h"
#include "data/records/CMessung.h"
#include "data/gateway/DbAccess.h"
#include "data/records/ZTVA_Data.h"
#include "tests/data/GatewayFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using korvalin::test::GatewayTest;

// These values go into separate id fields of the work item, one field per kind of layer. That is
// why binder and base course can both be 3 without clashing.
constexpr SHORT kDeckschichtAC11 = 5;
constexpr SHORT kBinderAC22 = 3;
constexpr SHORT kTragschichtAsphalt = 3;

// Thicknesses of one point in cm; -1 is a reading entered as "#".
struct Dicken {
    // The tests fill this by position from the top layer down, with the second base course before
    // the first: {0, 0, 10.5f, 7.6f} means 10.5 for TS2 and 7.6 for TS1. Layers left out stay 0.
    float ds = 0;
    float bs = 0;
    float ts2 = 0;
    float ts1 = 0;
};

// A test adjusts m_ztva and m_work, calls Store, adds its points and then calls Berechne. Changes
// made to the two records after Store no longer reach the database. The fixture is itself the
// database document, so code that asks for the current document gets the same m_db as the test.
class AuswertungDatenbankTest : public GatewayTest, public IDbDocument {
protected:
    void SetUp() override
    {
        GatewayTest::SetUp();
        m_ztva.Vorschrift = "ZTV Asphalt-StB";
        m_ztva.Fassung = "07/13";
        // A single-value tolerance of 20 gives the limit 0.80 x SD, and 10 for the mean gives 0.90
        // x SD. With the target of 4.0 below these are 3.20 and 3.60.
        m_ztva.ED_DE = 20;
        m_ztva.AD_KL_DE = 10;
        m_work.Name = "B";
        m_work.autom_Berechnung = 1;
        m_work.Deckschicht_ID = kDeckschichtAC11;
        m_work.Soll_Deckschicht = 4.0f;
        korvalin::SetDbDocument(this);
    }
    void TearDown() override
    {
        // The registration is withdrawn before the base class tears down, so nobody can reach the
        // document while its database is being closed.
        korvalin::SetDbDocument(nullptr);
        GatewayTest::TearDown();
    }
    CDb* GetDb() override { return &m_db; }

    // The rule set, the work item as the current one and one sheet whose
    // slots each read the thickness of one layer.
    void Store()
    {
        // The order follows the ids: the rule set is stored first and its new id goes into the
        // work item, whose id in turn goes into the sheet and becomes the current one.
        m_ztva.ZTV_Asphalt_ID = -1;
        ASSERT_TRUE(m_db.AddZTVA(m_ztva));
        m_work.ZTV_Asphalt_ID = m_ztva.ZTV_Asphalt_ID;
        ASSERT_TRUE(m_db.AddBauleistung(m_work));
        m_db.m_BL_ID = m_work.Bauleistung_ID;
        CAufmassblatt sheet;
        sheet.Aufmassblatt_ID = -1;
        sheet.Bauleistung_ID = m_work.Bauleistung_ID;
        sheet.LfdNr = 1;
        // The order matches the slots AddPoint fills: 1 for ds, 2 for bs, 8 for ts2 and 4 for ts1.
        // The 8 before the 4 is intended, because slot 2 carries the second base course. The fifth
        // slot gets no reading from AddPoint.
        const BYTE singleLayers[5] = {1, 2, 8, 4, 16};
        for (int k = 0; k < 5; ++k)
            sheet.MessType[k] = singleLayers[k];
        ASSERT_TRUE(m_db.AddAufmassblatt(sheet));
        m_sheet = sheet.Aufmassblatt_ID;
    }
    // Point and reading are two records that belong together by their running number, so both get
    // the same lfdNr. The sheet must exist already, which means Store has to run first.
    void AddPoint(float lfdNr, float station, const Dicken& d, float areaTS = 0)
    {
        CMesspunkt p;
        p.Bauleistung_ID = m_work.Bauleistung_ID;
        p.LfdNr = lfdNr;
        p.Station = station;
        p.Flaeche[ABR_TS] = areaTS;
        ASSERT_TRUE(m_db.AddMesspunkt(p));
        CMessung m;
        m.Aufmassblatt_ID = m_sheet;
        m.LfdNr = lfdNr;
        m.Schicht[0] = d.ds;
        m.Schicht[1] = d.bs;
        m.Schicht[2] = d.ts2;
        m.Schicht[3] = d.ts1;
        ASSERT_TRUE(m_db.AddMessung(m));
    }
    void Berechne()
    {
        m_auswertung.Init(&m_db);
        m_auswertung.Berechne();
    }
    const CAuswertungszeile& Row(int r) const { return m_auswertung.GetZeile(r); }
    const CAuswSpalte& Spalte(int c) const { return m_auswertung.Spalten[c]; }
    std::vector<CString> Remarks() const
    {
        // Only the first AnzahlBemerkungen entries of the array are in use. Copying just those
        // lets a test compare number, order and wording of the lines at once.
        return std::vector<CString>(m_ausgleich.Bemerkung, m_ausgleich.Bemerkung + m_ausgleich.AnzahlBemerkungen);
    }

    ZTVA_Data m_ztva;
    CBauleistung m_work;
    LONG m_sheet = -1;
    CAuswertung m_auswertung;
    CAusgleich m_ausgleich;
};

TEST_F(AuswertungDatenbankTest, TextureDepthOfTheWorkItemThinsTheSurfaceCourse)
{
    // A texture depth of 2.0 takes 0.2 cm off the surface course, so 4.0 becomes 3.8. For the
    // second point 0.1 - 0.2 falls below zero.
    m_work.RautiefeOK = TRUE;
    m_work.Rautiefe = 2.0f;
    Store();
    AddPoint(1, 0.1f, {4.0f});
    AddPoint(2, 0.2f, {0.1f});
    Berechne();
    ASSERT_EQ(m_auswertung.GetZeilenCount(), 2);
    EXPECT_EQ(Row(0).Spalte[SPALTE_DS], "3.8");
    EXPECT_EQ(Row(1).Spalte[SPALTE_DS], "");
    // The thinned-away value is flagged and shown empty, and it also stays out of the mean: 3.80
    // is the first point alone, not an average over two.
    EXPECT_TRUE(Row(1).WertNull[SPALTE_DS]);
    EXPECT_EQ(Spalte(SPALTE_DS).Mittelwert, "3.80");
}

// One share of missing readings: how many points there are, how many of them lack a surface value,
// and what the first row and the mean then show.
struct LsaCase {
    int rows;
    int missing;
    const char* cell;
    const char* mean;
};

class LsaAnteilTest : public AuswertungDatenbankTest, public ::testing::WithParamInterface<LsaCase> {};

TEST_P(LsaAnteilTest, MissingSurfaceValuesBecomeTheLimitAboveTheShare)
{
    m_work.SpAuswertung = SP_AUSWERTUNG_LSA;
    Store();
    for (int i = 0; i < GetParam().rows; ++i)
        AddPoint(float(i + 1), 0.01f * float(i + 1), {i < GetParam().missing ? -1.0f : 4.0f});
    Berechne();
    ASSERT_EQ(m_auswertung.GetZeilenCount(), GetParam().rows);
    const CAuswertungszeile& row = Row(0);
    EXPECT_TRUE(row.WertFehlt[SPALTE_DS]);
    EXPECT_EQ(row.Spalte[SPALTE_DS], GetParam().cell);
    // Only the surface course gets a substitute. The columns that add up several layers remain
    // missing and empty, even when the surface cell shows a figure.
    for (int c : {SPALTE_DECKE, SPALTE_GESAMT}) {
        EXPECT_TRUE(row.WertFehlt[c]) << c;
        EXPECT_EQ(row.Spalte[c], "") << c;
    }
    // Substituted values count in the mean with their shown value.
    EXPECT_EQ(Spalte(SPALTE_DS).Mittelwert, GetParam().mean);
}

// The substitute is the single-value limit, 0.80 x 4.0 = 3.2. One missing of 20 is 5 % and is
// replaced, one of 21 is about 4.8 % and is not. The means are (2 x 3.2 + 18 x 4.0) / 20 = 3.92,
// then 80 / 20 = 4.00 with the gap left out, and (3.2 + 19 x 4.0) / 20 = 3.96.
INSTANTIATE_TEST_SUITE_P(Shares, LsaAnteilTest,
                         ::testing::Values(LsaCase{20, 2, "* 3.2", "3.92"}, LsaCase{21, 1, "", "4.00"},
                                           LsaCase{20, 1, "* 3.2", "3.96"}));

TEST_F(AuswertungDatenbankTest, MeanOfStoredValuesRoundsUpAtTheHalfHundredth)
{
    Store();
    // 3.0 and 3.25 are exact as floats, so 6.25 / 2 = 3.125 is a true half and really tests the
    // rounding up to 3.13.
    AddPoint(1, 0.1f, {3.0f});
    AddPoint(2, 0.2f, {3.25f});
    Berechne();
    EXPECT_EQ(Spalte(SPALTE_DS).Summe, "6.25");
    EXPECT_EQ(Spalte(SPALTE_DS).Mittelwert, "3.13");
    EXPECT_EQ(m_auswertung.Anzahl[2], 2);
}

// One setting of the work item's flags with the single-value limits that follow from it.
// binderText is the formula shown beside the binder limit, empty where none is shown.
struct StufeCase {
    LONG flags;
    const char* binder;
    const char* binderText;
    const char* decke;
    const char* gesamt;
};

class GrenzwertDatenbankTest : public AuswertungDatenbankTest, public ::testing::WithParamInterface<StufeCase> {};

TEST_P(GrenzwertDatenbankTest, LimitsComeFromTheStoredRuleSetAndFlags)
{
    // This tolerance applies to the whole build-up. Its target is 4.0 + 4.0 + 12.0 = 20.0, and 10
    // % off gives the 18.00 expected without flags.
    m_ztva.ED_DEBIATS = 10;
    m_work.Flags = GetParam().flags;
    m_work.Binderschicht_ID = kBinderAC22;
    m_work.Soll_Abi1 = 4.0f;
    m_work.Tragschicht_ID = kTragschichtAsphalt;
    m_work.Soll_Tragschicht = 12.0f;
    Store();
    // The readings equal the targets, and the second base course is not built, hence the 0 in
    // third place.
    AddPoint(1, 0.1f, {4.0f, 4.0f, 0.0f, 12.0f});
    Berechne();
    EXPECT_EQ(Spalte(SPALTE_DS).EinzelGrenzwert, "3.20");
    EXPECT_EQ(Spalte(SPALTE_DS).EinzelGrenzText1, "0.80 x SD");
    EXPECT_EQ(Spalte(SPALTE_DS).MittelGrenzwert, "3.60");
    EXPECT_EQ(Spalte(SPALTE_DS).MittelGrenzText, "0.90 x SD");
    EXPECT_EQ(Spalte(SPALTE_BS).EinzelGrenzwert, GetParam().binder);
    EXPECT_EQ(Spalte(SPALTE_BS).EinzelGrenzText2, GetParam().binderText);
    EXPECT_EQ(Spalte(SPALTE_DECKE).EinzelGrenzwert, GetParam().decke);
    EXPECT_EQ(Spalte(SPALTE_GESAMT).Solldicke, "20.0");
    EXPECT_EQ(Spalte(SPALTE_GESAMT).EinzelGrenzwert, GetParam().gesamt);
}

// Flag 8 lowers the binder limit to 0.75 x 4.0 = 3.00 and the whole build-up to 17.00, but leaves
// the Decke at 8.00. Flag 32 touches only the Decke: 0.80 x 8.0 = 6.40.
INSTANTIATE_TEST_SUITE_P(Flags, GrenzwertDatenbankTest,
                         ::testing::Values(StufeCase{0, "4.00", "", "8.00", "18.00"},
                                           // "Zweistufiger Aufbau, 1. Baustufe"
                                           StufeCase{8, "3.00", "0.75 x SD", "8.00", "17.00"},
                                           // "Bk 3,2"
                                           StufeCase{32, "4.00", "", "6.40", "18.00"}));

TEST_F(AuswertungDatenbankTest, LegacyCompensationOfTheMeansWithItsRemarkLines)
{
    m_work.Binderschicht_ID = kBinderAC22;
    m_work.Soll_Abi1 = 6.0f;
    Store();
    // With a single point the means equal its readings. The surface course has 0.5 too much and
    // the binder 0.4 too little, so 0.40 moves down and fills the binder to 6.00. The remaining
    // 0.10 above the surface target is not paid, which leaves 4.00 to bill.
    AddPoint(1, 0.1f, {4.5f, 5.6f});
    Berechne();
    m_auswertung.FuelleAusgleich(m_ausgleich);
    EXPECT_EQ(Remarks(), (std::vector<CString>{
                             "Ausgleich: 0.40 cm von 'Deckschicht' 4.50 nach 'Binderschicht' 5.60",
                             "Deckschicht: 0.10 cm nicht vergüteter Mehreinbau",
                         }));
    EXPECT_EQ(Spalte(SPALTE_DS).Abrechnungsdicke, "4.00");
    EXPECT_EQ(Spalte(SPALTE_BS).Abrechnungsdicke, "6.00");
    EXPECT_EQ(Spalte(SPALTE_DECKE).Abrechnungsdicke, "10.00");
}

TEST_F(AuswertungDatenbankTest, Compensation2026CapsTheSurfaceCourseAtItsPaidSurplus)
{
    m_ztva.OptZTVA_2026 = 1;
    // A paid surplus of 10 % on the target of 4.0 is 0.40, so billing stops at 4.40. The other
    // 0.20 of the 4.6 goes into the remark on unpaid surplus.
    m_ztva.vergueteter_ME = 10;
    Store();
    AddPoint(1, 0.1f, {4.6f});
    Berechne();
    m_auswertung.FuelleAusgleich(m_ausgleich);
    EXPECT_EQ(Remarks(), (std::vector<CString>{
                             "Deckschicht: 0.20 cm nicht vergüteter Mehreinbau",
                             "Deckschicht: 10.0 % vergüteter Mehreinbau, entspricht 0.40 cm",
                         }));
    EXPECT_EQ(Spalte(SPALTE_DS).Abrechnungsdicke, "4.40");
}

TEST_F(AuswertungDatenbankTest, SingleValueMovesAndTheDeductionOfWhatStaysBelow)
{
    // With these tolerances at 0 the base course limit equals its target of 8.0, so any thickness
    // below that counts as a shortfall.
    m_ztva.ED_TDS = 0;
    m_ztva.ED_TS = 0;
    // The surface course that SetUp entered is removed again. Only the two base courses are left
    // to exchange surplus.
    m_work.Deckschicht_ID = 0;
    m_work.Soll_Deckschicht = 0.0f;
    m_work.Tragschicht_ID = kTragschichtAsphalt;
    m_work.Soll_Tragschicht = 8.0f;
    m_work.Tragschicht2_ID = kTragschichtAsphalt;
    m_work.Soll_Tragschicht2 = 10.0f;
    m_work.autom_Berechnung = 0;
    m_work.AD_Tragschicht = 8.0f;
    m_work.AD_Tragschicht2 = 10.0f;
    Store();
    AddPoint(1, 0.1f, {0, 0, 10.5f, 7.6f});
    // The area belongs to point 2 alone, the point that ends up with a deduction.
    AddPoint(2, 0.2f, {0, 0, 10.0f, 7.6f}, 25.0f);
    CAbzugsberechnung settings;
    settings.Bauleistung_ID = m_work.Bauleistung_ID;
    settings.AEP_TS = 12.5f;
    settings.Einzel[ABR_TS] = TRUE;
    ASSERT_TRUE(m_db.AddAbzugsberechnung(settings));

    Berechne();
    ASSERT_EQ(Spalte(SPALTE_TS1).EinzelGrenzwert, "8.00");
    // These steps build on each other: the limits and rows come from Berechne, the compensation
    // decides what is moved, and only then can the rows be split into compensated ones and those
    // still to deduct. The stored settings are loaded before the table is calculated.
    m_auswertung.FuelleAusgleich(m_ausgleich);
    m_auswertung.BuildAbrechnungszeilen();
    ASSERT_TRUE(m_db.GetCurrentAbzugsberechnung(m_auswertung.Abzugsberechnung));

    // 7.6 / 10.5 -> 8.0 / 10.1: compensated, nothing left to deduct.
    ASSERT_EQ(m_auswertung.GetAusgleichZeilenCount(), 2);
    CString line[7];
    // The line number counts from 1 here, while AusgleichZeilen below is indexed from 0. Both
    // address point 1.
    m_auswertung.GetAusgleichZeile(ABR_TS, 1, line);
    EXPECT_EQ(std::vector<CString>(line, line + 7), (std::vector<CString>{"1", "7.6", "0.4", "", "", "8.0", ""}));
    CString ts2;
    // Formatting to one decimal avoids comparing a float that has been through an addition and a
    // subtraction.
    ts2.Format("%.1f", m_auswertung.AusgleichZeilen[0]->Wert[ABR_TS2]);
    EXPECT_EQ(ts2, "10.1");

    // Point 2 has no surplus above it and stays below.
    ASSERT_EQ(m_auswertung.GetAbzugZeilenCount(), 1);
    EXPECT_EQ(m_auswertung.AbzugZeilen[0]->LfdNr, "2");
    CAbzugTabelle tabelle;
    tabelle.Berechne(m_auswertung);
    EXPECT_EQ(m_auswertung.EinheitsPreise.EP_TS, "12.50");
    CAbzugZeile& zeile = tabelle.Zeile[ABR_TS];
    // (8.0 - 7.6) / 8.0 x 3.75 x 12.50 x 25.00 = 58.59 after rounding. It is the only line of the
    // layer, so the sum further down is the same.
    EXPECT_EQ(zeile.BetragText, "58.59");
    EXPECT_EQ(zeile.DifferenzText, "0.40");
    EXPECT_EQ(zeile.SollText, "8.0");
    EXPECT_EQ(zeile.FlaecheText, "25.00");
    EXPECT_EQ(zeile.SummeText, "58.59");
    EXPECT_EQ(zeile.Anzahl, 1);
}

TEST_F(AuswertungDatenbankTest, WorkItemWithoutRowsEvaluatesToNothingUnderLsa)
{
    m_work.SpAuswertung = SP_AUSWERTUNG_LSA;
    m_work.Binderschicht_ID = kBinderAC22;
    m_work.Soll_Abi1 = 4.0f;
    Store();
    CAbzugsberechnung settings;
    // A price and the choice of single-value deduction for every layer are stored on purpose.
    // Empty sums at the end then come from the lack of rows and not from a deduction that was
    // never asked for.
    settings.Bauleistung_ID = m_work.Bauleistung_ID;
    settings.AEP_DS = 10.0f;
    for (BOOL& einzel : settings.Einzel)
        einzel = TRUE;
    ASSERT_TRUE(m_db.AddAbzugsberechnung(settings));

    // The full sequence runs without a single point, so neither the means nor the share of missing
    // values has a count to divide by.
    Berechne();
    m_auswertung.FuelleAusgleich(m_ausgleich);
    m_auswertung.BuildAbrechnungszeilen();
    ASSERT_TRUE(m_db.GetCurrentAbzugsberechnung(m_auswertung.Abzugsberechnung));
    CAbzugTabelle tabelle;
    tabelle.Berechne(m_auswertung);

    EXPECT_EQ(m_auswertung.GetZeilenCount(), 0);
    for (int c = 0; c < SPALTEN_ANZAHL; ++c) {
        EXPECT_EQ(Spalte(c).Summe, "") << c;
        EXPECT_EQ(Spalte(c).Mittelwert, "") << c;
    }
    EXPECT_EQ(Spalte(SPALTE_DS).Abrechnungsdicke, "");
    EXPECT_EQ(Spalte(SPALTE_BS).Abrechnungsdicke, "");
    // The limit depends on the target and the rule set only, 0.80 x 4.0, so it is present even
    // without readings.
    EXPECT_EQ(Spalte(SPALTE_DS).EinzelGrenzwert, "3.20");
    EXPECT_EQ(m_auswertung.AnzahlMesspunkte, 0);
    EXPECT_EQ(m_auswertung.BereichText, "");
    EXPECT_EQ(m_auswertung.LaengeText, "");
    EXPECT_EQ(m_ausgleich.AnzahlBemerkungen, 0);
    EXPECT_EQ(m_auswertung.GetAbzugZeilenCount(), 0);
    EXPECT_EQ(m_auswertung.GetAusgleichZeilenCount(), 0);
    for (const CAbzugZeile& zeile : tabelle.Zeile)
        EXPECT_EQ(zeile.SummeText, "");
}

} // namespace
