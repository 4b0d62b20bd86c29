// The single-value compensation at the measuring points and the
// compensation and deduction lists built from an evaluation.
#include "evaluation/CAuswertung.h"

#include "tests/evaluation/FakeAuswertungDaten.h"

#include "platform/core/WorkCount.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr SHORT kDeckschichtAC11 = 5;
constexpr SHORT kBinderAC22 = 3;
// Equal to the binder number above, but the two go into different ID fields, so they are not
// interchangeable.
constexpr SHORT kTragschichtAsphalt = 3;

// Returns the seven column texts of line n, counted from 1, for one layer. Column 0 is the line
// number, 1 the measured value, 5 the value after compensation and 6 the remaining shortfall.
// Amounts received stand between them, in a column that depends on the giving layer.
std::vector<CString> Line(const CAuswertung& a, int index, int n)
{
    CString texts[7];
    EXPECT_TRUE(a.GetAusgleichZeile(index, n, texts));
    return std::vector<CString>(texts, texts + 7);
}

class AbzugZeilenTest : public ::testing::Test {
protected:
    // Declared before auswertung, so it is destroyed after it; Init receives a pointer to this
    // object.
    FakeAuswertungDaten daten;
    CAuswertung auswertung;

    CBauleistung& bl() { return daten.bauleistung; }
    // Both percentages are 20, so the single-value limit is 10.0 x 0.80 = 8.00 whichever of the
    // two rules the build-up selects.
    void BaseCourses()
    {
        bl().Tragschicht_ID = kTragschichtAsphalt;
        bl().Soll_Tragschicht = 10.0f;
        bl().Tragschicht2_ID = kTragschichtAsphalt;
        bl().Soll_Tragschicht2 = 10.0f;
        bl().m_ZTVA.ED_TDS = 20;
        bl().m_ZTVA.ED_TS = 20;
    }
    void Surface(bool binder)
    {
        bl().Deckschicht_ID = kDeckschichtAC11;
        bl().Soll_Deckschicht = 4.0f;
        if (binder) {
            bl().Binderschicht_ID = kBinderAC22;
            bl().Soll_Abi1 = 4.0f;
        }
    }
    // The order matters: the lines are built by comparing measured values with the limits that
    // Berechne sets. A second call replaces the earlier lines instead of adding to them.
    void Build()
    {
        auswertung.Init(&daten);
        auswertung.Berechne();
        auswertung.BuildAbrechnungszeilen();
    }
};

TEST_F(AbzugZeilenTest, BaseCourse2LiftsBaseCourse1ToItsLimit)
{
    BaseCourses();
    // The values after the station are surface course, binder, base course 1 and base course 2; 0
    // means not measured. Base course 1 lacks 0.4 cm to its limit of 8.00, and base course 2 has
    // 0.5 above its target, so it gives 0.4 and keeps 10.1.
    daten.AddPunkt(1, 0.1f, 0, 0, 7.6f, 10.5f);
    Build();
    ASSERT_EQ(auswertung.Spalten[SPALTE_TS1].EinzelGrenzwert, "8.00");
    ASSERT_EQ(auswertung.GetAusgleichZeilenCount(), 1);
    EXPECT_EQ(auswertung.GetAbzugZeilenCount(), 0);
    const CAbrechnungszeile& z = *auswertung.AusgleichZeilen[0];
    EXPECT_FLOAT_EQ(z.Wert[ABR_TS], 8.0f);
    EXPECT_FLOAT_EQ(z.Wert[ABR_TS2], 10.1f);
    EXPECT_EQ(auswertung.CountAusgleichZeilen(ABR_TS), 1);
    EXPECT_EQ(Line(auswertung, ABR_TS, 1), (std::vector<CString>{"1", "7.6", "0.4", "", "", "8.0", ""}));
}

TEST_F(AbzugZeilenTest, RemainingShortfallGoesToBothListsWithItsAreas)
{
    BaseCourses();
    // Base course 2 has just 0.2 cm above its target. Base course 1 rises to 7.8 and still lacks
    // 0.20, so the point appears in both lists.
    daten.AddPunkt(1, 0.1f, 0, 0, 7.6f, 10.2f);
    Messpunkt_Data stored;
    stored.Flaeche_TS = 25.0f;
    stored.Flaeche_TS2 = 12.5f;
    // Stored points are looked up by point number, and their areas are carried into the deduction
    // row. The area of base course 2 is filled in although that layer has no deduction.
    daten.gespeichert[1.0f] = stored;
    Build();
    ASSERT_EQ(auswertung.GetAusgleichZeilenCount(), 1);
    ASSERT_EQ(auswertung.GetAbzugZeilenCount(), 1);
    EXPECT_EQ(Line(auswertung, ABR_TS, 1), (std::vector<CString>{"1", "7.6", "0.2", "", "", "7.8", "0.20"}));
    EXPECT_EQ(auswertung.CountAbzugZeilen(ABR_TS), 1);
    EXPECT_EQ(auswertung.CountAbzugZeilen(ABR_TS2), 0);
    double value = 0;
    double area = 0;
    CString lfdNr;
    auswertung.GetAbzugZeile(ABR_TS, 1, value, area, lfdNr);
    EXPECT_DOUBLE_EQ(value, 7.8);
    EXPECT_DOUBLE_EQ(area, 25.0);
    EXPECT_EQ(lfdNr, "1");
    EXPECT_EQ(auswertung.AbzugZeilen[0]->Teilflaeche[ABR_TS2], "12.50");
    // Asking past the last line resets value and number instead of leaving the results of the
    // previous call in place.
    auswertung.GetAbzugZeile(ABR_TS, 2, value, area, lfdNr);
    EXPECT_EQ(value, 0.0);
    EXPECT_EQ(lfdNr, "");
    EXPECT_TRUE(auswertung.FindAbzugWert(ABR_TS, "1", value, area));
    EXPECT_FALSE(auswertung.FindAbzugWert(ABR_TS, "2", value, area));
}

