// CCmdTarget: the base of everything that receives commands through a
// message map; CCmdUI: what an update handler is asked to set for one
// command (enabled, checked, text).
#pragma once

#include "platform/core/CObject.h"
#include "platform/ui/MessageMap.h"

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    // Runs the map's handler of (id, code): CN_COMMAND and control
    // notifications without extra, CN_UPDATE_COMMAND_UI with a CCmdUI*.
    // FALSE when the map has none. With pHandlerInfo set it only tells
    // whether there is a handler and runs nothing.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo);

    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // The wait cursor, counted (platform/ui/CWaitCursor.h).
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();
};

class CCmdUI {
public:
    virtual ~CCmdUI() = default;
    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);
    virtual void SetText(LPCTSTR lpszText);

    // Asks target's update handler; FALSE when it has none.
    BOOL DoUpdate(CCmdTarget* target);

    UINT m_nID = 0;
    BOOL m_bEnabled = TRUE;
    int m_nCheck = 0;
    BOOL m_bEnableChanged = FALSE;
};
