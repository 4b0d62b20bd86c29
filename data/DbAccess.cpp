// The document slot of the running program.
#include "data/DbAccess.h"

namespace korvalin {

namespace {
IDbDocument* g_document = nullptr;
}

void SetDbDocument(IDbDocument* document) { g_document = document; }

IDbDocument* GetDbDocument() { return g_document; }

CDb* GetDb() { return g_document ? g_document->GetDb() : nullptr; }

} // namespace korvalin
