// Layer thickness from readings and slot masks.
#include "data/records/layertypes/LayerThickness.h"

#include "data/records/layertypes/LayerBits.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Checks how LayerThickness derives one layer from five depth readings and the masks saying which
// layers each reading covers. The default masks grow by one layer per slot, so neighbouring
// readings differ by exactly one layer: 12.0 - 4.2 gives 7.8 for the binder. The parameterised
// cases cover irregular masks and undeterminable readings, and the last test runs the default
// sheet.
const BYTE kDefaultMasks[5] = {1, 3, 11, 15, 31};

// Rounding to one decimal hides float noise, since 12.0f - 4.2f is not exactly 7.8.
std::string Tenth(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

struct Case {
    const char* name;
    float readings[5];
    BYTE masks[5];
    BYTE layers;
    // A result of -1.0 stands for a thickness that cannot be determined, 0.0 for a layer without
    // thickness; the two must not be merged.
    double expected;
};

class LayerThicknessTest : public ::testing::TestWithParam<Case> {};

TEST_P(LayerThicknessTest, GivesTheLayersThickness)
{
    const Case& c = GetParam();
    EXPECT_DOUBLE_EQ(LayerThickness(c.readings, c.masks, c.layers), c.expected) << c.name;
}

// Readings of a sheet with the default masks: DS 4.2, BS 7.8, TS2 8.5, TS1 7.5, FS 12.0.
const float kReadings[5] = {4.2f, 12.0f, 20.5f, 28.0f, 40.0f};

// Masks steer the arithmetic. With readings 4, 22, 33 and masks 1, 13, 28, layer FS is 33 - 22 =
// 11, but that also took off DS, which the third slot never contained, so 4 is added back to give
// 15. With 4, 20, 10 and masks 1, 7, 4, the binder is 20 - 10 - 4 = 6. A slot with mask 0 is
// passed over: the 99 is ignored and the binder is 20 - 4 = 16.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayerThicknessTest,
    ::testing::Values(
        Case{"hash in slot 2 makes the binder not determinable", {4.2f, -1, 20.5f, 28, 40}, {1, 3, 11, 15, 31},
             LAYER_BS, -1.0},
        Case{"hash in slot 2 makes base course 2 not determinable", {4.2f, -1, 20.5f, 28, 40},
             {1, 3, 11, 15, 31}, LAYER_TS2, -1.0},
        Case{"hash in slot 2 leaves base course 1", {4.2f, -1, 20.5f, 28, 40}, {1, 3, 11, 15, 31}, LAYER_TS1, 7.5},
        Case{"surface course is the first reading even when -1", {-1, 12, 20, 28, 40}, {1, 3, 11, 15, 31},
             LAYER_DS, -1.0},
        Case{"a smaller lower reading gives 0, not a negative thickness", {4, 3, 20, 28, 40}, {1, 3, 11, 15, 31},
             LAYER_BS, 0.0},
        Case{"base course 1 with r1 -1 and r3 0 gives the first non-positive reading", {-1, 12, 0, 10, 40},
             {1, 3, 11, 15, 31}, LAYER_TS1, -1.0},
        Case{"binder with r1 0 and r2 -1 gives 0", {0, -1, 20, 28, 40}, {1, 3, 11, 15, 31}, LAYER_BS, 0.0},
        Case{"a layer that no slot touches is 0", {4, 12, 20, 28, 40}, {1, 3, 11, 15, 0}, LAYER_FS, 0.0},
        Case{"a not-measured slot is never used", {4, 99, 20, 28, 40}, {1, 0, 3, 7, 0}, LAYER_BS, 16.0},
        Case{"layers removed twice are added back", {4, 22, 33, 0, 0}, {1, 13, 28, 0, 0}, LAYER_FS, 15.0},
        Case{"layers still to remove are subtracted", {4, 20, 10, 0, 0}, {1, 7, 4, 0, 0}, LAYER_BS, 6.0},
        Case{"a subtraction that overshoots stays at 0", {4, 20, 30, 0, 0}, {1, 7, 4, 0, 0}, LAYER_BS, 0.0}));

TEST(LayerThicknessDefaultSheetTest, ReadingsGiveEachLayerAsTenthText)
{
    const struct {
        BYTE layers;
        const char* text;
    } layers[] = {{LAYER_DS, "4.2"}, {LAYER_BS, "7.8"}, {LAYER_TS2, "8.5"}, {LAYER_TS1, "7.5"}, {LAYER_FS, "12.0"}};
    for (const auto& l : layers)
        EXPECT_EQ(Tenth(LayerThickness(kReadings, kDefaultMasks, l.layers)), l.text) << int(l.layers);
}

} // namespace
