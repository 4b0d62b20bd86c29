// The device context: state, mapping, measuring and painting through QPainter.
#include "platform/gdi/CDC.h"

#include "platform/gdi/DeviceFont.h"
#include "platform/gdi/DibImage.h"
#include "platform/core/CrtNumbers.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cstdlib>

namespace {

QColor ToQColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

QString ToQString(const CString& s)
{
    // The length passed is in bytes, because fromUtf8 counts bytes and a character may take
    // several.
    return QString::fromUtf8(s.GetString(), s.ByteLength());
}

// A device rectangle from two device corners: [left, right) x [top, bottom).
QRect NormalizedDeviceRect(CPoint a, CPoint b)
{
    // The corners may arrive in either order, since a mapping or a negative extent can mirror
    // them. (10, 50) and (30, 20) give left 10, top 20, width 20, height 30.
    int l = std::min(a.x, b.x), r = std::max(a.x, b.x);
    int t = std::min(a.y, b.y), bo = std::max(a.y, b.y);
    return QRect(l, t, r - l, bo - t);
}

// Restores the painter's state however a drawing call leaves.
class PainterScope {
public:
    // Copying is deleted because a second destructor would restore a state that was never saved.
    explicit PainterScope(QPainter& p) : m_p(p) { m_p.save(); }
    ~PainterScope() { m_p.restore(); }
    PainterScope(const PainterScope&) = delete;
    PainterScope& operator=(const PainterScope&) = delete;

private:
    QPainter& m_p;
};

} // namespace

CDC::CDC()
{
    // With no painter the device lookup finds nothing, so the mapping keeps its default resolution
    // and the pixel extents stay 0.
    InitState();
}

CDC::CDC(QPaintDevice* device)
{
    // The painter must be in place before InitState, which reads the resolution from its device. A
    // null device leaves a DC that only measures.
    if (device) {
        m_ownPainter = std::make_unique<QPainter>(device);
        m_painter = m_ownPainter.get();
    }
    InitState();
}

CDC::CDC(QPainter* painter) : m_painter(painter)
{
    InitState();
}

// Defined here because destroying the owned QPainter needs its complete type, which the header
// only declares. That ends painting on the device, so the device must outlive this DC.
CDC::~CDC() = default;

void CDC::InitState()
{
    // The resolution is applied last, because the fresh State has just replaced the mapping that
    // holds it. The stock objects go through SelectObject so that their descriptions are copied
    // along with the pointers.
    m_state = State();
    auto* font = static_cast<CFont*>(CGdiObject::GetStockObject(SYSTEM_FONT));
    auto* pen = static_cast<CPen*>(CGdiObject::GetStockObject(BLACK_PEN));
    auto* brush = static_cast<CBrush*>(CGdiObject::GetStockObject(WHITE_BRUSH));
    SelectObject(font);
    SelectObject(pen);
    SelectObject(brush);
    ApplyDeviceResolution();
}

void CDC::ApplyDeviceResolution()
{
    // Values set by SetDeviceCaps win over the real device.
    if (m_capsOverridden)
        return;
    QPaintDevice* device = m_painter ? m_painter->device() : nullptr;
    if (!device)
        return;
    // A device that reports no resolution counts as 96 dpi; GetDeviceCaps divides by these values,
    // so they must not be 0.
    m_state.mapping.dpiX = device->logicalDpiX() > 0 ? device->logicalDpiX() : 96;
    m_state.mapping.dpiY = device->logicalDpiY() > 0 ? device->logicalDpiY() : 96;
    m_horzRes = device->width();
    m_vertRes = device->height();
}

void CDC::SetDeviceCaps(int dpiX, int dpiY, int horzRes, int vertRes)
{
    m_capsOverridden = true;
    m_state.mapping.dpiX = dpiX > 0 ? dpiX : 96;
    m_state.mapping.dpiY = dpiY > 0 ? dpiY : 96;
    m_horzRes = horzRes;
    m_vertRes = vertRes;
    // Each saved state carries its own copy of the resolution; without this loop a later RestoreDC
    // would bring the old one back.
    for (State& s : m_saved) {
        s.mapping.dpiX = m_state.mapping.dpiX;
        s.mapping.dpiY = m_state.mapping.dpiY;
    }
}

