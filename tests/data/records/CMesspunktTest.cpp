// Measuring point: defaults, reset, intermediate points and the ditto text.
#include "data/records/CMesspunkt.h"

#include "data/text/NumberText.h"

#include <gtest/gtest.h>

namespace {

TEST(CMesspunktTest, NewPointHasNoWorkItemAndNoLateralPosition)
{
    const CMesspunkt p;
    EXPECT_EQ(p.Bauleistung_ID, -1);
    EXPECT_EQ(p.Aufmassblatt_ID, 0);
    EXPECT_EQ(p.LfdNr, 0.0f);
    // An out-of-range marker is needed because 0 is a valid lateral position.
    EXPECT_EQ(p.LageZurAchse, -99999999);
    EXPECT_FALSE(p.HasLageZurAchse());
    EXPECT_EQ(p.Gekappt, 0);
    for (float d : p.Dicke)
        EXPECT_EQ(d, 0.0f);
    for (float f : p.Flaeche)
        EXPECT_EQ(f, 0.0f);
    EXPECT_TRUE(p.Hoehen == Hoehen_Data());
}

// Clearing does not restore a new point: Bauleistung_ID becomes 0 where a new point has -1. The
// lateral position goes back to its marker, since 0 would count as a real position.
TEST(CMesspunktTest, ClearZeroesEverythingButTheLateralPosition)
{
    CMesspunkt p;
    p.Aufmassblatt_ID = 3;
    p.LfdNr = 2.5f;
    p.LZA = "li";
    p.Dicke[4] = 12.0f;
    p.Flaeche[5] = 3.0f;
    p.Gekappt = 1;
    p.Hoehen.Hoehe4 = 1.5;
    p.LageZurAchse = 150;
    p.Clear();
    EXPECT_EQ(p.Bauleistung_ID, 0);
    EXPECT_EQ(p.Aufmassblatt_ID, 0);
    EXPECT_EQ(p.LfdNr, 0.0f);
    EXPECT_TRUE(p.LZA.IsEmpty());
    EXPECT_EQ(p.Dicke[4], 0.0f);
    EXPECT_EQ(p.Flaeche[5], 0.0f);
    EXPECT_EQ(p.Gekappt, 0);
    EXPECT_EQ(p.Hoehen.Hoehe4, 0.0);
    EXPECT_EQ(p.LageZurAchse, -99999999);
}

TEST(CMesspunktTest, LateralPositionIsSetAboveTheMarker)
{
    CMesspunkt p;
    // One above the marker is the lowest value that counts as set.
    p.LageZurAchse = -99999998;
    EXPECT_TRUE(p.HasLageZurAchse());
    p.LageZurAchse = 0;
    EXPECT_TRUE(p.HasLageZurAchse());
}

TEST(CMesspunktTest, FractionalRunningNumberIsAnIntermediatePoint)
{
    CMesspunkt p;
    // Point 3.5 was placed between 3 and 4 without renumbering them, which is why the running
    // number is a float.
    p.LfdNr = 3.5f;
    EXPECT_TRUE(p.IsZwischenpunkt());
    p.LfdNr = 3.0f;
    EXPECT_FALSE(p.IsZwischenpunkt());
}

TEST(CMesspunktTest, DittoMarkForARepeatedStation)
{
    CMesspunkt a;
    a.Station = 1.25f;
    CMesspunkt b = a;
    CMesspunkt c;
    c.Station = 1.5f;
    // FormatDitto compares with this value and updates it when it prints a new station. Starting
    // below 0 makes sure the first point is printed in full, and the equal second one gives just
    // the mark.
    float previous = -1.0f;
    EXPECT_EQ(FormatDitto(a, NUMBER_TEXT_STATION, previous), "1 + 250");
    EXPECT_EQ(previous, 1.25f);
    EXPECT_EQ(FormatDitto(b, NUMBER_TEXT_STATION, previous), "\"");
    EXPECT_EQ(FormatDitto(c, NUMBER_TEXT_DECIMAL, previous), "1,500");
    EXPECT_EQ(previous, 1.5f);
}

TEST(CMesspunktTest, PointRowClearsToZeros)
{
    Messpunkt_Data row;
    row.Bauleistung_ID = 4;
    row.LZA = "re";
    row.Flaeche_TS2 = 1.0f;
    row.Clear();
    // The row clears to exactly its default state, with a work item id of 0.
    EXPECT_TRUE(row == Messpunkt_Data());
    EXPECT_EQ(row.Bauleistung_ID, 0);
}

} // namespace
