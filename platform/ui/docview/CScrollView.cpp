/*
 * Turns a document size given in logical units into a scrollable pixel canvas and converts scroll
 * positions between the two. The scroll bars of the native view hold the current position; only
 * the mapping mode and the total sizes are stored here. Each conversion builds a temporary DC with
 * that mapping mode, so SetScrollSizes has to run before logical positions mean anything.
 */
#include "platform/ui/docview/CScrollView.h"

#include "platform/gdi/CDC.h"
#include "platform/ui/native/ViewWindow.h"

#include <QScrollArea>
#include <QScrollBar>

IMPLEMENT_DYNAMIC(CScrollView, CView)

namespace {

// A screen DC with the view's mapping, for conversions.
void Measure(int mapMode, CDC& dc) { dc.SetMapMode(mapMode); }

} // namespace

std::unique_ptr<NativeWindow> CScrollView::CreateViewWindow(DWORD style, int id, QWidget* parent)
{
    return std::make_unique<NativeView>(style, id, parent, true);
}

void CScrollView::SetScrollSizes(int mapMode, SIZE total, const SIZE& page, const SIZE& line)
{
    m_nMapMode = mapMode;
    m_totalLog = CSize(total);
    CDC dc;
    Measure(mapMode, dc);
    CSize device(total);
    dc.LPtoDP(&device);
    // In modes whose y axis points up, a positive logical height can convert to a negative device
    // height; the canvas needs only the extent.
    m_totalDev = CSize(device.cx < 0 ? -device.cx : device.cx, device.cy < 0 ? -device.cy : device.cy);
    auto* view = dynamic_cast<NativeView*>(Native());
    // The mode and sizes are already stored at this point, so a call without a window keeps them
    // but leaves canvas and scroll bars untouched.
    if (!view || !view->ScrollArea())
        return;
    view->SetCanvasSize(m_totalDev.cx, m_totalDev.cy);
    CSize pageDev(page);
    CSize lineDev(line);
    dc.LPtoDP(&pageDev);
    dc.LPtoDP(&lineDev);
    // A given step counts by its absolute value; 0 takes a share of the total. A canvas 1500
    // pixels high pages by 150 and moves by 15 a line. Below 100 pixels the line share would round
    // to 0, hence the minimum of 1 further down.
    auto steps = [](int given, int total, int divisor) { return given != 0 ? (given < 0 ? -given : given) : total / divisor; };
    QScrollArea* area = view->ScrollArea();
    area->horizontalScrollBar()->setPageStep(steps(pageDev.cx, m_totalDev.cx, 10));
    area->verticalScrollBar()->setPageStep(steps(pageDev.cy, m_totalDev.cy, 10));
    area->horizontalScrollBar()->setSingleStep(steps(lineDev.cx, m_totalDev.cx, 100) > 0 ? steps(lineDev.cx, m_totalDev.cx, 100) : 1);
    area->verticalScrollBar()->setSingleStep(steps(lineDev.cy, m_totalDev.cy, 100) > 0 ? steps(lineDev.cy, m_totalDev.cy, 100) : 1);
}

CPoint CScrollView::GetDeviceScrollPosition() const
{
    auto* view = dynamic_cast<NativeView*>(Native());
    if (!view || !view->ScrollArea())
        return CPoint();
    QScrollArea* area = view->ScrollArea();
    return CPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
}

CPoint CScrollView::GetScrollPosition() const
{
    CDC dc;
    Measure(m_nMapMode, dc);
    CPoint p = GetDeviceScrollPosition();
    dc.DPtoLP(&p);
    return p;
}

void CScrollView::ScrollToPosition(POINT logical)
{
    auto* view = dynamic_cast<NativeView*>(Native());
    if (!view || !view->ScrollArea())
        return;
    CDC dc;
    Measure(m_nMapMode, dc);
    CPoint p(logical);
    // Scroll bars count in device pixels, so the logical point is converted first; Qt then limits
    // each value to its bar's range.
    dc.LPtoDP(&p);
    view->ScrollArea()->horizontalScrollBar()->setValue(p.x);
    view->ScrollArea()->verticalScrollBar()->setValue(p.y);
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    // On screen the canvas itself scrolls: the painter already carries the offset.
    if (m_nMapMode)
        pDC->SetMapMode(m_nMapMode);
    CView::OnPrepareDC(pDC, pInfo);
}
