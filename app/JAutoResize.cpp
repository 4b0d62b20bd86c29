/*
 * Keeps a form's controls in step with its size by arithmetic on recorded rectangles. OnSize
 * records first and then places. The initial size must be set before the children are classified,
 * since ClassifyChild measures against it; a derived class changes the layout by overriding that
 * method.
 */
#include "app/JAutoResize.h"

#include "platform/ui/controls/CListCtrl.h"

CRect JAutoResize::Place(const ResizeItem& item, int dx, int dy)
{
    // Flags add up, so one edge can take several shares: with dy = 101, top half and bottom half
    // each add 50, and the control moves without changing its height.
    CRect r(item.left, item.top, item.right, item.bottom);
    int f = item.flags;
    if (f & JAR_MOVE_RIGHT) {
        r.left += dx;
        r.right += dx;
    }
    if (f & JAR_MOVE_DOWN) {
        r.top += dy;
        r.bottom += dy;
    }
    if (f & JAR_STRETCH_RIGHT)
        r.right += dx;
    if (f & JAR_STRETCH_DOWN)
        r.bottom += dy;
    if (f & JAR_TOP_DOWN)
        r.top += dy;
    if (f & JAR_TOP_HALF)
        r.top += dy / 2;
    if (f & JAR_TOP_THIRD)
        r.top += dy / 3;
    if (f & JAR_BOTTOM_HALF)
        r.bottom += dy / 2;
    if (f & JAR_LEFT_RIGHT)
        r.left += dx;
    if (f & JAR_RIGHT_RIGHT)
        r.right += dx;
    return r;
}

void JAutoResize::OnSize(CWnd* parent, UINT type, int cx, int cy)
{
    if (cx > 0 && m_items.GetSize() == 0) {
        if (m_nInitialWidth == 0)
            m_nInitialWidth = cx;
        if (m_nInitialHeight == 0)
            m_nInitialHeight = cy;
        RecordChildren(parent);
    }
    MoveControls(parent, type, cx, cy);
}

void JAutoResize::RecordChildren(CWnd* parent)
{
    if (m_nLayoutType < 0 || m_items.GetSize() != 0 || !parent)
        return;
    for (CWnd* child = parent->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
        CRect rect;
        child->GetWindowRect(&rect);
        // MoveWindow takes client coordinates of the parent, so the rectangle is stored in them.
        parent->ScreenToClient(&rect);
        ResizeItem item;
        item.window = child;
        item.id = child->GetDlgCtrlID();
        item.left = rect.left;
        item.top = rect.top;
        item.right = rect.right;
        item.bottom = rect.bottom;
        ClassifyChild(m_nLayoutType, item);
        // A child without flags is left out and so never moved.
        if (item.flags != 0)
            m_items.Add(item);
    }
}

void JAutoResize::ClassifyChild(int layoutType, ResizeItem& item)
{
    if (layoutType != 2)
        return;
    if (dynamic_cast<CListCtrl*>(item.window)) {
        item.flags = JAR_STRETCH_RIGHT | JAR_STRETCH_DOWN;
        return;
    }
    int w = m_nInitialWidth;
    int h = m_nInitialHeight;
    // In a 400 x 300 form, a button 100 wide at left 250, top 200, bottom 220 gets all four flags
    // and moves by dx and dy; the same button at top 100, bottom 120 gets none.
    if (item.top > h / 2)
        item.flags |= JAR_TOP_DOWN;
    if (item.bottom > h / 2)
        item.flags |= JAR_STRETCH_DOWN;
    if (item.right - item.left > w / 2) {
        if (item.left > w / 2)
            item.flags |= JAR_LEFT_RIGHT;
        if (item.right > w / 2)
            item.flags |= JAR_RIGHT_RIGHT;
    } else if (item.left > w / 2 && item.top > h / 2) {
        item.flags |= JAR_LEFT_RIGHT | JAR_RIGHT_RIGHT;
    }
}

void JAutoResize::MoveControls(CWnd* parent, UINT, int cx, int cy)
{
    if (m_items.GetSize() == 0 || !parent)
        return;
    int dx = cx - m_nInitialWidth;
    int dy = cy - m_nInitialHeight;
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
        const ResizeItem& item = m_items[i];
        CWnd* control = nullptr;
        // Static texts often share one of these ids, so a lookup could return the wrong control;
        // the recorded window is used instead.
        if (item.id != -1 && item.id != 0xFFFF)
            control = parent->GetDlgItem(item.id);
        if (!control)
            control = item.window;
        if (!control || !::IsWindow(control->GetSafeHwnd()))
            continue;
        CRect r = Place(item, dx, dy);
        // Repainting waits for the single Invalidate after the loop.
        control->MoveWindow(r.left, r.top, r.Width(), r.Height(), FALSE);
    }
    parent->Invalidate(TRUE);
}
