// A measurement sheet of a work item: its stored row (Aufmassblatt_Data) and
// the operations on its layer slots, its order among the sheets of the work
// item and its numbering. A sheet not yet stored has Aufmassblatt_ID -1.
#pragma once

#include "data/records/AufmassblattFields.h"
#include "data/records/FieldList.h"

#include "platform/core/CArray.h"

class CBauleistung;
class ISheetStore;
struct CGeraetetyp;

struct Aufmassblatt_Data {
    KV_RECORD_BODY(Aufmassblatt_Data, KV_AUFMASSBLATT_FIELDS)
};

static_assert(Aufmassblatt_Data::kColumnCount == 29);

class CAufmassblatt;

// The sheets that a numbering moved up, as they were before, so that a
// failed insert of the new sheet can move them back.
using BlattNrShift = CArray<CAufmassblatt, const CAufmassblatt&>;

class CAufmassblatt : public Aufmassblatt_Data {
public:
    // Removes the bits from all five MessType entries.
    void ClearMessTypeBit(BYTE bits);
    // Any MessType entry shares a bit with the mask.
    bool HasMessTypeBit(BYTE mask) const;
    // MessType 0 in the slot of every layer the work item does not have.
    void ResetLayerFlags(const CBauleistung& work);
    // Prepares a new sheet of the work item.
    void InitFromBauleistung(const CBauleistung& work);

    // Name of the slot's layer combination; "" for a slot outside 0..4 or not measured.
    CString GetMessTypeName(unsigned slot) const;
    // Counter-pole name of the slot through the gateway; "" outside 0..4.
    CString GetGegenpolName(unsigned slot) const;
    // The sheet's gauge type through the gateway; cleared when it cannot be read.
    void GetGeraetetyp(CGeraetetyp& out) const;
    // The gauge type's Lastcalib, else the date of LastKalDate.
    CString GetKalibrierText(const CGeraetetyp& device) const;
    CString FormatAufgestelltAm() const;
    // Below Station_Anfang or above Station_Ende.
    bool IsOutsideRange(float station) const { return station < Station_Anfang || station > Station_Ende; }

    // The sheet order: start station, end station, which sub-item texts are
    // set (3, 2, 1), then the id. A sheet orders before itself, so this is
    // no strict order and must never be handed to a sort.
    bool IsBefore(const CAufmassblatt& other) const;
    // Gives this sheet its LfdNr among the stored sheets of the work item and
    // writes every stored sheet that orders after it with its number + 1.
    // When such a write fails the shifting stops there and this sheet takes
    // the number above the unmoved one, so no two sheets share a number.
    // With shifted, the moved sheets are appended as they were before the move.
    SHORT NextBlattNr(ISheetStore& db, LONG bauleistungId, BlattNrShift* shifted = nullptr);
};

// Moves the sheets of a numbering back to their former numbers, lowest first,
// so that no two sheets share a number on the way; false when a write failed.
bool RevertBlattNrShift(ISheetStore& db, const BlattNrShift& shifted);
