/*
 * Looks up the file name the current script gives for an id, finds the embedded bytes under that
 * name and lets Qt decode them. Nothing is cached, so every successful call decodes again.
 */
#include "platform/ui/rc/ResourceImages.h"

#include "platform/ui/rc/ResourceScript.h"

#include <QFileInfo>

namespace {

QPixmap Load(const std::map<int, CString>& files, int id)
{
    auto it = files.find(id);
    if (it == files.end())
        return QPixmap();
    const ResourceSource* source = AfxFindEmbeddedFile(it->second.GetString());
    if (!source || source->size == 0)
        return QPixmap();
    // The lower-case suffix is Qt's format hint; without one Qt probes the data.
    QByteArray suffix = QFileInfo(QString::fromUtf8(source->name)).suffix().toLower().toLatin1();
    QPixmap pixmap;
    pixmap.loadFromData(reinterpret_cast<const uchar*>(source->text), uint(source->size),
                        suffix.isEmpty() ? nullptr : suffix.constData());
    return pixmap;
}

} // namespace

QPixmap AfxLoadResourceBitmap(int id) { return Load(AfxGetResourceScript().bitmaps, id); }

QPixmap AfxLoadResourceIcon(int id) { return Load(AfxGetResourceScript().icons, id); }
