// The document slot of the running program.
#include "data/DbAccess.h"

#include "data/CDb.h"
#include "data/IReferenceLookup.h"

namespace korvalin {

namespace {
IDbDocument* g_document = nullptr;
}

// The document's gateway also answers the records' reference-data reads.
void SetDbDocument(IDbDocument* document)
{
    g_document = document;
    SetReferenceLookup(document ? document->GetDb() : nullptr);
}

IDbDocument* GetDbDocument() { return g_document; }

CDb* GetDb() { return g_document ? g_document->GetDb() : nullptr; }

} // namespace korvalin
