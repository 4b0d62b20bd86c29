// Limits, limit texts and heading texts of an evaluation under the rule
// sets, the 2026 rules, the Flags bits and the client variants.
#include "evaluation/CAuswertung.h"

#include "tests/evaluation/FakeAuswertungDaten.h"

#include "data/text/NumberText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr SHORT kDeckschichtAC11 = 5;      // named, category 0
constexpr SHORT kDeckschichtDSHV = 62;     // category 17
constexpr SHORT kBinderAC22 = 3;
constexpr SHORT kTragschichtAsphalt = 3;   // kind 2

class GrenzwerteTest : public ::testing::Test {
protected:
    FakeAuswertungDaten daten;
    CAuswertung auswertung;

    CBauleistung& bl() { return daten.bauleistung; }
    // Can be called again after a change to bl(); Init and the calculation then run with the new
    // settings.
    void Berechne()
    {
        auswertung.Init(&daten);
        auswertung.Berechne();
    }
    const CAuswSpalte& Spalte(int c) const { return auswertung.Spalten[c]; }
};

TEST_F(GrenzwerteTest, SurfaceCourseSmallBaulosGivesFactorLimitsAndTexts)
{
    bl().Deckschicht_ID = kDeckschichtAC11;
    bl().Soll_Deckschicht = 4.0f;
    // Percentages are deductions from the target: 20 gives the factor 0.80 and 4.0 x 0.80 = 3.20.
    // The mean limit uses the small-Baulos value 10, so 4.0 x 0.90 = 3.60.
    bl().m_ZTVA.ED_DE = 20;
    bl().m_ZTVA.AD_KL_DE = 10;
    Berechne();
    EXPECT_EQ(Spalte(SPALTE_DS).Solldicke, "4.0");
    EXPECT_EQ(Spalte(SPALTE_DS).EinzelGrenzwert, "3.20");
    EXPECT_EQ(Spalte(SPALTE_DS).EinzelGrenzText1, "0.80 x SD");
    EXPECT_EQ(Spalte(SPALTE_DS).MittelGrenzwert, "3.60");
    EXPECT_EQ(Spalte(SPALTE_DS).MittelGrenzText, "0.90 x SD");
}

// A cm value of 0 switches the cm rule off; flags tells which rule decided.
struct CmCase {
    float cm;
    const char* limit;
    int flags;
};

class AsphaltBaseCourseTest : public GrenzwerteTest, public ::testing::WithParamInterface<CmCase> {};

TEST_P(AsphaltBaseCourseTest, LargerOfPercentAndCmLimitWins)
{
    bl().Deckschicht_ID = kDeckschichtAC11;
    bl().Soll_Deckschicht = 4.0f;
    bl().Tragschicht_ID = kTragschichtAsphalt;
    bl().Soll_Tragschicht = 10.0f;
    // 25 percent leaves 7.50. A cm value of 2.0 leaves 8.00 and wins, while 3.0 leaves 7.00 and
    // loses to the percentage. Without a cm value there is nothing to compare, so the flags stay 0
    // although the limit is again 7.50.
    bl().m_ZTVA.ED_TS = 25;
    bl().m_ZTVA.CM_KL_TS = GetParam().cm;
    bl().m_ZTVA.AD_KL_TS = 10;
    // The second text comes from this value and not from CM_KL_TS, so it reads "SD - 2.0" in all
    // three cases.
    bl().m_ZTVT.ED_ATS = 2.0f;
    // Text and value of the mean limit have different sources here: this 0 gives "1.00 x SD",
    // while 9.00 follows from AD_KL_TS.
    bl().m_ZTVT.AD_ATS = 0;
    Berechne();
    EXPECT_EQ(Spalte(SPALTE_TS1).EinzelGrenzwert, GetParam().limit);
    EXPECT_EQ(Spalte(SPALTE_TS1).GrenzwertFlags, GetParam().flags);
    EXPECT_EQ(Spalte(SPALTE_TS1).EinzelGrenzText2, "SD - 2.0");
    EXPECT_EQ(Spalte(SPALTE_TS1).MittelGrenzText, "1.00 x SD");
    EXPECT_EQ(Spalte(SPALTE_TS1).MittelGrenzwert, "9.00");
}

