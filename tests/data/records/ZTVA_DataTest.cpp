// ZTV Asphalt rule set: defaults, option bits, edition tests and title.
#include "data/records/ZTVA_Data.h"

#include <gtest/gtest.h>

namespace {

// The limits that do not start at zero are the ones to watch, such as 15 for ED_DS_PA and 25 for
// AD_GR_TDS2. The table carries each name so that a failure tells which limit is off.
TEST(ZTVA_DataTest, NewRuleSetCarriesTheRuleSetDefaults)
{
    const ZTVA_Data r;
    const struct {
        const char* name;
        float value, expected;
    } limits[] = {
        {"ED_DEBIATS", r.ED_DEBIATS, 0},      {"ED_DE", r.ED_DE, 0},
        {"ED_DS_PA", r.ED_DS_PA, 15},         {"ED_TDS", r.ED_TDS, 0},
        {"AD_GR_DEBI", r.AD_GR_DEBI, 0},      {"AD_GR_DE", r.AD_GR_DE, 10},
        {"AD_GR_DS_PA", r.AD_GR_DS_PA, 10},   {"AD_GR_TS", r.AD_GR_TS, 10},
        {"AD_GR_TDS", r.AD_GR_TDS, 0},        {"AD_GR_TDS2", r.AD_GR_TDS2, 25},
        {"AD_KL_DE", r.AD_KL_DE, 0},          {"AD_KL_DE3", r.AD_KL_DE3, 15},
        {"AD_KL_DE4", r.AD_KL_DE4, 15},       {"AD_KL_DS_PA", r.AD_KL_DS_PA, 15},
        {"AD_KL_TS", r.AD_KL_TS, 10},         {"AD_KL_TDS", r.AD_KL_TDS, 0},
        {"CM_KL_TS", r.CM_KL_TS, 0},          {"vergueteter_ME_R", r.vergueteter_ME_R, 0},
    };
    for (const auto& l : limits)
        EXPECT_EQ(l.value, l.expected) << l.name;
    EXPECT_EQ(r.ZTV_Asphalt_ID, 0);
    EXPECT_EQ(r.def_ZTVT_ID, -1);
    EXPECT_EQ(r.eigene_Def, 0);
    EXPECT_EQ(r.OptZTVA_2026, 0);
    EXPECT_EQ(r.Option1, 0);
    EXPECT_TRUE(r.Vorschrift.IsEmpty());
}

TEST(ZTVA_DataTest, SetDefaultsRestoresEveryDefault)
{
    ZTVA_Data r;
    r.ZTV_Asphalt_ID = 9;
    r.Vorschrift = "eigene";
    r.ED_DS_PA = 3;
    r.def_ZTVT_ID = 4;
    r.SetDefaults();
    // The id needs its own check because operator== ignores it; comparing with a new ZTVA_Data
    // covers the other columns.
    EXPECT_EQ(r.ZTV_Asphalt_ID, 0);
    EXPECT_TRUE(r == ZTVA_Data());
    EXPECT_EQ(r.def_ZTVT_ID, -1);
}

TEST(ZTVA_DataTest, RuleSetsDifferingOnlyInIdAreEqual)
{
    ZTVA_Data a;
    ZTVA_Data b;
    a.ZTV_Asphalt_ID = 1;
    b.ZTV_Asphalt_ID = 2;
    EXPECT_TRUE(a == b);
    b.Fassung = "2026";
    EXPECT_FALSE(a == b);
}

// Only bit zero decides. 2 has it clear and 3 has it set. Setting it turns Option1 from 6 into 7
// and clearing it gives 6 again, so the other option bits survive.
TEST(ZTVA_DataTest, OptionBitZeroSwitchesTheNewRulesAndVollGebOberbau)
{
    ZTVA_Data r;
    r.OptZTVA_2026 = 2;
    EXPECT_FALSE(r.IsZtva2026());
    r.OptZTVA_2026 = 3;
    EXPECT_TRUE(r.IsZtva2026());
    r.Option1 = 6;
    r.SetVollGebOberbau(true);
    EXPECT_EQ(r.Option1, 7);
    EXPECT_TRUE(r.IsVollGebOberbau());
    r.SetVollGebOberbau(false);
    EXPECT_EQ(r.Option1, 6);
}

// The rows separate the conditions. A user-defined set is old and never counts as ZTV Asphalt,
// whatever its texts say. Otherwise an empty edition or one from the nineties makes it old, and so
// does the exact name "ZTV BEA", but not "ZTV BEA-StB". The lower-case "ztv asphalt" is not
// recognised, so the name test depends on case.
TEST(ZTVA_DataTest, OldEditionsAreUserDefinedEmptyOrNinetiesOrZtvBea)
{
    const struct {
        BOOL own;
        const char* fassung;
        const char* vorschrift;
        bool alt;
        bool ztvAsphalt;
    } cases[] = {
        {0, "98", "ZTV Asphalt-StB", true, true},
        {0, "94", "ZTV Asphalt-StB", true, true},
        {0, "", "ZTV Asphalt-StB", true, true},
        {0, "2007", "ZTV Asphalt-StB", false, true},
        {0, "2007", "ZTV BEA", true, false},
        {0, "2007", "ZTV BEA-StB", false, false},
        {1, "2007", "ZTV Asphalt-StB", true, false},
        {0, "2026", "ztv asphalt", false, false},
    };
    for (const auto& c : cases) {
        // A new rule set for each row keeps the fields of the previous case out.
        ZTVA_Data r;
        r.eigene_Def = c.own;
        r.Fassung = c.fassung;
        r.Vorschrift = c.vorschrift;
        EXPECT_EQ(r.IsAltFassung(), c.alt) << c.vorschrift << " " << c.fassung;
        EXPECT_EQ(r.IsZTVAsphalt(), c.ztvAsphalt) << c.vorschrift << " " << c.fassung;
    }
}

// Without an edition the title is the bare name, with no empty parentheses.
TEST(ZTVA_DataTest, TitleAddsTheEditionInParentheses)
{
    ZTVA_Data r;
    r.Vorschrift = "ZTV Asphalt - StB 26, Teil 1";
    EXPECT_EQ(r.GetTitle(), "ZTV Asphalt - StB 26, Teil 1");
    r.Fassung = "2026";
    EXPECT_EQ(r.GetTitle(), "ZTV Asphalt - StB 26, Teil 1 (Fassung 2026)");
}

} // namespace
