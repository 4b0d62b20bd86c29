// Bitmaps and icons of the resource script (BITMAP and ICON statements),
// read from the files embedded beside the script; a null pixmap when the
// id or its file is missing.
#pragma once

#include <QPixmap>

QPixmap AfxLoadResourceBitmap(int id);
QPixmap AfxLoadResourceIcon(int id);
