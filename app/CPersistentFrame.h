// CPersistentFrame: a frame window that keeps its placement in the profile
// section "Window size" ("Rect", "icon", "max"): restored at the first
// activation, written when the window is destroyed. A frame that was never
// shown writes nothing, so a failed start keeps the stored placement.
#pragma once

#include "platform/ui/CFrameWnd.h"

class CPersistentFrame : public CFrameWnd {
    DECLARE_DYNAMIC(CPersistentFrame)
public:
    CPersistentFrame() = default;

    void ActivateFrame(int nCmdShow = -1) override;

protected:
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    bool m_bFirstTime = true;
};

// "Rect" of the profile: four integers separated by blanks; false (rect
// untouched) unless all four are there.
bool ParseWindowRect(const char* text, RECT& rect);
