#include "app/WorkingCopy.h"

#include "data/gateway/CDb.h"
#include "platform/core/FileOps.h"
#include "platform/core/FileSystem.h"
#include "platform/core/MessageBox.h"

namespace {

void ShowSaveFailed() { AfxMessageBox("Die Datenbank konnte nicht gespeichert werden!\n", MB_OK | MB_ICONERROR); }

} // namespace

WorkingCopy::Prepared WorkingCopy::Prepare() const
{
    CString temp = TempPath();
    HANDLE file = CreateFileA(temp, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return Prepared::Reused;
    }
    if (CopyFileA(MainPath(), temp, TRUE))
        return Prepared::Copied;
    return GetFileAttributesA(MainPath()) == INVALID_FILE_ATTRIBUTES ? Prepared::NoMainDatabase : Prepared::InUse;
}

WorkingCopy::Saved WorkingCopy::Save(CDb& db, const CString& password) const
{
    CString main = AfxNormalizePath(MainPath());
    CString old = AfxNormalizePath(OldPath());
    db.Close();

    CString fresh = AfxCopyToNewFile(TempPath(), main + ".neu-");
    bool saved = false;
    if (fresh.IsEmpty()) {
        ShowSaveFailed();
    } else {
        DeleteFileA(old);
        bool kept = MoveFileA(main, old) != FALSE;
        if (!kept)
            AfxMessageBox("Datei " + MainPath() + " kann nicht umbenannt werden!", MB_OK | MB_ICONERROR);
        if (FileOps::Rename(fresh, main)) {
            saved = true;
            // The new main database is complete and in place; a folder that
            // cannot be flushed changes nothing of that.
            FileOps::SyncFolder(AfxNormalizePath(m_strFolder));
        } else {
            FileOps::Unlink(fresh);
            if (kept && GetFileAttributesA(main) == INVALID_FILE_ATTRIBUTES)
                FileOps::RenameNoReplace(old, main);
            ShowSaveFailed();
        }
    }

    if (!db.Open(TempPath(), password))
        return Saved::ReopenFailed;
    return saved ? Saved::Ok : Saved::Failed;
}
