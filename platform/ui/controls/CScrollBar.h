// CScrollBar: a scroll-bar control; it moves only through SetScrollPos.
#pragma once

#include "platform/ui/CWnd.h"

// Wraps the SBM_ messages; position, range and page are kept by the native control, not in this
// class.
class CScrollBar : public CWnd {
    DECLARE_DYNAMIC(CScrollBar)
public:
    int GetScrollPos() const { return int(SendMessage(SBM_GETPOS)); }
    int SetScrollPos(int pos, BOOL redraw = TRUE) { return int(SendMessage(SBM_SETPOS, WPARAM(pos), redraw)); }
    void SetScrollRange(int minPos, int maxPos, BOOL redraw = TRUE);
    // Both pointers travel inside the message parameters and are written by the receiver.
    void GetScrollRange(LPINT minPos, LPINT maxPos) const { SendMessage(SBM_GETRANGE, WPARAM(minPos), LPARAM(maxPos)); }
    BOOL SetScrollInfo(LPSCROLLINFO info, BOOL redraw = TRUE) { return SendMessage(SBM_SETSCROLLINFO, redraw, LPARAM(info)) >= 0; }
    // Only the parts named in mask are asked for; info must not be null.
    BOOL GetScrollInfo(LPSCROLLINFO info, UINT mask = SIF_ALL) const;
    int GetScrollLimit() const;
};
