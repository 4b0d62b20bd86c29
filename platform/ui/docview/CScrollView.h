// CScrollView: a view over a document of a fixed logical size in a mapping
// mode (MM_TEXT, MM_LOMETRIC, ...). It scrolls on screen; its OnPrepareDC
// applies the mapping mode both on screen and when printing (without the
// scroll offset then).
#pragma once

#include "platform/ui/docview/CView.h"

class CScrollView : public CView {
    DECLARE_DYNAMIC(CScrollView)
public:
    // Logical sizes; page and line of 0 take a tenth and a hundredth.
    void SetScrollSizes(int mapMode, SIZE total, const SIZE& page = CSize(0, 0), const SIZE& line = CSize(0, 0));
    CSize GetTotalSize() const { return m_totalLog; }
    int GetMapMode() const { return m_nMapMode; }
    // Device position of the visible area's top left.
    CPoint GetDeviceScrollPosition() const;
    // Logical position of the visible area's top left.
    CPoint GetScrollPosition() const;
    void ScrollToPosition(POINT logical);

    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;

protected:
    std::unique_ptr<NativeWindow> CreateViewWindow(DWORD style, int id, QWidget* parent) override;

private:
    int m_nMapMode = 0;
    CSize m_totalLog;
    CSize m_totalDev;
};
