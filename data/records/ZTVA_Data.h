// A ZTV Asphalt rule set, the row of table ZTV_Asphalt. A new record carries
// the rule-set defaults (SetDefaults); equality ignores the id.
#pragma once

#include "data/records/FieldList.h"
#include "data/records/ZTVAFields.h"

struct ZTVA_Data {
    KV_RECORD_BODY(ZTVA_Data, KV_ZTVA_FIELDS)

    void SetDefaults() { *this = ZTVA_Data(); }

    // Bit 0 of OptZTVA_2026: the 2026 rules apply ("Auswert. nach ZTV A-Stb 25").
    bool IsZtva2026() const { return (OptZTVA_2026 & 1) != 0; }
    // Bit 0 of Option1: "Voll geb. Oberbau"; the other bits stay.
    bool IsVollGebOberbau() const { return (Option1 & 1) != 0; }
    void SetVollGebOberbau(bool on);

    // Not user-defined and Vorschrift contains "ZTV Asphalt".
    bool IsZTVAsphalt() const;
    // User-defined, Fassung empty, "94" or "98", or Vorschrift "ZTV BEA".
    bool IsAltFassung() const;
    // Vorschrift, then " (Fassung <Fassung>)" when there is an edition.
    CString GetTitle() const;
};

static_assert(ZTVA_Data::kColumnCount == 36);
