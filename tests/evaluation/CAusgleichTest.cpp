// The mean-thickness compensation: legacy and 2026 orders, caps and their
// remark lines, manual mode and the remark limit.
#include "evaluation/CAusgleich.h"

#include "tests/evaluation/FakeAuswertungDaten.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr SHORT kDeckschichtAC11 = 5;
constexpr SHORT kDeckschichtZuB = 61; // category 18
constexpr SHORT kBinderFlagged = 9;

// Leaves Abrechnungsdicke alone, so a billing thickness seen after Run comes from the calculation.
// Layers that a test does not pass through here keep their default state.
void Set(CAusgleichSchicht& s, double soll, double ist)
{
    s.Solldicke = soll;
    s.Istdicke = ist;
    s.vorhanden = 1;
}

// Copies just the first AnzahlBemerkungen entries, so comparing the result checks the number and
// order of the remarks as well as their texts.
std::vector<CString> Remarks(const CAusgleich& a)
{
    return std::vector<CString>(a.Bemerkung, a.Bemerkung + a.AnzahlBemerkungen);
}

// Thicknesses are compared as text with two decimals, which hides the binary residue of sums such
// as 4.5 - 0.4 - 0.1.
CString Fixed2(double v)
{
    CString t;
    t.Format("%.2f", v);
    return t;
}

class AusgleichTest : public ::testing::Test {
protected:
    CAusgleich a;
    // Surplus and shortfall per layer are worked out first, because the distribution in Berechne
    // builds on them. Running it again on the same object starts afresh: remarks do not pile up
    // and earlier transfers are undone.
    void Run()
    {
        a.BerechneMehrMinder();
        a.Berechne();
    }
};

TEST_F(AusgleichTest, LegacySurfaceSurplusMovesToTheBinderAndIsCapped)
{
    // The surface course has 0.50 cm too much and the binder lacks 0.40 cm. The move is limited to
    // the shortfall, and the 0.10 cm left over is cut because no surplus factor is set.
    Set(a.Deckschicht, 4.0, 4.5);
    Set(a.Binderschicht, 6.0, 5.6);
    Run();
    EXPECT_EQ(Remarks(a), (std::vector<CString>{
                              "Ausgleich: 0.40 cm von 'Deckschicht' 4.50 nach 'Binderschicht' 5.60",
                              "Deckschicht: 0.10 cm nicht vergüteter Mehreinbau",
                          }));
    EXPECT_EQ(Fixed2(a.Binderschicht.Abrechnungsdicke), "6.00");
    EXPECT_EQ(Fixed2(a.Deckschicht.Abrechnungsdicke), "4.00");
    // geaendert marks the receiving layer. The giver stays unmarked although its billing thickness
    // also differs from its mean.
    EXPECT_TRUE(a.Binderschicht.geaendert);
    EXPECT_FALSE(a.Deckschicht.geaendert);
}

TEST_F(AusgleichTest, EqualShortfallAndSurplusMoveWhole)
{
    Set(a.Deckschicht, 4.0, 4.5);
    // Surplus and shortfall are both 0.50 cm, so nothing is left to cap and the transfer remains
    // the sole remark.
    Set(a.Binderschicht, 6.0, 5.5);
    Run();
    EXPECT_EQ(a.Bemerkung[0], "Ausgleich: 0.50 cm von 'Deckschicht' 4.50 nach 'Binderschicht' 5.50");
    EXPECT_EQ(Fixed2(a.Deckschicht.Abrechnungsdicke), "4.00");
    EXPECT_EQ(Fixed2(a.Binderschicht.Abrechnungsdicke), "6.00");
    EXPECT_EQ(a.AnzahlBemerkungen, 1);
}

TEST_F(AusgleichTest, LegacyWithoutBinderGivesToBaseCourse2ThenBaseCourse1)
{
    // The 1.00 cm surplus is handed out in turn: 0.30 to base course 2, 0.50 to base course 1, and
    // 0.20 stays unpaid. The second remark quotes 4.70, the giver's thickness after the first
    // transfer, not its measured 5.00.
    Set(a.Deckschicht, 4.0, 5.0);
    Set(a.Tragschicht2, 10.0, 9.7);
    Set(a.Tragschicht1, 10.0, 9.5);
    Run();
    EXPECT_EQ(Remarks(a), (std::vector<CString>{
                              "Ausgleich: 0.30 cm von 'Deckschicht' 5.00 nach 'Tragschicht 2' 9.70",
                              "Ausgleich: 0.50 cm von 'Deckschicht' 4.70 nach 'Tragschicht 1' 9.50",
                              "Deckschicht: 0.20 cm nicht vergüteter Mehreinbau",
                          }));
    EXPECT_EQ(Fixed2(a.Tragschicht1.Abrechnungsdicke), "10.00");

    // With this option the distribution stops after one receiver. Base course 1 stays at 9.50, and
    // 1.00 - 0.30 = 0.70 cm becomes unpaid surplus.
    a.Bauleistung.Ausgleich_nur1Schicht = 1;
    Run();
    EXPECT_EQ(Remarks(a), (std::vector<CString>{
                              "Ausgleich: 0.30 cm von 'Deckschicht' 5.00 nach 'Tragschicht 2' 9.70",
                              "Deckschicht: 0.70 cm nicht vergüteter Mehreinbau",
                          }));
    EXPECT_EQ(Fixed2(a.Tragschicht1.Abrechnungsdicke), "9.50");
}

