// UpdateSession: the logic of the upgrade dialog without its window. It reads
// the stored schema version, decides whether the file is current, outdated
// or unknown, and upgrades an outdated file in two passes that fall through
// from the stored version to 4.3: first every structure change, then every
// data change, and then writes the new version into the first Version row.
//
// Invariants:
// 1. The whole upgrade runs in one transaction on the working copy: it is
//    committed only after both passes and the version row succeeded; any
//    failure or DAO error rolls the file back to the state before the
//    upgrade began.
// 2. The version row is held in edit mode from the start of the upgrade and
//    written once, at its end.
#pragma once

#include "platform/core/CString.h"

class CDb;

namespace korvalin {

// The status line of a running upgrade.
class IUpdateProgress {
public:
    virtual ~IUpdateProgress() = default;
    virtual void ShowStatus(const CString& text) = 0;
};

enum class VersionCheck {
    Current,  // version 4.3: nothing to do
    Outdated, // 1.0 .. 4.2: the upgrade may be offered
    Failed,   // no version row, an unknown version or a DAO error; its message was shown
};

inline constexpr int kCurrentVersionCode = 43;

// The version code of a stored text: every "." removed, read as an integer ("4.3" gives 43).
int VersionCodeOf(const CString& versNr);

class UpdateSession {
public:
    explicit UpdateSession(CDb& db) : m_db(db) {}

    // Reads the first Version row of the gateway's open database.
    VersionCheck CheckVersion();
    int VersionCode() const { return m_nVersion; }

    // Upgrades from the checked version; false after a failure (its messages
    // shown, the file as before). Success sets the gateway's modified flag.
    // A step throws CUserException for an error it has already shown.
    bool Run(IUpdateProgress& progress);

private:
    CDb& m_db;
    int m_nVersion = 0;
};

} // namespace korvalin
