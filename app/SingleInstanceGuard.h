// The guard that keeps a second instance of the program from running: a
// named mutex and a window class, both named after the first line of a
// string resource followed by " Class". The main frame is created with that
// window class, so that a second start finds the running instance's main
// window, restores and raises it, and ends.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/FileSystem.h"

class SingleInstanceGuard {
public:
    SingleInstanceGuard() = default;
    // Releases a held mutex.
    ~SingleInstanceGuard();
    SingleInstanceGuard(const SingleInstanceGuard&) = delete;
    SingleInstanceGuard& operator=(const SingleInstanceGuard&) = delete;

    // TRUE when this is the only running instance and its window class is
    // registered; FALSE when another instance runs (its main window has been
    // raised), or after a message when the lock cannot be made or the class
    // cannot be registered.
    BOOL Create(UINT stringId);
    // Whether the last Create failed for a reason other than another instance.
    bool Failed() const { return m_bFailed; }
    const CString& GetClassName() const { return m_strClassName; }

private:
    HANDLE m_hMutex = nullptr;
    CString m_strClassName;
    bool m_bFailed = false;
};
