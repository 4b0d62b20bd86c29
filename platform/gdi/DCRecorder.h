// What a device context reports to an attached recorder: every text, line,
// rectangle and bitmap it draws, in the logical units the caller passed, with
// the font and pen in force. Report tests assert on these without pixels.
#pragma once

#include "platform/core/CRect.h"
#include "platform/core/CString.h"
#include "platform/core/Types.h"

struct DCTextRecord {
    CString text;
    CPoint position;     // logical reference point as passed
    UINT align = 0;      // text alignment in force
    CString face;        // LOGFONT face name
    LONG height = 0;     // LOGFONT height (logical)
    LONG weight = 0;
    BOOL italic = FALSE;
    BOOL underline = FALSE;
    LONG escapement = 0;
    int charExtra = 0;
    COLORREF textColor = 0;
    COLORREF bkColor = 0;
    int bkMode = 0;
    bool clipped = false;
    CRect clipRect;      // logical, for ETO_CLIPPED
    CSize extent;        // GetTextExtent of the text, logical
    int mapMode = 0;
};

struct DCLineRecord {
    CPoint from;
    CPoint to;
    int penStyle = 0;
    int penWidth = 0;
    COLORREF penColor = 0;
};

struct DCRectangleRecord {
    CRect rect;          // as passed, not normalised
    int penStyle = 0;
    int penWidth = 0;
    COLORREF penColor = 0;
    bool hollowBrush = false;
    COLORREF brushColor = 0;
};

struct DCBitmapRecord {
    CRect dest;          // x, y, x + width, y + height as passed
    CSize source;        // source width and height
};

class IDCRecorder {
public:
    virtual ~IDCRecorder() = default;
    virtual void RecordText(const DCTextRecord& text) = 0;
    virtual void RecordLine(const DCLineRecord& line) = 0;
    virtual void RecordRectangle(const DCRectangleRecord& rect) = 0;
    virtual void RecordBitmap(const DCBitmapRecord& bitmap) = 0;
};
