// The 19 allowed layer combinations of a sheet slot ("Messsystematik"): the
// names the sheet editors offer for a slot's MessType, with their layer bit sets.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

struct MesssystematikRow {
    const char* name;
    BYTE mask;
};

inline constexpr int kMesssystematikCount = 19;
extern const MesssystematikRow kMesssystematik[kMesssystematikCount];

// Name of the first row with that mask; empty when no row has it.
CString MessTypeText(BYTE mask);
