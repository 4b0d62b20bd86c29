// Client and contractor of a billing area.
#include "data/records/CAbrBereich.h"

#include "data/records/CAG.h"
#include "data/records/IReferenceLookup.h"

// Resolves the client and contractor ids of a billing area to full records. Both getters ask for
// the current reference lookup at each call and hand it the stored id; nothing is cached in the
// area, so a changed id takes effect at the next call.
CAbrBereich::~CAbrBereich() = default;

void CAbrBereich::GetAG(CAG& out) const
{
    IReferenceLookup* db = GetReferenceLookup();
    // Without a lookup the caller's record is still overwritten, with id 0 and empty texts, so a
    // reused record does not keep the client of an earlier area.
    if (db == nullptr)
        out.Clear();
    else
        db->GetAG(out, Auftraggeber_ID);
}

void CAbrBereich::GetAN(CAN& out) const
{
    IReferenceLookup* db = GetReferenceLookup();
    // Same rule as in GetAG: the contractor record is cleared, not left as it was, when there is
    // no lookup.
    if (db == nullptr)
        out.Clear();
    else
        db->GetAN(out, Auftragnehmer_ID);
}
