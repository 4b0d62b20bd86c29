// The built-in layer types (mix types) a work item chooses for its surface,
// binder and base courses, and the kinds of foundation layer. They are fixed
// rows, not stored in the database; a work item stores only the ids.
//
// Each row has an id, a name and three integers whose meaning differs by
// table (see the accessors of CTable_Binderschicht, CTable_Deckschicht and
// CTable_Tragschicht). Rule flags: value 1 valid under the earlier rules,
// value 2 under the 2026 rules. The first row of each table is id 0 with an
// empty name: no layer of this kind.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

struct LayerTypeRow {
    SHORT id;
    const char* name;
    int first;
    int second;
    int third;
};

namespace korvalin {

// Binder course: grain size (mm), rule flags, marker (1 only on "AC 16 AuB"). Position = id.
inline constexpr int kBinderschichtRowCount = 10;
extern const LayerTypeRow kBinderschichtRows[kBinderschichtRowCount];

// Surface course: category, grain size (mm), rule flags; in walking order.
inline constexpr int kDeckschichtRowCount = 73;
extern const LayerTypeRow kDeckschichtRows[kDeckschichtRowCount];

// Base course: kind (1 none, 2 base course, 3 combined base and surface
// course), grain size (mm), flags (rule flags in values 1 and 2; value 8:
// exempt from the minimum-thickness check). Ids 0 to 19.
inline constexpr int kTragschichtRowCount = 20;
extern const LayerTypeRow kTragschichtRows[kTragschichtRowCount];

// Foundation layer: id = position, the integers are 0.
inline constexpr int kFundschichtRowCount = 4;
extern const LayerTypeRow kFundschichtRows[kFundschichtRowCount];

// The first row of the table with that id, or nullptr.
const LayerTypeRow* FindLayerRow(const LayerTypeRow* rows, int count, int id);

} // namespace korvalin

// Foundation-layer name of index 0 to 3 ("", "Ja", "HGT", "HGF"); empty otherwise.
CString FundschichtName(unsigned index);
