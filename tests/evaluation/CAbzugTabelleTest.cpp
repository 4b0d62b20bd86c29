// Unit prices, deduction set-ups, single-value deduction amounts, the 2026
// choice between base courses and the whole build-up, and the layer sums.
#include "evaluation/CAbzugTabelle.h"

#include "evaluation/CAusgleich.h"
#include "evaluation/CAuswertung.h"

#include "tests/evaluation/FakeAuswertungDaten.h"

#include <gtest/gtest.h>

namespace {

// Builds a row in which a single layer lies below its limit. The index is one of the ABR_ layer
// types and selects the same slot in the value, the flag and the area. The area is text, as the
// calculation reads it.
CAbrechnungszeile DeductionRow(const char* lfdNr, int index, float value, const char* area)
{
    CAbrechnungszeile z;
    z.LfdNr = lfdNr;
    z.Wert[index] = value;
    z.UnterGrenzwert[index] = 1;
    z.Teilflaeche[index] = area;
    return z;
}

// Sets just the figures the amount formula needs, so these tests do not depend on SetAbzugSchicht
// or on a computed evaluation.
void Configure(CAbzugSchicht& s, const char* limit, const char* soll, double faktor)
{
    s.Spalte.EinzelGrenzwert = limit;
    s.Spalte.Solldicke = soll;
    s.Faktor = faktor;
}

TEST(AbzugBetragTest, AmountIsShortfallOverTargetTimesFactorPriceAndArea)
{
    CAuswertung a;
    // The price is taken from the evaluation, while limit, target and factor come from the layer
    // set-up. Both have to be filled for an amount to result.
    a.EinheitsPreise.EP_TS = "12.50";
    CAbzugSchicht schichten[6];
    Configure(schichten[ABR_TS], "8.00", "8.0", 3.75);
    CAbzugZeile z;
    z.LfdNr = "4";
    // (8.00 - 7.60) / 8.0 x 3.75 x 12.50 x 25 = 58.59375. The number kept in Betrag is the rounded
    // 58.59, so sums agree with the printed lines.
    EXPECT_TRUE(CAbzugTabelle::BerechneBetrag(z, a, ABR_TS, 7.60, 25.0, schichten));
    EXPECT_EQ(z.BetragText, "58.59");
    EXPECT_DOUBLE_EQ(z.Betrag, 58.59);
    EXPECT_EQ(z.DifferenzText, "0.40");
    EXPECT_EQ(z.SollText, "8.0");
    EXPECT_EQ(z.EPText, "12.50");
    EXPECT_EQ(z.FlaecheText, "25.00");
    EXPECT_EQ(z.FaktorText, "3.75");

    // The value is still below the limit, so the call succeeds, but without an area there is no
    // amount. The line object is reused, which also shows that the 58.59 from before is cleared.
    EXPECT_TRUE(CAbzugTabelle::BerechneBetrag(z, a, ABR_TS, 7.60, 0.0, schichten));
    EXPECT_EQ(z.BetragText, "");
    EXPECT_EQ(z.Betrag, 0.0);

    // A value exactly on the limit is not a shortfall. The call then reports false and empties the
    // line, including the number the caller had put in.
    EXPECT_FALSE(CAbzugTabelle::BerechneBetrag(z, a, ABR_TS, 8.0, 25.0, schichten));
    EXPECT_EQ(z.LfdNr, "");
    EXPECT_EQ(z.DifferenzText, "");
    EXPECT_EQ(z.SollText, "");
}

TEST(AbzugBetragTest, TargetReadingZeroGivesNoAmount)
{
    CAuswertung a;
    a.EinheitsPreise.EP_TS = "12.50";
    CAbzugSchicht schichten[6];
    // The target is a divisor. A text that reads 0 leaves the amount empty, yet the line still
    // counts as below its limit and the call returns true.
    Configure(schichten[ABR_TS], "8.00", "0.0", 3.75);
    CAbzugZeile z;
    EXPECT_TRUE(CAbzugTabelle::BerechneBetrag(z, a, ABR_TS, 7.60, 25.0, schichten));
    EXPECT_EQ(z.BetragText, "");
    EXPECT_EQ(z.Betrag, 0.0);
}

// Limit 20, target 1, factor 1, price 1, area 1: amount = 20 - value.
class Wahl2026Test : public ::testing::Test {
protected:
    CAuswertung a;
    CAbzugSchicht schichten[6];

