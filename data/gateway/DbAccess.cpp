// The document slot of the running program.
#include "data/gateway/DbAccess.h"

#include "data/gateway/CDb.h"
#include "data/text/CDbPfad.h"
#include "data/records/IReferenceLookup.h"

CString IDbDocument::GetProgramFolder() { return ::GetProgramFolder(); }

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

CString GetDocumentProgramFolder() { return g_document ? g_document->GetProgramFolder() : ::GetProgramFolder(); }

} // namespace korvalin
