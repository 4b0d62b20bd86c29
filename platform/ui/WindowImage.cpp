/*
 * Grabs a window's Qt widget into a pixmap and writes it to disk, whether or not the window is
 * showing.
 */
#include "platform/ui/WindowImage.h"

#include "platform/ui/CWnd.h"

#include <QPixmap>
#include <QWidget>

BOOL AfxSaveWindowImage(const CWnd* window, const char* path)
{
    QWidget* widget = window ? window->GetQWidget() : nullptr;
    if (!widget || !path)
        return FALSE;
    // A widget not yet shown may lack its final style and font, which would change the picture.
    if (!widget->isVisible())
        widget->ensurePolished();
    return widget->grab().save(QString::fromUtf8(path), "PNG");
}