INSTANTIATE_TEST_SUITE_P(CmRule, AsphaltBaseCourseTest,
                         ::testing::Values(CmCase{2.0f, "8.00", GRENZWERT_CM}, CmCase{3.0f, "7.50", GRENZWERT_PROZENT},
                                           CmCase{0.0f, "7.50", 0}));

TEST_F(GrenzwerteTest, ZeroPercentLetsTheCmRuleWinForTheWholeBuildUp)
{
    bl().Deckschicht_ID = kDeckschichtAC11;
    bl().Soll_Deckschicht = 2.0f;
    bl().Tragschicht_ID = kTragschichtAsphalt;
    bl().Soll_Tragschicht = 3.0f;
    // With 0 percent the percentage limit would be the full 5.0 cm and would win as the larger
    // one. Zero is therefore taken as no percentage rule, and 5.0 - 1.5 = 3.50 applies.
    bl().m_ZTVA.ED_DEATS = 0;
    bl().m_ZTVA.CM_KL_DS_TS = 1.5f;
    Berechne();
    EXPECT_EQ(Spalte(SPALTE_GESAMT).Solldicke, "5.0");
    EXPECT_EQ(Spalte(SPALTE_GESAMT).EinzelGrenzwert, "3.50");
    EXPECT_EQ(Spalte(SPALTE_GESAMT).GrenzwertFlags, GRENZWERT_CM);
    EXPECT_EQ(Spalte(SPALTE_GESAMT).EinzelGrenzText2, "SD - 1.5");
    EXPECT_EQ(Spalte(SPALTE_GESAMT).EinzelGrenzText1, "");
}

// The targets add up to 4.0 + 4.0 + 12.0 = 20.0 cm. The mean values for the large and the small
// Baulos are equal, so its size does not affect the DEBI results. Tests of the ordinary build-up
// switch the flag off again.
void TwoStageBuildUp(CBauleistung& b)
{
    b.Deckschicht_ID = kDeckschichtAC11;
    b.Soll_Deckschicht = 4.0f;
    b.Binderschicht_ID = kBinderAC22;
    b.Soll_Abi1 = 4.0f;
    b.Tragschicht_ID = kTragschichtAsphalt;
    b.Soll_Tragschicht = 12.0f;
    b.m_ZTVA.ED_DEBI = 10;
    b.m_ZTVA.AD_GR_DEBI = 5;
    b.m_ZTVA.AD_KL_DEBI = 5;
    b.SetZweistufigerAufbau(true);
}

TEST_F(GrenzwerteTest, TwoStageBuildUpUsesStageFactorsWithoutMeanLimits)
{
    TwoStageBuildUp(bl());
    Berechne();
    // The stage factors replace the configured 10 percent: 4.0 x 0.75 = 3.00 for the binder and
    // 20.0 x 0.85 = 17.00 for the whole build-up. Neither gets a mean limit.
    EXPECT_EQ(Spalte(SPALTE_BS).EinzelGrenzwert, "3.00");
    EXPECT_EQ(Spalte(SPALTE_BS).EinzelGrenzText2, "0.75 x SD");
    EXPECT_EQ(Spalte(SPALTE_BS).MittelGrenzwert, "");
    EXPECT_EQ(Spalte(SPALTE_BS).MittelGrenzText, "");
    EXPECT_EQ(Spalte(SPALTE_GESAMT).Solldicke, "20.0");
    EXPECT_EQ(Spalte(SPALTE_GESAMT).EinzelGrenzwert, "17.00");
    EXPECT_EQ(Spalte(SPALTE_GESAMT).EinzelGrenzText1, "0.85 x SD");
    EXPECT_EQ(Spalte(SPALTE_GESAMT).MittelGrenzwert, "");
}

TEST_F(GrenzwerteTest, TwoStageFlagHasNoEffectUnderThe2026Rules)
{
    TwoStageBuildUp(bl());
    // The flag from the helper stays set but is ignored. The binder falls back to the DEBI
    // percentages: 4.0 x 0.90 = 3.60 and 4.0 x 0.95 = 3.80.
    bl().m_ZTVA.OptZTVA_2026 = 1;
    Berechne();
    EXPECT_EQ(Spalte(SPALTE_BS).EinzelGrenzwert, "3.60");
    EXPECT_EQ(Spalte(SPALTE_BS).EinzelGrenzText1, "0.90 x SD");
    EXPECT_EQ(Spalte(SPALTE_BS).EinzelGrenzText2, "");
    EXPECT_EQ(Spalte(SPALTE_BS).MittelGrenzwert, "3.80");
    EXPECT_EQ(Spalte(SPALTE_BS).MittelGrenzText, "0.95 x SD");
    EXPECT_NE(Spalte(SPALTE_GESAMT).EinzelGrenzText1, "0.85 x SD");
}

