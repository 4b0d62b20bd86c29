// The version check, the question and the upgrade as CDb::Open runs them:
// through the dialog CDialogUpdate when its template is loaded, else (a
// tool, a test without resources) through an installed IUpdateDialog or the
// message-box question.
#include "data/UpdateDialogService.h"

#include "data/CDialogUpdate.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/ResourceScript.h"
#include "res/resource.h"

namespace korvalin {

namespace {

class MessageBoxUpdateDialog : public IUpdateDialog {
public:
    bool AskForUpdate() override { return AfxMessageBox(kUpdateQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES; }
    void ShowStatus(const CString&) override {}
};

IUpdateDialog* g_dialog = nullptr;

IUpdateDialog& CurrentDialog()
{
    static MessageBoxUpdateDialog fallback;
    return g_dialog ? *g_dialog : fallback;
}

} // namespace

void SetUpdateDialog(IUpdateDialog* dialog) { g_dialog = dialog; }

SchemaCheck RunSchemaUpdate(CDb& db)
{
    if (!g_dialog && AfxFindDialogTemplate(IDD_UPDATE)) {
        CDialogUpdate dialog;
        dialog.m_pDb = &db;
        if (dialog.DoModal() == IDOK)
            return SchemaCheck::Current;
        return dialog.m_bFailed ? SchemaCheck::Failed : SchemaCheck::Declined;
    }
    UpdateSession session(db);
    switch (session.CheckVersion()) {
    case VersionCheck::Current:
        return SchemaCheck::Current;
    case VersionCheck::Failed:
        return SchemaCheck::Failed;
    case VersionCheck::Outdated:
        break;
    }
    IUpdateDialog& dialog = CurrentDialog();
    if (!dialog.AskForUpdate())
        return SchemaCheck::Declined;
    return session.Run(dialog) ? SchemaCheck::Current : SchemaCheck::Failed;
}

} // namespace korvalin
