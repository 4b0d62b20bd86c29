// How the opening of a database asks for an upgrade and shows its progress.
// The program installs its update dialog (CDialogUpdate, resource 161) as the
// update window; a test may install an IUpdateDialog instead. Without both
// the question goes through the message-box service (buttons "Ja" / "Nein")
// and no status line is shown. RunSchemaUpdate is what CDb::Open calls on the
// freshly opened working copy, before any table object exists.
#pragma once

#include "data/upgrade/SchemaCheck.h"
#include "data/upgrade/UpdateSession.h"

class CDb;

namespace korvalin {

class IUpdateDialog : public IUpdateProgress {
public:
    // The question for an outdated database; true for "Ja".
    virtual bool AskForUpdate() = 0;
};

// Used in place of the update window while set; nullptr ends that.
void SetUpdateDialog(IUpdateDialog* dialog);

// A window that runs the check, the question and the upgrade itself. It
// returns false when it cannot be shown (no dialog template loaded); the
// opening then asks through the message box.
using UpdateWindow = bool (*)(CDb& db, SchemaCheck& outcome);
void SetUpdateWindow(UpdateWindow window);

// The question's text in the message box.
inline constexpr const char* kUpdateQuestion = "Die Datenbank ist veraltet!\nSoll ein Update durchgeführt werden?";

// Checks the stored version; for an outdated file asks and upgrades.
SchemaCheck RunSchemaUpdate(CDb& db);

} // namespace korvalin
