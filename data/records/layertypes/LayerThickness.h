// Layer thickness from the five readings of a measurement and the sheet's
// MessType masks. Each reading spans, from the surface, the layers of its
// slot's mask; a layer set's thickness is the reading whose mask covers it,
// less the readings of the layers above, in 64-bit arithmetic. A reading of
// -1 ("#", not determinable) or 0 met on the way is the result. No slot
// touching the set gives 0.
#pragma once

#include "platform/core/Types.h"

double LayerThickness(const float readings[5], const BYTE masks[5], BYTE layers);
