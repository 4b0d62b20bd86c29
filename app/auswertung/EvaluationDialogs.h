// The remark and billing-area dialogs as the evaluation view opens them,
// each through one call, on the view's evaluation.
#pragma once

#include "platform/core/Types.h"

class CAuswertung;

namespace korvalin {

// IDOK when the remarks were changed.
INT_PTR RunBemerkungenDialog(CAuswertung& auswertung);
// IDOK when a billing area restricted the evaluation's range.
INT_PTR RunAbrBereichDialog(CAuswertung& auswertung);

} // namespace korvalin