TEST_F(GrenzwerteTest, LegacyBinderLimitIsTheTargetWithoutMeanLimit)
{
    TwoStageBuildUp(bl());
    bl().SetZweistufigerAufbau(false);
    Berechne();
    // Outside the two-stage build-up the legacy binder has to reach its full target. The DEBI
    // percentages act on surface course and binder together: 8.0 x 0.90 = 7.20 and 8.0 x 0.95 =
    // 7.60.
    EXPECT_EQ(Spalte(SPALTE_BS).EinzelGrenzwert, "4.00");
    EXPECT_EQ(Spalte(SPALTE_BS).EinzelGrenzText1, "");
    EXPECT_EQ(Spalte(SPALTE_BS).MittelGrenzwert, "");
    // Decke: the DEBI factor of the named surface course.
    EXPECT_EQ(Spalte(SPALTE_DECKE).Solldicke, "8.0");
    EXPECT_EQ(Spalte(SPALTE_DECKE).EinzelGrenzwert, "7.20");
    EXPECT_EQ(Spalte(SPALTE_DECKE).EinzelGrenzText1, "0.90 x SD");
    EXPECT_EQ(Spalte(SPALTE_DECKE).MittelGrenzwert, "7.60");
}

TEST_F(GrenzwerteTest, Bk32MakesTheDebiFactorPoint80)
{
    TwoStageBuildUp(bl());
    bl().SetZweistufigerAufbau(false);
    // ED_DEBI still holds 10, which would give 7.20. The flag overrides it with the factor 0.80,
    // so the limit is 8.0 x 0.80 = 6.40.
    bl().SetBk32(true);
    Berechne();
    EXPECT_EQ(Spalte(SPALTE_DECKE).EinzelGrenzwert, "6.40");
    EXPECT_EQ(Spalte(SPALTE_DECKE).EinzelGrenzText1, "0.80 x SD");
}

TEST_F(GrenzwerteTest, DeckeUnder2026HasAMeanTextButNoMeanLimit)
{
    TwoStageBuildUp(bl());
    bl().SetZweistufigerAufbau(false);
    bl().m_ZTVA.OptZTVA_2026 = 1;
    // Equal to ED_DEBI, so 8.0 x 0.90 = 7.20 follows from either percentage.
    bl().m_ZTVA.ED_DEATS = 10;
    bl().m_ZTVA.AD_KL_DEATS = 5;
    Berechne();
    EXPECT_EQ(Spalte(SPALTE_DECKE).EinzelGrenzwert, "7.20");
    EXPECT_EQ(Spalte(SPALTE_DECKE).MittelGrenzText, "0.95 x SD");
    // Text and value are set independently: the factor is shown, but no mean limit is given for
    // this column.
    EXPECT_EQ(Spalte(SPALTE_DECKE).MittelGrenzwert, "");
}

// mittel is the expected mean limit; an empty text means that there is none.
struct BaulosCase {
    BOOL gross;
    const char* mittel;
};

class Kategorie17Test : public GrenzwerteTest, public ::testing::WithParamInterface<BaulosCase> {};

TEST_P(Kategorie17Test, LargeBaulosWithCategory17HasNoSurfaceMeanLimit)
{
    bl().Deckschicht_ID = kDeckschichtDSHV;
    bl().Soll_Deckschicht = 2.0f;
    bl().Baulos.GrossesBaulos = GetParam().gross;
    // Both sizes of Baulos get 10 percent, so the missing limit in the large case comes from the
    // category and not from a zero percentage. The small case gives 2.0 x 0.90 = 1.80.
    bl().m_ZTVA.AD_GR_DE = 10;
    bl().m_ZTVA.AD_KL_DE = 10;
    Berechne();
    EXPECT_EQ(Spalte(SPALTE_DS).MittelGrenzwert, GetParam().mittel);
}