    void SetUp() override
    {
        a.m_Bauleistung.m_ZTVA.OptZTVA_2026 = 1;
        a.EinheitsPreise.EP_TS = "1.00";
        a.EinheitsPreise.EP_TS2 = "1.00";
        a.EinheitsPreise.EP_DeckeTS = "1.00";
        // The three layers that take part in the choice get identical figures, so a difference
        // between their lines comes from the values and the choice alone.
        for (int i : {ABR_TS, ABR_TS2, ABR_GESAMT})
            Configure(schichten[i], "20.00", "1.0", 1.0);
    }
    // Takes the wanted deductions, not thicknesses. An amount of 10 becomes the value 20 - 10 =
    // 10, which the formula turns back into (20 - 10) / 1 x 1 x 1 x 1 = 10.00. The three values
    // share one row because the choice is made within a point.
    void Point(double ts1, double ts2, double paket)
    {
        CAbrechnungszeile z = DeductionRow("1", ABR_TS, float(20 - ts1), "1.00");
        z.Wert[ABR_TS2] = float(20 - ts2);
        z.UnterGrenzwert[ABR_TS2] = 1;
        z.Teilflaeche[ABR_TS2] = "1.00";
        z.Wert[ABR_GESAMT] = float(20 - paket);
        z.UnterGrenzwert[ABR_GESAMT] = 1;
        z.Teilflaeche[ABR_GESAMT] = "1.00";
        a.AddAbzugZeile(z);
    }
    // Line number 1 is the first matching line, as these numbers count from 1. A missing line is
    // reported as a failure here and not only as an empty text.
    CString Line(int index)
    {
        CAbzugZeile z;
        EXPECT_TRUE(CAbzugTabelle::BerechneZeile(z, a, index, 1, schichten));
        return z.BetragText;
    }
};

// The amount for the whole build-up, followed by the texts expected for the two base courses and
// for the build-up. Brackets mark the side that is not deducted.
struct WahlCase {
    double paket;
    const char* ts1;
    const char* ts2;
    const char* gesamt;
};

class Wahl2026CaseTest : public Wahl2026Test, public ::testing::WithParamInterface<WahlCase> {};

TEST_P(Wahl2026CaseTest, EachPointDeductsEitherTheBaseCoursesOrThePackage)
{
    // The base courses together come to 10 + 5 = 15, and the build-up is measured against that
    // sum, not against either course alone.
    Point(10.0, 5.0, GetParam().paket);
    EXPECT_EQ(Line(ABR_TS), GetParam().ts1);
    EXPECT_EQ(Line(ABR_TS2), GetParam().ts2);
    EXPECT_EQ(Line(ABR_GESAMT), GetParam().gesamt);
}

// 12 is less than 15, so the build-up is bracketed. At 15 against 15 the base courses still win.
// Only with 16 does the build-up replace them, and both of their lines go into brackets together.
INSTANTIATE_TEST_SUITE_P(Amounts, Wahl2026CaseTest,
                         ::testing::Values(WahlCase{12.0, "10.00", "5.00", "(12.00)"},
                                           WahlCase{15.0, "10.00", "5.00", "(15.00)"},
                                           WahlCase{16.0, "(10.00)", "(5.00)", "16.00"}));

TEST_F(Wahl2026Test, BracketedLinesAddNothingToTheSum)
{
    Point(10.0, 5.0, 12.0);
    CAbzugZeile z;
    // The running sum lives in the line object and grows with each calculated line, so it has to
    // be cleared before the first one.
    z.ResetSumme();
    EXPECT_TRUE(CAbzugTabelle::BerechneZeile(z, a, ABR_GESAMT, 1, schichten));
    EXPECT_EQ(z.Geklammert, 1);
    EXPECT_EQ(z.Summe, 0.0);
    EXPECT_EQ(z.SummeText, "");
    // A bracketed line is still counted as a line, although it adds nothing to the sum.
    EXPECT_EQ(z.Anzahl, 1);
}

TEST_F(Wahl2026Test, LegacyRulesDeductEverything)
{
    // The same figures as above, but without the option no choice takes place: 10.00 and 12.00
    // both stand without brackets.
    a.m_Bauleistung.m_ZTVA.OptZTVA_2026 = 0;
    Point(10.0, 5.0, 12.0);
    EXPECT_EQ(Line(ABR_TS), "10.00");
    EXPECT_EQ(Line(ABR_GESAMT), "12.00");
}

TEST_F(Wahl2026Test, RunningSumOverTheLinesOfALayer)
{
    a.m_Bauleistung.m_ZTVA.OptZTVA_2026 = 0;
    // (20 - 17.5) x 2.00 = 5.00 and (20 - 19) x 1.00 = 1.00. The third row belongs to the other
    // base course and must not enter this layer's 6.00.
    a.AddAbzugZeile(DeductionRow("1", ABR_TS, 17.5f, "2.00"));
    a.AddAbzugZeile(DeductionRow("2", ABR_TS, 19.0f, "1.00"));
    a.AddAbzugZeile(DeductionRow("3", ABR_TS2, 19.0f, "1.00"));
    CAbzugZeile z;
    z.ResetSumme();
    EXPECT_TRUE(CAbzugTabelle::BerechneZeile(z, a, ABR_TS, 1, schichten));
    EXPECT_EQ(z.BetragText, "5.00");
    // The same object is passed again without a reset. That carries the 5.00 over, while the
    // number and amount of the line are replaced.
    EXPECT_TRUE(CAbzugTabelle::BerechneZeile(z, a, ABR_TS, 2, schichten));
    EXPECT_EQ(z.LfdNr, "2");
    EXPECT_EQ(z.SummeText, "6.00");
    EXPECT_EQ(z.Anzahl, 2);
}

class EinheitsPreisTest : public ::testing::Test {
protected:
    CAuswertung a;
    void SetUp() override
    {
        a.Spalten[SPALTE_BS].Solldicke = "4.0";
        a.Spalten[SPALTE_BS].Abrechnungsdicke = "4.20";
        a.Spalten[SPALTE_DS].Solldicke = "4.0";
        a.Spalten[SPALTE_DS].Abrechnungsdicke = "3.80";
        a.Spalten[SPALTE_DECKE].Solldicke = "8.0";
        a.Spalten[SPALTE_DECKE].Abrechnungsdicke = "8.00";
        a.Abzugsberechnung.AEP_BS = 10.0f;
        a.Abzugsberechnung.AEP_DS = 20.0f;
    }
};

// einzel and mittel choose the kind of deduction for the Decke, and berechnen selects how its
// price is found. The two texts are the agreed and the resulting price.
struct EpCase {
    BOOL einzel;
    BOOL mittel;
    BOOL berechnen;
    const char* aepDecke;
    const char* epDecke;
};

class EpDeckeTest : public EinheitsPreisTest, public ::testing::WithParamInterface<EpCase> {};

TEST_P(EpDeckeTest, PackagePriceFromLayerPricesOrFromTheBillingThickness)
{
    a.Abzugsberechnung.Einzel[ABR_DECKE] = GetParam().einzel;
    a.Abzugsberechnung.Mittel[ABR_DECKE] = GetParam().mittel;
    a.Abzugsberechnung.EP_berechnen = GetParam().berechnen;
    a.EinheitsPreise.Berechne(&a);
    EXPECT_EQ(a.EinheitsPreise.EP_BS, "10.50");
    EXPECT_EQ(a.EinheitsPreise.EP_DS, "19.00");
    EXPECT_EQ(a.EinheitsPreise.AEP_Decke, GetParam().aepDecke);
    EXPECT_EQ(a.EinheitsPreise.EP_Decke, GetParam().epDecke);
}

// Without berechnen the layer prices are added, 10.50 + 19.00 = 29.50. With it the agreed sum of
// 30.00 is scaled by 8.00 / 8.0 and stays 30.00. If neither kind of deduction is chosen, both
// prices are empty.
INSTANTIATE_TEST_SUITE_P(Choices, EpDeckeTest,
                         ::testing::Values(EpCase{TRUE, FALSE, FALSE, "30.00", "29.50"},
                                           EpCase{TRUE, FALSE, TRUE, "30.00", "30.00"},
                                           EpCase{FALSE, FALSE, FALSE, "", ""},
                                           // Also for the mean-value deduction alone.
                                           EpCase{FALSE, TRUE, FALSE, "30.00", "29.50"}));

TEST_F(EinheitsPreisTest, EarlierPricesDoNotSurviveARecomputation)
{
    // No agreed price exists for the base course, so these old texts have nothing to replace them
    // and must be cleared.
    a.EinheitsPreise.EP_TS = "99.00";
    a.EinheitsPreise.AEP_DeckeTS = "99.00";
    a.EinheitsPreise.Berechne(&a);
    EXPECT_EQ(a.EinheitsPreise.EP_TS, "");
    EXPECT_EQ(a.EinheitsPreise.AEP_DeckeTS, "");
    EXPECT_EQ(a.EinheitsPreise.AEP_BS, "10.00");
    EXPECT_EQ(a.EinheitsPreise.AEP_TS, "");
    // Without an evaluation the call does nothing. It must not clear the prices first and then
    // stop.
    a.EinheitsPreise.Berechne(nullptr);
    EXPECT_EQ(a.EinheitsPreise.AEP_BS, "10.00");
}

TEST_F(EinheitsPreisTest, WholeBuildUpPriceNeedsABaseCoursePrice)
{
    // The base course adds the price that was missing so far: agreed 10 + 20 + 5 = 35.00,
    // resulting 10.50 + 19.00 + 5.00 = 34.50. The build-up price appears even though no deduction
    // was chosen for it.
    a.Spalten[SPALTE_TS1].Solldicke = "10.0";
    a.Spalten[SPALTE_TS1].Abrechnungsdicke = "10.00";
    a.Abzugsberechnung.AEP_TS = 5.0f;
    a.EinheitsPreise.Berechne(&a);
    EXPECT_EQ(a.EinheitsPreise.AEP_DeckeTS, "35.00");
    EXPECT_EQ(a.EinheitsPreise.EP_TS, "5.00");
    EXPECT_EQ(a.EinheitsPreise.EP_DeckeTS, "34.50");
    EXPECT_DOUBLE_EQ(a.GetEinheitspreis(ABR_GESAMT), 34.5);
    EXPECT_DOUBLE_EQ(a.GetEinheitspreis(ABR_TS), 5.0);
    // The layer types end at 5, and an index past them yields 0 instead of reading beyond the
    // prices.
    EXPECT_EQ(a.GetEinheitspreis(6), 0.0);
}

TEST_F(EinheitsPreisTest, TargetReadingZeroGivesNoPrice)
{
    // The billing thickness is still 4.20, so the target alone is responsible for the missing
    // price.
    a.Spalten[SPALTE_BS].Solldicke = "0.0";
    a.EinheitsPreise.Berechne(&a);
    EXPECT_EQ(a.EinheitsPreise.EP_BS, "");
}

TEST_F(EinheitsPreisTest, LayerPriceNeedsTheTargetOfItsColumn)
{
    // An empty target blocks only the scaled price. The agreed price is still shown, and the
    // surface course is calculated as usual.
    a.Spalten[SPALTE_BS].Solldicke.Empty();
    a.EinheitsPreise.Berechne(&a);
    EXPECT_EQ(a.EinheitsPreise.AEP_BS, "10.00");
    EXPECT_EQ(a.EinheitsPreise.EP_BS, "");
    EXPECT_EQ(a.EinheitsPreise.EP_DS, "19.00");
}

// typ is the number given to SetAbzugSchicht, which has a numbering of its own that differs from
// the column order. The remaining fields are the rule option and the expected set-up.
struct SetUpCase {
    int typ;
    LONG opt2026;
    const char* faktor;
    const char* soll;
    int aktiv;
};

class AbzugSchichtTest : public ::testing::TestWithParam<SetUpCase> {};

TEST_P(AbzugSchichtTest, SetUpOfALayerType)
{
    CAuswertung a;
    a.m_Bauleistung.m_ZTVA.OptZTVA_2026 = GetParam().opt2026;
    // The filled columns have different targets, so the target found in the set-up tells which
    // column was copied.
    const char* soll[8] = {"10.0", "4.0", "", "3.5", "7.5", "17.5", "8.0", "20.0"};
    for (int c = 0; c < 8; ++c)
        a.Spalten[c].Solldicke = soll[c];
    // Every layer is switched on, so an Aktiv of 0 in the result comes from the type itself and
    // not from the evaluation.
    for (LONG& aktiv : a.SchichtAktiv)
        aktiv = 1;
    CAbzugSchicht s;
    a.SetAbzugSchicht(GetParam().typ, s);
    EXPECT_EQ(s.FaktorText, GetParam().faktor);
    EXPECT_EQ(s.Spalte.Solldicke, GetParam().soll);
    EXPECT_EQ(s.Aktiv, GetParam().aktiv);
}

// Only types 5 and 6 appear with the factor 4.50, and type 5 shows that it depends on the option,
// while type 3 keeps 3.75 under it. Type 4 picks the whole build-up but is not active. The unknown
// type 9 gives an empty set-up.
INSTANTIATE_TEST_SUITE_P(Types, AbzugSchichtTest,
                         ::testing::Values(SetUpCase{0, 0, "3.75", "10.0", 1}, SetUpCase{1, 0, "3.75", "8.0", 1},
                                           SetUpCase{2, 0, "3.75", "4.0", 1}, SetUpCase{3, 1, "3.75", "3.5", 1},
                                           SetUpCase{4, 0, "3.75", "20.0", 0}, SetUpCase{5, 0, "3.75", "7.5", 1},
                                           SetUpCase{5, 1, "4.50", "7.5", 1}, SetUpCase{6, 1, "4.50", "17.5", 1},
                                           SetUpCase{9, 0, "", "", 0}));

TEST(AbzugSchichtOrderTest, ReportRowsAndPrintColumnsSelectLayerTypes)
{
    CAuswertung a;
    const char* soll[8] = {"10.0", "4.0", "", "3.5", "7.5", "17.5", "8.0", "20.0"};
    for (int c = 0; c < 8; ++c)
        a.Spalten[c].Solldicke = soll[c];
    // As before, the targets identify the columns. Index 6 lies past the six layers and gives the
    // same column as index 0.
    const char* byReihe[] = {"10.0", "8.0", "4.0", "3.5", "7.5", "17.5", "10.0"};
    for (int r = 0; r < 7; ++r) {
        CAbzugSchicht s;
        a.SetAbzugSchichtByReihe(r, s);
        EXPECT_EQ(s.Spalte.Solldicke, byReihe[r]) << r;
    }
    // The print order puts the whole build-up first and then repeats the report order one place
    // later, so print type d matches report row d - 1.
    const char* byDruck[] = {"20.0", "10.0", "8.0", "4.0", "3.5", "7.5", "17.5", "10.0"};
    for (int d = 0; d < 8; ++d) {
        CAbzugSchicht s;
        a.SetAbzugSchichtByDruckTyp(d, s);
        EXPECT_EQ(s.Spalte.Solldicke, byDruck[d]) << d;
    }
}

TEST(AbzugSchichtPriceTest, SetUpRefreshesTheLayerPrice)
{
    CAuswertung a;
    a.Spalten[SPALTE_TS1].Solldicke = "10.0";
    a.Spalten[SPALTE_TS1].Abrechnungsdicke = "9.50";
    a.Abzugsberechnung.AEP_TS = 20.0f;
    // A leftover price that differs from any correct result, so a set-up that fails to refresh it
    // is noticed.
    a.EinheitsPreise.EP_TS = "1.00";
    CAbzugSchicht s;
    a.SetAbzugSchicht(0, s);
    // The layer is not active yet, so the set-up clears the old price and puts no new one in its
    // place.
    EXPECT_EQ(a.EinheitsPreise.EP_TS, "");
    a.SchichtAktiv[ABR_TS] = 1;
    a.SetAbzugSchicht(0, s);
    // Once active, the layer gets 20.00 x 9.50 / 10.0 = 19.00.
    EXPECT_EQ(a.EinheitsPreise.EP_TS, "19.00");
    a.EinheitsPreise.EP_DeckeTS = "5.00";
    a.Spalten[SPALTE_GESAMT].Solldicke = "20.0";
    a.SetAbzugSchicht(6, s);
    // The build-up has a target but no price could be worked out for it, so the old 5.00 has to go
    // as well.
    EXPECT_EQ(a.EinheitsPreise.EP_DeckeTS, "");
}

TEST(AbzugTabelleTest, WholeTableSumsTheChosenLayersOfAnEvaluation)
{
    FakeAuswertungDaten daten;
    CBauleistung& bl = daten.bauleistung;
    bl.Tragschicht_ID = 3;
    bl.Soll_Tragschicht = 8.0f;
    // Without a tolerance the limit is the target of 8.0, so 7.6 falls below it and 8.4 does not.
    bl.m_ZTVA.ED_TDS = 0;
    bl.autom_Berechnung = 1;
    daten.AddPunkt(1, 0.1f, 0, 0, 7.6f);
    daten.AddPunkt(2, 0.2f, 0, 0, 8.4f);
    Messpunkt_Data stored;
    // The area comes from the stored data of point 1, found by its running number. Point 2 has
    // none and needs none, since it gives no deduction line.
    stored.Flaeche_TS = 25.0f;
    daten.gespeichert[1.0f] = stored;

    CAuswertung a;
    a.Init(&daten);
    a.Berechne();
    CAusgleich ausgleich;
    a.FuelleAusgleich(ausgleich);
    a.BuildAbrechnungszeilen();
    // Prices and choices are set after the evaluation has run, because only the table calculation
    // uses them. They must be in place before tabelle.Berechne.
    a.Abzugsberechnung.AEP_TS = 12.5f;
    a.Abzugsberechnung.Einzel[ABR_TS] = TRUE;
    // The mean of 7.6 and 8.4 is exactly the target. The price therefore stays at 12.50 and the
    // amount is 0.4 / 8.0 x 3.75 x 12.50 x 25.00 = 58.59.
    ASSERT_EQ(a.Spalten[SPALTE_TS1].Abrechnungsdicke, "8.00");
    CAbzugTabelle tabelle;
    tabelle.Berechne(a);
    EXPECT_EQ(a.EinheitsPreise.EP_TS, "12.50");
    EXPECT_EQ(tabelle.Schicht[ABR_TS].FaktorText, "3.75");
    EXPECT_EQ(tabelle.Zeile[ABR_TS].Anzahl, 1);
    EXPECT_EQ(tabelle.Zeile[ABR_TS].SummeText, "58.59");
    // The second base course was neither built nor chosen, so it has no lines.
    EXPECT_EQ(tabelle.Zeile[ABR_TS2].Anzahl, 0);
}

} // namespace
