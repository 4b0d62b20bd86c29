#include "data/dialogs/UpdateDialogService.h"

#include "data/dialogs/CDialogUpdate.h"
#include "data/upgrade/SchemaUpdate.h"

#include "platform/ui/rc/ResourceScript.h"
#include "res/resource.h"

namespace korvalin {

namespace {

// Shown only with its template loaded: a tool or a test without resources asks through the message box.
bool RunUpdateDialog(CDb& db, SchemaCheck& outcome)
{
    if (!AfxFindDialogTemplate(IDD_UPDATE))
        return false;
    CDialogUpdate dialog;
    dialog.m_pDb = &db;
    if (dialog.DoModal() == IDOK)
        outcome = SchemaCheck::Current;
    else
        outcome = dialog.m_bFailed ? SchemaCheck::Failed : SchemaCheck::Declined;
    return true;
}

} // namespace

void InstallUpdateDialog() { SetUpdateWindow(&RunUpdateDialog); }

} // namespace korvalin
