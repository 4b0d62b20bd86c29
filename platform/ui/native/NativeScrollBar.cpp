/*
 * Turns the user's actions on a QScrollBar into scroll messages for the parent and answers the
 * SBM_ messages that set or read the position. The fields hold the true range, page and position;
 * Apply copies them to the widget. A user action goes through UserScroll, which puts the widget
 * back and notifies the parent, and the parent moves the thumb by sending a new position.
 */
#include "platform/ui/native/NativeScrollBar.h"

#include "platform/ui/WinApi.h"

#include <QScrollBar>

NativeScrollBar::NativeScrollBar(DWORD style, DWORD exStyle, int id, QWidget* parent)
    : NativeWindow(ControlClass::ScrollBar, style, exStyle, id)
{
    m_bar = new QScrollBar((style & SBS_VERT) ? Qt::Vertical : Qt::Horizontal, parent);
    m_bar->setFocusPolicy(Qt::NoFocus);
    QObject::connect(m_bar, &QAbstractSlider::actionTriggered, SignalContext(), [this](int action) {
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub: UserScroll(SB_LINEUP, 0); break;
        case QAbstractSlider::SliderSingleStepAdd: UserScroll(SB_LINEDOWN, 0); break;
        case QAbstractSlider::SliderPageStepSub: UserScroll(SB_PAGEUP, 0); break;
        case QAbstractSlider::SliderPageStepAdd: UserScroll(SB_PAGEDOWN, 0); break;
        case QAbstractSlider::SliderToMinimum: UserScroll(SB_TOP, 0); break;
        case QAbstractSlider::SliderToMaximum: UserScroll(SB_BOTTOM, 0); break;
        default: return; // dragging: sliderMoved below
        }
        UserScroll(SB_ENDSCROLL, 0);
    });
    QObject::connect(m_bar, &QAbstractSlider::sliderMoved, SignalContext(), [this](int pos) {
        m_track = pos;
        UserScroll(SB_THUMBTRACK, pos);
    });
    QObject::connect(m_bar, &QAbstractSlider::sliderReleased, SignalContext(), [this] {
        // The release signal carries no position, so the last one from the drag is used.
        UserScroll(SB_THUMBPOSITION, m_track);
        UserScroll(SB_ENDSCROLL, 0);
    });
    SetWidget(m_bar);
    Apply();
}

// With range 0 to 100 and page 10 the highest position is 91. A page larger than the range leaves
// m_min as the sole position.
int NativeScrollBar::Clamp(int pos) const
{
    int top = m_max - (m_page > 0 ? int(m_page) - 1 : 0);
    if (top < m_min)
        top = m_min;
    return pos < m_min ? m_min : pos > top ? top : pos;
}

void NativeScrollBar::Apply()
{
    // While the user holds the thumb, setSliderPosition would emit signals, and the parent would
    // get scroll messages for a move the program made.
    m_bar->blockSignals(true);
    int top = m_max - (m_page > 0 ? int(m_page) - 1 : 0);
    m_bar->setRange(m_min, top < m_min ? m_min : top);
    m_bar->setPageStep(m_page > 0 ? int(m_page) : 1);
    m_bar->setValue(m_pos);
    m_bar->setSliderPosition(m_pos);
    m_bar->blockSignals(false);
}

void NativeScrollBar::UserScroll(UINT code, int pos)
{
    // Qt emits actionTriggered after moving the slider but before taking over its value, so
    // resetting here cancels the step. It has to happen before the message, or it would not leave
    // the last word to the parent. During a drag the thumb may follow the mouse.
    if (code != SB_THUMBTRACK)
        Apply(); // undo Qt's own move; only SetScrollPos moves the thumb
    if (!Parent() || NotificationsBlocked())
        return;
    UINT message = (Style() & SBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
    // MAKEWPARAM keeps 16 bits of the position, so 70000 arrives as 4464. SIF_TRACKPOS gives the
    // full value from m_track.
    SendMessageA(Parent()->Handle(), message, MAKEWPARAM(code, unsigned(pos)), LPARAM(Handle()));
}

LRESULT NativeScrollBar::Message(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case SBM_SETPOS: {
        int old = m_pos;
        m_pos = Clamp(int(wParam));
        Apply();
        return old;
    }
    case SBM_GETPOS:
        return m_pos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW:
        m_min = int(wParam);
        m_max = int(lParam);
        m_pos = Clamp(m_pos);
        Apply();
        return 0;
    case SBM_GETRANGE:
        if (wParam)
            *reinterpret_cast<int*>(wParam) = m_min;
        if (lParam)
            *reinterpret_cast<int*>(lParam) = m_max;
        return 0;
    case SBM_SETSCROLLINFO: {
        auto* info = reinterpret_cast<SCROLLINFO*>(lParam);
        if (!info)
            return 0;
        if (info->fMask & SIF_RANGE) {
            m_min = info->nMin;
            m_max = info->nMax;
        }
        if (info->fMask & SIF_PAGE)
            m_page = info->nPage;
        if (info->fMask & SIF_POS)
            m_pos = info->nPos;
        // Clamped after range and page are in, so a position sent along with them is measured
        // against the new limits.
        m_pos = Clamp(m_pos);
        Apply();
        return m_pos;
    }
    case SBM_GETSCROLLINFO: {
        auto* info = reinterpret_cast<SCROLLINFO*>(lParam);
        if (!info)
            return FALSE;
        if (info->fMask & SIF_RANGE) {
            info->nMin = m_min;
            info->nMax = m_max;
        }
        if (info->fMask & SIF_PAGE)
            info->nPage = m_page;
        if (info->fMask & SIF_POS)
            info->nPos = m_pos;
        if (info->fMask & SIF_TRACKPOS)
            info->nTrackPos = m_track;
        return TRUE;
    }
    default:
        return NativeWindow::Message(msg, wParam, lParam);
    }
}
