// The result of the price deduction: the deduction from the mean value of
// each layer, the larger of the two deductions and their total.
#include "evaluation/AbzugErgebnis.h"
#include "evaluation/CAuswertung.h"

#include <gtest/gtest.h>

namespace {

// Result columns TS1, TS2, BS, DS, Decke, Decke + TS.
enum { C_TS1 = 0, C_TS2 = 1, C_BS = 2, C_DS = 3, C_DECKE = 4, C_GESAMT = 5 };

// The inputs are set by hand, without a database: the column texts, the mean-value choice with its
// area, and the unit price. The result is then computed in two steps, the deductions first and the
// maxima with their total afterwards. Where a test needs only the second step it writes Einzel and
// Mittel itself.
class AbzugErgebnisTest : public testing::Test {
protected:
    // Thicknesses go in as text because the evaluation keeps its column figures that way and the
    // calculation has to read them back.
    void SetColumn(int spalte, const char* soll, const char* grenze, const char* abrechnung)
    {
        m_auswertung.Spalten[spalte].Solldicke = soll;
        m_auswertung.Spalten[spalte].MittelGrenzwert = grenze;
        m_auswertung.Spalten[spalte].Abrechnungsdicke = abrechnung;
    }

    CAuswertung m_auswertung;
    CEinheitsPreisDaten m_preise;
    AbzugErgebnis m_ergebnis;
};

TEST_F(AbzugErgebnisTest, MeanDeductionIsShortfallOverTargetTimesFactorPriceAndArea)
{
    // The shortfall counts from the limit, not from the target: 3.70 - 3.50 = 0.20. Then 0.20 /
    // 4.0 x 3.75 x 12.00 x 1000 = 2250.00.
    SetColumn(SPALTE_DS, "4.0", "3.70", "3.50");
    m_auswertung.Abzugsberechnung.Mittel[ABR_DS] = 1;
    m_auswertung.Abzugsberechnung.Flaeche_DS = 1000.0f;
    m_preise.EP_DS = "12.00";
    m_ergebnis.BerechneMittelwertAbzug(m_auswertung, m_preise);
    EXPECT_EQ(m_ergebnis.Mittel[C_DS], "2250.00");
    // Only one layer was chosen, so the remaining columns must stay empty and not show a zero
    // amount.
    for (int c : {C_TS1, C_TS2, C_BS, C_DECKE, C_GESAMT})
        EXPECT_EQ(m_ergebnis.Mittel[c], "") << c;
}

TEST_F(AbzugErgebnisTest, NoMeanDeductionWhenTheBillingThicknessReachesTheLimit)
{
    // 3.70 lies exactly on the limit and 3.90 above it. Reaching the limit is enough, so neither
    // value gives a deduction although both are below the target of 4.0.
    for (const char* abrechnung : {"3.70", "3.90"}) {
        SetColumn(SPALTE_DS, "4.0", "3.70", abrechnung);
        m_auswertung.Abzugsberechnung.Mittel[ABR_DS] = 1;
        m_auswertung.Abzugsberechnung.Flaeche_DS = 1000.0f;
        m_preise.EP_DS = "12.00";
        m_ergebnis.BerechneMittelwertAbzug(m_auswertung, m_preise);
        EXPECT_EQ(m_ergebnis.Mittel[C_DS], "") << abrechnung;
    }
}

TEST_F(AbzugErgebnisTest, DeckeUsesFactorFourAndAHalfUnderThe2026Rules)
{
    SetColumn(SPALTE_DECKE, "4.0", "3.70", "3.50");
    m_auswertung.Abzugsberechnung.Mittel[ABR_DECKE] = 1;
    m_auswertung.Abzugsberechnung.Flaeche_Decke = 1000.0f;
    m_preise.EP_Decke = "12.00";
    m_ergebnis.BerechneMittelwertAbzug(m_auswertung, m_preise);
    EXPECT_EQ(m_ergebnis.Mittel[C_DECKE], "2250.00");
    // The inputs stay the same and only the rule option changes, so the factor alone moves the
    // amount: 0.20 / 4.0 x 12.00 x 1000 = 600, times 3.75 is 2250.00, times 4.5 is 2700.00.
    m_auswertung.m_Bauleistung.m_ZTVA.OptZTVA_2026 = 1;
    m_ergebnis.BerechneMittelwertAbzug(m_auswertung, m_preise);
    EXPECT_EQ(m_ergebnis.Mittel[C_DECKE], "2700.00");
}

TEST_F(AbzugErgebnisTest, LayersWithoutMeanChoiceOrTargetGiveNoMeanDeduction)
{
    // There is a shortfall, an area and a price, but Mittel[ABR_TS] is not set, and that alone
    // keeps the result empty.
    SetColumn(SPALTE_TS1, "4.0", "3.70", "3.50");
    m_auswertung.Abzugsberechnung.Flaeche_TS = 1000.0f;
    m_preise.EP_TS = "12.00";
    m_ergebnis.BerechneMittelwertAbzug(m_auswertung, m_preise);
    EXPECT_EQ(m_ergebnis.Mittel[C_TS1], "");
    // A target that reads 0 gives no figure instead of an infinite one.
    SetColumn(SPALTE_TS1, "0.0", "3.70", "3.50");
    // The choice is now made, so the empty result can only come from the target of 0, by which the
    // shortfall would be divided.
    m_auswertung.Abzugsberechnung.Mittel[ABR_TS] = 1;
    m_ergebnis.BerechneMittelwertAbzug(m_auswertung, m_preise);
    EXPECT_EQ(m_ergebnis.Mittel[C_TS1], "");
}

TEST_F(AbzugErgebnisTest, DeckePlusTSNeverHasAMeanDeduction)
{
    SetColumn(SPALTE_GESAMT, "10.0", "9.00", "8.00");
    m_auswertung.Abzugsberechnung.Mittel[ABR_GESAMT] = 1;
    m_preise.EP_DeckeTS = "40.00";
    // With no mean deduction for this column, the maximum has to fall back on the single-value
    // deduction entered here.
    m_ergebnis.Einzel[C_GESAMT] = "77.10";
    m_ergebnis.BerechneMittelwertAbzug(m_auswertung, m_preise);
    m_ergebnis.BerechneMaxima();
    EXPECT_EQ(m_ergebnis.Mittel[C_GESAMT], "");
    EXPECT_EQ(m_ergebnis.Maximum[C_GESAMT], "77.10");
}

TEST_F(AbzugErgebnisTest, MaximumIsTheLargerDeductionAndTheTotalSumsTheMaxima)
{
    m_ergebnis.Einzel[C_TS1] = "120.00";
    m_ergebnis.Mittel[C_TS1] = "95.50";
    m_ergebnis.BerechneMaxima();
    EXPECT_EQ(m_ergebnis.Maximum[C_TS1], "120.00");
    EXPECT_EQ(m_ergebnis.Summe, "120.00");

    // The second call works out the total anew: 120.00 + 2250.00 = 2370.00. Had it added to the
    // earlier total, the 120.00 would be counted twice.
    m_ergebnis.Einzel[C_DS] = "10.25";
    m_ergebnis.Mittel[C_DS] = "2250.00";
    m_ergebnis.BerechneMaxima();
    EXPECT_EQ(m_ergebnis.Maximum[C_DS], "2250.00");
    EXPECT_EQ(m_ergebnis.Summe, "2370.00");
}

TEST_F(AbzugErgebnisTest, WithoutAnyDeductionEveryMaximumAndTheTotalAreEmpty)
{
    // A deduction that reads "0.00" counts as none, so its maximum and the total are left empty
    // and not printed as zero.
    m_ergebnis.Einzel[C_BS] = "0.00";
    m_ergebnis.BerechneMaxima();
    for (const CString& text : m_ergebnis.Maximum)
        EXPECT_EQ(text, "");
    EXPECT_EQ(m_ergebnis.Summe, "");
}

TEST_F(AbzugErgebnisTest, SingleValueSumsGoIntoTheRecordInColumnOrder)
{
    // The old text shows that every one of the six sums in the record is overwritten, even where
    // there is nothing to deduct. A leftover sum would otherwise stay in the record.
    m_auswertung.Abzugsberechnung.EinzelSummen[C_DS] = "old";
    m_ergebnis.BerechneEinzelwertAbzug(m_auswertung);
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(m_ergebnis.Einzel[c], "") << c;
        EXPECT_EQ(m_auswertung.Abzugsberechnung.EinzelSummen[c], "") << c;
    }
}

} // namespace