TEST_F(AusgleichTest, LegacyOnlyBaseCourse1IsCappedAtItsTargetWithoutFactor)
{
    Set(a.Tragschicht1, 10.0, 10.5);
    // A factor of 1.1 would allow 11.00 cm and let 10.5 pass. The expected 10.00 shows that it is
    // not applied to this layer here.
    a.FaktorME = 1.1;
    Run();
    EXPECT_EQ(Remarks(a), (std::vector<CString>{"Tragschicht 1: 0.50 cm nicht vergüteter Mehreinbau"}));
    EXPECT_EQ(Fixed2(a.Tragschicht1.Abrechnungsdicke), "10.00");
}

TEST_F(AusgleichTest, LegacySurfaceCourseGetsAPaidSurplusRemark)
{
    // The factor 1.05 raises the payable thickness to 4.20 cm. Of the 0.30 cm surplus 0.10 is
    // therefore unpaid and 0.20 is paid, which is 5.0 % of the target.
    Set(a.Deckschicht, 4.0, 4.3);
    a.FaktorME = 1.05;
    Run();
    EXPECT_EQ(Remarks(a), (std::vector<CString>{
                              "Deckschicht: 0.10 cm nicht vergüteter Mehreinbau",
                              "Deckschicht: 5.0 % vergüteter Mehreinbau, entspricht 0.20 cm",
                          }));
}

TEST_F(AusgleichTest, Rules2026KeepTheSurfaceSurplusAndCapIt)
{
    a.Bauleistung.m_ZTVA.OptZTVA_2026 = 1;
    a.Bauleistung.Deckschicht_ID = kDeckschichtAC11;
    Set(a.Deckschicht, 4.0, 4.6);
    // The binder lacks 0.40 cm, yet receives nothing from the surface course under these rules.
    // The surface course is capped at 4.0 x 1.10 = 4.40 instead, leaving 0.20 cm unpaid.
    Set(a.Binderschicht, 6.0, 5.6);
    a.FaktorME = 1.10;
    // Differs from FaktorME to show which one applies: a cap from this factor would give 4.00
    // instead of 4.40.
    a.FaktorME_R = 1.0;
    Run();
    EXPECT_EQ(Remarks(a), (std::vector<CString>{
                              "Deckschicht: 0.20 cm nicht vergüteter Mehreinbau",
                              "Deckschicht: 10.0 % vergüteter Mehreinbau, entspricht 0.40 cm",
                          }));
    EXPECT_EQ(Fixed2(a.Deckschicht.Abrechnungsdicke), "4.40");
    EXPECT_EQ(Fixed2(a.Binderschicht.Abrechnungsdicke), "5.60");
}

// One row of input and expected output; the target thickness is 4.0 cm throughout. The billing
// thickness is held as text because it is compared through Fixed2.
struct Cap2026Case {
    double faktorR;
    double ist;
    std::vector<CString> remarks;
    const char* abrechnung;
};

class Cap2026Test : public AusgleichTest, public ::testing::WithParamInterface<Cap2026Case> {};

TEST_P(Cap2026Test, Category18SurfaceCourseIsCappedAtTheSmallerLimit)
{
    a.Bauleistung.m_ZTVA.OptZTVA_2026 = 1;
    a.Bauleistung.Deckschicht_ID = kDeckschichtZuB;
    Set(a.Deckschicht, 4.0, GetParam().ist);
    // Chosen so large that it cannot decide the result: 4.0 x 3.0 = 12.0 cm lies far above each
    // measured thickness. The caps in the rows come from FaktorME_R or the cm limit.
    a.FaktorME = 3.0;
    a.FaktorME_R = GetParam().faktorR;
    Run();
    EXPECT_EQ(Remarks(a), GetParam().remarks);
    EXPECT_EQ(Fixed2(a.Deckschicht.Abrechnungsdicke), GetParam().abrechnung);
}

