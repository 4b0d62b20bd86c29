// A device context in the GDI manner over a QPainter: the screen, a printer
// or preview page, a QImage in tests. The DC keeps the logical-to-device
// mapping and all drawing state itself and paints in device pixels, so text
// stays upright and hangs from its reference point as GDI's does. Without a
// painter it only measures (and reports to its recorder, if one is attached).
//
// Invariants:
// 1. The selected font, pen and brush are held as copies of their
//    descriptions; the object pointers are kept only to hand them back.
// 2. Every drawing call leaves the painter's own state as it found it.
// 3. Device capabilities are the device's unless SetDeviceCaps pretends
//    another resolution (preview at printer resolution); the caller then
//    scales its painter to the real device.
#pragma once

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/CDCMapping.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/core/CRect.h"
#include "platform/gdi/DCRecorder.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/core/CObject.h"
#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;
class QString;
struct DeviceFont;

class CDC : public CObject {
public:
    // Measures only: 96 dpi, no drawing surface.
    CDC();
    // Paints on the device through a painter of its own.
    explicit CDC(QPaintDevice* device);
    // Paints through the caller's painter (not owned).
    explicit CDC(QPainter* painter);
    ~CDC() override;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    QPainter* GetPainter() const { return m_painter; }
    void SetRecorder(IDCRecorder* recorder) { m_recorder = recorder; }

    BOOL m_bPrinting = FALSE;
    BOOL IsPrinting() const { return m_bPrinting; }

    // Pretends a device of this resolution and printable size in pixels.
    void SetDeviceCaps(int dpiX, int dpiY, int horzRes, int vertRes);
    int GetDeviceCaps(int index) const;
    // The logical bounds of what a paint may reach: the exposed area of a
    // window being repainted, else the whole device. SIMPLEREGION, or
    // NULLREGION when nothing is exposed.
    int GetClipBox(LPRECT rect) const;

    // Mapping.
    int SetMapMode(int mode);
    int GetMapMode() const { return m_state.mapping.mode; }
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT p) { return SetViewportOrg(p.x, p.y); }
    CPoint GetViewportOrg() const { return m_state.mapping.viewportOrg; }
    CPoint OffsetViewportOrg(int dx, int dy);
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT p) { return SetWindowOrg(p.x, p.y); }
    CPoint GetWindowOrg() const { return m_state.mapping.windowOrg; }
    CPoint OffsetWindowOrg(int dx, int dy);
    void LPtoDP(LPPOINT points, int count = 1) const;
    void LPtoDP(LPRECT rect) const;
    void LPtoDP(LPSIZE size) const;
    void DPtoLP(LPPOINT points, int count = 1) const;
    void DPtoLP(LPRECT rect) const;
    void DPtoLP(LPSIZE size) const;
    // HIMETRIC (0.01 mm) lengths to device pixels.
    void HIMETRICtoDP(LPSIZE size) const;

    // Objects.
    CFont* SelectObject(CFont* font);
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CGdiObject* SelectObject(CGdiObject* object);
    CGdiObject* SelectStockObject(int index);
    CFont* GetCurrentFont() const { return m_state.font; }
    CPen* GetCurrentPen() const { return m_state.pen; }
    CBrush* GetCurrentBrush() const { return m_state.brush; }
    CPalette* SelectPalette(CPalette* palette, BOOL forceBackground);
    UINT RealizePalette();

    // Text state.
    UINT SetTextAlign(UINT flags);
    UINT GetTextAlign() const { return m_state.textAlign; }
    int SetTextCharacterExtra(int extra);
    int GetTextCharacterExtra() const { return m_state.charExtra; }
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return m_state.textColor; }
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return m_state.bkColor; }
    int SetBkMode(int mode);
    int GetBkMode() const { return m_state.bkMode; }

    // Text.
    BOOL TextOut(int x, int y, const CString& text);
    // count is in characters, as CString::GetLength counts them.
    BOOL TextOut(int x, int y, const char* text, int count);
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, const CString& text, const int* dx = nullptr);
    CSize GetTextExtent(const CString& text) const;
    CSize GetTextExtent(const char* text, int count) const;
    CSize GetOutputTextExtent(const CString& text) const { return GetTextExtent(text); }

    // Lines and shapes.
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
    CPoint GetCurrentPosition() const { return m_state.currentPos; }
    BOOL Rectangle(int x1, int y1, int x2, int y2);
    BOOL Rectangle(LPCRECT rect) { return Rectangle(rect->left, rect->top, rect->right, rect->bottom); }

    // Bitmaps.
    int SetStretchBltMode(int mode);
    int GetStretchBltMode() const { return m_state.stretchMode; }
    int StretchDIBits(int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth, int srcHeight,
                      const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);

    // State stack.
    int SaveDC();
    BOOL RestoreDC(int savedDC);

private:
    struct State {
        CDCMapping mapping;
        UINT textAlign = TA_LEFT | TA_TOP;
        int bkMode = OPAQUE;
        COLORREF bkColor = RGB(255, 255, 255);
        COLORREF textColor = RGB(0, 0, 0);
        int charExtra = 0;
        int stretchMode = BLACKONWHITE;
        CFont* font = nullptr;
        LOGFONT logFont{};
        CPen* pen = nullptr;
        LOGPEN logPen{};
        CBrush* brush = nullptr;
        LOGBRUSH logBrush{};
        CPalette* palette = nullptr;
        UINT paletteEntries = 0;
        CPoint currentPos;
    };

    void InitState();
    void ApplyDeviceResolution();
    DeviceFont RealizeFont() const;
    int DeviceCharExtra() const;
    int DeviceTextWidth(const DeviceFont& font, const QString& text) const;
    BOOL DrawText(int x, int y, UINT options, LPCRECT rect, const CString& text);
    void RecordText(int x, int y, const CString& text, bool clipped, LPCRECT rect) const;
    void ConfigurePen(QPainter& painter) const;

    QPainter* m_painter = nullptr;
    std::unique_ptr<QPainter> m_ownPainter;
    IDCRecorder* m_recorder = nullptr;
    bool m_capsOverridden = false;
    int m_horzRes = 0;
    int m_vertRes = 0;
    State m_state;
    std::vector<State> m_saved;
};
