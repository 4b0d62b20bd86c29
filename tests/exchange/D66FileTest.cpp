/*
 * Checks how levelling data in D66 files becomes layer thicknesses. The bytes are cut into fixed
 * columns, each lateral and height pair of a usable line becomes an element of d66Liste, and
 * WalkNivellement turns height differences between neighbouring layers into CMessung records. The
 * order matters: the layer codes are set on the list first, then the bytes are read, then Group
 * sorts the elements and numbers the lateral positions, and only then is the list walked. Input
 * comes from fixture files or is built in memory by Line.
 */
#include "exchange/D66File.h"
#include "exchange/NivellementWalk.h"
#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>

#include <string>

namespace korvalin::test {
namespace {

std::string Fixture(const char* name)
{
    return ReadFileBytes(std::string(KORVALIN_D66_DIR) + "/" + name);
}

// A line with the fields right-aligned in their columns.
std::string Line(int type, int code, int station, std::vector<std::pair<int, int>> pairs)
{
    // The sixteen widths add up to 110 columns: four leading fields of 7, 2, 9 and 2, then six
    // pairs of 8 and 7. A line can therefore take at most six pairs, and each value must fit its
    // column, because the padding is an unsigned difference that would wrap round for a longer
    // one.
    static const int widths[] = {7, 2, 9, 2, 8, 7, 8, 7, 8, 7, 8, 7, 8, 7, 8, 7};
    // The fourth field is left blank and still takes up its two columns, so the pairs start at
    // offset 20.
    std::vector<std::string> values = {std::to_string(type), std::to_string(code), std::to_string(station), ""};
    for (auto [lateral, height] : pairs) {
        values.push_back(std::to_string(lateral));
        values.push_back(std::to_string(height));
    }
    std::string line;
    for (size_t i = 0; i < values.size(); ++i)
        line += std::string(widths[i] - values[i].size(), ' ') + values[i];
    return line + "\r\n";
}

// The line with text behind its last column.
std::string WithTail(std::string line)
{
    // Takes off the closing CR LF so that the extra text lands on the same line, then ends the
    // line again.
    line.resize(line.size() - 2);
    return line + " Text 12345 \xc3\xa4\r\n";
}

// "ä" in UTF-8 in the blanks before a lateral value.
std::string Utf8Line()
{
    std::string line = Line(66, 90, 1100000, {{-3500, 845}});
    // The lateral column starts at offset 20 and is 8 wide, so -3500 has three blanks before it.
    // The two bytes of the letter replace two of them, and no later column moves.
    line.replace(20, 2, "\xc3\xa4");
    return line;
}

TEST(D66Fields, AreCutAtTheFixedColumnsAndReadDigitByDigit)
{
    std::string_view fields[D66_MAX_FIELDS];
    // Even an empty line counts as one field, an empty one. Blanks at the end do not count: the
    // second example below has only two fields.
    EXPECT_EQ(SplitD66Fields("", fields), 1);
    EXPECT_EQ(fields[0], "");
    EXPECT_EQ(SplitD66Fields("66", fields), 1);
    EXPECT_EQ(SplitD66Fields("66     90   ", fields), 2);
    EXPECT_EQ(fields[1], "90");
    // 120 characters are ten more than the columns hold; the last field keeps its width of 7 and
    // the rest is dropped.
    const std::string full(120, '1');
    EXPECT_EQ(SplitD66Fields(full, fields), 16);
    EXPECT_EQ(fields[15].size(), 7u);

    struct Case {
        const char* field;
        int value;
    };
    // Characters other than digits are skipped, and a minus anywhere makes the result negative, so
    // "1-2" gives -12. Too many digits wrap to the low 32 bits: 99999999999 becomes 1215752191.
    // The last literal is split in two because the 5 would otherwise be read as part of the hex
    // escape.
    for (const Case& c : {Case{"12.345", 12345}, Case{"1-2", -12}, Case{"   ", 0}, Case{"", 0}, Case{"a7b", 7},
                          Case{"99999999999", int(99999999999LL & 0xffffffffLL)}, Case{"\xc3\xa4" "5", 5}})
        EXPECT_EQ(ParseD66Int(c.field), c.value) << c.field;
}

TEST(D66Liste, TheDocumentedLineGivesOneElement)
{
    d66Liste list;
    list.ReadBytes(Fixture("one-element.d66"));
    ASSERT_EQ(list.GetSize(), 1);
    const d66Element& e = list[0];
    EXPECT_EQ(e.station, 1234567);
    // The station is a whole number of millimetres, so 1234567 is 1.234567 km.
    EXPECT_DOUBLE_EQ(e.GetStationKm(), 1.234567);
    EXPECT_EQ(e.position, 1);
    EXPECT_EQ(e.code, 90);
    EXPECT_EQ(e.height, 845);
    EXPECT_EQ(e.lateral, -3500);
    list.Group();
    EXPECT_EQ(list.m_nStart, 1234567);
    EXPECT_EQ(list.m_nEnd, 1234567);
    EXPECT_EQ(list.m_nPositions, 1);
}

struct D66Case {
    const char* name;
    std::string bytes;
    int elements;