TEST_F(AbzugZeilenTest, MissingStoredPointGivesZeroAreas)
{
    BaseCourses();
    // Base course 2 lies exactly on its target and has nothing to give. Without a stored point the
    // area is still written as a number, not left empty.
    daten.AddPunkt(1, 0.1f, 0, 0, 7.0f, 10.0f);
    Build();
    ASSERT_EQ(auswertung.GetAbzugZeilenCount(), 1);
    EXPECT_EQ(auswertung.AbzugZeilen[0]->Teilflaeche[ABR_TS], "0.00");
}

// bsAfter is the binder value in the deduction list; compensated counts the binder lines that
// received something.
struct SurfaceGiverCase {
    LONG opt2026;
    float bsAfter;
    int compensated;
};

class SurfaceGiverTest : public AbzugZeilenTest, public ::testing::WithParamInterface<SurfaceGiverCase> {};

TEST_P(SurfaceGiverTest, SurfaceCourseGivesOnlyUnderLegacyRules)
{
    Surface(true);
    bl().m_ZTVA.OptZTVA_2026 = GetParam().opt2026;
    bl().m_ZTVA.ED_DEBI = 10;
    // The surface course has 0.5 cm to spare. Under the legacy rules the binder rises from 3.0 to
    // 3.5, still below its limit; under the 2026 rules it stays at 3.0. A compensation row exists
    // in both cases, so the count per layer is what tells them apart.
    daten.AddPunkt(1, 0.1f, 4.5f, 3.0f);
    Build();
    ASSERT_EQ(auswertung.GetAusgleichZeilenCount(), 1);
    ASSERT_EQ(auswertung.GetAbzugZeilenCount(), 1);
    EXPECT_FLOAT_EQ(auswertung.AbzugZeilen[0]->Wert[ABR_BS], GetParam().bsAfter);
    EXPECT_EQ(auswertung.CountAusgleichZeilen(ABR_BS), GetParam().compensated);
}

INSTANTIATE_TEST_SUITE_P(Rules, SurfaceGiverTest,
                         ::testing::Values(SurfaceGiverCase{1, 3.0f, 0}, SurfaceGiverCase{0, 3.5f, 1}));

TEST_F(AbzugZeilenTest, OneLayerOptionStopsAfterTheDirectPairs)
{
    Surface(true);
    bl().Tragschicht_ID = kTragschichtAsphalt;
    bl().Soll_Tragschicht = 10.0f;
    bl().m_ZTVA.ED_TS = 20;
    bl().m_ZTVA.ED_DEBIATS = 20;
    // The surface course has 1.0 cm too much, the binder is on target and base course 1 lacks 0.5
    // to its limit of 8.00. The only possible giver is therefore not the layer directly above.
    daten.AddPunkt(1, 0.1f, 5.0f, 4.0f, 7.5f);

    bl().Ausgleich_nur1Schicht = 1;
    Build();
    EXPECT_EQ(auswertung.GetAusgleichZeilenCount(), 1);
    EXPECT_EQ(auswertung.GetAbzugZeilenCount(), 1);
    EXPECT_EQ(auswertung.CountAusgleichZeilen(ABR_TS), 0);

    // Now the surface course may reach past the binder: 0.5 cm lifts base course 1 to 8.0 and the
    // deduction disappears.
    bl().Ausgleich_nur1Schicht = 0;
    Build();
    EXPECT_EQ(auswertung.GetAusgleichZeilenCount(), 1);
    EXPECT_EQ(auswertung.GetAbzugZeilenCount(), 0);
    EXPECT_EQ(Line(auswertung, ABR_TS, 1), (std::vector<CString>{"1", "7.5", "", "", "0.5", "8.0", ""}));
}

