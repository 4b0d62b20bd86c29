// The guard that keeps a second instance of the program from running. Its
// name is the first line of a string resource followed by " Class"; the main
// frame is created with that window-class name, so that a second start can
// find the running instance's main window.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

class SingleInstanceGuard {
public:
    SingleInstanceGuard() = default;
    ~SingleInstanceGuard();
    SingleInstanceGuard(const SingleInstanceGuard&) = delete;
    SingleInstanceGuard& operator=(const SingleInstanceGuard&) = delete;

    // TRUE when this is the only running instance. The per-user lock and the
    // raise of a running instance belong to the platform layer's guard; until
    // it exists every start counts as the only one.
    BOOL Create(UINT stringId);
    const CString& GetClassName() const { return m_strClassName; }

private:
    CString m_strClassName;
};
