// A start without a graphical session ends with a German message on standard
// error and status 1, not with Qt's English abort and a core dump: checked
// from the environment before the QApplication exists, and caught from Qt's
// own fatal message while it is being built (a display that is set but
// cannot be opened).
#pragma once

// TRUE when Qt has a display to try: QT_QPA_PLATFORM or "-platform" chooses a
// platform, or DISPLAY or WAYLAND_DISPLAY names a display.
bool AfxDisplayConfigured(int argc, char** argv);

// Writes the German message for a start without a display to standard error.
void AfxReportNoDisplay();

// While it lives, a fatal Qt message (the platform plugin cannot start) writes
// the German message and ends the process with status 1; Qt's other messages
// of that time are held back and passed on when the guard ends.
class DisplayStartGuard {
public:
    DisplayStartGuard();
    ~DisplayStartGuard();
    DisplayStartGuard(const DisplayStartGuard&) = delete;
    DisplayStartGuard& operator=(const DisplayStartGuard&) = delete;
};
