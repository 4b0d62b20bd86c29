/*
 * Shows static controls: line and frame types become a QFrame, the others a label with text or an
 * image. The constructor chooses the widget from the type bits of the style, and SetText later
 * reads the same bits to decide whether the caption is text or an image id. When the parent
 * handles WM_CTLCOLOR, the label asks it for colours at each paint, before QLabel draws the
 * content.
 */
#include "platform/ui/native/NativeStatic.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/rc/ResourceImages.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>

namespace {

// A caption whose parent may colour it (ON_WM_CTLCOLOR): background from
// the brush the handler returns, text from the colour it set on the DC.
class StaticLabel : public QLabel {
public:
    StaticLabel(NativeWindow* owner, QWidget* parent) : QLabel(parent), m_owner(owner) {}

protected:
    void paintEvent(QPaintEvent* e) override
    {
        NativeWindow* parent = m_owner->Parent();
        CWnd* wnd = parent ? parent->Attached() : nullptr;
        if (wnd && AfxFindMessageEntry(wnd->GetMessageMap(), WM_CTLCOLOR, 0, 0)) {
            // The painter must end with this block, because QLabel::paintEvent opens its own on
            // the same widget.
            QPainter painter(this);
            CDC dc(&painter);
            COLORREF before = dc.GetTextColor();
            AFX_CTLCOLOR info{m_owner->Handle(), CTLCOLOR_STATIC};
            auto brush = reinterpret_cast<HBRUSH>(SendMessageA(parent->Handle(), WM_CTLCOLOR, WPARAM(&dc), LPARAM(&info)));
            // A null result or an object that is no CBrush fails the cast, and the background is
            // then left alone.
            if (auto* object = dynamic_cast<CBrush*>(reinterpret_cast<CGdiObject*>(brush))) {
                LOGBRUSH log{};
                object->GetLogBrush(&log);
                painter.fillRect(rect(), QColor(GetRValue(log.lbColor), GetGValue(log.lbColor), GetBValue(log.lbColor)));
            }
            COLORREF text = dc.GetTextColor();
            QColor wanted = text != before ? QColor(GetRValue(text), GetGValue(text), GetBValue(text))
                                           : palette().color(QPalette::WindowText);
            // setPalette schedules another paint, so it is called just when the colour differs;
            // otherwise each paint would cause the next.
            if (palette().color(QPalette::WindowText) != wanted) {
                QPalette p = palette();
                p.setColor(QPalette::WindowText, wanted);
                setPalette(p);
            }
        }
        QLabel::paintEvent(e);
    }

private:
    NativeWindow* m_owner;
};

} // namespace

NativeStatic::NativeStatic(DWORD style, DWORD exStyle, int id, QWidget* parent)
    : NativeWindow(ControlClass::Static, style, exStyle, id)
{
    DWORD type = style & SS_TYPEMASK;
    if (type == SS_ETCHEDHORZ || type == SS_ETCHEDVERT || type == SS_ETCHEDFRAME || type == SS_BLACKFRAME ||
        type == SS_GRAYFRAME || type == SS_WHITEFRAME) {
        auto* frame = new QFrame(parent);
        frame->setFrameShape(type == SS_ETCHEDHORZ ? QFrame::HLine : type == SS_ETCHEDVERT ? QFrame::VLine : QFrame::Box);
        frame->setFrameShadow(type == SS_ETCHEDHORZ || type == SS_ETCHEDVERT || type == SS_ETCHEDFRAME ? QFrame::Sunken
                                                                                                      : QFrame::Plain);
        SetWidget(frame);
        // Frames leave without a label, which is why SetText tests m_label.
        return;
    }
    m_label = new StaticLabel(this, parent);
    m_label->setTextFormat(Qt::PlainText);
    Qt::Alignment horizontal = type == SS_CENTER ? Qt::AlignHCenter : type == SS_RIGHT ? Qt::AlignRight : Qt::AlignLeft;
    m_label->setAlignment(horizontal | ((style & SS_CENTERIMAGE) ? Qt::AlignVCenter : Qt::AlignTop));
    // Only these three types wrap at the label's width; the remaining types keep their text on one
    // line.
    m_label->setWordWrap(type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT);
    if (style & SS_SUNKEN)
        m_label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_label->setFocusPolicy(Qt::NoFocus);
    SetWidget(m_label);
}

void NativeStatic::SetText(const CString& text)
{
    NativeWindow::SetText(text);
    if (!m_label)
        return;
    DWORD type = Style() & SS_TYPEMASK;
    if (type == SS_BITMAP || type == SS_ICON) {
        // The caption names the image by id.
        int id = AfxToQString(text).toInt();
        m_label->setPixmap(type == SS_BITMAP ? AfxLoadResourceBitmap(id) : AfxLoadResourceIcon(id));
        return;
    }
    // Without SS_NOPREFIX an ampersand marks a mnemonic and is not shown as text.
    m_label->setText((Style() & SS_NOPREFIX) ? AfxToQString(text) : AfxStripMnemonics(text));
    // repaint draws at once, so a text set during a long operation appears without waiting for the
    // event loop.
    if (m_label->isVisible())
        m_label->repaint();
}
