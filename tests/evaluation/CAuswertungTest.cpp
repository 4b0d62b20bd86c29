// Rows and statistics of an evaluation built from in-memory inputs: texture
// depth, missing values and the client "#" rule, objects, ditto stations,
// means and counts, the compensation fill and the page arithmetic.
#include "evaluation/CAuswertung.h"

#include "evaluation/CAusgleich.h"

#include "tests/evaluation/FakeAuswertungDaten.h"

#include "platform/core/WorkCount.h"

#include <gtest/gtest.h>

namespace {

// Binder and asphalt base course use the same number 3. What tells them apart is the field that
// takes it, Binderschicht_ID or Tragschicht_ID, so these numbers say nothing without their layer.
constexpr SHORT kDeckschichtAC11 = 5;
constexpr SHORT kBinderAC22 = 3;
constexpr SHORT kTragschichtAsphalt = 3;

// Common ground for the evaluation tests. A test changes the work item and adds points and objects
// to daten, then Berechne hands the address of daten to auswertung and computes, and the results
// are read from the rows, columns and counts. Input changed after Berechne needs another run
// before the results are read. auswertung is declared after daten, so it is destroyed first and
// its source outlives it.
class AuswertungTest : public ::testing::Test {
protected:
    FakeAuswertungDaten daten;
    CAuswertung auswertung;