INSTANTIATE_TEST_SUITE_P(Baulos, Kategorie17Test,
                         ::testing::Values(BaulosCase{TRUE, ""}, BaulosCase{FALSE, "1.80"}));

TEST_F(GrenzwerteTest, OnlyBaseCoursesUseTheTdsRule)
{
    // Without a surface course or binder the TDS percentages apply: 10.0 x 0.80 = 8.00 for single
    // values and 10.0 x 0.85 = 8.50 for the mean.
    bl().Tragschicht_ID = kTragschichtAsphalt;
    bl().Soll_Tragschicht = 10.0f;
    bl().m_ZTVA.ED_TDS = 20;
    bl().m_ZTVA.AD_KL_TDS = 15;
    Berechne();
    EXPECT_EQ(Spalte(SPALTE_TS1).EinzelGrenzwert, "8.00");
    EXPECT_EQ(Spalte(SPALTE_TS1).EinzelGrenzText1, "0.80 x SD");
    EXPECT_EQ(Spalte(SPALTE_TS1).MittelGrenzwert, "8.50");
    EXPECT_EQ(Spalte(SPALTE_TS1).MittelGrenzText, "0.85 x SD");
}

// text2 is the second limit text, which shows whose cm value was used.
struct Ts2Case {
    LONG opt2026;
    const char* einzel;
    const char* mittel;
    const char* text2;
};

class OnlyBaseCourse2Test : public GrenzwerteTest, public ::testing::WithParamInterface<Ts2Case> {};

TEST_P(OnlyBaseCourse2Test, TheTdsRuleReachesBaseCourse2OnlyUnder2026)
{
    bl().Tragschicht2_ID = kTragschichtAsphalt;
    bl().Soll_Tragschicht2 = 10.0f;
    bl().Baulos.GrossesBaulos = FALSE;
    bl().m_ZTVA.OptZTVA_2026 = GetParam().opt2026;
    // The percentages for the mean differ from one another, so the result tells its source. Under
    // 2026 the mean is 7.50, from the 25 of AD_GR_TDS2 although the Baulos is small; under the
    // legacy rules it is 8.50, from the 15 of AD_KL_TS.
    bl().m_ZTVA.ED_TDS = 20;
    bl().m_ZTVA.AD_GR_TDS2 = 25;
    bl().m_ZTVA.AD_KL_TDS = 5;
    bl().m_ZTVA.ED_TS = 10;
    bl().m_ZTVA.AD_KL_TS = 15;
    // Supplies "SD - 1.0" under 2026, while the legacy text takes the 1.5 of ED_ATS. Subtracting
    // it from 10.0 also matches the single limit of 9.00 in both rows.
    bl().m_ZTVA.CM_KL_TS = 1.0f;
    bl().m_ZTVT.ED_ATS = 1.5f;
    Berechne();
    EXPECT_EQ(Spalte(SPALTE_TS2).EinzelGrenzwert, GetParam().einzel);
    EXPECT_EQ(Spalte(SPALTE_TS2).MittelGrenzwert, GetParam().mittel);
    EXPECT_EQ(Spalte(SPALTE_TS2).EinzelGrenzText2, GetParam().text2);
}

INSTANTIATE_TEST_SUITE_P(Rules, OnlyBaseCourse2Test,
                         ::testing::Values(Ts2Case{1, "9.00", "7.50", "SD - 1.0"},
                                           Ts2Case{0, "9.00", "8.50", "SD - 1.5"}));

TEST_F(GrenzwerteTest, WholeBuildUpHasNoMeanLimitForAFactorOfOne)
{
    TwoStageBuildUp(bl());
    bl().SetZweistufigerAufbau(false);
    bl().m_ZTVA.ED_DEBIATS = 10;
    // A deduction of 0 means a factor of 1, which is treated as having no mean rule, so 20.0 is
    // not shown as a limit.
    bl().m_ZTVA.AD_KL_DEBIATS = 0;
    Berechne();
    EXPECT_EQ(Spalte(SPALTE_GESAMT).EinzelGrenzwert, "18.00");
    EXPECT_EQ(Spalte(SPALTE_GESAMT).MittelGrenzText, "");
    EXPECT_EQ(Spalte(SPALTE_GESAMT).MittelGrenzwert, "");
    // With 5 percent the limit appears: 20.0 x 0.95 = 19.00.
    bl().m_ZTVA.AD_KL_DEBIATS = 5;
    Berechne();
    EXPECT_EQ(Spalte(SPALTE_GESAMT).MittelGrenzwert, "19.00");
}

