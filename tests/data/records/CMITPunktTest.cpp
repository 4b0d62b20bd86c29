// Gauge-file line: sort key, station, layer mask and preview text.
#include "data/records/CMITPunkt.h"

#include <gtest/gtest.h>

namespace {

// The key is the station in metres, padded to seven digits, followed by Feld7 and Schicht:
// 3*1000+25=3025 gives "0003025". The padding makes text order match station order. A position
// without numbers counts as station 0.
TEST(CMITPunktTest, SortKeyAndStationFromThePosition)
{
    const struct {
        const char* position;
        const char* key;
        float km;
    } cases[] = {
        {"3 km25 m", "0003025xDB", 3.025f},
        {"3 km 25 m", "0003025xDB", 3.025f},
        {"12 km", "0012000xDB", 12.0f},
        {"", "0000000xDB", 0.0f},
        {"Anfang", "0000000xDB", 0.0f},
        {"0 km999 m", "0000999xDB", 0.999f},
    };
    for (const auto& c : cases) {
        CMITPunkt p;
        p.Position = c.position;
        p.Feld7 = "x";
        p.Schicht = "DB";
        EXPECT_EQ(p.GetSortKey(), c.key) << c.position;
        EXPECT_EQ(p.GetStationKm(), c.km) << c.position;
    }
}

TEST(CMITPunktTest, LayerCodeGivesTheMaskOrLeavesIt)
{
    const struct {
        const char* code;
        BYTE mask;
    } cases[] = {{"D", 1},  {"DB", 3},  {"DT", 9},  {"DBT", 11}, {"B", 2},
                 {"BT", 10}, {"T", 8},  {"dB", 77}, {"", 77},    {"DBTF", 77}};
    for (const auto& c : cases) {
        CMITPunkt p;
        // A value that no code yields, so an untouched mask can be told from a cleared one. D, B
        // and T add 1, 2 and 8, so DBT gives 11. Lower case, empty and longer codes leave it
        // alone.
        p.SchichtMaske = 77;
        p.Schicht = c.code;
        p.ParseSchichtCode();
        EXPECT_EQ(p.SchichtMaske, c.mask) << c.code;
    }
}

TEST(CMITPunktTest, PreviewLineHasFixedWidthsAndCrLf)
{
    CMITPunkt p;
    p.Ort = "Kiel";
    p.Position = "3 km25 m";
    p.Tiefe = 4.25f;
    p.Schicht = "DB";
    p.Feld7 = "li";
    p.Feld5 = "ok";
    // The columns are filled up with blanks on the left, and 4.25 is rounded up to 4.3.
    EXPECT_EQ(p.FormatVorschau(), "Kiel: 3 km25 m;  4.3;  DB;  li;        ok\r\n");
}

TEST(CMITPunktTest, NewPointIsEmpty)
{
    const CMITPunkt p;
    EXPECT_EQ(p.Auswahl, 0);
    EXPECT_EQ(p.SchichtMaske, 0);
    EXPECT_EQ(p.Nr, 0.0f);
    EXPECT_EQ(p.Tiefe, 0.0f);
    EXPECT_TRUE(p.Position.IsEmpty());
}

} // namespace
