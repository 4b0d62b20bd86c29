// The window of a view: a canvas that paints through the attached CView
// (OnPrepareDC, OnDraw) and reports its size as WM_SIZE; for scroll views
// the canvas has the document's size inside a scroll area, and WM_SIZE
// reports the visible area.
#pragma once

#include "platform/ui/native/NativeWindow.h"

class QScrollArea;

class NativeView : public NativeWindow {
public:
    NativeView(DWORD style, int id, QWidget* parent, bool scrolling);
    bool TakesFocus() const override { return true; }

    QWidget* Canvas() const { return m_canvas; }
    QScrollArea* ScrollArea() const { return m_area; }
    // Scroll views: the canvas size in device pixels.
    void SetCanvasSize(int width, int height);

private:
    QWidget* m_canvas = nullptr;
    QScrollArea* m_area = nullptr;
};
