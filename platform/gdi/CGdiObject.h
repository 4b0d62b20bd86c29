// Drawing objects that a device context selects: pens, brushes and palettes,
// and the common base that fonts share. An object holds only its description;
// a DC copies that description when the object is selected, so deleting an
// object after selecting the previous one back is always safe.
#pragma once

#include "platform/gdi/Bitmap.h"
#include "platform/core/CRect.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/core/CObject.h"
#include "platform/core/Types.h"

#include <vector>

class CGdiObject : public CObject {
public:
    enum class Kind { Pen, Brush, Font, Palette };

    explicit CGdiObject(Kind kind) : m_kind(kind) {}

    Kind GetKind() const { return m_kind; }
    // Non-null once the object has been created, as a handle would be.
    void* GetSafeHandle() const { return m_created ? const_cast<CGdiObject*>(this) : nullptr; }
    BOOL DeleteObject();

    // The stock objects of SelectStockObject; nullptr for an unknown index.
    static CGdiObject* GetStockObject(int index);

protected:
    virtual void ResetDescription() = 0;
    bool m_created = false;

private:
    Kind m_kind;
};

struct LOGPEN {
    UINT lopnStyle;
    POINT lopnWidth;
    COLORREF lopnColor;
};

class CPen : public CGdiObject {
public:
    CPen() : CGdiObject(Kind::Pen) {}
    CPen(int style, int width, COLORREF color) : CGdiObject(Kind::Pen) { CreatePen(style, width, color); }

    BOOL CreatePen(int style, int width, COLORREF color);
    int GetLogPen(LOGPEN* out) const;

private:
    void ResetDescription() override { m_log = LOGPEN{PS_SOLID, {0, 0}, RGB(0, 0, 0)}; }
    LOGPEN m_log{PS_SOLID, {0, 0}, RGB(0, 0, 0)};
};

constexpr UINT BS_SOLID = 0;
constexpr UINT BS_NULL = 1;
constexpr UINT BS_HOLLOW = BS_NULL;

struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    UINT_PTR lbHatch;
};

class CBrush : public CGdiObject {
public:
    CBrush() : CGdiObject(Kind::Brush) {}
    explicit CBrush(COLORREF color) : CGdiObject(Kind::Brush) { CreateSolidBrush(color); }

    BOOL CreateSolidBrush(COLORREF color);
    BOOL CreateNullBrush();
    int GetLogBrush(LOGBRUSH* out) const;

private:
    void ResetDescription() override { m_log = LOGBRUSH{BS_SOLID, RGB(255, 255, 255), 0}; }
    LOGBRUSH m_log{BS_SOLID, RGB(255, 255, 255), 0};
};

// Palettes have no visual effect here; they only keep their entries.
class CPalette : public CGdiObject {
public:
    CPalette() : CGdiObject(Kind::Palette) {}

    BOOL CreatePalette(const LOGPALETTE* palette);
    int GetEntryCount() const { return int(m_entries.size()); }

private:
    void ResetDescription() override { m_entries.clear(); }
    std::vector<PALETTEENTRY> m_entries;
};
