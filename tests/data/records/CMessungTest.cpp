// Measurement: defaults, thicknesses through the sheet, client caps, the
// report's layer texts and the station comparison.
#include "data/records/CMessung.h"

#include "data/records/CAufmassblatt.h"
#include "data/records/CBauleistung.h"
#include "data/records/CMesspunkt.h"
#include "data/records/layertypes/LayerBits.h"

#include <gtest/gtest.h>

namespace {

// The readings are depths from the surface, one for each slot of the sheet. Those left out stay 0,
// meaning no reading.
CMessung Reading(float r1, float r2 = 0, float r3 = 0, float r4 = 0, float r5 = 0)
{
    CMessung m;
    const float r[5] = {r1, r2, r3, r4, r5};
    for (int i = 0; i < 5; ++i)
        m.Schicht[i] = r[i];
    return m;
}

CBauleistung Work(LONG variant, SHORT deckschichtId)
{
    CBauleistung work;
    work.SpAuswertung = variant;
    work.Deckschicht_ID = deckschichtId;
    return work;
}

TEST(CMessungTest, NewMeasurementBelongsToNoSheetAndHasNoPosition)
{
    const CMessung m;
    EXPECT_EQ(m.Aufmassblatt_ID, -1);
    EXPECT_EQ(m.LfdNr, 0.0f);
    EXPECT_EQ(m.LageZurAchse, -99999999);
    EXPECT_EQ(m.LZAIndex, -1);
    EXPECT_EQ(m.Station, 0.0f);
    EXPECT_TRUE(m.LZA.IsEmpty());
    for (float r : m.Schicht)
        EXPECT_EQ(r, 0.0f);
    EXPECT_TRUE(m.Hoehen == Hoehen_Data());
    // The plain row starts with sheet id 0, where a measurement has -1.
    EXPECT_EQ(Messung_Data().Aufmassblatt_ID, 0);
}

// A layer's thickness is the difference of two readings whose slot masks differ by just that
// layer: binder 12.0-4.2=7.8, base course 2 20.5-12.0=8.5, base course 1 28.0-20.5=7.5, foundation
// 40.0-28.0=12.0.
TEST(CMessungTest, ThicknessesFollowTheSheetsMasks)
{
    const CMessung m = Reading(4.2f, 12.0f, 20.5f, 28.0f, 40.0f);
    CAufmassblatt sheet;
    EXPECT_EQ(m.FormatDicke(LAYER_DS, sheet), "4.2");
    EXPECT_EQ(m.FormatDicke(LAYER_BS, sheet), "7.8");
    EXPECT_FLOAT_EQ(m.GetDickeBinder(sheet), 7.8f);
    EXPECT_FLOAT_EQ(m.GetDickeTragschicht2(sheet), 8.5f);
    EXPECT_FLOAT_EQ(m.GetDickeTragschicht1(sheet), 7.5f);
    EXPECT_FLOAT_EQ(m.GetDickeFundschicht(sheet), 12.0f);
    // With this mask gone, no two slots differ by the binder alone. The thickness is then 0
    // although the reading of 12.0 is still stored.
    sheet.MessType[SLOT_BS] = 0;
    EXPECT_EQ(m.GetDickeBinder(sheet), 0.0f);
}

TEST(CMessungTest, ClientCapsAtAndAboveTheirThresholds)
{
    const struct {
        LONG variant;
        SHORT deck;
        float reading;
        float value;
        BYTE capped;
        // A capped value has a star and a decimal comma, other values a decimal point. A negative
        // reading appears as "#" and is returned unchanged.
        const char* text;
    } cases[] = {
        {1, 23, 4.8f, 4.8f, 0, "4.8"},   {1, 23, 4.81f, 4.8f, 1, "* 4,8"},
        {1, 0, 9.0f, 4.8f, 1, "* 4,8"},  {2, 10, 5.5f, 5.5f, 0, "5.5"},
        {2, 10, 5.6f, 5.5f, 1, "* 5,5"}, {2, 11, 4.5f, 4.5f, 0, "4.5"},
        {2, 11, 4.6f, 4.5f, 1, "* 4,5"}, {2, 23, 9.0f, 9.0f, 0, "9.0"},
        {3, 10, 9.0f, 9.0f, 0, "9.0"},   {0, 11, 9.0f, 9.0f, 0, "9.0"},
        {1, 23, -1.0f, -1.0f, 0, "#"},
    };
    CAufmassblatt sheet;
    for (const auto& c : cases) {
        const CMessung m = Reading(c.reading, 20);
        const CBauleistung work = Work(c.variant, c.deck);
        // Neither 0 nor 1, so the test notices if the flag is not written when nothing is capped.
        BYTE capped = 7;
        EXPECT_EQ(m.GetDickeGekappt(sheet, work, capped), c.value) << c.variant << " " << c.reading;
        EXPECT_EQ(capped, c.capped) << c.variant << " " << c.reading;
        EXPECT_EQ(m.FormatDickeGekappt(sheet, work), c.text) << c.variant << " " << c.reading;
    }
}

TEST(CMessungTest, ReportLayerTextsMarkValuesBelowTheMinimum)
{
    CBauleistung work = Work(1, 23);
    // The minimum is the target times 0.9. The binder has 12-5=7.0 against 8*0.9=7.2 and is
    // marked, while base course 1 has 21-12=9.0 against exactly 9.0 and is not.
    work.m_ZTVA.ED_DE = 10.0f; // factor 0.9 for every layer
    work.Soll_Deckschicht = 4.0f;
    work.Soll_Abi1 = 8.0f;
    work.Soll_Tragschicht = 10.0f;
    work.Soll_Tragschicht2 = 0.0f;
    work.Soll_Fundschicht = 20.0f;
    const CMessung m = Reading(5.0f, 12.0f, 12.0f, 21.0f, 0.0f);
    CAufmassblatt sheet;
    const struct {
        // Counts from the bottom up: 0 is the foundation, 3 the binder and 4 the surface. Larger
        // values are treated as the surface, and negative ones give an empty text. A layer without
        // thickness, such as index 2 with 12-12=0, is empty and not marked.
        int index;
        const char* text;
        BYTE below;
    } cases[] = {
        {-1, "", 0},      {0, "", 0},       {1, "9.0", 0}, {2, "", 0},
        {3, "7.0", 1},    {4, "* 4,8", 0},  {9, "* 4,8", 0},
    };
    for (const auto& c : cases) {
        BYTE below = 9;
        EXPECT_EQ(m.FormatSchicht(sheet, work, c.index, below), c.text) << c.index;
        EXPECT_EQ(below, c.below) << c.index;
    }
    // Raises the minimum to 9.09, so the same 9.0 now falls below it.
    work.Soll_Tragschicht = 10.1f;
    BYTE below = 0;
    m.FormatSchicht(sheet, work, 1, below);
    EXPECT_EQ(below, 1);
}

TEST(CMessungTest, StationComparesToTheMetre)
{
    CMessung m;
    m.Station = 1.2344f;
    // Both values round to 1234 metres, though cutting them off would give 1234 and 1233. The
    // value 1.2356 rounds to 1236 and no longer matches.
    EXPECT_TRUE(m.IsStation(1.2336f));
    EXPECT_FALSE(m.IsStation(1.2356f));
    m.Station = 12.5f;
    EXPECT_TRUE(m.IsStation(12.5f));
}

TEST(CMessungTest, AssignTakesTheRowAndThePointsStationAndLabel)
{
    Messung_Data row;
    row.Aufmassblatt_ID = 4;
    row.LfdNr = 3.5f;
    row.Schicht[2] = 11.0f;
    row.Hoehen.Hoehe5 = 2.5;
    CMesspunkt point;
    point.Station = 0.75f;
    point.LZA = "li";
    CMessung m;
    // Assign does not touch this index, so it can still belong to the previous label and has to be
    // set separately.
    m.LZAIndex = 2;
    m.Assign(row, point);
    EXPECT_EQ(m.Aufmassblatt_ID, 4);
    EXPECT_EQ(m.LfdNr, 3.5f);
    EXPECT_EQ(m.Schicht[2], 11.0f);
    EXPECT_EQ(m.Hoehen.Hoehe5, 2.5);
    EXPECT_EQ(m.Station, 0.75f);
    EXPECT_EQ(m.LZA, "li");
    EXPECT_EQ(m.LZAIndex, 2);
}

TEST(CMessungTest, FirstReadingAndStationTexts)
{
    CMessung m = Reading(-1.0f);
    m.Station = 12.345f;
    EXPECT_EQ(m.FormatSchicht1(), "#");
    // A new work item uses the plus notation, so the station appears in that form.
    CBauleistung work;
    EXPECT_EQ(m.FormatStation(work), "12 + 345");
    EXPECT_TRUE(CMessung::IsPositive(0.1f));
    EXPECT_FALSE(CMessung::IsPositive(0.0f));
}

// The numbers in the function names are not those of the fields: the first three read Hoehe3,
// HoeheDeckbuch and HoeheDecke. Heights of 0 or below give an empty text.
TEST(CMessungTest, HeightTextsInMemoryOrder)
{
    Hoehen_Data h;
    h.Hoehe3 = 1.2345;
    h.HoeheDeckbuch = 0.0;
    h.HoeheDecke = 3.0;
    h.Hoehe4 = -1.0;
    h.Hoehe5 = 2.0625;
    // As a double, 1.2345 lies slightly below the tie and is rounded down, while 2.0625 is exact
    // and is rounded up to 2.063.
    EXPECT_EQ(h.FormatHoehe1(), "1.234");
    EXPECT_EQ(h.FormatHoehe2(), "");
    EXPECT_EQ(h.FormatHoehe3(), "3.000");
    EXPECT_EQ(h.FormatHoehe4(), "");
    EXPECT_EQ(h.FormatHoehe5(), "2.063");
    h.Clear();
    EXPECT_TRUE(h == Hoehen_Data());
}

} // namespace
