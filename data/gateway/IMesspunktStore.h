// What the measuring-point list and the measurement cursor read and write of
// the database: the work item, its sheets, their measurements and the
// measuring points, and the database their own recordsets open on. The
// database gateway implements it with the same signatures, so the list and
// the cursor need not know the gateway.
#pragma once

#include "platform/core/Types.h"

class CAufmassblatt;
class CBauleistung;
class CDaoDatabase;
class CMessung;
struct Messpunkt_Data;

class IMesspunktStore {
public:
    virtual CDaoDatabase& GetDatabase() = 0;
    // The work item with its rule sets; false when it is missing.
    virtual bool LoadBauleistung(CBauleistung& record, LONG id) = 0;
    virtual bool GetAufmassblatt(CAufmassblatt& sheet) = 0;
    // The measurement row, then station and label of the work item's point.
    virtual bool GetMessung(CMessung& measurement, LONG bauleistungId) = 0;
    virtual bool ReadMesspunktData(LONG bauleistungId, float lfdNr, Messpunkt_Data& row) = 0;
    virtual bool UpdateMessung(CMessung measurement, bool* changed) = 0;
    virtual bool AddMessung(const CMessung& measurement) = 0;
    virtual bool UpdateMesspunktData(Messpunkt_Data& row, bool* changed) = 0;
    virtual bool AppendMesspunktData(Messpunkt_Data& row) = 0;
    virtual bool DeleteMessung(LONG sheetId, float lfdNr) = 0;
    virtual bool DeleteMesspunkt(LONG bauleistungId, float lfdNr) = 0;

protected:
    ~IMesspunktStore() = default;
};