    // Lets GoogleTest print the case name in place of the raw bytes, which may be binary.
    friend void PrintTo(const D66Case& c, std::ostream* os) { *os << c.name; }
};
class D66Malformed : public ::testing::TestWithParam<D66Case> {};

TEST_P(D66Malformed, LinesThatDoNotFitAreSkipped)
{
    d66Liste list;
    list.ReadBytes(GetParam().bytes);
    EXPECT_EQ(list.GetSize(), GetParam().elements);
    // Grouping and walking must also cope with what is left after skipping, including an empty
    // list. The wide station range keeps the walk from filtering anything out.
    list.Group();
    (void)WalkNivellement(list, "li ; re", 1, -1e9f, 1e9f, 1.0f);
}

// Cutting at 28 characters leaves five fields, a lateral value without its height, so no element
// results. The binary case passes its length because its first byte is a NUL, which would
// otherwise end the string.
INSTANTIATE_TEST_SUITE_P(
    Table, D66Malformed,
    ::testing::Values(D66Case{"otherRecordTypes", Fixture("other-records.d66"), 2},
                      D66Case{"underSixFields", Line(66, 90, 1100000, {{-3500, 845}}).substr(0, 28) + "\r\n", 0},
                      D66Case{"unconfiguredCode", Line(66, 55, 1100000, {{-3500, 845}}), 0},
                      D66Case{"binary", std::string("\x00\xff\x1a 66     90", 14), 0},
                      D66Case{"beyondColumn110", WithTail(Line(66, 90, 1, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}})), 6},
                      D66Case{"utf8InAColumn", Utf8Line(), 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(D66Liste, TextBeyondTheLastColumnAndUtf8BytesReadAsDocumented)
{
    d66Liste list;
    list.ReadBytes(Utf8Line());
    ASSERT_EQ(list.GetSize(), 1);
    EXPECT_EQ(list[0].lateral, -3500);
    d66Liste full;
    full.ReadBytes(WithTail(Line(66, 90, 1, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}})));
    ASSERT_EQ(full.GetSize(), 6);
    // The digits in the text behind column 110 must not run into the last pair.
    EXPECT_EQ(full[5].lateral, 6);
    EXPECT_EQ(full[5].height, 6);
}

TEST(D66Liste, GroupingSortsStablyCountsPositionsByKeyAndFillsTheStatistics)
{
    d66Liste list;
    list.ReadBytes(Line(66, 80, 1200000, {{3500, 805}, {-3500, 806}}) + Line(66, 90, 1100000, {{3500, 845}, {-3500, 846}}) +
                   Line(66, 20, 1100000, {{3500, 700}}) + Line(66, 90, 1100000, {{3500, 111}}));
    list.Group();
    ASSERT_EQ(list.GetSize(), 6);
    EXPECT_EQ(list.m_nStart, 1100000);
    EXPECT_EQ(list.m_nEnd, 1200000);
    // Equal elements keep their order: the first 90 at 3500 stays first.
    EXPECT_EQ(list[0].height, 845);
    EXPECT_EQ(list[1].height, 111);
    EXPECT_EQ(list[2].code, 20);
    EXPECT_EQ(list.m_nPositions, 2);
    // Positions are ordered by key, although 3500 comes first in the lines. The same index is the
    // second one of m_Statistik: [4][1] counts the two 90 readings at 3500.
    EXPECT_EQ(list.m_Positions[0].key, -3500);
    EXPECT_EQ(list.m_Positions[1].key, 3500);
    EXPECT_EQ(list.FindPosition(list[0]), 1);
    // Levels 4 (Deckschicht 90), 3 (Binder 80), 0 (Fräsebene 20).
    EXPECT_EQ(list.m_Statistik[4][1], 2);
    EXPECT_EQ(list.m_Statistik[4][0], 1);
    EXPECT_EQ(list.m_Statistik[3][0], 1);
    EXPECT_EQ(list.m_Statistik[3][1], 1);
    EXPECT_EQ(list.m_Statistik[0][1], 1);
    // Clear must also drop what Group derived, or a list used again would keep old positions and
    // counts.
    list.Clear();
    EXPECT_EQ(list.GetSize(), 0);
    EXPECT_EQ(list.m_nPositions, 0);
    EXPECT_EQ(list.m_Statistik[4][1], 0);
}

// Sets only the three codes the tests vary; the others keep their defaults. A 0 means that the
// work item has no such layer.
NivCodes Codes(int ts1, int ts2, int binder)
{
    NivCodes codes;
    codes.code[NIV_TRAGSCHICHT1] = ts1;
    codes.code[NIV_TRAGSCHICHT2] = ts2;
    codes.code[NIV_BINDER] = binder;
    return codes;
}

TEST(NivLayerPairIndex, FollowsTheRulesInOrderAndTheBinderOverMillingOnlyWithoutABaseCourse)
{
    struct Case {
        NivCodes codes;
        int upper, lower, slot;
    };
    // The slot belongs to the upper layer of the pair: 0 surface, 1 binder, 2 and 3 the base
    // courses. A pair that skips a configured layer gives -1: 80 over 20 is slot 1 with a binder
    // alone, but -1 as soon as either base course is configured.
    const NivCodes none = Codes(0, 0, 0);
    const NivCodes binder = Codes(0, 0, 80);
    const NivCodes ts2 = Codes(0, 70, 80);
    const NivCodes ts1 = Codes(60, 70, 80);
    for (const Case& c : {Case{binder, 90, 80, 0}, Case{binder, 80, 20, 1}, Case{binder, 90, 20, -1},
                          Case{none, 90, 20, 0}, Case{ts2, 80, 70, 1}, Case{ts2, 70, 20, 2}, Case{ts2, 80, 20, -1},
                          Case{ts1, 80, 70, 1}, Case{ts1, 70, 60, 2}, Case{ts1, 60, 20, 3}, Case{ts1, 80, 20, -1},
                          Case{ts1, 99, 90, -1}, Case{Codes(60, 0, 80), 80, 20, -1}})
        EXPECT_EQ(NivLayerPairIndex(c.codes, c.upper, c.lower), c.slot) << c.upper << " over " << c.lower;
}

TEST(NivellementWalk, ThicknessesAreHeightDifferencesSummedFromTheSurface)
{
    d66Liste list;
    list.m_Codes = Codes(0, 0, 80);
    list.ReadBytes(Line(66, 90, 1100000, {{-3500, 845}}) + Line(66, 80, 1100000, {{-3500, 805}}) +
                   Line(66, 90, 1200000, {{-3500, 805}}) + Line(66, 80, 1200000, {{-3500, 845}}));
    list.Group();
    const std::vector<CMessung> ms = WalkNivellement(list, "li ; re", 7, 1.0f, 2.0f, 10.0f);
    // 845 - 805 = 40 mm gives 4.0 cm in slot 0. The numbers start at the last argument, so the two
    // records get 10 and 11.
    ASSERT_EQ(ms.size(), 2u);
    EXPECT_FLOAT_EQ(ms[0].Schicht[0], 4.0f);
    EXPECT_FLOAT_EQ(ms[0].LfdNr, 10.0f);
    EXPECT_EQ(ms[0].Aufmassblatt_ID, 7);
    EXPECT_EQ(ms[0].LZA, "li");
    EXPECT_EQ(ms[0].LageZurAchse, -3500);
    EXPECT_DOUBLE_EQ(ms[0].Hoehen.HoeheDecke, 0.805);
    // The other way round: no negative thickness.
    EXPECT_FLOAT_EQ(ms[1].Schicht[0], 0.0f);
    EXPECT_FLOAT_EQ(ms[1].LfdNr, 11.0f);

    // Finishing turns single thicknesses into depths from the surface: 4, 4 + 6 = 10, 10 + 10 =
    // 20. Slot 3 has no code here and stays 0 instead of repeating the total.
    CMessung m = InitNivellementMessung(Codes(0, 70, 80), 1);
    m.Schicht[0] = 4.0f;
    m.Schicht[1] = 6.0f;
    m.Schicht[2] = 10.0f;
    FinishNivellementMessung(Codes(0, 70, 80), m, 3.0f);
    EXPECT_FLOAT_EQ(m.Schicht[0], 4.0f);
    EXPECT_FLOAT_EQ(m.Schicht[1], 10.0f);
    EXPECT_FLOAT_EQ(m.Schicht[2], 20.0f);
    EXPECT_FLOAT_EQ(m.Schicht[3], 0.0f);
}

TEST(NivellementWalk, WithoutBinderAndBaseCoursesTheSurfaceOverMillingFillsSlotZero)
{
    d66Liste list;
    list.m_Codes = Codes(0, 0, 0);
    list.ReadBytes(Line(66, 90, 1100000, {{-3500, 845}}) + Line(66, 20, 1100000, {{-3500, 805}}));
    list.Group();
    const std::vector<CMessung> ms = WalkNivellement(list, "li ; re", 1, 1.0f, 2.0f, 1.0f);
    ASSERT_EQ(ms.size(), 1u);
    EXPECT_FLOAT_EQ(ms[0].Schicht[0], 4.0f);
    // A layer that is not configured is marked with -1, which keeps it apart from a thickness of
    // 0.
    EXPECT_FLOAT_EQ(ms[0].Schicht[1], -1.0f);
}

TEST(NivellementWalk, OutsideTheRangeOrWithoutASchemeItemNothingIsStoredAndNoNumberUsed)
{
    d66Liste list;
    list.m_Codes = Codes(0, 0, 80);
    list.ReadBytes(Fixture("four-positions.d66") + Line(66, 90, 3000000, {{-3500, 845}}) +
                   Line(66, 80, 3000000, {{-3500, 805}}));
    list.Group();
    const std::vector<CMessung> ms = WalkNivellement(list, "li ; re", 1, 1.0f, 2.0f, 1.0f);
    // The pair at 3.0 km lies outside 1.0 to 2.0 km, and positions beyond the two scheme items are
    // passed over. Neither uses up a number, so the second record has number 2.
    ASSERT_EQ(ms.size(), 2u);
    EXPECT_EQ(ms[0].LZA, "li");
    EXPECT_EQ(ms[0].LZAIndex, 0);
    EXPECT_EQ(ms[1].LZA, "re");
    EXPECT_EQ(ms[1].LZAIndex, 1);
    EXPECT_EQ(ms[1].LageZurAchse, 1000);
    EXPECT_FLOAT_EQ(ms[1].LfdNr, 2.0f);
    // A three-item scheme has no item for the fourth position.
    const std::vector<CMessung> three = WalkNivellement(list, "li ; mi ; re", 1, 1.0f, 2.0f, 1.0f);
    ASSERT_EQ(three.size(), 3u);
    for (const CMessung& m : three)
        EXPECT_FALSE(m.LZA.IsEmpty());
}

TEST(NivellementWalk, AGroupWithoutSlotLeavesNothingInTheNextMeasurement)
{
    d66Liste list;
    list.m_Codes = Codes(0, 0, 80);
    list.ReadBytes(Fixture("no-slot-then-slot.d66"));
    list.Group();
    const std::vector<CMessung> ms = WalkNivellement(list, "li ; re", 1, 1.0f, 2.0f, 1.0f);
    ASSERT_EQ(ms.size(), 1u);
    EXPECT_FLOAT_EQ(ms[0].Station, 1.2f);
    // Heights gathered for the group without a slot must be cleared before the next one, or they
    // would turn up in this record.
    EXPECT_DOUBLE_EQ(ms[0].Hoehen.Hoehe3, 0.0);
    EXPECT_DOUBLE_EQ(ms[0].Hoehen.HoeheDeckbuch, 0.0);
    EXPECT_DOUBLE_EQ(ms[0].Hoehen.HoeheDecke, 0.805);
}

TEST(NivellementWalk, SchemeTokensAreTrimmedItems)
{
    EXPECT_EQ(GetSchemeToken("li ; mi1 ;re", 1), "mi1");
    EXPECT_EQ(GetSchemeToken("li ; mi1 ;re", 2), "re");
    EXPECT_EQ(GetSchemeToken("li ; re", 2), "");
    // A negative index is answered with an empty text, just like one past the last item.
    EXPECT_EQ(GetSchemeToken("li ; re", -1), "");
    EXPECT_EQ(D66SchemeText(4), "li ; mi1 ; mi2 ; re");
    EXPECT_EQ(D66SchemeText(1), "");
}

} // namespace
} // namespace korvalin::test
