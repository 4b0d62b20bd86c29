// The database files of the database folder: "Korvalin.mdb" (the main
// database), "temp.mdb" (the working copy all work is done on), "old.mdb"
// (the main database before the last save) and "temp.mdb.lock", whose lock
// says that a session works on the folder. Preparing the working copy at
// start-up, writing it back over the main database on save, deleting it at
// the close.
//
// Invariants:
// 1. From a Prepare that did not refuse until Release, this object holds the
//    flock of the lock file: no other session, in any process, gets past
//    Prepare meanwhile. The save keeps it.
// 2. m_fd is a descriptor of the working copy the session works on, opened
//    when it was found or made; the save copies that file, whatever the name
//    temp.mdb names by then.
// 3. Korvalin.mdb is replaced only by a rename of a complete, flushed copy
//    written beside it under a unique name, so the name never goes missing.
// 4. When any step of a save fails, Korvalin.mdb holds the last saved
//    state, old.mdb the one before, temp.mdb the work.
// 5. Files are removed only under the names the program gives its own
//    leftovers; a working copy that does not open is renamed, not removed.
#pragma once

#include "platform/core/CString.h"

class WorkingCopy {
public:
    enum class Prepared { Reused, Copied, Refused };
    enum class Saved { Ok, Failed };

    explicit WorkingCopy(const CString& folder) : m_strFolder(folder) {}
    ~WorkingCopy() { Release(); }
    WorkingCopy(const WorkingCopy&) = delete;
    WorkingCopy& operator=(const WorkingCopy&) = delete;

    CString MainPath() const { return m_strFolder + "/Korvalin.mdb"; }
    CString TempPath() const { return m_strFolder + "/temp.mdb"; }
    CString OldPath() const { return m_strFolder + "/old.mdb"; }
    CString LockPath() const { return m_strFolder + "/temp.mdb.lock"; }

    // Takes the folder's lock, removes what interrupted saves and starts
    // left, then reuses temp.mdb or copies Korvalin.mdb to it (a stray
    // journal of a former temp.mdb set aside first). Refused: nothing is
    // held and Refusal() is the German message, not yet shown.
    Prepared Prepare();
    const CString& Refusal() const { return m_strRefusal; }

    // After the working copy failed to open: a reused one is renamed (with
    // its journal) to "temp.mdb.defekt-JJJJMMTT-hhmmss"; a fresh copy, which
    // only repeats Korvalin.mdb, is removed. The German message that names
    // the renamed file; "" when nothing was renamed.
    CString SetAside(Prepared prepared);

    // Writes the session's working copy over Korvalin.mdb keeping old.mdb;
    // the database stays open. Shows the failure messages. The file old.mdb
    // named before is closed, and so freed, on a thread of its own.
    Saved Save();

    // Deletes temp.mdb when the name still names the session's file.
    bool DeleteWorkingCopy();

    // Gives up the descriptor and the lock, removing the lock file.
    void Release();

private:
    bool TakeLock();
    void RemoveLeftovers() const;
    bool SetAsideStrayJournals();
    bool MakeFreshCopy();
    void Refuse(const CString& text);

    CString m_strFolder;
    CString m_strRefusal;
    int m_lockFd = -1;
    int m_fd = -1;
};
