// The sheet reads and writes that numbering a new measurement sheet needs.
// The database gateway implements it with the same signatures.
#pragma once

#include "platform/core/Types.h"

class CAufmassblatt;

class ISheetStore {
public:
    // Number of sheets of the work item; database errors pass to the caller.
    virtual LONG GetAufmassblattCount(LONG bauleistungId) = 0;
    // The sheet with the record's Bauleistung_ID and LfdNr; false when none.
    virtual bool GetAufmassblattByNr(CAufmassblatt& sheet) = 0;
    // Writes the sheet by its id; unless forced, an unchanged row stays as it is.
    virtual bool UpdateAufmassblatt(CAufmassblatt& sheet, bool force) = 0;

protected:
    ~ISheetStore() = default;
};