// Further limit rules: porous asphalt, a surface-course
// type without name, the large Baulos and the cm rule of the whole build-up.
struct TabelleCase {
    const char* name;
    // Fills the work item of a new fixture, so a row depends on nothing but its own function.
    void (*configure)(CBauleistung&);
    int spalte;
    const char* einzel;
    const char* mittel;
    int flags;
};

class GrenzwertTabelleTest : public GrenzwerteTest, public ::testing::WithParamInterface<TabelleCase> {};

TEST_P(GrenzwertTabelleTest, SingleValueAndMeanLimitOfTheColumn)
{
    GetParam().configure(bl());
    Berechne();
    EXPECT_EQ(Spalte(GetParam().spalte).EinzelGrenzwert, GetParam().einzel);
    EXPECT_EQ(Spalte(GetParam().spalte).MittelGrenzwert, GetParam().mittel);
    EXPECT_EQ(Spalte(GetParam().spalte).GrenzwertFlags, GetParam().flags);
}

constexpr SHORT kDeckschichtPA16 = 27;  // category 13
// An ID whose type has no name; with it the Decke column takes its percentages from other fields.
constexpr SHORT kDeckschichtOhneName = 999;

void PorousAsphaltLargeBaulos(CBauleistung& b)
{
    b.Deckschicht_ID = kDeckschichtPA16;
    b.Soll_Deckschicht = 4.0f;
    b.Baulos.GrossesBaulos = TRUE;
    // The general surface values 20 and 5 would give 3.20 and 3.80. The porous asphalt fields take
    // precedence: 4.0 x 0.85 = 3.40 and 4.0 x 0.90 = 3.60.
    b.m_ZTVA.ED_DE = 20;
    b.m_ZTVA.ED_DS_PA = 15;
    b.m_ZTVA.AD_GR_DE = 5;
    b.m_ZTVA.AD_GR_DS_PA = 10;
}

void DeckeOhneNameDerDeckschicht(CBauleistung& b)
{
    b.Deckschicht_ID = kDeckschichtOhneName;
    b.Soll_Deckschicht = 4.0f;
    b.Binderschicht_ID = kBinderAC22;
    b.Soll_Abi1 = 4.0f;
    // For the unnamed type the surface percentages DE apply to the 8.0 cm of both layers, giving
    // 6.40 and 7.20. The DEBI values are set as well, to show that they are passed over.
    b.m_ZTVA.ED_DE = 20;
    b.m_ZTVA.AD_KL_DE = 10;
    b.m_ZTVA.ED_DEBI = 10;
    b.m_ZTVA.AD_KL_DEBI = 5;
}

void DeckeMitName(CBauleistung& b)
{
    // The ID is the only difference from the unnamed case, so the change to the DEBI limits 7.20
    // and 7.60 is due to the name.
    DeckeOhneNameDerDeckschicht(b);
    b.Deckschicht_ID = kDeckschichtAC11;
}

void AsphaltBaseCourseLargeBaulos(CBauleistung& b)
{
    b.Deckschicht_ID = kDeckschichtAC11;
    b.Soll_Deckschicht = 4.0f;
    b.Tragschicht_ID = kTragschichtAsphalt;
    b.Soll_Tragschicht = 10.0f;
    b.Baulos.GrossesBaulos = TRUE;
    b.m_ZTVA.ED_TS = 20;
    // The large Baulos takes this 5 and not the 10 of the small one: 10.0 x 0.95 = 9.50 instead of
    // 9.00.
    b.m_ZTVA.AD_GR_TS = 5;
    b.m_ZTVA.AD_KL_TS = 10;
}

void OnlyBaseCourseLargeBaulos(CBauleistung& b)
{
    b.Tragschicht_ID = kTragschichtAsphalt;
    b.Soll_Tragschicht = 10.0f;
    b.Baulos.GrossesBaulos = TRUE;
    b.m_ZTVA.ED_TDS = 20;
    // Same choice by size under the TDS rule: 12 percent gives 8.80, where the small value 15
    // would give 8.50.
    b.m_ZTVA.AD_GR_TDS = 12;
    b.m_ZTVA.AD_KL_TDS = 15;
}

