// The one registered reference-data gateway.
#include "data/records/IReferenceLookup.h"

#include "data/records/CAG.h"

namespace {
// Not owned: the gateway must outlive its registration, so pass nullptr to SetReferenceLookup
// before destroying it.
IReferenceLookup* g_lookup = nullptr;
}

IReferenceLookup* GetReferenceLookup() { return g_lookup; }

void SetReferenceLookup(IReferenceLookup* lookup) { g_lookup = lookup; }

void LookupAGAdresse(int id, CString& line1, CString& line2, CString& line3)
{
    CAG ag;
    // The null test comes first and guards the call; after a failed read, Clear discards whatever
    // the gateway had already filled in.
    if (g_lookup == nullptr || !g_lookup->GetAG(ag, id))
        ag.Clear();
    line1 = ag.AG1;
    line2 = ag.AG2;
    line3 = ag.AG3;
}

void LookupANAdresse(int id, CString& line1, CString& line2, CString& line3)
{
    CAN an;
    if (g_lookup == nullptr || !g_lookup->GetAN(an, id))
        an.Clear();
    line1 = an.AN1;
    line2 = an.AN2;
    line3 = an.AN3;
}
