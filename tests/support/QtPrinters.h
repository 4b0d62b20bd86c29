// Readable GoogleTest output for the Qt geometry types the window tests compare.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <ostream>

inline void PrintTo(const QPoint& p, std::ostream* out) { *out << "(" << p.x() << ", " << p.y() << ")"; }

inline void PrintTo(const QSize& s, std::ostream* out) { *out << s.width() << " x " << s.height(); }

inline void PrintTo(const QRect& r, std::ostream* out)
{
    *out << "(" << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height() << ")";
}
