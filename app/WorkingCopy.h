// The three database files of the database folder: "Korvalin.mdb" (the main
// database), "temp.mdb" (the working copy all work is done on) and "old.mdb"
// (the main database before the last save). Preparing the working copy at
// start-up and writing it back over the main database on save.
//
// Invariants of the save:
// 1. Korvalin.mdb is replaced only by a rename of a complete, flushed copy
//    that was written beside it under a unique name.
// 2. When any step fails, Korvalin.mdb (or, failing that, old.mdb put back
//    in its place) holds the last saved state and temp.mdb holds the work.
#pragma once

#include "platform/core/CString.h"

class CDb;

class WorkingCopy {
public:
    enum class Prepared { Reused, Copied, NoMainDatabase, InUse };
    enum class Saved { Ok, Failed, ReopenFailed };

    explicit WorkingCopy(const CString& folder) : m_strFolder(folder) {}

    CString MainPath() const { return m_strFolder + "/Korvalin.mdb"; }
    CString TempPath() const { return m_strFolder + "/temp.mdb"; }
    CString OldPath() const { return m_strFolder + "/old.mdb"; }

    // Reuses a temp.mdb that opens for reading and writing without sharing,
    // else copies Korvalin.mdb to it; no message.
    Prepared Prepare() const;

    // Closes db, writes temp.mdb over Korvalin.mdb keeping old.mdb, and
    // reopens db on temp.mdb with password. Shows the failure messages; the
    // caller keeps the modified flag unless Ok.
    Saved Save(CDb& db, const CString& password) const;

private:
    CString m_strFolder;
};
