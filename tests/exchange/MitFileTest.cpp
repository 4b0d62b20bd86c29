/*
 * Feeds gauge files, as fixture files or inline strings, to ReadMitFile and checks the points,
 * places and preview text that come back. Reading only splits and converts the fields: the layer
 * mask stays 0 until ParseSchichtCode runs on a point, and the selection stays 0 until FilterByOrt
 * sets it. A table of damaged inputs separates those refused as a whole from those that still give
 * a point with odd values. The last test covers the small set that collects layer codes. No
 * database is involved.
 */
#include "exchange/GaugeImport.h"
#include "exchange/MitFile.h"
#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>

#include <string>

namespace korvalin::test {
namespace {

using namespace korvalin::mit;

// Fixture files go through the same parser as the inline strings, as raw bytes, so that decoding
// and line ends are tested too.
MitReadResult ReadFixture(const char* name)
{
    return ReadMitFile(ReadFileBytes(std::string(KORVALIN_MIT_DIR) + "/" + name));
}

// The field count alone tells header from data: the first line with nine fields starts the data,
// even if it is the first line of the file.
TEST(MitFile, AHeaderOfFewerThanNineFieldsIsSkippedAndNineFieldsOnLineOneAreData)
{
    const MitReadResult header = ReadFixture("header.mit");
    ASSERT_TRUE(header.valid);
    ASSERT_EQ(header.points.GetCount(), 1);
    EXPECT_EQ(header.firstDataLine, "1;01.06.2026;10:01;Nord:1 km100 m;45;P1;D;L;x");

    const MitReadResult single = ReadFixture("one-line.mit");
    ASSERT_TRUE(single.valid);
    ASSERT_EQ(single.points.GetCount(), 1);
    const CMITPunkt& p = *single.points.GetAt(0);
    EXPECT_FLOAT_EQ(p.Nr, 1.0f);
    EXPECT_EQ(p.Datum, "01.06.2026");
    EXPECT_EQ(p.Uhrzeit, "10:01");
    EXPECT_EQ(p.Ort, "Nord");
    EXPECT_EQ(p.Position, "3 km80 m");
    // The depth field is divided by ten: 45 becomes 4.5.
    EXPECT_FLOAT_EQ(p.Tiefe, 4.5f);
    // Kilometres plus metres: 3 + 80 / 1000 = 3.080.
    EXPECT_FLOAT_EQ(p.GetStationKm(), 3.080f);
    EXPECT_EQ(p.Feld5, "P1");
    EXPECT_EQ(p.Schicht, "D");
    EXPECT_EQ(p.Feld7, "L");
    EXPECT_EQ(p.Auswahl, 0);
    EXPECT_EQ(p.SchichtMaske, 0);
    EXPECT_EQ(single.preview, "1;01.06.2026;10:01;Nord:3 km80 m;45;P1;D;L;x\r\n");
}

TEST(MitFile, TabsGoTokensAreResolvedAndPlacesKeepTheirFirstOrder)
{
    // Raw tabs are dropped, while tokens are resolved only after the split at ";". So
    // "B\tad{#SK#}Ort" stays one field and becomes "Bad;Ort", whereas the plain ";" in the last
    // two lines ends the place at "B" and "Bad". A second ":" ends the position, which drops
    // "extra".
    const MitReadResult r = ReadMitFile("h\r\n"
                                        "1;d;t;B\tad{#SK#}Ort:2 km5 m:extra;1\t2,5;L{#TAB#}x;D;M;x\r\n"
                                        "2;d;t;Süd:1 km0 m;1;;B;R\r\n"
                                        "3;d;t;B;ad{#SK#}Ort:0 km1 m;1;;B;R\r\n"
                                        "4;d;t;Bad;Ort:0 km1 m;1;;B;R\r\n");
    ASSERT_TRUE(r.valid);
    ASSERT_EQ(r.points.GetCount(), 4);
    const CMITPunkt& p = *r.points.GetAt(0);
    EXPECT_EQ(p.Ort, "Bad;Ort");
    EXPECT_EQ(p.Position, "2 km5 m");
    // "1\t2,5" loses its tab, the comma is read as decimal point, and 12.5 / 10 gives 1.25.
    EXPECT_FLOAT_EQ(p.Tiefe, 1.25f);
    EXPECT_EQ(p.Feld5, "L\tx");
    EXPECT_EQ(r.places, (std::vector<CString>{"Bad;Ort", "Süd", "B", "Bad"}));
    EXPECT_EQ(r.preview.Find('\t'), -1);
    // A place field without ":" has no position.
    EXPECT_EQ(r.points.GetAt(3)->Position, "");
    // This line has only eight fields and still makes a point; nine are needed just to find where
    // the data starts.
    EXPECT_EQ(r.points.GetAt(1)->Feld7, "R");
}

TEST(MitFile, EveryLaneIsTrimmedAndBlankLinesInsideTheFileMakeNoPoint)
{
    const MitReadResult lanes = ReadFixture("lane-blank.mit");
    ASSERT_EQ(lanes.points.GetCount(), 2);
    EXPECT_EQ(lanes.points.GetAt(0)->Feld7, "L");

    const MitReadResult blank = ReadFixture("blank-middle.mit");
    ASSERT_EQ(blank.points.GetCount(), 2);
    // A point made from a blank line would also add an empty place here.
    EXPECT_EQ(blank.places, std::vector<CString>{"Nord"});
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(blank.points.GetAt(i)->Ort, "Nord");
}

struct Malformed {
    const char* name;
    // A std::string and not a char pointer, as the binary case starts with a null byte.
    std::string bytes;
    bool valid;
    int points;

