// The column or row stops of a report page grid, with the positions between
// them that the pages ask for. Stops are written with set-at-grow, so stops
// beyond the last ones written keep their older values.
#pragma once

#include "platform/core/CArray.h"
#include "platform/core/Types.h"

class CTabulatorArray : public CArray<long, long> {
public:
    int m_nLeftOffset = 100;
    int m_nRightOffset = 100;

    // Stop i plus the left offset, minus the right offset.
    long GetLeft(int i) const { return GetAt(i) + m_nLeftOffset; }
    long GetRight(int i) const { return GetAt(i) - m_nRightOffset; }
    // q per cent of the way from stop i + r (q = 0) to stop i (q = 100).
    long GetAtPercent(int i, int q, int r) const;
    // The middle between stop i and stop i + n.
    long GetCenter(int i, int n) const;
};
