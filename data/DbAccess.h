// The way every part of the program reaches the one database gateway: the
// document registers itself at the very start of its creation, before it
// opens the database, and GetDb asks it for the address of its CDb. The
// application shell's CKorvalinApp::GetDocument/GetDb read the same slot.
#pragma once

class CDb;

// What the data code needs of the document.
class IDbDocument {
public:
    virtual CDb* GetDb() = 0;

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

} // namespace korvalin
