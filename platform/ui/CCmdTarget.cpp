/*
 * Routes commands through message maps: OnCmdMsg looks up an entry for the id and code and calls
 * its handler. CCmdUI sends itself along the same route as the extra argument, so an update
 * handler can set its state.
 */
#include "platform/ui/CCmdTarget.h"

#include "platform/ui/CWaitCursor.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

namespace {

const AFX_MSGMAP_ENTRY kNoEntries[] = {{0, 0, 0, 0, nullptr}};
const AFX_MSGMAP kBaseMap = {nullptr, kNoEntries};

} // namespace

const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id)
{
    // The search starts at the most derived map, so its entry wins over one in a base. An entry
    // without a handler ends each list, and both ends of an id range count as inside.
    for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e && e->pfn; ++e) {
            if (e->nMessage == message && e->nCode == code && id >= e->nID && id <= e->nLastID)
                return e;
        }
    }
    return nullptr;
}

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() { return &kBaseMap; }

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    const AFX_MSGMAP_ENTRY* entry = AfxFindMessageEntry(GetMessageMap(), WM_COMMAND, UINT(nCode), nID);
    if (!entry)
        return FALSE;
    // A non-null pHandlerInfo makes this a mere query.
    if (!pHandlerInfo)
        entry->pfn(this, nID, 0, pExtra);
    return TRUE;
}

void CCmdTarget::BeginWaitCursor() { AfxBeginWaitCursor(); }

void CCmdTarget::EndWaitCursor() { AfxEndWaitCursor(); }

void CCmdTarget::RestoreWaitCursor() { AfxRestoreWaitCursor(); }

void CCmdUI::Enable(BOOL bOn)
{
    m_bEnabled = bOn;
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck) { m_nCheck = nCheck; }

void CCmdUI::SetText(LPCTSTR) {}

BOOL CCmdUI::DoUpdate(CCmdTarget* target)
{
    return target->OnCmdMsg(m_nID, int(CN_UPDATE_COMMAND_UI), this, nullptr);
}
