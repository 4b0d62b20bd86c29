/*
 * Decides by table lookup whether a combo offers a layer type: OfferLayerRow finds the combo's
 * entry and applies the predicate of the case to the row's id, name and regular flag.
 */
#include "dialogs/workitems/LayerComboFilter.h"

namespace {

using Rule = bool (*)(const LayerRow&);

bool Named(const LayerRow& r) { return r.name && *r.name; }

struct ComboRules {
    LayerCombo combo;
    Rule gemessen;
    Rule alt;
    Rule sonst;
};

// The cases overlap and differ per combo. For Deckschicht an unnamed row with id 7 fails gemessen
// and alt but passes sonst; id 0 passes alt and sonst, id 3 only alt.
const ComboRules kRules[] = {
    {LayerCombo::Deckschicht, [](const LayerRow& r) { return Named(r) && r.id > 4; },
     [](const LayerRow& r) { return r.id <= 4; }, [](const LayerRow& r) { return r.id <= 0 || r.id > 4; }},
    {LayerCombo::Binderschicht, [](const LayerRow& r) { return Named(r) && r.id > 2; },
     [](const LayerRow& r) { return r.id <= 2; }, [](const LayerRow& r) { return r.id < 1 || r.id > 2; }},
    {LayerCombo::Tragschicht1, [](const LayerRow& r) { return r.regular && Named(r); },
     [](const LayerRow& r) { return r.id <= 2; }, [](const LayerRow& r) { return r.regular; }},
    {LayerCombo::Tragschicht2, [](const LayerRow& r) { return r.regular && Named(r); },
     [](const LayerRow& r) { return r.regular; }, [](const LayerRow& r) { return r.regular; }},
};

} // namespace

bool OfferLayerRow(LayerCombo combo, LayerCase which, const LayerRow& row)
{
    for (const ComboRules& rules : kRules)
        if (rules.combo == combo)
            return which == LayerCase::Gemessen ? rules.gemessen(row)
                   : which == LayerCase::Alt    ? rules.alt(row)
                                                : rules.sonst(row);
    // A combo without an entry in kRules offers nothing.
    return false;
}
