// Layer slots, sheet order and numbering of a measurement sheet.
#include "data/records/CAufmassblatt.h"

#include "data/records/CBauleistung.h"
#include "data/records/CGeraetetyp.h"
#include "data/text/DateText.h"
#include "data/records/IReferenceLookup.h"
#include "data/gateway/ISheetStore.h"
#include "data/records/layertypes/LayerBits.h"
#include "data/records/layertypes/Messsystematik.h"

namespace {

// Each layer of a work item: its type id, its bit and the sheet slot it owns,
// in the order the preparation of a new sheet clears them.
struct SlotLayer {
    // A pointer to member lets one loop test any layer of a work item: work.*typeId reads that
    // layer's id, and 0 means the work item lacks the layer.
    SHORT Bauleistung_Data::*typeId;
    BYTE bit;
    int slot;
};
const SlotLayer kSlotLayers[] = {
    {&Bauleistung_Data::Deckschicht_ID, LAYER_DS, SLOT_DS},
    {&Bauleistung_Data::Binderschicht_ID, LAYER_BS, SLOT_BS},
    {&Bauleistung_Data::Tragschicht2_ID, LAYER_TS2, SLOT_TS2},
    {&Bauleistung_Data::Tragschicht_ID, LAYER_TS1, SLOT_TS1},
    {&Bauleistung_Data::Fundschicht_ID, LAYER_FS, SLOT_FS},
};

// -1 before, 1 after, 0 when the rule does not separate the two.
int CompareEmptiness(const CString& a, const CString& b)
{
    // Only set against empty counts, never the wording: "" against "x" gives 1, so the sheet
    // without the text goes last, while "a" against "b" gives 0.
    if (!b.IsEmpty() && a.IsEmpty())
        return 1;
    if (b.IsEmpty() && !a.IsEmpty())
        return -1;
    return 0;
}

} // namespace

void CAufmassblatt::ClearMessTypeBit(BYTE bits)
{
    for (BYTE& mask : MessType)
        mask = BYTE(mask & ~bits);
}

bool CAufmassblatt::HasMessTypeBit(BYTE mask) const
{
    for (BYTE entry : MessType)
        if ((entry & mask) != 0)
            return true;
    return false;
}

void CAufmassblatt::ResetLayerFlags(const CBauleistung& work)
{
    // Only the slot owned by a missing layer is cleared; that layer's bit stays in the other
    // slots, unlike in InitFromBauleistung.
    for (const SlotLayer& layer : kSlotLayers)
        if (work.*layer.typeId == 0)
            MessType[layer.slot] = 0;
}

void CAufmassblatt::InitFromBauleistung(const CBauleistung& work)
{
    Bauleistung_ID = work.Bauleistung_ID;
    Ort.Empty();
    PruefOK = 0;
    // A starting value only; NextBlattNr replaces it with the number that fits the sheet order.
    LfdNr = 1;
    Station_Anfang = work.Station_Anfang;
    Station_Ende = work.Station_Ende;
    for (const SlotLayer& layer : kSlotLayers)
        if (work.*layer.typeId == 0) {
            // An entry can combine the bits of several layers, so the missing layer's bit goes
            // from all slots. Its own slot is then zeroed as well, because bits of other layers
            // could remain there.
            ClearMessTypeBit(layer.bit);
            MessType[layer.slot] = 0;
        }
    GeraeteTyp_ID = work.Geraetetyp_ID;
}

CString CAufmassblatt::GetMessTypeName(unsigned slot) const
{
    // The slot is unsigned, so a negative number passed in becomes a huge one and this single
    // comparison rejects it before the array is read.
    if (slot >= unsigned(SLOT_COUNT) || MessType[slot] == 0)
        return CString();
    return MessTypeText(MessType[slot]);
}

CString CAufmassblatt::GetGegenpolName(unsigned slot) const
{
    IReferenceLookup* db = GetReferenceLookup();
    if (slot >= unsigned(SLOT_COUNT) || db == nullptr)
        return CString();
    return db->GetGegenpolName(Gegenpol[slot]);
}

