// The deduction wizard as the evaluation view starts it: the first page on
// the view's copy of the work item and its evaluation, and after the
// wizard the hand-over to the print preview of the deduction report when
// the result page asked for it. The view provides the preview.
#pragma once

#include "platform/core/Types.h"

class CAuswertung;
class CBauleistung;

class IAbzugVorschau {
public:
    // Opens the print preview of the deduction report.
    virtual void ZeigeAbzugVorschau() = 0;

protected:
    ~IAbzugVorschau() = default;
};

namespace korvalin {

// The result of the first page (IDOK once it was left forward). After IDOK
// the preview is requested when the result page chose "Druckvorschau", and
// the work item is reloaded from the database.
INT_PTR RunAbzugWizard(CAuswertung& auswertung, CBauleistung& bauleistung, bool autoWeiter,
                       IAbzugVorschau* vorschau);

} // namespace korvalin
