// Font realisation: face mapping, pixel size from the Windows height rules,
// and Windows ascent/descent taken from the face's OS/2 table.
#include "platform/gdi/DeviceFont.h"

#include <QFontMetricsF>
#include <QRawFont>

#include <cmath>
#include <map>
#include <tuple>

namespace {

// Pairs a requested face name with the family used in its place; MapFaceName takes the first
// match, ignoring case.
struct FaceMapping {
    const char* face;
    const char* family;
};

constexpr FaceMapping kFaceMappings[] = {
    {"Arial", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"MS Shell Dlg", "Liberation Sans"},
    {"MS Shell Dlg 2", "Liberation Sans"},
    {"Microsoft Sans Serif", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
    {"Times New Roman", "Liberation Serif"},
    {"Times", "Liberation Serif"},
};

constexpr const char* kSans = "Liberation Sans";
constexpr const char* kMono = "Liberation Mono";
constexpr const char* kSerif = "Liberation Serif";

// Per face: design units per em and the Windows ascent and descent.
struct FaceMetrics {
    double unitsPerEm = 2048;
    double winAscent = 1854;
    double winDescent = 434;
};

// The caller must ensure that offset + 1 lies within the table.
unsigned ReadBigEndian16(const QByteArray& table, int offset)
{
    return (unsigned(uchar(table[offset])) << 8) | unsigned(uchar(table[offset + 1]));
}

const FaceMetrics& MetricsOf(const QFont& font)
{
    // The key holds what selects a face but not its size, because the metrics are used only as
    // ratios to unitsPerEm. Map entries do not move when others are added, so returned references
    // stay valid.
    static std::map<std::tuple<QString, int, bool>, FaceMetrics> cache;
    auto key = std::make_tuple(font.family(), int(font.weight()), font.italic());
    auto it = cache.find(key);
    if (it != cache.end())
        return it->second;

    FaceMetrics m;
    QFont probe(font);
    probe.setPixelSize(2048);
    QRawFont raw = QRawFont::fromFont(probe);
    QByteArray os2 = raw.isValid() ? raw.fontTable("OS/2") : QByteArray();
    // 78 bytes reach just past the two-byte descent at offset 76.
    if (raw.isValid() && os2.size() >= 78 && raw.unitsPerEm() > 0) {
        m.unitsPerEm = raw.unitsPerEm();
        m.winAscent = ReadBigEndian16(os2, 74);
        m.winDescent = ReadBigEndian16(os2, 76);
    } else {
        // Without a usable table, the metrics of the 2048-pixel probe serve as design units, hence
        // 2048 per em.
        QFontMetricsF fm(probe);
        m.unitsPerEm = 2048;
        m.winAscent = fm.ascent();
        m.winDescent = fm.descent();
    }
    // Realize divides by this sum, so it must be positive.
    if (m.winAscent + m.winDescent <= 0) {
        m.winAscent = 0.9 * m.unitsPerEm;
        m.winDescent = 0.2 * m.unitsPerEm;
    }
    return cache.emplace(key, m).first->second;
}

} // namespace

QString MapFaceName(const char* face, BYTE pitchAndFamily)
{
    QString name = QString::fromUtf8(face ? face : "").trimmed();
    for (const FaceMapping& m : kFaceMappings) {
        if (name.compare(QLatin1String(m.face), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(m.family);
    }
    // The mask drops the pitch bits: FF_MODERN with FIXED_PITCH is 49, which masks to 48 and
    // selects the mono family.
    switch (pitchAndFamily & 0xF0) {
    case FF_MODERN: return QString::fromLatin1(kMono);
    case FF_ROMAN: return QString::fromLatin1(kSerif);
    default: return QString::fromLatin1(kSans);
    }
}

DeviceFont DeviceFont::Realize(const LOGFONT& log, int deviceHeight, int deviceWidth)
{
    DeviceFont result;
    QFont& f = result.font;
    f.setFamily(MapFaceName(log.lfFaceName, log.lfPitchAndFamily));
    f.setStyleHint((log.lfPitchAndFamily & 0xF0) == FF_MODERN ? QFont::TypeWriter : QFont::SansSerif);
    // Zero or negative weights become normal, and larger ones are capped at 1000, the top of Qt's
    // weight range.
    int weight = log.lfWeight <= 0 ? FW_NORMAL : (log.lfWeight > 1000 ? 1000 : int(log.lfWeight));
    f.setWeight(QFont::Weight(weight));
    f.setItalic(log.lfItalic != 0);
    f.setUnderline(log.lfUnderline != 0);
    f.setStrikeOut(log.lfStrikeOut != 0);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);

    // Family, weight and italic must be set before this call, since they form the cache key; the
    // pixel size is not needed yet.
    const FaceMetrics& m = MetricsOf(f);
    // A positive height covers ascent plus descent, so it is reduced to an em size. With 2048
    // units per em, ascent 1854 and descent 434, height 16 gives 16 * 2048 / 2288 = 14.3, so 14
    // pixels.
    double em;
    if (deviceHeight < 0)
        em = -double(deviceHeight);
    else if (deviceHeight > 0)
        em = deviceHeight * m.unitsPerEm / (m.winAscent + m.winDescent);
    else
        em = 12;
    int pixels = int(std::lround(em));
    if (pixels < 1)
        pixels = 1;
    f.setPixelSize(pixels);

    if (deviceWidth != 0) {
        // Measured after the pixel size is set, because the stretch is a percentage of the natural
        // width at that size: a width of 6 against a natural 8 gives 75. The sign of the width is
        // ignored.
        double natural = QFontMetricsF(f).averageCharWidth();
        if (natural > 0) {
            int stretch = int(std::lround(std::abs(deviceWidth) * 100.0 / natural));
            f.setStretch(stretch < 1 ? 1 : (stretch > 4000 ? 4000 : stretch));
        }
    }

    // Uses the rounded pixel size, so the metrics match the font actually set. In the 14-pixel
    // example, ascent is 13 and descent 3, which restores the cell height of 16.
    result.ascent = int(std::lround(m.winAscent * pixels / m.unitsPerEm));
    result.descent = int(std::lround(m.winDescent * pixels / m.unitsPerEm));
    return result;
}

int DeviceFont::TextWidth(const QString& text) const
{
    return int(std::lround(QFontMetricsF(font).horizontalAdvance(text)));
}