int CDC::GetDeviceCaps(int index) const
{
    const CDCMapping& m = m_state.mapping;
    switch (index) {
    case LOGPIXELSX: return m.dpiX;
    case LOGPIXELSY: return m.dpiY;
    case HORZRES: return m_horzRes;
    case VERTRES: return m_vertRes;
    // Millimetres from pixels at 25.4 mm to the inch, kept in integers by scaling both factors by
    // ten: 960 pixels at 96 dpi are 960 * 254 / 960 = 254 mm.
    case HORZSIZE: return RoundedMulDiv(m_horzRes, 254, m.dpiX * 10);
    case VERTSIZE: return RoundedMulDiv(m_vertRes, 254, m.dpiY * 10);
    default: return 0;
    }
}

int CDC::GetClipBox(LPRECT rect) const
{
    QRect box(0, 0, m_horzRes, m_vertRes);
    if (m_painter) {
        if (m_painter->device())
            box = QRect(0, 0, m_painter->device()->width(), m_painter->device()->height());
        if (QPaintEngine* engine = m_painter->paintEngine()) {
            // An empty system clip means that Qt sets no limit, not that nothing is exposed, so it
            // must not be intersected.
            const QRegion exposed = engine->systemClip();
            if (!exposed.isEmpty())
                box &= exposed.boundingRect();
        }
        if (m_painter->hasClipping())
            box &= m_painter->clipBoundingRect().toAlignedRect();
    }
    // The far edges are computed from the size because QRect::right() and bottom() name the last
    // pixel inside: a box 100 wide at 0 has right() 99, while CRect needs 100.
    CRect area(box.left(), box.top(), box.left() + box.width(), box.top() + box.height());
    DPtoLP(&area);
    *rect = area;
    // Tested on the device box, so rounding in the conversion to logical units cannot change the
    // answer.
    return box.isEmpty() ? NULLREGION : SIMPLEREGION;
}

int CDC::SetMapMode(int mode)
{
    int previous = m_state.mapping.mode;
    // Other modes are refused: the result is 0 and the current mode stays.
    if (mode != MM_TEXT && mode != MM_LOMETRIC && mode != MM_HIMETRIC)
        return 0;
    m_state.mapping.mode = mode;
    return previous;
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    CPoint previous = m_state.mapping.viewportOrg;
    // Points are mapped when they are drawn, so a new origin affects later calls only. The current
    // position is kept in logical units, so it moves with the origin between a MoveTo and its
    // LineTo.
    m_state.mapping.viewportOrg = CPoint(x, y);
    return previous;
}

CPoint CDC::OffsetViewportOrg(int dx, int dy)
{
    CPoint previous = m_state.mapping.viewportOrg;
    m_state.mapping.viewportOrg.Offset(dx, dy);
    return previous;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    CPoint previous = m_state.mapping.windowOrg;
    m_state.mapping.windowOrg = CPoint(x, y);
    return previous;
}

CPoint CDC::OffsetWindowOrg(int dx, int dy)
{
    CPoint previous = m_state.mapping.windowOrg;
    m_state.mapping.windowOrg.Offset(dx, dy);
    return previous;
}

void CDC::LPtoDP(LPPOINT points, int count) const
{
    // Converts in place; a count of 0 or less leaves the points alone.
    for (int i = 0; i < count; ++i)
        points[i] = m_state.mapping.ToDevice(points[i]);
}

void CDC::LPtoDP(LPRECT rect) const
{
    // The two corners are mapped one by one and not sorted here, so a mirroring axis can leave top
    // greater than bottom. The drawing methods sort theirs with NormalizedDeviceRect.
    CPoint a = m_state.mapping.ToDevice(CPoint(rect->left, rect->top));
    CPoint b = m_state.mapping.ToDevice(CPoint(rect->right, rect->bottom));
    *rect = CRect(a, b);
}

