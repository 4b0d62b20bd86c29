/*
 * Sends range and position queries to the scroll bar and works out its furthest position.
 */
#include "platform/ui/controls/CScrollBar.h"

IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

void CScrollBar::SetScrollRange(int minPos, int maxPos, BOOL redraw)
{
    SendMessage(redraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, WPARAM(minPos), LPARAM(maxPos));
}

BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO info, UINT mask) const
{
    // Overwrites whatever mask the caller had put in info.
    info->fMask = mask;
    return BOOL(SendMessage(SBM_GETSCROLLINFO, 0, LPARAM(info)));
}

int CScrollBar::GetScrollLimit() const
{
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
    GetScrollInfo(&info, SIF_RANGE | SIF_PAGE);
    // The last position that still shows a full page: a range of 0 to 99 with page 10 gives 99 - 9
    // = 90. Without a page it is nMax.
    int limit = info.nMax - (info.nPage > 0 ? int(info.nPage) - 1 : 0);
    // A page longer than the range would otherwise end below nMin.
    return limit < info.nMin ? info.nMin : limit;
}
