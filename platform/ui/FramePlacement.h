// The normal rectangle of a top-level window as the program counts it: the
// outer rectangle, frame and title bar included, which the window manager
// keeps on the screen. Qt sizes the client area; the frame's margins are
// known only once the window has been framed, so a rectangle given before
// that is finished when they appear (at the latest when the window first
// stands in its normal state).
#pragma once

#include <QRect>

class QWidget;

// The outer rectangle of window in its normal state, also while it is
// maximised or minimised.
QRect AfxNormalFrameRect(QWidget* window);
// Gives window the outer rectangle outer for its normal state.
void AfxSetNormalFrameRect(QWidget* window, const QRect& outer);
// outer as it is when it shares a point with some screen's available area;
// otherwise moved (and cut to fit) onto the primary screen's.
QRect AfxRectOnSomeScreen(const QRect& outer);