void CDC::LPtoDP(LPSIZE size) const
{
    // A size has no position, so it takes the length conversions instead of the point mapping.
    size->cx = m_state.mapping.LengthToDeviceX(size->cx);
    size->cy = m_state.mapping.LengthToDeviceY(size->cy);
}

void CDC::DPtoLP(LPPOINT points, int count) const
{
    for (int i = 0; i < count; ++i)
        points[i] = m_state.mapping.ToLogical(points[i]);
}

void CDC::DPtoLP(LPRECT rect) const
{
    CPoint a = m_state.mapping.ToLogical(CPoint(rect->left, rect->top));
    CPoint b = m_state.mapping.ToLogical(CPoint(rect->right, rect->bottom));
    *rect = CRect(a, b);
}

void CDC::DPtoLP(LPSIZE size) const
{
    size->cx = m_state.mapping.LengthToLogicalX(size->cx);
    size->cy = m_state.mapping.LengthToLogicalY(size->cy);
}

void CDC::HIMETRICtoDP(LPSIZE size) const
{
    // An inch is 2540 units of 0.01 mm, so 1270 units at 96 dpi give 48 pixels. The map mode plays
    // no part.
    size->cx = MulDiv(size->cx, GetDeviceCaps(LOGPIXELSX), 2540);
    size->cy = MulDiv(size->cy, GetDeviceCaps(LOGPIXELSY), 2540);
}

CFont* CDC::SelectObject(CFont* font)
{
    CFont* previous = m_state.font;
    if (!font)
        return nullptr;
    // The description is fetched before anything is stored, so a font that cannot give one leaves
    // the old selection whole. Drawing uses this copy: changes made to the object afterwards show
    // only once it is selected again.
    LOGFONT log{};
    if (!font->GetLogFont(&log))
        return nullptr;
    m_state.font = font;
    m_state.logFont = log;
    return previous;
}

CPen* CDC::SelectObject(CPen* pen)
{
    CPen* previous = m_state.pen;
    if (!pen)
        return nullptr;
    // Same order as for fonts: a failed GetLogPen returns null with the old pen still selected.
    LOGPEN log{};
    if (!pen->GetLogPen(&log))
        return nullptr;
    m_state.pen = pen;
    m_state.logPen = log;
    return previous;
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    CBrush* previous = m_state.brush;
    if (!brush)
        return nullptr;
    // Rectangle takes its fill from this copy, not from the object.
    LOGBRUSH log{};
    if (!brush->GetLogBrush(&log))
        return nullptr;
    m_state.brush = brush;
    m_state.logBrush = log;
    return previous;
}

CGdiObject* CDC::SelectObject(CGdiObject* object)
{
    if (!object)
        return nullptr;
    // The casts rely on GetKind naming the object's real class. The result is the previous object
    // of the same kind, so restoring a font gives back a font.
    switch (object->GetKind()) {
    case CGdiObject::Kind::Font: return SelectObject(static_cast<CFont*>(object));
    case CGdiObject::Kind::Pen: return SelectObject(static_cast<CPen*>(object));
    case CGdiObject::Kind::Brush: return SelectObject(static_cast<CBrush*>(object));
    case CGdiObject::Kind::Palette: return SelectPalette(static_cast<CPalette*>(object), FALSE);
    }
    return nullptr;
}

CGdiObject* CDC::SelectStockObject(int index)
{
    return SelectObject(CGdiObject::GetStockObject(index));
}

CPalette* CDC::SelectPalette(CPalette* palette, BOOL)
{
    // Unlike the other selections, null is accepted here and deselects the palette. The first call
    // returns null, since a new state holds none.
    CPalette* previous = m_state.palette;
    m_state.palette = palette;
    m_state.paletteEntries = palette ? UINT(palette->GetEntryCount()) : 0;
    return previous;
}

UINT CDC::RealizePalette()
{
    // No colours are mapped: painting uses RGB values directly. The count is the one taken at
    // selection, so entries added to the palette later do not show.
    return m_state.paletteEntries;
}

