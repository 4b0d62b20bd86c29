// The built-in rule sets that come with the program: the ZTV T and ZTV
// Asphalt records that the schema upgrade writes and that a fresh database
// gets, as data tables with their limit values, and the name of the built-in
// TP D. Plain data: nothing here touches a database.
#pragma once

#include "data/records/ZTVA_Data.h"
#include "data/records/ZTVT_Data.h"

namespace korvalin {

enum class BuiltInZtva {
    StB07,             // version 1.7, Fassung "07"
    Family0713,        // version 2.6, "ZTV Asphalt - StB 07 / 13" and its two siblings
    LW16,              // "ZTV LW 16"
    BEA,               // "ZTV BEA"
    StB26Teil1,        // "ZTV Asphalt - StB 26, Teil 1"
    StB26Teil1Vollgeb, // "ZTV Asphalt - StB 26, Teil 1 (Vollgeb. Oberbau)"
    StB26Teil2,        // "ZTV Asphalt - StB 26, Teil 2"
};

// The rule set on the ZTVA_Data defaults, id 0, eigene_Def false; with the
// given Vorschrift, or the rule set's own one when vorschrift is null.
ZTVA_Data BuiltInZtvaRecord(BuiltInZtva which, const char* vorschrift = nullptr);

// "ZTVT - StB 95" (ED_ATS 2.5) and "ZTVT - StB 95 (Asphaltoberbau)" (3.0), Fassung "98", id 0.
ZTVT_Data BuiltInZtvtStB95();
ZTVT_Data BuiltInZtvtAsphaltoberbau();

// The TP D rule set that files of version 1.0 carry as the built-in one.
inline constexpr const char* kTpdStB89Vorschrift = "TPD - StB 89";
inline constexpr const char* kTpdStB89Fassung = "89";

} // namespace korvalin