// With factor 1.5 the limit would be 6.00, but target plus 1.00 cm is smaller, so 5.00 applies and
// the remark ends in "(Max cm)". With 1.1 the factor limit 4.40 is the smaller one. A thickness of
// 4.255 stays below it, so the unpaid line is absent and 0.255 / 4.0 gives 6.4 %.
INSTANTIATE_TEST_SUITE_P(
    Limits, Cap2026Test,
    ::testing::Values(Cap2026Case{1.5, 5.6,
                                  {"Deckschicht: 0.60 cm nicht vergüteter Mehreinbau",
                                   "Deckschicht: 25.0 % vergüteter Mehreinbau, entspricht 1.00 cm (Max cm)"},
                                  "5.00"},
                      Cap2026Case{1.1, 5.6,
                                  {"Deckschicht: 1.20 cm nicht vergüteter Mehreinbau",
                                   "Deckschicht: 10.0 % vergüteter Mehreinbau, entspricht 0.40 cm"},
                                  "4.40"},
                      Cap2026Case{1.1, 4.255,
                                  {"Deckschicht: 6.4 % vergüteter Mehreinbau, entspricht 0.255 cm"},
                                  "4.25"}));

TEST_F(AusgleichTest, Rules2026MoveBinderDownAndCapEveryLayerButTheFoundation)
{
    a.Bauleistung.m_ZTVA.OptZTVA_2026 = 1;
    a.Bauleistung.Binderschicht_ID = kBinderFlagged;
    // After giving 0.20 cm the binder stands at 5.30. The factor would allow 6.00, but target plus
    // 1.00 cm ends at 5.00, so 0.30 cm is unpaid.
    Set(a.Binderschicht, 4.0, 5.5);
    Set(a.Tragschicht2, 10.0, 9.8);
    Set(a.Tragschicht1, 10.0, 12.0);
    // Lies 5.0 cm above its target, but is neither cut nor mentioned in the remarks.
    Set(a.Fundschicht, 20.0, 25.0);
    a.FaktorME_R = 1.5;
    Run();
    EXPECT_EQ(Remarks(a), (std::vector<CString>{
                              "Ausgleich: 0.20 cm von 'Binderschicht' 5.50 nach 'Tragschicht 2' 9.80",
                              "Binderschicht: 0.30 cm nicht vergüteter Mehreinbau",
                              "Binderschicht: 25.0 % vergüteter Mehreinbau, entspricht 1.00 cm (Max cm)",
                              "Tragschicht 1: 1.00 cm nicht vergüteter Mehreinbau",
                              "Tragschicht 1: 10.0 % vergüteter Mehreinbau, entspricht 1.00 cm (Max cm)",
                          }));
    EXPECT_EQ(Fixed2(a.Fundschicht.Abrechnungsdicke), "25.00");
}

TEST_F(AusgleichTest, LsaCompensatesFromAllLayersWhateverIsStored)
{
    CBauleistung bl;
    bl.SpAuswertung = SP_AUSWERTUNG_LSA;
    // The stored one-layer option is overridden with 0 while loading for this client variant. If
    // it were kept, the second remark would be the unpaid 0.70 cm instead of the transfer to base
    // course 1.
    bl.Ausgleich_nur1Schicht = 1;
    bl.autom_Berechnung = 1;
    Set(a.Deckschicht, 4.0, 5.0);
    Set(a.Tragschicht2, 10.0, 9.7);
    Set(a.Tragschicht1, 10.0, 9.5);
    // Has to come before the load: with autom_Berechnung set, LoadFromBauleistung carries out the
    // distribution itself, and this test never calls Berechne.
    a.BerechneMehrMinder();
    a.LoadFromBauleistung(bl);
    EXPECT_EQ(a.Bauleistung.Ausgleich_nur1Schicht, 0);
    EXPECT_EQ(a.Bemerkung[1], "Ausgleich: 0.50 cm von 'Deckschicht' 4.70 nach 'Tragschicht 1' 9.50");
}

TEST_F(AusgleichTest, ManualModeLoadsTheStoredValues)
{
    CBauleistung bl;
    // Manual mode: billing thicknesses, remarks, place and date are taken from the stored AD_
    // fields and are not calculated. The measured mean passed through Set stays untouched.
    bl.autom_Berechnung = 0;
    bl.AD_Deckschicht = 4.2f;
    bl.AD_Abi1 = 5.5f;
    bl.Soll_OB2 = 3.0f;
    bl.Ist_OB2 = 3.5f;
    bl.AD_OB2 = 3.25f;
    bl.Name_OB2 = "Schutzschicht";
    bl.AD_Bemerk1 = "von Hand";
    // The stored remarks count from 1 and the array from 0, so number 12 lands at index 11.
    bl.AD_Bemerk12 = "letzte";
    bl.AD_Ort = "Kiel";
    bl.AD_Datum = 1700000000;
    Set(a.Deckschicht, 4.0, 4.5);
    a.LoadFromBauleistung(bl);
    EXPECT_EQ(Fixed2(a.Deckschicht.Abrechnungsdicke), "4.20");
    EXPECT_EQ(Fixed2(a.Binderschicht.Abrechnungsdicke), "5.50");
    EXPECT_EQ(Fixed2(a.Deckschicht.Istdicke), "4.50");
    EXPECT_EQ(Fixed2(a.OB2.Abrechnungsdicke), "3.25");
    EXPECT_EQ(a.NameOB2, "Schutzschicht");
    EXPECT_EQ(a.Bemerkung[0], "von Hand");
    EXPECT_EQ(a.Bemerkung[11], "letzte");
    EXPECT_EQ(a.Ort, "Kiel");
    EXPECT_EQ(a.Datum, 1700000000);
}