UINT CDC::SetTextAlign(UINT flags)
{
    UINT previous = m_state.textAlign;
    // Stored unchecked; DrawText masks out the horizontal and vertical parts and treats unknown
    // values as left and top.
    m_state.textAlign = flags;
    return previous;
}

int CDC::SetTextCharacterExtra(int extra)
{
    int previous = m_state.charExtra;
    // Held in logical units and converted at each use, so it follows a later change of mapping.
    m_state.charExtra = extra;
    return previous;
}

COLORREF CDC::SetTextColor(COLORREF color)
{
    COLORREF previous = m_state.textColor;
    m_state.textColor = color;
    return previous;
}

COLORREF CDC::SetBkColor(COLORREF color)
{
    COLORREF previous = m_state.bkColor;
    m_state.bkColor = color;
    return previous;
}

int CDC::SetBkMode(int mode)
{
    // An unknown mode returns 0 and changes nothing.
    if (mode != OPAQUE && mode != TRANSPARENT)
        return 0;
    int previous = m_state.bkMode;
    m_state.bkMode = mode;
    return previous;
}

DeviceFont CDC::RealizeFont() const
{
    const LOGFONT& log = m_state.logFont;
    // Built anew on each call from the current mapping, so a change of map mode or resolution
    // takes effect on the next text without selecting the font again.
    return DeviceFont::Realize(log, m_state.mapping.LengthToDeviceY(log.lfHeight),
                               m_state.mapping.LengthToDeviceX(log.lfWidth));
}

int CDC::DeviceCharExtra() const
{
    return m_state.mapping.LengthToDeviceX(m_state.charExtra);
}

int CDC::DeviceTextWidth(const DeviceFont& font, const QString& text) const
{
    // Counts code points, not UTF-16 units, to match the loop in DrawText. The last character gets
    // its extra too: three characters 30 pixels wide with an extra of 2 measure 36.
    int characters = int(text.toUcs4().size());
    return font.TextWidth(text) + characters * DeviceCharExtra();
}

CSize CDC::GetTextExtent(const CString& text) const
{
    DeviceFont font = RealizeFont();
    int width = DeviceTextWidth(font, ToQString(text));
    // Measured in device pixels and then converted back, so the result agrees with what DrawText
    // paints. The height is the font's cell whatever the text, and escapement is not considered.
    return CSize(m_state.mapping.LengthToLogicalX(width), m_state.mapping.LengthToLogicalY(font.CellHeight()));
}

CSize CDC::GetTextExtent(const char* text, int count) const
{
    // The whole string is read before it is cut to count characters, so text must be
    // null-terminated even when count is shorter.
    return GetTextExtent(CString(text).Left(count));
}

BOOL CDC::TextOut(int x, int y, const CString& text)
{
    return DrawText(x, y, 0, nullptr, text);
}

BOOL CDC::TextOut(int x, int y, const char* text, int count)
{
    return DrawText(x, y, 0, nullptr, CString(text).Left(count));
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, const CString& text, const int*)
{
    // The array of character distances is ignored; spacing comes from SetTextCharacterExtra alone.
    return DrawText(x, y, options, rect, text);
}