    void SetUp() override
    {
        // The target of 4.0 with ED_DE at 20 gives the single-value limit the tests rely on: 4.0
        // less 20 percent is 3.20. Changing either number moves every expectation built on 3.2.
        CBauleistung& b = daten.bauleistung;
        b.Bauleistung_ID = 7;
        b.Deckschicht_ID = kDeckschichtAC11;
        b.Soll_Deckschicht = 4.0f;
        b.m_ZTVA.ED_DE = 20;
        b.m_ZTVA.AD_KL_DE = 10;
    }
    CBauleistung& bl() { return daten.bauleistung; }
    void Berechne()
    {
        auswertung.Init(&daten);
        auswertung.Berechne();
    }
    CAuswertungszeile& Row(int r) { return auswertung.GetZeile(r); }
};

// The depth 2.0 takes a tenth of its value, 0.2, off the reading. 4.0 becomes 3.8, while 0.1 would
// fall to -0.1 and is therefore shown as an empty text with WertNull set.
TEST_F(AuswertungTest, TextureDepthIsSubtractedFromTheSurfaceCourse)
{
    bl().RautiefeOK = TRUE;
    bl().Rautiefe = 2.0f;
    daten.AddPunkt(1, 0.1f, 4.0f);
    daten.AddPunkt(2, 0.2f, 0.1f);
    Berechne();
    ASSERT_EQ(auswertung.GetZeilenCount(), 2);
    EXPECT_EQ(Row(0).Spalte[SPALTE_DS], "3.8");
    EXPECT_FALSE(Row(0).WertNull[SPALTE_DS]);
    EXPECT_EQ(Row(1).Spalte[SPALTE_DS], "");
    EXPECT_TRUE(Row(1).WertNull[SPALTE_DS]);
}

// A reading of -1.0 means the thickness could not be determined. It spreads to each package that
// contains the layer: binder 4.0 and base course 10.0 are known, yet the total stays at 0.0 with
// WertFehlt set instead of showing a partial sum of 14.0.
TEST_F(AuswertungTest, NotDeterminableSurfaceCourseLeavesPackagesNotDeterminable)
{
    bl().Binderschicht_ID = kBinderAC22;
    bl().Soll_Abi1 = 4.0f;
    bl().Tragschicht_ID = kTragschichtAsphalt;
    bl().Soll_Tragschicht = 10.0f;
    daten.AddPunkt(1, 0.1f, -1.0f, 4.0f, 10.0f);
    Berechne();
    const CAuswertungszeile& row = Row(0);
    EXPECT_EQ(row.Spalte[SPALTE_DS], "");
    EXPECT_TRUE(row.WertFehlt[SPALTE_DS]);
    EXPECT_EQ(row.Spalte[SPALTE_DECKE], "");
    EXPECT_TRUE(row.WertFehlt[SPALTE_DECKE]);
    EXPECT_EQ(row.Spalte[SPALTE_GESAMT], "");
    EXPECT_TRUE(row.WertFehlt[SPALTE_GESAMT]);
    EXPECT_EQ(row.Wert[SPALTE_GESAMT], 0.0f);
}

// One run of the share rule: variant goes into SpAuswertung, the first missing of rows points get
// no surface value, and replaced tells whether the limit is shown in their place.
struct ShareCase {
    LONG variant;
    int rows;
    int missing;
    bool replaced;
};

class FehlwertRegelTest : public AuswertungTest, public ::testing::WithParamInterface<ShareCase> {};

// Where the rule applies, the missing value appears as "* 3.2", the star followed by the limit of
// 4.0 less 20 percent. WertFehlt stays set even then, and the package of surface and binder course
// remains empty.
TEST_P(FehlwertRegelTest, MissingSurfaceValuesCountAsTheLimitAboveAFivePercentShare)
{
    bl().SpAuswertung = GetParam().variant;
    bl().Binderschicht_ID = kBinderAC22;
    bl().Soll_Abi1 = 4.0f;
    // The points without a value come first, so row 0 is a missing one and the last row a measured
    // one. This needs at least one missing point and fewer missing points than rows.
    for (int i = 0; i < GetParam().rows; ++i)
        daten.AddPunkt(float(i + 1), 0.01f * float(i + 1), i < GetParam().missing ? -1.0f : 4.0f, 4.0f);
    Berechne();
    ASSERT_EQ(auswertung.GetZeilenCount(), GetParam().rows);
    const CAuswertungszeile& row = Row(0);
    EXPECT_TRUE(row.WertFehlt[SPALTE_DS]);
    EXPECT_EQ(row.Spalte[SPALTE_DS], GetParam().replaced ? "* 3.2" : "");
    EXPECT_EQ(row.Spalte[SPALTE_DECKE], "");
    EXPECT_TRUE(row.WertFehlt[SPALTE_DECKE]);
    EXPECT_EQ(Row(GetParam().rows - 1).Spalte[SPALTE_DS], "4.0");
}

// The cases sit on both sides of the threshold: 1 of 21 is 4.8 percent and is not replaced, 1 of
// 20 is exactly 5 percent and already is. With SP_AUSWERTUNG_SH and SP_AUSWERTUNG_NONE even 2 of
// 20, 10 percent, leaves the text empty.
INSTANTIATE_TEST_SUITE_P(Shares, FehlwertRegelTest,
                         ::testing::Values(ShareCase{SP_AUSWERTUNG_LSA, 20, 2, true},
                                           ShareCase{SP_AUSWERTUNG_LSA, 21, 1, false},
                                           ShareCase{SP_AUSWERTUNG_LSA, 20, 1, true},
                                           ShareCase{SP_AUSWERTUNG_AUTOBAHN, 20, 1, true},
                                           ShareCase{SP_AUSWERTUNG_SH, 20, 2, false},
                                           ShareCase{SP_AUSWERTUNG_NONE, 20, 2, false}));

// Without points the means and sums are empty texts, not "0.00", and the counts are zero. The
// limit still reads 3.20 because it follows from the work item and needs no rows. The LSA variant
// is set so that the share rule meets a point count of zero as well.
TEST_F(AuswertungTest, WorkItemWithoutPointsGivesAnEmptyEvaluation)
{
    bl().SpAuswertung = SP_AUSWERTUNG_LSA;
    Berechne();
    EXPECT_EQ(auswertung.GetZeilenCount(), 0);
    EXPECT_EQ(auswertung.Spalten[SPALTE_DS].Mittelwert, "");
    EXPECT_EQ(auswertung.Spalten[SPALTE_DS].Summe, "");
    EXPECT_EQ(auswertung.Anzahl[2], 0);
    EXPECT_EQ(auswertung.AnzahlMesspunkte, 0);
    EXPECT_EQ(auswertung.BereichText, "");
    EXPECT_EQ(auswertung.Spalten[SPALTE_DS].EinzelGrenzwert, "3.20");
}

// Expected rows: three bridges at 0.05, point 1, the tunnel, point 3. An object row takes the
// running number of the point it precedes, which is why the first three rows also show "1". Object
// rows are not counted in AnzahlMesspunkte, leaving points 1 and 3.
TEST_F(AuswertungTest, ObjectsAreListedBeforeTheFirstPointAtOrAfterTheirStart)
{
    for (int i = 0; i < 3; ++i) {
        CBLObjekt o;
        o.Name.Format("Brücke %d", i + 1);
        o.Station_Anfang = 0.05f;
        o.Station_Ende = 0.06f;
        o.Messwerte_erfassen = TRUE;
        daten.objekte.push_back(o);
    }
    // Messwerte_erfassen is not set here, unlike for the bridges. Point 2 at 0.25 lies between 0.2
    // and 0.3 and so gets no row of its own; the tunnel row stands in its place.
    CBLObjekt ohneWerte;
    ohneWerte.Name = "Tunnel";
    ohneWerte.Station_Anfang = 0.2f;
    ohneWerte.Station_Ende = 0.3f;
    daten.objekte.push_back(ohneWerte);
    daten.AddPunkt(1, 0.1f, 4.0f);
    daten.AddPunkt(2, 0.25f, 4.0f);
    daten.AddPunkt(3, 0.35f, 4.0f);
    // A fractional running number gives no row in the evaluation, so the total stays at six.
    daten.AddPunkt(3.5f, 0.36f, 4.0f);
    Berechne();
    ASSERT_EQ(auswertung.GetZeilenCount(), 6);
    for (int r = 0; r < 3; ++r) {
        EXPECT_TRUE(Row(r).IstObjektzeile);
        EXPECT_EQ(Row(r).LfdNr, "1");
    }
    EXPECT_EQ(Row(0).Objekt, "Brücke 1");
    EXPECT_EQ(Row(2).Objekt, "Brücke 3");
    EXPECT_EQ(Row(3).LfdNr, "1");
    EXPECT_FALSE(Row(3).IstObjektzeile);
    EXPECT_EQ(Row(4).Objekt, "Tunnel");
    EXPECT_EQ(Row(5).LfdNr, "3");
    EXPECT_EQ(auswertung.AnzahlMesspunkte, 2);
}

// All seven objects start before point 1, but only five fit ahead of it. Rows 0 to 4 are O1 to O5
// and row 5 is point 1; O6 and O7 are carried over to rows 6 and 7 ahead of point 2 and take its
// number. Nothing is dropped: 7 objects and 2 points make 9 rows.
TEST_F(AuswertungTest, AtMostFiveObjectsAreListedBeforeOnePoint)
{
    for (int i = 0; i < 7; ++i) {
        CBLObjekt o;
        o.Name.Format("O%d", i + 1);
        o.Station_Anfang = 0.01f;
        o.Station_Ende = 0.02f;
        daten.objekte.push_back(o);
    }
    daten.AddPunkt(1, 0.1f, 4.0f);
    daten.AddPunkt(2, 0.2f, 4.0f);
    Berechne();
    ASSERT_EQ(auswertung.GetZeilenCount(), 9);
    EXPECT_EQ(Row(4).Objekt, "O5");
    EXPECT_FALSE(Row(5).IstObjektzeile);
    EXPECT_EQ(Row(6).Objekt, "O6");
    EXPECT_EQ(Row(6).LfdNr, "2");
    EXPECT_EQ(Row(7).Objekt, "O7");
    EXPECT_EQ(Row(8).LfdNr, "2");
}

// Row 1 repeats the station of row 0 and holds only the ditto mark, so GetStationText has to fetch
// a text from a neighbour. Descending, it takes the one of row 2, "0 + 300".
TEST_F(AuswertungTest, DescendingStationsTakeTheStationTextFromTheRowAfter)
{
    bl().SetAbsteigend(true);
    daten.AddPunkt(1, 0.5f, 4.0f);
    daten.AddPunkt(2, 0.5f, 4.0f);
    daten.AddPunkt(3, 0.3f, 4.0f);
    Berechne();
    ASSERT_EQ(Row(1).Station, "\"");
    EXPECT_EQ(auswertung.GetStationText(1), "0 + 300");
    EXPECT_EQ(auswertung.MinStationZeile, 1);
    EXPECT_EQ(auswertung.MaxStationZeile, 0);
    // The same points with the direction switched: the ditto row now takes the text of the row
    // before it, "0 + 500".
    bl().SetAbsteigend(false);
    Berechne();
    EXPECT_EQ(auswertung.GetStationText(1), "0 + 500");
}

// FindStationRow leads from a ditto row back to the row that carries the station text, here from 1
// to 0. A row with its own text, such as row 2, returns itself.
TEST_F(AuswertungTest, SecondPointAtTheSameStationShowsTheDittoMark)
{
    daten.AddPunkt(1, 1.25f, 4.0f);
    daten.AddPunkt(2, 1.25f, 4.0f);
    daten.AddPunkt(3, 1.5f, 4.0f);
    Berechne();
    EXPECT_EQ(Row(0).Station, "1 + 250");
    EXPECT_EQ(Row(1).Station, "\"");
    EXPECT_EQ(Row(2).Station, "1 + 500");
    EXPECT_EQ(auswertung.FindStationRow(1), 0);
    EXPECT_EQ(auswertung.FindStationRow(2), 2);
}

// The sum 6.25 over two points is 3.125, and the half is rounded up to "3.13". The same rounding
// turns 3.25 into "3.3" in the row. 3.0 is below the limit 3.2 and is flagged, 3.3 is not. The
// binder course is not part of the work item, so its texts are empty and its count, Anzahl[1], is
// zero.
TEST_F(AuswertungTest, MeansSumsAndCountsOfTheSelection)
{
    daten.AddPunkt(1, 0.1f, 3.0f);
    daten.AddPunkt(2, 0.2f, 3.25f);
    Berechne();
    const CAuswSpalte& ds = auswertung.Spalten[SPALTE_DS];
    EXPECT_EQ(ds.Summe, "6.25");
    EXPECT_EQ(ds.Mittelwert, "3.13");
    EXPECT_EQ(auswertung.Anzahl[2], 2);
    EXPECT_EQ(auswertung.Spalten[SPALTE_BS].Summe, "");
    EXPECT_EQ(auswertung.Spalten[SPALTE_BS].Mittelwert, "");
    EXPECT_EQ(auswertung.Anzahl[1], 0);
    EXPECT_EQ(Row(1).Spalte[SPALTE_DS], "3.3");
    EXPECT_TRUE(Row(0).UnterGrenzwert[SPALTE_DS]);
    EXPECT_FALSE(Row(1).UnterGrenzwert[SPALTE_DS]);

    // SetRange recomputes the statistics for rows 1 to 1 without another Berechne. ds is a
    // reference into Spalten, so it shows the new mean only because the columns are updated in
    // place.
    auswertung.SetRange(1, 1);
    EXPECT_EQ(ds.Mittelwert, "3.25");
    EXPECT_EQ(auswertung.AnzahlMesspunkte, 1);
}

// With a single point the mean is the reading itself, so only the rounding is tested. Rounding the
// stored float directly to two decimals would give 3.14.
TEST_F(AuswertungTest, MeanJustBelowAHalfHundredthIsRoundedUp)
{
    // 3.145 as a float is 3.14499998...
    daten.AddPunkt(1, 0.1f, 3.145f);
    Berechne();
    EXPECT_EQ(auswertung.Spalten[SPALTE_DS].Mittelwert, "3.15");
}

// The points are not in station order: the lowest station, 0.1, is in row 1 and the highest, 0.5,
// in row 2. Taking the first and last row would give 0 and 3.
TEST_F(AuswertungTest, StationRangeRowsOfTheSelection)
{
    daten.AddPunkt(1, 0.3f, 4.0f);
    daten.AddPunkt(2, 0.1f, 4.0f);
    daten.AddPunkt(3, 0.5f, 4.0f);
    daten.AddPunkt(4, 0.2f, 4.0f);
    Berechne();
    EXPECT_EQ(auswertung.MinStationZeile, 1);
    EXPECT_EQ(auswertung.MaxStationZeile, 2);
}

// The star marks the text only; the mean still uses the full 4.8. GetWert has to return the double
// 4.8 itself: 4.8f widened to double is about 4.8000002, which EXPECT_DOUBLE_EQ would reject.
TEST_F(AuswertungTest, CappedSurfaceCourseIsMarked)
{
    CMesspunkt& p = daten.AddPunkt(1, 0.1f, 4.8f);
    p.Gekappt = 1;
    Berechne();
    EXPECT_EQ(Row(0).Spalte[SPALTE_DS], "* 4.8");
    EXPECT_DOUBLE_EQ(Row(0).GetWert(SPALTE_DS), 4.8);
    EXPECT_EQ(auswertung.Spalten[SPALTE_DS].Mittelwert, "4.80");
}

struct GesamtCase {
    LONG opt2026;
    bool present;
};

class GesamtTest : public AuswertungTest, public ::testing::WithParamInterface<GesamtCase> {};

// The work item has no surface course, id 0. With OptZTVA_2026 at 1 the total is still formed from
// binder and base course, 4.2 + 10.1 = 14.3. With 0 the column counts as absent and stays empty.
TEST_P(GesamtTest, BinderOnBaseCourseWithoutSurfaceCourse)
{
    bl().Deckschicht_ID = 0;
    bl().Binderschicht_ID = kBinderAC22;
    bl().Soll_Abi1 = 4.0f;
    bl().Tragschicht_ID = kTragschichtAsphalt;
    bl().Soll_Tragschicht = 10.0f;
    bl().m_ZTVA.OptZTVA_2026 = GetParam().opt2026;
    daten.AddPunkt(1, 0.1f, 0.0f, 4.2f, 10.1f);
    Berechne();
    const CAuswertungszeile& row = Row(0);
    EXPECT_EQ(row.SchichtFehlt[SPALTE_GESAMT] == FALSE, GetParam().present);
    EXPECT_EQ(row.Spalte[SPALTE_GESAMT], GetParam().present ? "14.3" : "");
}

INSTANTIATE_TEST_SUITE_P(Rules, GesamtTest, ::testing::Values(GesamtCase{1, true}, GesamtCase{0, false}));

// The row's Hoehe1 is fed from Hoehe3 of the point and printed with three decimals. The last
// argument of AddPunkt, 20.0, is the value SPALTE_FS shows. StationWert is the float station
// widened to double, hence the comparison with double(0.1f) and not with 0.1.
TEST_F(AuswertungTest, PointRowCarriesHeightsOffsetAndRemark)
{
    CMesspunkt& p = daten.AddPunkt(1, 0.1f, 4.0f, 0.0f, 0.0f, 0.0f, 20.0f);
    p.LZA = "R";
    p.Bemerkungen = "Schacht";
    p.LageZurAchse = 150;
    p.Hoehen.Hoehe3 = 12.5;
    bl().Fundschicht_ID = 1;
    Berechne();
    const CAuswertungszeile& row = Row(0);
    EXPECT_EQ(row.LZA, "R");
    EXPECT_EQ(row.Bemerkung, "Schacht");
    EXPECT_EQ(row.LageZurAchse, "150");
    EXPECT_EQ(row.Hoehe1, "12.500");
    EXPECT_EQ(row.Spalte[SPALTE_FS], "20.0");
    EXPECT_DOUBLE_EQ(row.StationWert, double(0.1f));
}

// 3.24 is shown as "3.2" and lies below the limit 3.25; 3.25 is shown as "3.3" and does not.
TEST(AuswertungszeileTest, BelowLimitComparesTheOneDecimalText)
{
    CBauleistung bl;
    CAuswertungszeile row(&bl);
    row.SetSchichtWert(SPALTE_DS, kDeckschichtAC11, 3.24f, "3.25");
    EXPECT_EQ(row.Spalte[SPALTE_DS], "3.2");
    EXPECT_TRUE(row.UnterGrenzwert[SPALTE_DS]);
    // Cleared by hand, so the second result cannot be a leftover of the first call and the test
    // does not depend on SetSchichtWert clearing the flag.
    row.UnterGrenzwert[SPALTE_DS] = FALSE;
    row.SetSchichtWert(SPALTE_DS, kDeckschichtAC11, 3.25f, "3.25");
    EXPECT_EQ(row.Spalte[SPALTE_DS], "3.3");
    EXPECT_FALSE(row.UnterGrenzwert[SPALTE_DS]);
    // Layer id 0 sets SchichtFehlt, but the value is still written as text, so a reader of the row
    // has to look at the flag too.
    row.SetSchichtWert(SPALTE_TS1, 0, 10.0f, "8.00");
    EXPECT_TRUE(row.SchichtFehlt[SPALTE_TS1]);
    EXPECT_EQ(row.Spalte[SPALTE_TS1], "10.0");
}

// The layer type is an index into this mapping and is not the column number itself: type 1 goes to
// column 6, type 4 to column 7. Types outside 0 to 6 give 999, which callers must not use as an
// index. The row's own accessors answer column numbers they do not know with an empty text or
// FALSE.
TEST(AuswertungszeileTest, LayerTypesMapToColumns)
{
    const int expected[] = {0, 6, 1, 3, 7, 4, 5};
    for (int t = 0; t < 7; ++t)
        EXPECT_EQ(SchichtTypToColumn(t), expected[t]) << t;
    EXPECT_EQ(SchichtTypToColumn(7), 999);
    EXPECT_EQ(SchichtTypToColumn(-1), 999);
    CBauleistung bl;
    CAuswertungszeile row(&bl);
    row.SetWert(SPALTE_TS2, 8.0);
    row.WertNull[SPALTE_FS] = TRUE;
    EXPECT_EQ(row.GetColumnText(1), "8.0");
    EXPECT_EQ(row.GetColumnText(9), "");
    EXPECT_TRUE(row.IsWertNull(4));
    EXPECT_FALSE(row.IsWertNull(99));
    EXPECT_EQ(row.GetWert(8), 0.0);
}

// 4.5 has a fraction, so the number text is emptied and the row becomes an object row. The second
// call clears the flag again, so one row can take both kinds in turn.
TEST(AuswertungszeileTest, FractionalRunningNumberMakesAnObjectRow)
{
    CBauleistung bl;
    CAuswertungszeile row(&bl);
    row.SetLfdNr(4.5f);
    EXPECT_EQ(row.LfdNr, "");
    EXPECT_TRUE(row.IstObjektzeile);
    row.SetLfdNr(12.0f);
    EXPECT_EQ(row.LfdNr, "12");
    EXPECT_FALSE(row.IstObjektzeile);
}

// The surface course has 0.50 more than its target 4.0, the binder course lacks 0.40 of its 6.0,
// so 0.40 moves down. The binder course bills 6.00; the surface course has 4.10 left and bills its
// target 4.00. Package and total are the sum, 10.00, and the unused base course stays empty.
// FuelleAusgleich writes these texts into Spalten, which Berechne must have filled before.
TEST_F(AuswertungTest, CompensationFillWritesBillingThicknessesBack)
{
    bl().Binderschicht_ID = kBinderAC22;
    bl().Soll_Abi1 = 6.0f;
    daten.AddPunkt(1, 0.1f, 4.5f, 5.6f);
    Berechne();
    CAusgleich ausgleich;
    auswertung.FuelleAusgleich(ausgleich);
    EXPECT_EQ(auswertung.Spalten[SPALTE_DS].Abrechnungsdicke, "4.00");
    EXPECT_EQ(auswertung.Spalten[SPALTE_BS].Abrechnungsdicke, "6.00");
    EXPECT_EQ(auswertung.Spalten[SPALTE_DECKE].Abrechnungsdicke, "10.00");
    EXPECT_EQ(auswertung.Spalten[SPALTE_GESAMT].Abrechnungsdicke, "10.00");
    EXPECT_EQ(auswertung.Spalten[SPALTE_TS1].Abrechnungsdicke, "");
    EXPECT_EQ(ausgleich.Bemerkung[0], "Ausgleich: 0.40 cm von 'Deckschicht' 4.50 nach 'Binderschicht' 5.60");
}

struct PageCase {
    int rows;
    int head;
    bool extra;
    int line;
    int pages;
    int lineAfter;
    int pagesAfter;
};

class PageRowsTest : public ::testing::TestWithParam<PageCase> {};

// AddPageRows advances line and pages through references, and line runs on across pages. 46 + 2
// head lines + 10 rows is 58, plus 3 for the page begun is 61. With 60 rows two pages are begun:
// 46 + 2 + 60 + 6 = 114. The extra flag costs one more line, and zero rows add nothing, not even
// the head.
TEST_P(PageRowsTest, AddsRowsAndHeadsAcrossPages)
{
    int line = GetParam().line;
    int pages = GetParam().pages;
    CAuswertung::AddPageRows(GetParam().rows, GetParam().head, GetParam().extra, line, pages);
    EXPECT_EQ(line, GetParam().lineAfter);
    EXPECT_EQ(pages, GetParam().pagesAfter);
}

INSTANTIATE_TEST_SUITE_P(Pages, PageRowsTest,
                         ::testing::Values(PageCase{10, 2, false, 46, 1, 61, 2}, PageCase{10, 2, false, 45, 1, 60, 2},
                                           PageCase{10, 2, false, 10, 1, 22, 1}, PageCase{0, 2, false, 46, 1, 46, 1},
                                           PageCase{10, 2, true, 45, 1, 61, 2},
                                           PageCase{60, 2, false, 46, 1, 114, 3}));

} // namespace

