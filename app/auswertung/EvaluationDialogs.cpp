#include "app/auswertung/EvaluationDialogs.h"

#include "platform/core/MessageBox.h"

namespace korvalin {

// The remark and billing-area dialogs are not part of the program yet; the
// view greys both commands through BemerkungenDialogsAvailable until then.
bool BemerkungenDialogsAvailable() { return false; }

INT_PTR RunBemerkungenDialog(CAuswertung&) { return IDCANCEL; }

INT_PTR RunAbrBereichDialog(CAuswertung&) { return IDCANCEL; }

} // namespace korvalin