BOOL CDC::DrawText(int x, int y, UINT options, LPCRECT rect, const CString& text)
{
    const bool clipped = (options & ETO_CLIPPED) && rect;
    // Recorded before the painter is checked, so a DC that only measures still reports its text.
    if (m_recorder)
        RecordText(x, y, text, clipped, rect);
    if (!m_painter)
        return TRUE;

    QString qtext = ToQString(text);
    DeviceFont font = RealizeFont();
    const int width = DeviceTextWidth(font, qtext);
    const int cell = font.CellHeight();

    // left and top are offsets in device pixels from the reference point to the text cell. A width
    // of 101 centred gives left -50; an ascent of 12 with TA_BASELINE gives top -12, which puts
    // the baseline on the point.
    int left = 0;
    switch (m_state.textAlign & TA_HORIZONTAL_MASK) {
    case TA_RIGHT: left = -width; break;
    case TA_CENTER: left = -(width / 2); break;
    default: break;
    }
    int top = 0;
    switch (m_state.textAlign & TA_VERTICAL_MASK) {
    case TA_BASELINE: top = -font.ascent; break;
    case TA_BOTTOM: top = -cell; break;
    default: break;
    }

    QPainter& p = *m_painter;
    PainterScope scope(p);
    p.setRenderHint(QPainter::Antialiasing, false);
    // The rectangle is filled and clipped before the painter is moved and turned, because it lies
    // in plain device pixels and must not rotate with the text.
    if (rect && (options & (ETO_CLIPPED | ETO_OPAQUE))) {
        CPoint a = m_state.mapping.ToDevice(CPoint(rect->left, rect->top));
        CPoint b = m_state.mapping.ToDevice(CPoint(rect->right, rect->bottom));
        QRect deviceRect = NormalizedDeviceRect(a, b);
        if (options & ETO_OPAQUE)
            p.fillRect(deviceRect, ToQColor(m_state.bkColor));
        if (clipped)
            p.setClipRect(deviceRect, Qt::IntersectClip);
    }

    CPoint origin = m_state.mapping.ToDevice(CPoint(x, y));
    // With the origin moved to the reference point, the rotation below turns the text about that
    // point.
    p.translate(origin.x, origin.y);
    // Escapement is in tenths of a degree counterclockwise, while QPainter turns clockwise, hence
    // the minus sign: 900 becomes rotate(-90), and 4500 is first reduced to 900.
    int tenths = int(m_state.logFont.lfEscapement % 3600);
    if (tenths != 0)
        p.rotate(-tenths / 10.0);
    // The cell behind the text, turned with it and separate from the ETO_OPAQUE rectangle. It must
    // come before the glyphs or it would cover them.
    if (m_state.bkMode == OPAQUE)
        p.fillRect(QRect(left, top, width, cell), ToQColor(m_state.bkColor));

    p.setFont(font.font);
    p.setPen(ToQColor(m_state.textColor));
    const int baseline = top + font.ascent;
    const int extra = DeviceCharExtra();
    // Without extra spacing the string goes to Qt whole, which keeps its kerning and shaping.
    if (extra == 0) {
        p.drawText(QPoint(left, baseline), qtext);
        return TRUE;
    }
    // Character by character, as GDI spaces them: advance plus extra.
    QFontMetricsF metrics(font.font);
    // Kept as a fraction so that rounding errors do not add up along the line.
    qreal pen = left;
    for (char32_t c : qtext.toUcs4()) {
        QString one = QString::fromUcs4(&c, 1);
        p.drawText(QPointF(pen, baseline), one);
        pen += metrics.horizontalAdvance(one) + extra;
    }
    return TRUE;
}

void CDC::RecordText(int x, int y, const CString& text, bool clipped, LPCRECT rect) const
{
    // Positions and sizes go out in logical units with the state of this moment. The caller must
    // have checked that a recorder is attached.
    DCTextRecord r;
    r.text = text;
    r.position = CPoint(x, y);
    r.align = m_state.textAlign;
    r.face = CString(m_state.logFont.lfFaceName);
    r.height = m_state.logFont.lfHeight;
    r.weight = m_state.logFont.lfWeight;
    r.italic = m_state.logFont.lfItalic ? TRUE : FALSE;
    r.underline = m_state.logFont.lfUnderline ? TRUE : FALSE;
    r.escapement = m_state.logFont.lfEscapement;
    r.charExtra = m_state.charExtra;
    r.textColor = m_state.textColor;
    r.bkColor = m_state.bkColor;
    r.bkMode = m_state.bkMode;
    r.clipped = clipped;
    // The rectangle may be null when the text is not clipped.
    if (clipped)
        r.clipRect = CRect(*rect);
    r.extent = GetTextExtent(text);
    r.mapMode = m_state.mapping.mode;
    m_recorder->RecordText(r);
}

