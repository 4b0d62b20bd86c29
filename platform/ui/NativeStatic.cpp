/*
 * Builds a static control as one of two widgets, chosen once from the style: a QFrame for lines
 * and boxes, a QLabel for the rest. SetText hands the text to the base class and then updates the
 * label if there is one.
 */
#include "platform/ui/NativeStatic.h"

#include <QFrame>
#include <QLabel>

NativeStatic::NativeStatic(DWORD style, DWORD exStyle, int id, QWidget* parent)
    : NativeWindow(ControlClass::Static, style, exStyle, id)
{
    // The type is a number in the masked bits, not a set of flags, so it is compared for equality;
    // SS_SUNKEN and the like are tested as bits.
    DWORD type = style & SS_TYPEMASK;
    if (type == SS_ETCHEDHORZ || type == SS_ETCHEDVERT || type == SS_ETCHEDFRAME || type == SS_BLACKFRAME ||
        type == SS_GRAYFRAME || type == SS_WHITEFRAME) {
        auto* frame = new QFrame(parent);
        frame->setFrameShape(type == SS_ETCHEDHORZ ? QFrame::HLine : type == SS_ETCHEDVERT ? QFrame::VLine : QFrame::Box);
        frame->setFrameShadow(type == SS_ETCHEDHORZ || type == SS_ETCHEDVERT || type == SS_ETCHEDFRAME ? QFrame::Sunken
                                                                                                      : QFrame::Plain);
        SetWidget(frame);
        return;
    }
    m_label = new QLabel(parent);
    // Keeps text such as "<b>" from being read as rich text.
    m_label->setTextFormat(Qt::PlainText);
    Qt::Alignment horizontal = type == SS_CENTER ? Qt::AlignHCenter : type == SS_RIGHT ? Qt::AlignRight : Qt::AlignLeft;
    m_label->setAlignment(horizontal | ((style & SS_CENTERIMAGE) ? Qt::AlignVCenter : Qt::AlignTop));
    // Other types, such as SS_LEFTNOWORDWRAP, stay unwrapped.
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
    m_label->setText((Style() & SS_NOPREFIX) ? AfxToQString(text) : AfxStripMnemonics(text));
    // Paints at once, so text set during long work shows before control returns to the event loop.
    if (m_label->isVisible())
        m_label->repaint();
}
