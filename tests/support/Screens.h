// Pictures of windows for a person to look at: with KORVALIN_WRITE_SCREENS
// set (scripts/screens), a window is kept as tests/fixtures/screens/<name>.png;
// otherwise nothing is written.
#pragma once

class QImage;
class QWidget;

namespace korvalin::test {

// Whether this run keeps pictures.
bool WritingScreens();
// The window as it is painted now; false only when a picture was asked for and could not be written.
bool SaveScreen(QWidget* window, const char* name);
bool SaveScreen(const QImage& image, const char* name);

} // namespace korvalin::test
