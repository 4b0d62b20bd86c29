// Helpers of the drawing tests: white images of a chosen resolution and the
// places where ink of a colour landed on them.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <algorithm>

namespace korvalin::test {

// A white RGB32 image whose logical DPI is dpi in both directions.
inline QImage WhiteImage(int width, int height, int dpi)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    int dotsPerMeter = int(dpi * 10000 / 254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

// True for pixels that are clearly not white (anti-aliased text edges count).
inline bool IsInk(QRgb p)
{
    return qRed(p) < 160 || qGreen(p) < 160 || qBlue(p) < 160;
}

// Bounding box of the pixels for which pred holds; null when none.
template <typename Pred>
QRect BoundsWhere(const QImage& image, Pred pred)
{
    int l = image.width(), t = image.height(), r = -1, b = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (pred(image.pixel(x, y))) {
                l = std::min(l, x);
                r = std::max(r, x);
                t = std::min(t, y);
                b = std::max(b, y);
            }
        }
    }
    return r < 0 ? QRect() : QRect(QPoint(l, t), QPoint(r, b));
}

inline QRect InkBounds(const QImage& image)
{
    return BoundsWhere(image, IsInk);
}

inline int CountPixels(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

} // namespace korvalin::test