void WholeBuildUpWithoutBinderCmRule(CBauleistung& b)
{
    b.Deckschicht_ID = kDeckschichtAC11;
    b.Soll_Deckschicht = 4.0f;
    b.Tragschicht_ID = kTragschichtAsphalt;
    b.Soll_Tragschicht = 10.0f;
    b.m_ZTVA.ED_DEATS = 10;
    // The target is 14.0 cm. 10 percent leaves 12.60 and the cm rule leaves 13.00, so the larger
    // cm limit wins and sets the flag. The mean limit is 14.0 x 0.95 = 13.30.
    b.m_ZTVA.CM_KL_DS_TS = 1.0f;
    b.m_ZTVA.AD_KL_DEATS = 5;
}

// The name becomes part of the test name, so it has to be unique and may contain only letters,
// digits and, with care, underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, GrenzwertTabelleTest,
    ::testing::Values(TabelleCase{"PorousAsphalt", PorousAsphaltLargeBaulos, SPALTE_DS, "3.40", "3.60", 0},
                      TabelleCase{"DeckeUnnamedSurface", DeckeOhneNameDerDeckschicht, SPALTE_DECKE, "6.40", "7.20", 0},
                      TabelleCase{"DeckeNamedSurface", DeckeMitName, SPALTE_DECKE, "7.20", "7.60", 0},
                      TabelleCase{"AsphaltBaseLarge", AsphaltBaseCourseLargeBaulos, SPALTE_TS1, "8.00", "9.50",
                                  0},
                      TabelleCase{"OnlyBaseLarge", OnlyBaseCourseLargeBaulos, SPALTE_TS1, "8.00", "8.80", 0},
                      TabelleCase{"WholeBuildUpCm", WholeBuildUpWithoutBinderCmRule, SPALTE_GESAMT, "13.00", "13.30",
                                  GRENZWERT_CM}),
    [](const ::testing::TestParamInfo<TabelleCase>& info) { return std::string(info.param.name); });

TEST(FactorTextTest, FactorOfOneOrMoreHasNoTextButTheZtvtTextStays)
{
    EXPECT_EQ(FormatFactorSD(1.0), "");
    EXPECT_EQ(FormatFactorSD(1.05), "");
    ZTVT_Data ztvt;
    // A deduction of 0 is still written out by the ZTVT texts, while FormatFactorSD returns an
    // empty text for a factor of 1 or more.
    ztvt.AD_ATS = 0;
    EXPECT_EQ(ztvt.FormatFaktorAD_ATS(), "1.00 x SD");
    ztvt.ED_ATS = 0;
    EXPECT_EQ(ztvt.FormatED_ATS(), "SD - 0.0");
}

// fassungT and fassungA are the editions of the two rule sets; variant selects the closing phrase
// about the client's requirements.
struct TitelCase {
    const char* fassungT;
    const char* fassungA;
    LONG variant;
    const char* titel;
};

class TitelTest : public GrenzwerteTest, public ::testing::WithParamInterface<TitelCase> {};

TEST_P(TitelTest, OldEditionTitleNamesBothRuleSets)
{
    bl().m_ZTVT.Vorschrift = "ZTV T-StB";
    bl().m_ZTVT.Fassung = GetParam().fassungT;
    bl().m_ZTVA.Vorschrift = "ZTV Asphalt-StB";
    bl().m_ZTVA.Fassung = GetParam().fassungA;
    bl().SpAuswertung = GetParam().variant;
    Berechne();
    EXPECT_EQ(auswertung.Titel, GetParam().titel);
}

// Equal editions are named once for both rule sets, different ones after their own rule set, and
// empty ones not at all. Variants 1 to 3 append their requirements after the editions; variant 0
// appends nothing.
INSTANTIATE_TEST_SUITE_P(
    Fassungen, TitelTest,
    ::testing::Values(TitelCase{"94", "94", 0, "gemäß ZTV T-StB und ZTV Asphalt-StB (Fassungen: 94)"},
                      TitelCase{"95", "98", 0, "gemäß ZTV T-StB (Fassung: 95) und ZTV Asphalt-StB (Fassung: 98)"},
                      TitelCase{"", "", 0, "gemäß ZTV T-StB und ZTV Asphalt-StB"},
                      TitelCase{"94", "94", 2,
                                "gemäß ZTV T-StB und ZTV Asphalt-StB (Fassungen: 94) und Anforderungen gemäß LSA"},
                      TitelCase{"", "", 1, "gemäß ZTV T-StB und ZTV Asphalt-StB und Anforderungen gemäß SH"},
                      TitelCase{"", "", 3,
                                "gemäß ZTV T-StB und ZTV Asphalt-StB und Anforderungen gemäß Autobahn GmbH"}));

