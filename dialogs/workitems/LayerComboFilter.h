// Which layer types the work-item editor offers in its four layer combos:
// one rule per combo and case (the layer has measured values, an old work
// item, any other), on the type's id, name and regularity.
#pragma once

enum class LayerCombo { Deckschicht, Binderschicht, Tragschicht1, Tragschicht2 };

struct LayerRow {
    int id;
    const char* name;
    bool regular; // base courses only
};

enum class LayerCase { Gemessen, Alt, Sonst };

bool OfferLayerRow(LayerCombo combo, LayerCase which, const LayerRow& row);
