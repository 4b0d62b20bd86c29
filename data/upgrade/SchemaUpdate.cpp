// The version check, the question and the upgrade as CDb::Open runs them:
// through the installed update window when it can be shown, else (a tool, a
// test without resources) through an installed IUpdateDialog or the
// message-box question.
#include "data/upgrade/SchemaUpdate.h"

#include "platform/core/MessageBox.h"

namespace korvalin {

namespace {

class MessageBoxUpdateDialog : public IUpdateDialog {
public:
    bool AskForUpdate() override { return AfxMessageBox(kUpdateQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES; }
    void ShowStatus(const CString&) override {}
};

IUpdateDialog* g_dialog = nullptr;
UpdateWindow g_window = nullptr;

IUpdateDialog& CurrentDialog()
{
    static MessageBoxUpdateDialog fallback;
    return g_dialog ? *g_dialog : fallback;
}

} // namespace

void SetUpdateDialog(IUpdateDialog* dialog) { g_dialog = dialog; }

void SetUpdateWindow(UpdateWindow window) { g_window = window; }

SchemaCheck RunSchemaUpdate(CDb& db)
{
    SchemaCheck outcome = SchemaCheck::Failed;
    if (!g_dialog && g_window && g_window(db, outcome))
        return outcome;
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
