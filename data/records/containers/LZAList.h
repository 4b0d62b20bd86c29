// The position labels of a work item's position-to-axis scheme, in order.
#pragma once

#include "platform/core/CArray.h"

class LZAList : public CStringArray {
    DECLARE_DYNAMIC(LZAList)
public:
    // Appends the label unless an equal text (exact, case-sensitive) is in the
    // list; true when it appended.
    bool AddUnique(const CString& label);
};
