// How the opening of a database asks for an upgrade and shows its progress.
// The program runs the dialog CDialogUpdate (resource 161). A test may
// install an IUpdateDialog instead; without both the question goes through
// the message-box service (buttons "Ja" / "Nein") and no status line is
// shown. RunSchemaUpdate is what CDb::Open calls on the freshly opened
// working copy, before any table object exists.
#pragma once

#include "data/SchemaCheck.h"
#include "data/UpdateSession.h"

class CDb;

namespace korvalin {

class IUpdateDialog : public IUpdateProgress {
public:
    // The question for an outdated database; true for "Ja".
    virtual bool AskForUpdate() = 0;
};

// Used in place of CDialogUpdate while set; nullptr ends that.
void SetUpdateDialog(IUpdateDialog* dialog);

// The question's text in the message box.
inline constexpr const char* kUpdateQuestion = "Die Datenbank ist veraltet!\nSoll ein Update durchgeführt werden?";

// Checks the stored version; for an outdated file asks and upgrades.
SchemaCheck RunSchemaUpdate(CDb& db);

} // namespace korvalin
