// The built-in rule sets as one table of limit values per rule set.
#include "data/upgrade/BuiltInRuleSets.h"

#include <iterator>

namespace korvalin {

namespace {

// The limit columns in the order of the rows below.
float ZTVA_Data::*const kLimitColumns[] = {
    &ZTVA_Data::ED_DEBIATS,    &ZTVA_Data::ED_DEATS,      &ZTVA_Data::ED_DEBI,        &ZTVA_Data::ED_DE,
    &ZTVA_Data::ED_TS,         &ZTVA_Data::ED_DS_PA,      &ZTVA_Data::ED_TDS,         &ZTVA_Data::AD_GR_DEBIATS,
    &ZTVA_Data::AD_GR_DEATS,   &ZTVA_Data::AD_GR_DEBI,    &ZTVA_Data::AD_GR_DE,       &ZTVA_Data::AD_GR_DS_PA,
    &ZTVA_Data::AD_GR_TS,      &ZTVA_Data::AD_GR_TDS,     &ZTVA_Data::AD_GR_TDS2,     &ZTVA_Data::AD_KL_DEBIATS,
    &ZTVA_Data::AD_KL_DEATS,   &ZTVA_Data::AD_KL_DEBI,    &ZTVA_Data::AD_KL_DE,       &ZTVA_Data::AD_KL_DE3,
    &ZTVA_Data::AD_KL_DE4,     &ZTVA_Data::AD_KL_DS_PA,   &ZTVA_Data::AD_KL_TS,       &ZTVA_Data::AD_KL_TDS,
    &ZTVA_Data::CM_KL_DS_BS_TS, &ZTVA_Data::CM_KL_DS_TS,  &ZTVA_Data::CM_KL_TS,       &ZTVA_Data::vergueteter_ME,
    &ZTVA_Data::vergueteter_ME_R,
};
// Taken from the column list, so a new column widens the limits of each row. A row with fewer
// values than columns still compiles, and its last limits become 0.
constexpr int kLimitCount = int(std::size(kLimitColumns));

// One rule set. The limits are tied to their columns by position alone, so a change of order in
// kLimitColumns needs the same change in each row.
struct RuleSetRow {
    BuiltInZtva which;
    const char* vorschrift;
    const char* fassung;
    float limits[kLimitCount];
    // Goes into the record as it stands. CUpdate05 replaces the -1 of StB07 by the id it got from
    // the gateway.
    SHORT defZtvtId;
    LONG optZtva2026;
    LONG option1;
};

// ED: DEBIATS DEATS DEBI DE TS DS_PA TDS | AD_GR: DEBIATS DEATS DEBI DE DS_PA TS TDS TDS2 |
// AD_KL: DEBIATS DEATS DEBI DE DE3 DE4 DS_PA TS TDS | CM_KL: DS_BS_TS DS_TS TS | ME ME_R
const RuleSetRow kRuleSets[] = {
    {BuiltInZtva::StB07, "ZTV Asphalt - StB 07", "07",
     {10, 15, 15, 25, 0, 15, 25, 0, 0, 10, 10, 10, 10, 10, 25, 0, 0, 15, 15, 15, 15, 15, 10, 15, 0, 0, 0, 5, 0},
     -1, 0, 0},
    {BuiltInZtva::Family0713, "ZTV Asphalt - StB 07 / 13", "13",
     {10, 15, 15, 25, 0, 15, 25, 0, 0, 10, 10, 10, 10, 10, 25, 0, 0, 15, 15, 15, 15, 15, 10, 15, 0, 0, 0, 5, 0},
     1, 0, 0},
    {BuiltInZtva::LW16, "ZTV LW 16", "16",
     {0, 15, 0, 15, 0, 15, 15, 0, 0, 0, 10, 10, 10, 10, 25, 0, 0, 0, 10, 15, 15, 15, 10, 10, 0, 0, 0, 10, 0},
     1, 0, 0},
    {BuiltInZtva::BEA, "ZTV BEA", "09/13",
     {0, 0, 0, 0, 0, 15, 0, 0, 0, 0, 10, 10, 10, 0, 25, 0, 0, 0, 0, 15, 15, 15, 10, 0, 0, 0, 0, 0, 0},
     -1, 0, 0},
    {BuiltInZtva::StB26Teil1, "ZTV Asphalt - StB 26, Teil 1", "26",
     {10, 15, 15, 25, 0, 15, 25, 0, 0, 10, 10, 10, 10, 10, 25, 0, 0, 15, 15, 15, 15, 15, 10, 15, 2.5f, 2.5f, 2.5f,
      3, 5},
     1, 1, 0},
    {BuiltInZtva::StB26Teil1Vollgeb, "ZTV Asphalt - StB 26, Teil 1 (Vollgeb. Oberbau)", "26",
     {10, 15, 15, 25, 0, 15, 25, 0, 0, 10, 10, 10, 10, 10, 25, 0, 0, 15, 15, 15, 15, 15, 10, 15, 2.5f, 2.5f, 3, 3,
      5},
     4, 1, 1},
    {BuiltInZtva::StB26Teil2, "ZTV Asphalt - StB 26, Teil 2", "26",
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 10, 0, 0, 25, 0, 0, 0, 0, 15, 15, 0, 0, 0, 2.5f, 2.5f, 0, 3, 5},
     -1, 1, 0},
};

} // namespace

ZTVA_Data BuiltInZtvaRecord(BuiltInZtva which, const char* vorschrift)
{
    // Starts from the defaults of ZTVA_Data. The id is not set here, so a caller that stores the
    // record has to give it one first.
    ZTVA_Data record;
    for (const RuleSetRow& row : kRuleSets) {
        // The loop does not stop at a match: it relies on one row for each rule set, as a later
        // duplicate would overwrite the earlier one. Without a matching row the plain defaults
        // come back.
        if (row.which != which)
            continue;
        // The override lets one row serve several records: CUpdate05 writes the StB07 limits under
        // two names.
        record.Vorschrift = vorschrift ? vorschrift : row.vorschrift;
        record.Fassung = row.fassung;
        record.eigene_Def = FALSE;
        // Value i goes through member pointer i. For LW16, i = 1 puts 15 into ED_DEATS and i = 27
        // puts 10 into vergueteter_ME.
        for (int i = 0; i < kLimitCount; ++i)
            record.*kLimitColumns[i] = row.limits[i];
        record.def_ZTVT_ID = row.defZtvtId;
        record.OptZTVA_2026 = row.optZtva2026;
        record.Option1 = row.option1;
    }
    return record;
}

ZTVT_Data BuiltInZtvtStB95()
{
    ZTVT_Data record;
    record.Fassung = "98";
    record.Vorschrift = "ZTVT - StB 95";
    record.eigene_Def = FALSE;
    record.ED_ATS = 2.5f;
    record.AD_ATS = 10.0f;
    return record;
}

ZTVT_Data BuiltInZtvtAsphaltoberbau()
{
    // Changes only the name and ED_ATS, so Fassung "98" and AD_ATS 10 come from the StB 95 record,
    // and a change there carries over to this one.
    ZTVT_Data record = BuiltInZtvtStB95();
    record.Vorschrift = "ZTVT - StB 95 (Asphaltoberbau)";
    record.ED_ATS = 3.0f;
    return record;
}

} // namespace korvalin
