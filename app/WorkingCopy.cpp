#include "app/WorkingCopy.h"

#include "app/StartRefusal.h"

#include "platform/core/FileOps.h"
#include "platform/core/FileSystem.h"
#include "platform/core/MessageBox.h"

#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// The names under which the program writes a file before it takes its real
// name; whatever carries one of them followed by six characters of
// FileOps::CreateUnique was left by an interrupted save or start.
const char* const kLeftoverPrefixes[] = {"Korvalin.mdb.neu-", "old.mdb.neu-", "old.mdb.kopie-", "temp.mdb.neu-",
                                        "korvalin-schreibtest-"};
constexpr char kNewMain[] = "Korvalin.mdb.neu-";
constexpr char kNewOld[] = "old.mdb.neu-";
constexpr size_t kUniqueChars = 6;

// The files SQLite keeps beside a database.
const char* const kCompanions[] = {"-journal", "-wal", "-shm"};

bool IsLeftover(const char* name)
{
    for (const char* prefix : kLeftoverPrefixes) {
        size_t length = std::strlen(prefix);
        if (std::strncmp(name, prefix, length) != 0 || std::strlen(name) != length + kUniqueChars)
            continue;
        bool unique = true;
        for (const char* c = name + length; *c; ++c)
            unique = unique && ((*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z') || (*c >= '0' && *c <= '9'));
        if (unique)
            return true;
    }
    return false;
}

bool Exists(const CString& path)
{
    struct stat st;
    return ::lstat(path, &st) == 0;
}

bool SameFile(int fd, const CString& path)
{
    struct stat a, b;
    return ::fstat(fd, &a) == 0 && ::stat(path, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool SameFile(const CString& one, const CString& other)
{
    struct stat a, b;
    return ::stat(one, &a) == 0 && ::stat(other, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// "-JJJJMMTT-hhmmss" of now, local time.
CString DefectStamp()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return CString(text);
}

// Renames from to name (or name-2, name-3 ... when taken); the new name, or
// "" with errno set.
CString RenameAside(const CString& from, const CString& name, const char* suffix)
{
    for (int n = 1; n < 100; ++n) {
        CString to = name;
        if (n > 1) {
            CString number;
            number.Format("-%d", n);
            to += number;
        }
        to += suffix;
        if (FileOps::RenameNoReplace(from, to))
            return to;
        if (errno != EEXIST)
            return CString();
    }
    return CString();
}

void ShowSaveFailed() { AfxMessageBox("Die Datenbank konnte nicht gespeichert werden!\n", MB_OK | MB_ICONERROR); }

// A descriptor of the regular file at path, opened only to keep the file
// alive when its name is replaced; -1 when there is none.
int HoldFile(const CString& path)
{
    struct stat st;
    if (::lstat(path, &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return ::open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}

// Closes a held file on a thread of its own: when the file has no name left,
// the close frees its blocks, which takes milliseconds for a large file on a
// disk that discards freed blocks at once.
void ReleaseInBackground(int fd)
{
    if (fd < 0)
        return;
    try {
        std::thread([fd] { ::close(fd); }).detach();
    } catch (const std::system_error&) {
        ::close(fd);
    }
}

void CloseQuietly(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

} // namespace

void WorkingCopy::Refuse(const CString& text)
{
    m_strRefusal = text;
    Release();
}

bool WorkingCopy::TakeLock()
{
    const CString lock = LockPath();
    // A session that ends removes the lock file while it holds the lock;
    // a lock taken on such a removed file is no lock, so take the new one.
    for (int attempt = 0; attempt < 10; ++attempt) {
        int fd = FileOps::Open(lock, O_RDONLY | O_CREAT, 0666);
        if (fd < 0) {
            int err = errno;
            Refuse(Exists(lock) ? StartRefusal::FileProblem(err, lock, MainPath())
                                : StartRefusal::FolderProblem(err, m_strFolder, MainPath()));
            return false;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            int err = errno;
            ::close(fd);
            Refuse(StartRefusal::FileProblem(err, lock, MainPath()));
            return false;
        }
        if (SameFile(fd, lock)) {
            m_lockFd = fd;
            return true;
        }
        ::close(fd);
    }
    Refuse(StartRefusal::InUse(MainPath()));
    return false;
}

void WorkingCopy::RemoveLeftovers() const
{
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(m_strFolder)) {
        while (const dirent* entry = ::readdir(dir)) {
            if (IsLeftover(entry->d_name))
                names.push_back(entry->d_name);
        }
        ::closedir(dir);
    }
    for (const std::string& name : names) {
        CString path = m_strFolder + "/" + name.c_str();
        struct stat st;
        if (::lstat(path, &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        // The old main database of a save that replaced Korvalin.mdb (its
        // new copy is gone) but was stopped before this became old.mdb.
        const size_t newOld = sizeof kNewOld - 1;
        if (name.compare(0, newOld, kNewOld) == 0) {
            std::string newMain = kNewMain + name.substr(newOld);
            bool replaced = std::find(names.begin(), names.end(), newMain) == names.end() &&
                            !SameFile(path, AfxResolvePathNoCase(MainPath()));
            if (replaced && FileOps::Rename(path, OldPath())) {
                FileOps::SyncFolder(m_strFolder);
                continue;
            }
        }
        FileOps::Unlink(path);
    }
}

bool WorkingCopy::SetAsideStrayJournals()
{
    for (const char* companion : kCompanions) {
        CString stray = TempPath() + companion;
        if (!Exists(stray))
            continue;
        if (RenameAside(stray, stray + ".defekt-" + DefectStamp(), "").IsEmpty()) {
            Refuse(StartRefusal::FileProblem(errno, stray, MainPath()));
            return false;
        }
    }
    return true;
}

bool WorkingCopy::MakeFreshCopy()
{
    const CString main = AfxResolvePathNoCase(MainPath());
    struct stat st;
    if (::stat(main, &st) != 0) {
        Refuse(StartRefusal::FileProblem(errno, main, MainPath()));
        return false;
    }
    if (S_ISDIR(st.st_mode) || ::access(main, R_OK) != 0) {
        Refuse(StartRefusal::FileProblem(S_ISDIR(st.st_mode) ? EISDIR : EACCES, main, MainPath()));
        return false;
    }
    // Writable also when Korvalin.mdb is not (copied from a read-only medium).
    CString fresh = AfxCopyToNewFile(main, TempPath() + ".neu-", true);
    if (fresh.IsEmpty()) {
        Refuse(StartRefusal::FolderProblem(errno, m_strFolder, MainPath()));
        return false;
    }
    if (!FileOps::RenameNoReplace(fresh, TempPath())) {
        int err = errno;
        FileOps::Unlink(fresh);
        Refuse(StartRefusal::FolderProblem(err, m_strFolder, MainPath()));
        return false;
    }
    FileOps::SyncFolder(m_strFolder);
    return true;
}

WorkingCopy::Prepared WorkingCopy::Prepare()
{
    m_strRefusal.Empty();
    if (!TakeLock())
        return Prepared::Refused;
    RemoveLeftovers();

    const CString temp = TempPath();
    Prepared prepared = Prepared::Reused;
    struct stat st;
    if (::stat(temp, &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            Refuse(StartRefusal::FileProblem(EISDIR, temp, MainPath()));
            return Prepared::Refused;
        }
    } else if (errno != ENOENT) {
        Refuse(StartRefusal::FileProblem(errno, temp, MainPath()));
        return Prepared::Refused;
    } else {
        if (!SetAsideStrayJournals() || !MakeFreshCopy())
            return Prepared::Refused;
        prepared = Prepared::Copied;
    }

    // The reuse test: open for reading and writing, held by no one else.
    m_fd = FileOps::Open(temp, O_RDWR);
    if (m_fd < 0 || ::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        CloseQuietly(m_fd);
        Refuse(StartRefusal::FileProblem(err, temp, MainPath()));
        return Prepared::Refused;
    }
    ::flock(m_fd, LOCK_UN);
    return prepared;
}

CString WorkingCopy::SetAside(Prepared prepared)
{
    CloseQuietly(m_fd);
    const CString temp = TempPath();
    if (prepared == Prepared::Copied) {
        FileOps::Unlink(temp);
        for (const char* companion : kCompanions) {
            if (Exists(temp + companion))
                FileOps::Unlink(temp + companion);
        }
        return CString();
    }
    CString aside = RenameAside(temp, temp + ".defekt-" + DefectStamp(), "");
    if (aside.IsEmpty())
        return "Die Arbeitskopie:\n" + temp + "\nkonnte nicht geöffnet und nicht umbenannt werden.";
    // A journal keeps its place beside its database under the new name.
    for (const char* companion : kCompanions) {
        if (Exists(temp + companion))
            FileOps::RenameNoReplace(temp + companion, aside + companion);
    }
    return "Die Arbeitskopie:\n" + temp + "\nkonnte nicht geöffnet werden und wurde umbenannt in:\n" + aside +
           "\n\nBeim nächsten Start wird sie neu aus\n" + MainPath() + "\nangelegt.";
}

WorkingCopy::Saved WorkingCopy::Save()
{
    const CString main = AfxResolvePathNoCase(MainPath());
    const CString prefix = MainPath() + ".neu-";
    CString fresh = m_fd < 0 ? CString() : AfxCopyOpenFileToNewFile(m_fd, TempPath(), prefix);
    if (fresh.IsEmpty()) {
        ShowSaveFailed();
        return Saved::Failed;
    }

    // old.mdb is made as a second name of Korvalin.mdb, so that the main
    // database keeps its name until the new copy replaces it.
    // The start-up after a stop tells by the shared suffix whether the new
    // copy had replaced Korvalin.mdb (see RemoveLeftovers).
    CString old = OldPath() + ".neu-" + fresh.Mid(prefix.GetLength());
    bool kept = FileOps::Link(main, old);
    if (!kept && (errno == EPERM || errno == EOPNOTSUPP)) {
        // A file system without hard links: a copy, complete before it takes the name.
        CString copy = AfxCopyToNewFile(main, OldPath() + ".kopie-");
        kept = !copy.IsEmpty() && FileOps::Rename(copy, old);
        if (!kept && !copy.IsEmpty())
            FileOps::Unlink(copy);
    }
    if (!FileOps::Rename(fresh, main)) {
        // The old copy first: without the new one beside it, it would count
        // as the old main database of a finished save.
        if (kept)
            FileOps::Unlink(old);
        FileOps::Unlink(fresh);
        ShowSaveFailed();
        return Saved::Failed;
    }
    // The copy's bytes were flushed before the rename, so that the name never
    // points at a file whose data a power cut can lose. The rename is flushed
    // now, before the save reports success: the close deletes temp.mdb, and
    // a rename lost afterwards would take the work with it. A folder that
    // cannot be flushed changes nothing of the new main database in place.
    FileOps::SyncFolder(m_strFolder);
    // Not flushed: a lost rename leaves old.mdb.neu- beside the new main
    // database, which the next start renames to old.mdb (RemoveLeftovers),
    // and the next save's flush of the folder takes this rename along.
    // The state two saves back, which old.mdb names until the rename, is
    // freed after it, off the save's path.
    ScopedFd previousOld(kept ? HoldFile(OldPath()) : -1);
    if (!kept || !FileOps::Rename(old, OldPath())) {
        if (kept)
            FileOps::Unlink(old);
        AfxMessageBox("Datei " + MainPath() + " kann nicht umbenannt werden!", MB_OK | MB_ICONERROR);
    }
    ReleaseInBackground(previousOld.Release());
    return Saved::Ok;
}

bool WorkingCopy::DeleteWorkingCopy()
{
    // A file put at the name by another program is not the session's.
    if (m_fd < 0 || !SameFile(m_fd, TempPath()))
        return false;
    return FileOps::Unlink(TempPath());
}

void WorkingCopy::Release()
{
    CloseQuietly(m_fd);
    if (m_lockFd < 0)
        return;
    FileOps::Unlink(LockPath());
    CloseQuietly(m_lockFd);
}