void CDC::ConfigurePen(QPainter& painter) const
{
    const LOGPEN& log = m_state.logPen;
    if (log.lopnStyle == PS_NULL) {
        painter.setPen(Qt::NoPen);
        return;
    }
    // Width 0, and dotted or dashed pens of one logical unit, are one device pixel.
    const bool styled = log.lopnStyle == PS_DOT || log.lopnStyle == PS_DASH;
    // Qt draws a pen of width 0 one pixel wide whatever the painter's scale, while other widths
    // scale with it. The lower bound of 1 keeps a thin solid pen from rounding down to 0.
    int width = log.lopnWidth.x == 0 || (styled && log.lopnWidth.x <= 1)
                    ? 0
                    : std::max(1, m_state.mapping.LengthToDeviceX(log.lopnWidth.x));
    QPen pen(ToQColor(log.lopnColor));
    pen.setWidth(width);
    // Round caps reach half the pen's width past the ends of a line, so only pens wider than one
    // pixel get them.
    if (width <= 1) {
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
    } else {
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    switch (log.lopnStyle) {
    case PS_DOT: pen.setStyle(Qt::DotLine); break;
    case PS_DASH: pen.setStyle(Qt::DashLine); break;
    // Styles other than dotted and dashed are drawn solid.
    default: pen.setStyle(Qt::SolidLine); break;
    }
    painter.setPen(pen);
}

CPoint CDC::MoveTo(int x, int y)
{
    CPoint previous = m_state.currentPos;
    m_state.currentPos = CPoint(x, y);
    return previous;
}

BOOL CDC::LineTo(int x, int y)
{
    CPoint from = m_state.currentPos;
    CPoint to(x, y);
    // The position moves even when nothing is painted, so a chain of LineTo calls stays connected
    // under a null pen or without a painter.
    m_state.currentPos = to;
    const LOGPEN& pen = m_state.logPen;
    // Lines of a null pen are recorded as well, with their style.
    if (m_recorder)
        m_recorder->RecordLine(DCLineRecord{from, to, int(pen.lopnStyle), int(pen.lopnWidth.x), pen.lopnColor});
    if (!m_painter || pen.lopnStyle == PS_NULL)
        return TRUE;
    CPoint a = m_state.mapping.ToDevice(from);
    CPoint b = m_state.mapping.ToDevice(to);
    QPainter& p = *m_painter;
    PainterScope scope(p);
    p.setRenderHint(QPainter::Antialiasing, false);
    ConfigurePen(p);
    p.drawLine(QPoint(a.x, a.y), QPoint(b.x, b.y));
    return TRUE;
}

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2)
{
    const LOGPEN& pen = m_state.logPen;
    const LOGBRUSH& brush = m_state.logBrush;
    const bool hollow = brush.lbStyle == BS_NULL;
    // Recorded in logical units with the corners as given, before they are sorted.
    if (m_recorder)
        m_recorder->RecordRectangle(DCRectangleRecord{CRect(x1, y1, x2, y2), int(pen.lopnStyle), int(pen.lopnWidth.x),
                                                      pen.lopnColor, hollow, brush.lbColor});
    if (!m_painter)
        return TRUE;
    QRect r = NormalizedDeviceRect(m_state.mapping.ToDevice(CPoint(x1, y1)), m_state.mapping.ToDevice(CPoint(x2, y2)));
    QPainter& p = *m_painter;
    PainterScope scope(p);
    p.setRenderHint(QPainter::Antialiasing, false);
    // The fill covers the full rectangle and the outline is then drawn over its edge, so the order
    // matters.
    if (!hollow && !r.isEmpty())
        p.fillRect(r, ToQColor(brush.lbColor));
    if (pen.lopnStyle != PS_NULL && r.width() > 0 && r.height() > 0) {
        ConfigurePen(p);
        p.setBrush(Qt::NoBrush);
        // A one-pixel outline covers one pixel more than the size given to drawRect, so 1 is taken
        // off to keep the right and bottom edges inside: a box 10 wide at 0 passes 9 and touches
        // pixels 0 to 9.
        p.drawRect(QRect(r.left(), r.top(), r.width() - 1, r.height() - 1));
    }
    return TRUE;
}

int CDC::SetStretchBltMode(int mode)
{
    int previous = m_state.stretchMode;
    // Stored unchecked; StretchDIBits only asks whether it is HALFTONE.
    m_state.stretchMode = mode;
    return previous;
}

