/*
 * Provides the widgets behind a view and links them to the attached CView. Painting goes from the
 * canvas to CView::Paint. Size changes become WM_SIZE, sent by the canvas itself in a plain view
 * and by a filter on the viewport in a scrolling one.
 */
#include "platform/ui/native/ViewWindow.h"

#include "platform/gdi/CDC.h"
#include "platform/ui/docview/CView.h"
#include "platform/ui/WinApi.h"

#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>

namespace {

class ViewCanvas : public QWidget {
public:
    ViewCanvas(NativeWindow* owner, QWidget* parent, bool reportsSize) : QWidget(parent), m_owner(owner), m_reportsSize(reportsSize) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        auto* view = dynamic_cast<CView*>(m_owner->Attached());
        // Until a CView is attached, only the widget's background shows.
        if (!view)
            return;
        QPainter painter(this);
        CDC dc(&painter);
        view->Paint(dc);
    }
    void resizeEvent(QResizeEvent* e) override
    {
        QWidget::resizeEvent(e);
        if (m_reportsSize)
            SendMessageA(m_owner->Handle(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(unsigned(width()), unsigned(height())));
    }

private:
    NativeWindow* m_owner;
    bool m_reportsSize;
};

class SizeReporter : public QObject {
public:
    SizeReporter(NativeWindow* owner, QObject* parent) : QObject(parent), m_owner(owner) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            auto* w = static_cast<QWidget*>(watched);
            SendMessageA(m_owner->Handle(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(unsigned(w->width()), unsigned(w->height())));
        }
        // The event is only observed; the viewport still handles its own resize.
        return false;
    }

private:
    NativeWindow* m_owner;
};

} // namespace

NativeView::NativeView(DWORD style, int id, QWidget* parent, bool scrolling)
    : NativeWindow(ControlClass::Custom, style, 0, id)
{
    if (!scrolling) {
        m_canvas = new ViewCanvas(this, parent, true);
        m_canvas->setAutoFillBackground(true);
        m_canvas->setFocusPolicy(Qt::StrongFocus);
        SetWidget(m_canvas);
        return;
    }
    m_area = new QScrollArea(parent);
    m_area->setFocusPolicy(Qt::StrongFocus);
    // No parent is needed, since setWidget below takes ownership. The canvas must not report its
    // size here: that is the document's, not the visible area's.
    m_canvas = new ViewCanvas(this, nullptr, false);
    m_canvas->setAutoFillBackground(true);
    m_area->setWidget(m_canvas);
    // The reporter is a child of the scroll area and is deleted with it.
    m_area->viewport()->installEventFilter(new SizeReporter(this, m_area));
    SetWidget(m_area);
}

void NativeView::SetCanvasSize(int width, int height)
{
    // A plain view's canvas keeps its size; the call does nothing there.
    if (m_area)
        m_canvas->resize(width, height);
}
