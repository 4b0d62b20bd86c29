// The Flags word of a work item, also the defaults for new work items in the
// defaults row. Each constant is the bit's value.
#pragma once

#include "platform/core/Types.h"

enum : LONG {
    FLAG_KOMMUNALE_STRASSEN = 1,   // "Kommunale Straßen mit Randbefestigungen über 1.000 m²"
    FLAG_DECKSCHICHT_UEBER_50 = 2, // "Asphaltdeckschichten mit mehr als 50 kg/m²"
    FLAG_DECKSCHICHT_BIS_50 = 4,   // "Asphaltdeckschichten bis zu 50 kg/m²"
    FLAG_ZWEISTUFIGER_AUFBAU = 8,  // "Zweistufiger Aufbau, 1. Baustufe"
    FLAG_ABSTEIGEND = 16,          // stations run descending ("Absteigend")
    FLAG_BK32 = 32,                // "Bk 3,2"
};

namespace korvalin {

inline bool TestFlagBits(LONG flags, LONG mask) { return (flags & mask) != 0; }
inline void SetFlagBits(LONG& flags, LONG mask, bool on)
{
    if (on)
        flags |= mask;
    else
        flags &= ~mask;
}

} // namespace korvalin
