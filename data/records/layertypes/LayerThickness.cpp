// The four steps of the thickness computation: direct reading, one exact
// subtraction, subtraction over the best-fitting slots, and the final
// correction of the bits removed or still to remove.
#include "data/records/layertypes/LayerThickness.h"

namespace {

constexpr unsigned kNoExcess = 65535;

bool Touches(unsigned mask, unsigned set) { return (mask & set) != 0; }
unsigned Excess(unsigned mask, unsigned set) { return mask & ~set; }
bool Positive(double value) { return value > 0; }
double NotNegative(double value) { return value < 0 ? 0.0 : value; }

} // namespace

double LayerThickness(const float readings[5], const BYTE masks[5], BYTE layers)
{
    const unsigned a = layers;

    // 1. A slot that spans exactly within a gives its reading; else the slot
    //    with the smallest excess is the base.
    int baseSlot = -1;
    unsigned baseExcess = 0;
    for (int i = 0; i < 5; ++i) {
        if (!Touches(masks[i], a))
            continue;
        const unsigned excess = Excess(masks[i], a);
        if (excess == 0)
            return readings[i];
        if (baseSlot < 0 || excess < baseExcess) {
            baseSlot = i;
            baseExcess = excess;
        }
    }
    if (baseSlot < 0)
        return 0.0;
    const double base = readings[baseSlot];
    const unsigned rest = masks[baseSlot] ^ a;

    // 2. One slot spanning exactly the rest.
    if (Positive(base))
        for (int i = 0; i < 5; ++i)
            if (masks[i] == rest && Positive(readings[i]))
                return NotNegative(base - readings[i]);

    // 3. Subtract the best-fitting slots of the rest.
    unsigned best = kNoExcess;
    bool considered = false;
    double diff = 0.0;
    unsigned rest2 = 0;
    for (int i = 0; i < 5; ++i) {
        if (!Touches(masks[i], rest))
            continue;
        const unsigned excess = Excess(masks[i], rest);
        if (masks[i] != rest && !(excess < best))
            continue;
        considered = true;
        const unsigned remaining = masks[i] ^ rest;
        if (!Positive(readings[i]))
            return readings[i];
        if (!Positive(base))
            return base;
        diff = base - readings[i];
        if (remaining == 0)
            return NotNegative(diff);
        rest2 = remaining;
        best = excess;
    }
    if (!considered)
        return 0.0;

    // 4. The bits left in rest2 are still to be removed when they lie within
    //    rest (subtract, 0 when negative as every subtraction), or were removed
    //    twice when they lie outside (add back).
    const bool stillToRemove = (rest2 & ~rest) == 0;
    best = kNoExcess;
    for (int i = 0; i < 5; ++i) {
        if (!Touches(masks[i], rest2))
            continue;
        const unsigned excess = Excess(masks[i], rest2);
        if (masks[i] != rest2 && !(excess < best))
            continue;
        if (!Positive(readings[i]))
            return readings[i];
        if (!Positive(diff))
            return diff;
        if (masks[i] == rest2)
            return stillToRemove ? NotNegative(diff - readings[i]) : diff + readings[i];
        best = excess;
    }
    return 0.0;
}
