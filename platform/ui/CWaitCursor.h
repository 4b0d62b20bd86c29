// The wait cursor: CWaitCursor for a scope, BeginWaitCursor/EndWaitCursor
// with a nesting count, RestoreWaitCursor after a dialog put the arrow back,
// and SetCursor(LoadCursor(NULL, IDC_WAIT | IDC_ARROW)). A wait cursor set
// with SetCursor and never restored lasts only until the event loop runs
// again (the end of the handler), as on the legacy platform; it never sticks.
#pragma once

#include "platform/ui/WinMessages.h"

#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR cursorName);
// The previous cursor of SetCursor (the arrow when none was set).
HCURSOR SetCursor(HCURSOR cursor);

void AfxBeginWaitCursor();
void AfxEndWaitCursor();
void AfxRestoreWaitCursor();
// Depth of Begin/End nesting; 0 when no wait cursor is up.
int AfxWaitCursorDepth();

class CWaitCursor {
public:
    CWaitCursor() { AfxBeginWaitCursor(); }
    ~CWaitCursor() { AfxEndWaitCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    void Restore() { AfxRestoreWaitCursor(); }
};
