// Pens, brushes, palettes and the stock objects.
#include "platform/gdi/CGdiObject.h"

#include "platform/gdi/CFont.h"

#include <algorithm>

// Manages drawing objects as a description plus a created flag. The pen, brush and palette Create
// calls fail while the flag is set, so DeleteObject must come first; it resets the description
// through the derived class's override and clears the flag, after which the object can be created
// again. The GetLog calls return the structure's size, or 0 when the object is not created or the
// output pointer is null. Stock objects are shared instances built together on first request.
BOOL CGdiObject::DeleteObject()
{
    if (!m_created)
        return FALSE;
    ResetDescription();
    m_created = false;
    return TRUE;
}

namespace {

struct StockObjects {
    CBrush whiteBrush{RGB(255, 255, 255)};
    CBrush blackBrush{RGB(0, 0, 0)};
    CBrush nullBrush;
    CPen whitePen{PS_SOLID, 0, RGB(255, 255, 255)};
    CPen blackPen{PS_SOLID, 0, RGB(0, 0, 0)};
    CPen nullPen{PS_NULL, 0, RGB(0, 0, 0)};
    CFont systemFont;
    CFont guiFont;

    StockObjects()
    {
        // The default constructors leave the null brush and both fonts uncreated, so they are
        // created here; the other members are created by their own constructors.
        nullBrush.CreateNullBrush();
        systemFont.CreateFont(16, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, "MS Sans Serif");
        guiFont.CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, "MS Sans Serif");
    }
};

StockObjects& Stock()
{
    // Built on the first call, so use during another file's static initialisation still finds
    // complete objects.
    static StockObjects objects;
    return objects;
}

} // namespace

CGdiObject* CGdiObject::GetStockObject(int index)
{
    StockObjects& s = Stock();
    switch (index) {
    case WHITE_BRUSH: return &s.whiteBrush;
    case BLACK_BRUSH: return &s.blackBrush;
    case NULL_BRUSH: return &s.nullBrush;
    case WHITE_PEN: return &s.whitePen;
    case BLACK_PEN: return &s.blackPen;
    case NULL_PEN: return &s.nullPen;
    case SYSTEM_FONT: return &s.systemFont;
    case DEFAULT_GUI_FONT: return &s.guiFont;
    default: return nullptr;
    }
}

BOOL CPen::CreatePen(int style, int width, COLORREF color)
{
    if (m_created)
        return FALSE;
    // A negative width is stored as 0.
    m_log = LOGPEN{UINT(style), {width < 0 ? 0 : width, 0}, color};
    m_created = true;
    return TRUE;
}

int CPen::GetLogPen(LOGPEN* out) const
{
    if (!m_created || !out)
        return 0;
    *out = m_log;
    return int(sizeof(LOGPEN));
}

BOOL CBrush::CreateSolidBrush(COLORREF color)
{
    if (m_created)
        return FALSE;
    m_log = LOGBRUSH{BS_SOLID, color, 0};
    m_created = true;
    return TRUE;
}

BOOL CBrush::CreateNullBrush()
{
    if (m_created)
        return FALSE;
    m_log = LOGBRUSH{BS_NULL, 0, 0};
    m_created = true;
    return TRUE;
}

int CBrush::GetLogBrush(LOGBRUSH* out) const
{
    if (!m_created || !out)
        return 0;
    *out = m_log;
    return int(sizeof(LOGBRUSH));
}

BOOL CPalette::CreatePalette(const LOGPALETTE* palette)
{
    if (m_created || !palette)
        return FALSE;
    // The entries are copied, so the caller may release its palette afterwards.
    m_entries.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
    m_created = true;
    return TRUE;
}