TEST_F(AbzugZeilenTest, OnlySurfaceBelowLimitGoesStraightToTheDeductionList)
{
    Surface(false);
    bl().m_ZTVA.ED_DE = 20;
    // The value is below 4.0 x 0.80 = 3.20 and there is no other layer that could give, so no
    // compensation row is created.
    daten.AddPunkt(1, 0.1f, 3.0f);
    Build();
    EXPECT_EQ(auswertung.GetAusgleichZeilenCount(), 0);
    EXPECT_EQ(auswertung.CountAbzugZeilen(ABR_DS), 1);
    EXPECT_EQ(auswertung.SchichtAktiv[ABR_DS], 1);
    EXPECT_EQ(auswertung.SchichtAktiv[ABR_BS], 0);
}

TEST_F(AbzugZeilenTest, DittoStaysOnlyForAConsecutiveDeductedPoint)
{
    Surface(false);
    bl().m_ZTVA.ED_DE = 20;
    daten.AddPunkt(1, 0.1f, 3.0f);
    daten.AddPunkt(2, 0.1f, 3.0f);
    // This point meets the limit and gets no deduction row. Point 4 shares its station but follows
    // a point that is not listed, so a ditto mark would refer to the wrong row and the station is
    // written out. Point 2 directly follows a listed point and keeps the mark.
    daten.AddPunkt(3, 0.2f, 4.0f);
    daten.AddPunkt(4, 0.2f, 3.0f);
    Build();
    ASSERT_EQ(auswertung.GetAbzugZeilenCount(), 3);
    EXPECT_EQ(auswertung.AbzugZeilen[0]->Station, "0 + 100");
    EXPECT_EQ(auswertung.AbzugZeilen[1]->Station, "\"");
    EXPECT_EQ(auswertung.AbzugZeilen[2]->Station, "0 + 200");
}

// The print lists line n of a layer after line n - 1: each line is found
// without walking the compensated rows before it.
TEST_F(AbzugZeilenTest, ListingTheCompensationLinesLooksAtOneRowPerLine)
{
    BaseCourses();
    constexpr int points = 500;
    for (int i = 1; i <= points; ++i)
        daten.AddPunkt(float(i), 0.1f * float(i), 0, 0, 7.6f, 10.5f);
    Build();
    ASSERT_EQ(auswertung.CountAusgleichZeilen(ABR_TS), points);
    // Reset after Build, so that just the listing is counted. Searching from the start for each
    // line would take 1 + 2 + ... + 500 = 125250 looks instead of 500.
    korvalin::work::ResetSteps();
    for (int n = 1; n <= points; ++n) {
        CString number;
        number.Format("%d", n);
        ASSERT_EQ(Line(auswertung, ABR_TS, n)[0], number);
    }
    EXPECT_EQ(korvalin::work::Steps(korvalin::work::AusgleichRowLook), points);
}

TEST_F(AbzugZeilenTest, MissingCompensationLineShowsTheLimit)
{
    BaseCourses();
    Build();
    EXPECT_EQ(Line(auswertung, ABR_TS, 1), (std::vector<CString>{"", "0.0", "", "", "", "0.0", "8.00"}));
    EXPECT_EQ(auswertung.CountAusgleichZeilen(6), 0);
}

TEST_F(AbzugZeilenTest, CountsMeasuredValuesOfPointRows)
{
    Surface(true);
    daten.AddPunkt(1, 0.1f, 4.0f, 4.0f);
    // The binder value 0.0 counts as not measured, which leaves one binder value for two points.
    daten.AddPunkt(2, 0.2f, 4.0f, 0.0f);
    CBLObjekt o;
    // The object lies between the two points and must not raise the counts.
    o.Station_Anfang = 0.15f;
    o.Station_Ende = 0.16f;
    daten.objekte.push_back(o);
    Build();
    EXPECT_EQ(auswertung.CountMesswerte(ABR_DS), 2);
    EXPECT_EQ(auswertung.CountMesswerte(ABR_BS), 1);
    EXPECT_EQ(auswertung.CountMesswerte(7), 0);
}

struct RundeCase {
    double in;
    double out;
};

class Runde2Test : public ::testing::TestWithParam<RundeCase> {};

TEST_P(Runde2Test, RoundsHalfUpToTwoDecimals)
{
    // Both functions round their argument in place, so each needs its own variable.
    double d = GetParam().in;
    Runde2Double(d);
    EXPECT_DOUBLE_EQ(d, GetParam().out);
    float f = float(GetParam().in);
    Runde2Float(f);
    EXPECT_FLOAT_EQ(f, float(GetParam().out));
}

// 7.604 and 7.6051 lie on either side of the rounding boundary 7.605. 10.0999999 shows that a
// value just short of a decimal is pulled up to it.
INSTANTIATE_TEST_SUITE_P(Values, Runde2Test,
                         ::testing::Values(RundeCase{7.604, 7.6}, RundeCase{7.6051, 7.61}, RundeCase{0.0, 0.0},
                                           RundeCase{10.0999999, 10.1}));

} // namespace
