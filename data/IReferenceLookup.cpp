// The one registered reference-data gateway.
#include "data/IReferenceLookup.h"

namespace {
IReferenceLookup* g_lookup = nullptr;
}

IReferenceLookup* GetReferenceLookup() { return g_lookup; }

void SetReferenceLookup(IReferenceLookup* lookup) { g_lookup = lookup; }
