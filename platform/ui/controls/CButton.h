// CButton: push buttons, check boxes, radio buttons and group boxes.
#pragma once

#include "platform/ui/CWnd.h"

class CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)
public:
    int GetCheck() const { return int(SendMessage(BM_GETCHECK)); }
    void SetCheck(int check) { SendMessage(BM_SETCHECK, WPARAM(check)); }
    UINT GetButtonStyle() const { return UINT(GetStyle() & 0xFFFF); }
    void SetButtonStyle(UINT style, BOOL redraw = TRUE) { SendMessage(BM_SETSTYLE, style, redraw); }
    // The user's click: BN_CLICKED to the parent when the button is enabled.
    void Click() { SendMessage(BM_CLICK); }
    // An icon of CWinApp::LoadIcon; the previous one.
    HICON SetIcon(HICON icon);
    HICON GetIcon() const { return m_icon; }

private:
    HICON m_icon = nullptr;
};