    // Without this, a failing test would print the bytes themselves, 16 MiB of them in the long
    // line case.
    friend void PrintTo(const Malformed& c, std::ostream* os) { *os << c.name; }
};

class MitMalformed : public ::testing::TestWithParam<Malformed> {};

TEST_P(MitMalformed, IsRefusedOrReadWithoutHarm)
{
    const Malformed& c = GetParam();
    const MitReadResult r = ReadMitFile(c.bytes);
    EXPECT_EQ(r.valid, c.valid);
    EXPECT_EQ(r.points.GetCount(), c.points);
    // A refused file must leave nothing behind that a caller could show or import.
    if (!c.valid) {
        EXPECT_TRUE(r.places.empty());
        EXPECT_TRUE(r.preview.IsEmpty());
    }
    for (int i = 0; i < r.points.GetCount(); ++i) {
        // Works on a copy, since ParseSchichtCode writes the mask into the point. The results do
        // not matter here, only that odd values pass through all three calls.
        CMITPunkt point = *r.points.GetAt(i);
        point.ParseSchichtCode();
        (void)point.GetStationKm();
        (void)point.FormatVorschau();
    }
}

std::string LongLine()
{
    return std::string(16 * 1024 * 1024, 'a') + "\r\n";
}

// "twoShortLines" ends on eight fields, one short of data. The binary case gives its length of 10
// explicitly, because the literal would otherwise end at its leading null byte. 1e999 is beyond
// the range of a double. The case names become test names, so they may hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, MitMalformed,
    ::testing::Values(Malformed{"empty", "", false, 0}, Malformed{"binary", std::string("\x00\xff\x01;\x02\n\x1a;;;", 10), false, 0},
                      Malformed{"oneShortLine", "a;b;c\r\n", false, 0},
                      Malformed{"twoShortLines", "a;b;c\r\nd;e;f;g;h;i;j;k\r\n", false, 0},
                      Malformed{"longLineWithoutSemicolon", LongLine(), false, 0},
                      Malformed{"invalidUtf8", "h\r\n1;d;t;\xc3\x28\xe4:1 km1 m;1;\xff;D;L;x\r\n", true, 1},
                      Malformed{"positionWithoutKm", "1;d;t;Ort:12;1;;D;L;x\r\n", true, 1},
                      Malformed{"depthNotANumber", "1;d;t;Ort:1 km1 m;abc;;D;L;x\r\n", true, 1},
                      Malformed{"unknownLayerCode", "1;d;t;Ort:1 km1 m;1;;X;L;x\r\n", true, 1},
                      Malformed{"hugeNumbers", "1;d;t;Ort:99999999999 km99999999999 m;1e999;;D;L;x\r\n", true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MitFile, ReadingsOfOddFieldsTakeTheDocumentedValues)
{
    // Without "km" the number counts as whole kilometres, so "12" gives 12.0. A depth that is no
    // number gives 0, and an unknown layer letter gives mask 0.
    const MitReadResult r = ReadMitFile("1;d;t;Ort:12;abc;;X;L;x\r\n"
                                        "1;d;t;Ort;1;;DBT;L;x\r\n"
                                        "1;d;t;\xe4:1 km1 m;1;;DB;L;x\r\n");
    ASSERT_EQ(r.points.GetCount(), 3);
    CMITPunkt p = *r.points.GetAt(0);
    EXPECT_FLOAT_EQ(p.GetStationKm(), 12.0f);
    EXPECT_FLOAT_EQ(p.Tiefe, 0.0f);
    p.ParseSchichtCode();
    EXPECT_EQ(p.SchichtMaske, 0);
    CMITPunkt q = *r.points.GetAt(1);
    EXPECT_EQ(q.Ort, "Ort");
    EXPECT_EQ(q.Position, "");
    q.ParseSchichtCode();
    // 11 is binary 1011: three bits for the three letters.
    EXPECT_EQ(q.SchichtMaske, 11);
    // A Windows-1252 file is decoded: ä.
    EXPECT_EQ(r.points.GetAt(2)->Ort, "ä");
}

TEST(MitFile, ThePlaceFilterSelectsOnePlaceOrAllAndPreviewsThem)
{
    MitReadResult r = ReadFixture("two-places.mit");
    ASSERT_EQ(r.places, (std::vector<CString>{"Nord", "Süd"}));
    // The filter works on the points themselves: it sets Auswahl to 1 on a match and to 0 on the
    // others, and returns preview lines for the selected ones only.
    EXPECT_EQ(FilterByOrt(r.points, "Süd"), "Süd: 1 km300 m;  4.0;   D;   R;        P2\r\n");
    EXPECT_EQ(r.points.GetAt(0)->Auswahl, 0);
    EXPECT_EQ(r.points.GetAt(1)->Auswahl, 1);
    // An empty place selects all points, in file order and not grouped by place.
    EXPECT_EQ(FilterByOrt(r.points, ""), "Nord: 1 km100 m;  4.0;   D;   L;        P1\r\n"
                                         "Süd: 1 km300 m;  4.0;   D;   R;        P2\r\n"
                                         "Nord: 1 km200 m;  4.0;   D;   M;        P1\r\n");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(r.points.GetAt(i)->Auswahl, 1);
}

TEST(SchichtCodeSet, AddsEachCodeOnceIntoTheFirstFreeSlotAndDropsASixth)
{
    SchichtCodeSet set;
    // 3 and 1 take two slots, the second 3 is skipped, 0 adds nothing, and 8, 9 and 11 fill the
    // set. 10 then finds no free slot and is dropped without an error.
    for (BYTE code : {BYTE(3), BYTE(1), BYTE(3), BYTE(0), BYTE(8), BYTE(9), BYTE(11), BYTE(10)})
        set.Add(code);
    // 0 is "already there" while a slot is free.
    const BYTE expected[5] = {3, 1, 8, 9, 11};
    EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), set.m_Codes));
    EXPECT_EQ(set.IndexOf(10), -1);
    set.Clear();
    for (BYTE c : set.m_Codes)
        EXPECT_EQ(c, 0);
}

} // namespace
} // namespace korvalin::test
