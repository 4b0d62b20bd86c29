// CBaumassnahmeImport: the command that imports a transfer file as a new
// project. It asks for the file (CFileDialogImport checks it with the
// reader), reads it whole, settles a name conflict with dialog 158 and
// stores it through TransferImport, which keeps nothing of a failed import.
#pragma once

#include "platform/core/CString.h"

class CDb;

class CBaumassnahmeImport {
public:
    void Import();
    // The path of a valid transfer file, or empty.
    CString AskFileName();

    CDb* m_pDb = nullptr;
};