int CDC::StretchDIBits(int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth, int srcHeight,
                       const void* bits, const BITMAPINFO* info, UINT, DWORD)
{
    if (!info || !bits)
        return 0;
    // Recorded before the format checks, so a bitmap that is then refused still appears in the
    // record.
    if (m_recorder)
        m_recorder->RecordBitmap(DCBitmapRecord{CRect(x, y, x + width, y + height), CSize(srcWidth, srcHeight)});
    if (!m_painter)
        return info->bmiHeader.biCompression == BI_RGB ? srcHeight : 0;
    // Widened before the sign is dropped, since the lowest 32-bit height has no positive
    // counterpart.
    const int bitmapHeight = int(std::min<long long>(std::llabs(static_cast<long long>(info->bmiHeader.biHeight)), kMaxDibSide));
    if (info->bmiHeader.biCompression != BI_RGB || DibRowBytes(info->bmiHeader.biWidth, info->bmiHeader.biBitCount) < 0 ||
        bitmapHeight == 0)
        return 0;

    bool flipX = false, flipY = false;
    int sx = xSrc, sw = srcWidth, sy = ySrc, sh = srcHeight;
    // A negative source extent means mirrored: a start of 10 with a width of -4 becomes start 6,
    // width 4, flipped.
    if (sw < 0) {
        sx += sw;
        sw = -sw;
        flipX = true;
    }
    if (sh < 0) {
        sy += sh;
        sh = -sh;
        flipY = true;
    }
    // Bottom-up bitmaps count source rows from the bottom.
    int top = info->bmiHeader.biHeight > 0 ? bitmapHeight - sy - sh : sy;
    // The row is counted from the top by now: in a bottom-up bitmap 100 rows high, 20 rows from
    // source row 10 start at 100 - 10 - 20 = 70.
    const QRect sourceRect(sx, top, sw, sh);

    CPoint a = m_state.mapping.ToDevice(CPoint(x, y));
    CPoint b = m_state.mapping.ToDevice(CPoint(x + width, y + height));
    // Toggled rather than set, so that a mirrored source on a mirrored target comes out upright.
    if (b.x < a.x)
        flipX = !flipX;
    if (b.y < a.y)
        flipY = !flipY;
    QRect target = NormalizedDeviceRect(a, b);
    // Nothing to paint on less than a pixel, which still counts as success.
    if (target.isEmpty())
        return srcHeight;
    // A bitmap shrunk onto the page is decoded at the size it is drawn, so a
    // large logo costs what its box costs; enlarged ones are scaled by Qt.
    const QSize decoded(std::min(sw, target.width()), std::min(sh, target.height()));
    // A source 2000 wide on a box of 100 is decoded at 100; one of 50 stays at 50 and drawImage
    // enlarges it.
    QImage source = DibToImageSampled(info, bits, sourceRect, decoded);
    if (source.isNull())
        return 0;

    QPainter& p = *m_painter;
    PainterScope scope(p);
    p.setRenderHint(QPainter::SmoothPixmapTransform, m_state.stretchMode == HALFTONE);
    p.drawImage(target, source.mirrored(flipX, flipY));
    return srcHeight;
}

int CDC::SaveDC()
{
    m_saved.push_back(m_state);
    // Levels count from 1, so the result is never 0. The painter's own clip and the recorder are
    // not part of the saved state.
    return int(m_saved.size());
}

BOOL CDC::RestoreDC(int savedDC)
{
    // Negative values count back from the newest: with three saved, -1 is level 3 and -3 is level
    // 1. Zero fails the range check below.
    int level = savedDC < 0 ? int(m_saved.size()) + 1 + savedDC : savedDC;
    if (level < 1 || level > int(m_saved.size()))
        return FALSE;
    // Copied out before the stack shrinks, because the restored level is dropped with those above
    // it. Restoring level 1 of three empties the stack.
    m_state = m_saved[size_t(level - 1)];
    m_saved.resize(size_t(level - 1));
    return TRUE;
}