void CAufmassblatt::GetGeraetetyp(CGeraetetyp& out) const
{
    IReferenceLookup* db = GetReferenceLookup();
    if (db == nullptr || !db->GetGeraetetyp(out, GeraeteTyp_ID))
        out.Clear();
}

CString CAufmassblatt::GetKalibrierText(const CGeraetetyp& device) const
{
    if (!device.Lastcalib.IsEmpty())
        return device.Lastcalib;
    return FormatDate(LastKalDate);
}

CString CAufmassblatt::FormatAufgestelltAm() const { return FormatDate(aufgestellt_am); }

bool CAufmassblatt::IsBefore(const CAufmassblatt& other) const
{
    if (Station_Anfang > other.Station_Anfang)
        return false;
    if (Station_Anfang < other.Station_Anfang)
        return true;
    if (Station_Ende > other.Station_Ende)
        return false;
    if (Station_Ende < other.Station_Ende)
        return true;
    const CString Aufmassblatt_Data::*const texts[] = {
        &Aufmassblatt_Data::Teilleistung3,
        &Aufmassblatt_Data::Teilleistung2,
        &Aufmassblatt_Data::Teilleistung1,
    };
    // The first text that separates the sheets decides, so Teilleistung3 outweighs the other two.
    // A sheet that has it set goes before one that does not, whatever Teilleistung2 and
    // Teilleistung1 hold.
    for (const CString Aufmassblatt_Data::*text : texts) {
        const int order = CompareEmptiness(this->*text, other.*text);
        if (order != 0)
            return order < 0;
    }
    // On a full tie the lower id goes first, so a new sheet with id -1 goes before a stored one
    // with id 7.
    return !(other.Aufmassblatt_ID < Aufmassblatt_ID);
}

SHORT CAufmassblatt::NextBlattNr(ISheetStore& db, LONG bauleistungId, BlattNrShift* shifted)
{
    const LONG count = db.GetAufmassblattCount(bauleistungId);
    // Walking down from the highest number keeps k + 1 free for each move. With three sheets and a
    // new one that belongs after the first, 3 becomes 4, 2 becomes 3, and the new sheet gets 2.
    for (LONG k = count; k >= 1; --k) {
        CAufmassblatt stored;
        stored.Bauleistung_ID = bauleistungId;
        stored.LfdNr = SHORT(k);
        if (!db.GetAufmassblattByNr(stored))
            continue;
        // The first stored sheet that does not order after this one ends the walk, which relies on
        // the lower numbers already being in sheet order.
        if (!IsBefore(stored)) {
            LfdNr = SHORT(k + 1);
            return LfdNr;
        }
        CAufmassblatt moved = stored;
        moved.LfdNr = SHORT(k + 1);
        if (!db.UpdateAufmassblatt(moved, false)) {
            // Sheet k keeps its number, so k + 1 is the free one: order gives way to unique numbers.
            LfdNr = SHORT(k + 1);
            return LfdNr;
        }
        // Recorded only once the write has succeeded, and with the old number. The list therefore
        // runs from the highest number to the lowest.
        if (shifted)
            shifted->Add(stored);
    }
    // Reached when no stored sheet stopped the walk, which includes a work item without sheets.
    LfdNr = 1;
    return LfdNr;
}

bool RevertBlattNrShift(ISheetStore& db, const BlattNrShift& shifted)
{
    bool ok = true;
    // The list holds the highest number first, so it is read from its end. After 3 became 4 and 2
    // became 3, the first write restores 2 and frees 3 for the other sheet. The signed index
    // starts at -1 for an empty list, which skips the loop.
    for (INT_PTR i = shifted.GetSize() - 1; i >= 0; --i) {
        CAufmassblatt sheet = shifted[i];
        if (!db.UpdateAufmassblatt(sheet, false))
            ok = false;
    }
    return ok;
}