TEST_F(AusgleichTest, NoCurrentWorkItemChangesNothing)
{
    FakeAuswertungDaten daten;
    // Without a work item the load has to return before it writes anything. The place keeps its
    // old text and the billing thickness stays at its initial 0.0.
    daten.hasBauleistung = false;
    a.Ort = "vorher";
    Set(a.Deckschicht, 4.0, 4.5);
    a.LoadFromBauleistung(&daten);
    EXPECT_EQ(a.Ort, "vorher");
    EXPECT_EQ(a.Deckschicht.Abrechnungsdicke, 0.0);
}

TEST_F(AusgleichTest, LayerWithoutMeanNeverReceives)
{
    Set(a.Deckschicht, 4.0, 5.0);
    // A mean of 0.0 counts as not measured, not as 6.0 cm missing. Otherwise the binder would take
    // the whole 1.00 cm surplus.
    Set(a.Binderschicht, 6.0, 0.0);
    Run();
    EXPECT_EQ(a.Binderschicht.Minderdicke, 0.0);
    EXPECT_EQ(Fixed2(a.Binderschicht.Abrechnungsdicke), "0.00");
    EXPECT_EQ(a.Bemerkung[0], "Deckschicht: 1.00 cm nicht vergüteter Mehreinbau");
}

TEST_F(AusgleichTest, OnlyTwelveRemarksAreKept)
{
    for (int i = 0; i < 14; ++i) {
        CString line;
        line.Format("Zeile %d", i + 1);
        a.AddBemerkung(line);
    }
    EXPECT_EQ(a.AnzahlBemerkungen, 12);
    EXPECT_EQ(a.Bemerkung[11], "Zeile 12");
    // Clearing also empties the texts, not just the counter.
    a.ClearBemerkungen();
    EXPECT_EQ(a.AnzahlBemerkungen, 0);
    EXPECT_EQ(a.Bemerkung[0], "");
}

TEST_F(AusgleichTest, CopyCarriesEveryField)
{
    // The checks sample a nested layer, the remark count and array, a plain string and the nested
    // work item. A member of another kind needs its own check here.
    Set(a.Deckschicht, 4.0, 4.5);
    a.AddBemerkung("eins");
    a.NameOB1 = "OB";
    a.Bauleistung.Name = "BL";
    CAusgleich b;
    b = a;
    EXPECT_EQ(b.Deckschicht.Istdicke, 4.5);
    EXPECT_EQ(b.AnzahlBemerkungen, 1);
    EXPECT_EQ(b.Bemerkung[0], "eins");
    EXPECT_EQ(b.NameOB1, "OB");
    EXPECT_EQ(b.Bauleistung.Name, "BL");
}

struct ZahlCase {
    double value;
    const char* text;
};

class AusgleichZahlTest : public ::testing::TestWithParam<ZahlCase> {};

TEST_P(AusgleichZahlTest, ThreeDecimalsUnlessTheLastIsZero)
{
    EXPECT_EQ(FormatAusgleichZahl(GetParam().value), GetParam().text);
}

// Three decimals are written and a final zero is dropped, so 0.2 goes from 0.200 to 0.20 while
// 0.255 keeps its third digit. At least two decimals remain, as 1.00 shows.
INSTANTIATE_TEST_SUITE_P(Texts, AusgleichZahlTest,
                         ::testing::Values(ZahlCase{0.25, "0.25"}, ZahlCase{0.255, "0.255"}, ZahlCase{0.2, "0.20"},
                                           ZahlCase{1.0, "1.00"}, ZahlCase{0.1234, "0.123"}));

TEST(RundeUeberTextTest, RoundsThroughTheText)
{
    // Printing and reading back removes the binary residue. The result follows the stored value,
    // not the written decimal: 2.675 is held slightly below that number and becomes 2.67, not
    // 2.68.
    EXPECT_DOUBLE_EQ(RundeUeberText(4.4000000000000004, 3), 4.4);
    EXPECT_DOUBLE_EQ(RundeUeberText(0.1255, 3), 0.126);
    EXPECT_DOUBLE_EQ(RundeUeberText(2.675, 2), 2.67);
}

} // namespace
