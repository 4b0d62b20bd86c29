// The project import command.
#include "exchange/dialogs/CBaumassnahmeImport.h"

#include "exchange/TransferImport.h"
#include "exchange/TransferReader.h"
#include "exchange/dialogs/CDialogBMVorhanden.h"
#include "exchange/dialogs/CFileDialogImport.h"

#include "data/gateway/CDb.h"
#include "data/gateway/DbAccess.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/WinMessages.h"

#include <string>

using namespace korvalin::transfer;

namespace {

constexpr const char kFilter[] = "Importdatei (*.kvx)|*kvx|Alle Dateien (*.*)|*.*||";
constexpr const char kNotATransferFile[] =
    "Die ausgewählte Datei ist keine Korvalin-Exportdatei\nund kann daher nicht importiert werden!";

// Handed to TransferImport::Run as its callback. The name goes in as the one in conflict and is
// changed only for CONFLICT_RENAME.
int AskNameConflict(CString& name)
{
    CDialogBMVorhanden dialog;
    dialog.m_strName = name;
    dialog.DoModal();
    if (dialog.m_nResult == CONFLICT_RENAME)
        name = dialog.m_strName;
    // The decision is read from m_nResult and not from the return value of DoModal; a negative
    // value counts as a cancel.
    return dialog.m_nResult < 0 ? CONFLICT_CANCEL : dialog.m_nResult;
}

} // namespace

CString CBaumassnahmeImport::AskFileName()
{
    CFileDialogImport dialog("kvx", "*.kvx", kFilter, "Baumaßnahme importieren", nullptr);
    if (dialog.DoModal() != IDOK)
        return CString();
    // The empty path covers both a cancelled dialog and a file the dialog did not accept; only the
    // second gets a message.
    if (dialog.m_bValid)
        return dialog.GetPathName();
    AfxMessageBox(kNotATransferFile, MB_OK);
    return CString();
}

void CBaumassnahmeImport::Import()
{
    m_pDb = korvalin::GetDb();
    if (!m_pDb)
        return;
    const CString path = AskFileName();
    if (path.IsEmpty())
        return;
    // Declared outside the block, so that the wait cursor is gone before a message or the name
    // dialog appears.
    TransferReadResult read;
    {
        CWaitCursor wait;
        std::string bytes;
        // A failed read becomes a problem of the whole file, so the one test of IsValid covers it
        // as well.
        if (ReadFileBytes(path, bytes))
            read = ReadTransferFile(bytes);
        else
            read.problems.push_back({0, "Die Datei kann nicht gelesen werden"});
    }
    // The file changed after the dialog checked it.
    if (!read.IsValid()) {
        AfxMessageBox(kNotATransferFile, MB_OK);
        return;
    }
    // Takes the records over by move, so read.file must not be used afterwards.
    TransferImport import(*m_pDb, std::move(read.file));
    // Only Failed is reported here; the other results end without a message.
    if (import.Run(AskNameConflict) == ImportResult::Failed)
        AfxMessageBox(kNotImportedMessage, MB_ICONWARNING);
}
