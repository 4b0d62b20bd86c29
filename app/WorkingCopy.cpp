#include "app/WorkingCopy.h"

#include "data/gateway/CDb.h"
#include "platform/core/FileSystem.h"
#include "platform/core/MessageBox.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace {

bool FlushFile(const char* path)
{
    int fd = ::open(path, O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

// Makes the renames in folder durable; failures change nothing of the result.
void FlushFolder(const char* folder)
{
    int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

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

CString WorkingCopy::WriteNewMain() const
{
    std::string pattern = std::string(AfxNormalizePath(MainPath()).GetString()) + ".neu-XXXXXX";
    int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return CString();
    ::close(fd);
    if (!CopyFileA(TempPath(), pattern.c_str(), FALSE) || !FlushFile(pattern.c_str())) {
        ::unlink(pattern.c_str());
        return CString();
    }
    return CString(pattern.c_str());
}

WorkingCopy::Saved WorkingCopy::Save(CDb& db, const CString& password) const
{
    CString main = AfxNormalizePath(MainPath());
    CString old = AfxNormalizePath(OldPath());
    db.Close();

    CString fresh = WriteNewMain();
    bool saved = false;
    if (fresh.IsEmpty()) {
        ShowSaveFailed();
    } else {
        DeleteFileA(old);
        bool kept = MoveFileA(main, old) != FALSE;
        if (!kept)
            AfxMessageBox("Datei " + MainPath() + " kann nicht umbenannt werden!", MB_OK | MB_ICONERROR);
        if (std::rename(fresh, main) == 0) {
            saved = true;
            FlushFolder(AfxNormalizePath(m_strFolder));
        } else {
            ::unlink(fresh);
            if (kept && GetFileAttributesA(main) == INVALID_FILE_ATTRIBUTES)
                std::rename(old, main);
            ShowSaveFailed();
        }
    }

    if (!db.Open(TempPath(), password))
        return Saved::ReopenFailed;
    return saved ? Saved::Ok : Saved::Failed;
}