TEST_F(GrenzwerteTest, CurrentEditionTitleIsTheRuleSetTitle)
{
    bl().m_ZTVA.Vorschrift = "ZTV Asphalt-StB";
    // With this edition the title consists of the name and edition of m_ZTVA alone, and the ZTVT
    // rule set is not mentioned.
    bl().m_ZTVA.Fassung = "07/13";
    Berechne();
    EXPECT_EQ(auswertung.Titel, "ZTV Asphalt-StB (Fassung 07/13)");
}

// from and to are in kilometres, laenge is the expected length in metres.
struct RangeCase {
    float from;
    float to;
    BOOL profil;
    BOOL plus;
    const char* bereich;
    const char* laenge;
};

class RangeTextTest : public GrenzwerteTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(RangeTextTest, RangeAndLengthOfTheWorkItem)
{
    bl().Deckschicht_ID = kDeckschichtAC11;
    bl().Station_Anfang = GetParam().from;
    bl().Station_Ende = GetParam().to;
    bl().ProfilNr = GetParam().profil;
    bl().PlusNotation = GetParam().plus;
    // At least one row is needed, because an evaluation without rows leaves both texts empty.
    daten.AddPunkt(1, GetParam().from, 4.0f);
    Berechne();
    EXPECT_EQ(auswertung.BereichText, GetParam().bereich);
    EXPECT_EQ(auswertung.LaengeText, GetParam().laenge);
}

// 12.890 - 12.345 km is 545 m in either notation. When the work item counts by profile number, 1
// to 9 are not stations, so neither a range nor a length is shown.
INSTANTIATE_TEST_SUITE_P(Stations, RangeTextTest,
                         ::testing::Values(RangeCase{12.345f, 12.890f, FALSE, TRUE, "12+345 - 12+890", "545"},
                                           RangeCase{12.345f, 12.890f, FALSE, FALSE, "12,345 - 12,890", "545"},
                                           // Descending ranges measure positive.
                                           RangeCase{12.890f, 12.345f, FALSE, TRUE, "12+890 - 12+345", "545"},
                                           RangeCase{1.0f, 9.0f, TRUE, FALSE, "", ""}));

TEST_F(GrenzwerteTest, BillingAreaGivesTheRangeAndNoRowsGiveNone)
{
    bl().Deckschicht_ID = kDeckschichtAC11;
    bl().Station_Anfang = 0.0f;
    bl().Station_Ende = 5.0f;
    // No point has been added yet, so the texts stay empty although the work item has stations.
    Berechne();
    EXPECT_EQ(auswertung.BereichText, "");
    EXPECT_EQ(auswertung.LaengeText, "");

    daten.AddPunkt(1, 1.0f, 4.0f);
    CAbrBereich bereich;
    bereich.Station_Anfang = 1.0f;
    bereich.Station_Ende = 1.25f;
    daten.bereiche[3] = bereich;
    Berechne();
    // The area has to be chosen before SetRange, which builds the texts again. They then follow
    // the area from 1.0 to 1.25 km, 250 m, and not the 5 km of the work item.
    auswertung.AbrBer_ID = 3;
    auswertung.SetRange(0, 0);
    EXPECT_EQ(auswertung.BereichText, "1+000 - 1+250");
    EXPECT_EQ(auswertung.LaengeText, "250");
}

TEST_F(GrenzwerteTest, PlaceAndDateComeFromTheWorkItem)
{
    bl().Auswertungsort = "Kiel";
    // This is 22:13 UTC and 23:13 in Berlin. A zone two or more hours ahead of UTC would already
    // show the 15th, so the expected text depends on the time zone used.
    bl().Auswertungsdatum = 1700000000; // 14.11.2023 in Berlin
    Berechne();
    EXPECT_EQ(auswertung.OrtText, "Kiel");
    EXPECT_EQ(auswertung.DatumText, "14.11.2023");
}

} // namespace
