// Five layer masks, 0 for a free slot: the measured layers of a gauge
// import's sheet, filled in the order the masks are added.
#pragma once

#include "platform/core/Types.h"

struct SchichtCodeSet {
    BYTE m_Codes[5] = {};

    // Nothing when the code is already there (0 too while a slot is free);
    // else into the first free slot; dropped when none is free.
    void Add(BYTE code)
    {
        for (BYTE c : m_Codes)
            if (c == code)
                return;
        for (BYTE& c : m_Codes)
            if (c == 0) {
                c = code;
                return;
            }
    }
    void Clear()
    {
        for (BYTE& c : m_Codes)
            c = 0;
    }
    bool Contains(BYTE code) const
    {
        for (BYTE c : m_Codes)
            if (c == code)
                return true;
        return false;
    }
    // First slot holding the code, else -1.
    int IndexOf(BYTE code) const
    {
        for (int i = 0; i < 5; ++i)
            if (m_Codes[i] == code)
                return i;
        return -1;
    }
};
