// The scroll-bar control. It does not move itself: a user action sends
// WM_VSCROLL (SBS_VERT) or WM_HSCROLL to the parent with the SB_ code, and
// the thumb stays where SetScrollPos put it. With a page of n, the reachable
// positions are min .. max - n + 1.
#pragma once

#include "platform/ui/native/NativeWindow.h"

class QScrollBar;

class NativeScrollBar : public NativeWindow {
public:
    NativeScrollBar(DWORD style, DWORD exStyle, int id, QWidget* parent);

    LRESULT Message(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool TakesFocus() const override { return false; }

    // The user's action: code SB_LINEUP ... SB_ENDSCROLL, pos for the thumb codes.
    void UserScroll(UINT code, int pos);

private:
    int Clamp(int pos) const;
    void Apply();

    QScrollBar* m_bar = nullptr;
    int m_min = 0;
    int m_max = 100;
    UINT m_page = 0;
    int m_pos = 0;
    int m_track = 0;
};
