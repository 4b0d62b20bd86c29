// Client and contractor of a billing area.
#include "data/CAbrBereich.h"

#include "data/CAG.h"
#include "data/IReferenceLookup.h"

// Fetches the client or contractor record by its stored id through the reference lookup; without a
// lookup the caller's record is cleared, so no old contents remain.
CAbrBereich::~CAbrBereich() = default;

void CAbrBereich::GetAG(CAG& out) const
{
    IReferenceLookup* db = GetReferenceLookup();
    if (db == nullptr)
        out.Clear();
    else
        db->GetAG(out, Auftraggeber_ID);
}

void CAbrBereich::GetAN(CAN& out) const
{
    IReferenceLookup* db = GetReferenceLookup();
    if (db == nullptr)
        out.Clear();
    else
        db->GetAN(out, Auftragnehmer_ID);
}