namespace {

// The walks over ditto rows and the object lookup count their steps: they
// stay a few per row however many points share one station or objects lie
// along the road.
class AuswertungWorkTest : public AuswertungTest, public ::testing::WithParamInterface<bool> {};

// All points share station 1.0, so only row 0 has a station text and the rest are ditto rows.
// Descending, the last row has no row after it to take a text from and gets an empty one.
TEST_P(AuswertungWorkTest, PointsAtOneStationCostAFewStepsEach)
{
    bl().SetAbsteigend(GetParam());
    const int n = 3000;
    for (int i = 0; i < n; ++i)
        daten.AddPunkt(float(i + 1), 1.0f, i % 2 ? 3.0f : 4.2f);
    korvalin::work::ResetSteps();
    Berechne();
    auswertung.BuildAbrechnungszeilen();
    ASSERT_EQ(auswertung.GetZeilenCount(), n);
    EXPECT_NE(Row(0).Station, "\"");
    EXPECT_EQ(Row(n - 1).Station, "\"");
    EXPECT_EQ(auswertung.GetStationText(n - 1), GetParam() ? CString() : Row(0).Station);
    // A walk back from each row to row 0 would take about 4.5 million steps for 3000 rows; the
    // bound is 12000. The check comes last so that the GetStationText call is counted as well.
    EXPECT_LE(korvalin::work::Steps(korvalin::work::StationLookBack), 4L * n);
}

INSTANTIATE_TEST_SUITE_P(BothDirections, AuswertungWorkTest, ::testing::Bool());

// 1200 objects are spread over the same 30 units of station as the 3000 points. Halving 3000
// entries takes about 12 looks, so 14 per point leaves a little room, while a linear scan would
// exceed it by far.
TEST_F(AuswertungTest, ObjectsAlongTheRoadCostLogNLooksPerPoint)
{
    const int n = 3000;
    for (int i = 0; i < n; ++i)
        daten.AddPunkt(float(i + 1), float(i) / 100.0f, 4.2f);
    for (int k = 0; k < n * 2 / 5; ++k) {
        CBLObjekt o;
        o.Station_Anfang = float(k) * 0.025f + 0.005f;
        o.Station_Ende = o.Station_Anfang + 0.01f;
        o.Name = "Durchlass";
        o.Messwerte_erfassen = k % 2;
        daten.objekte.push_back(o);
    }
    korvalin::work::ResetSteps();
    Berechne();
    EXPECT_GT(auswertung.GetZeilenCount(), n);
    EXPECT_LE(korvalin::work::Steps(korvalin::work::ObjektSearch), long(n) * 14);
}

} // namespace
