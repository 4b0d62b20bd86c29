// The way every part of the program reaches the one database gateway: the
// document registers itself at the very start of its creation, before it
// opens the database, and GetDb asks it for the address of its CDb. The
// application shell's CKorvalinApp::GetDocument/GetDb read the same slot.
#pragma once

#include "platform/core/CString.h"

class CDb;

// What the data code needs of the document.
class IDbDocument {
public:
    virtual CDb* GetDb() = 0;
    // Where the page heads find "Logo.bmp" and "Logor.bmp": the folder of
    // the running program unless the document says otherwise. Ends with "/".
    virtual CString GetProgramFolder();

protected:
    ~IDbDocument() = default;
};

namespace korvalin {

// The document sets itself; its destructor sets nullptr so that no caller
// reaches a destroyed gateway.
void SetDbDocument(IDbDocument* document);
IDbDocument* GetDbDocument();
// The document's CDb, or nullptr before the document exists.
CDb* GetDb();
// The document's program folder, or the running program's without a document.
CString GetDocumentProgramFolder();

} // namespace korvalin
