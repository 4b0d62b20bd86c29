/*
 * Saves pictures of windows as PNG files when the environment asks for it; otherwise both
 * SaveScreen overloads return true without looking at their arguments.
 */
#include "tests/support/Screens.h"

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <cstdlib>

namespace korvalin::test {

bool WritingScreens()
{
    const char* write = std::getenv("KORVALIN_WRITE_SCREENS");
    // A variable set to an empty string counts as unset.
    return write && *write;
}

bool SaveScreen(const QImage& image, const char* name)
{
    if (!WritingScreens())
        return true;
    return image.save(QString::fromUtf8(KORVALIN_SCREENS_DIR "/") + QString::fromUtf8(name) + ".png");
}

bool SaveScreen(QWidget* window, const char* name)
{
    if (!WritingScreens())
        return true;
    return window && SaveScreen(window->grab().toImage(), name);
}

} // namespace korvalin::test
