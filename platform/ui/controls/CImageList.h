// CImageList: only what a list view takes from it, the image height, which
// sets the height of the rows (a 1 x 15 list gives rows 15 pixels high).
#pragma once

#include "platform/core/Types.h"

constexpr UINT ILC_COLOR = 0x0000;
constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR4 = 0x0004;
constexpr UINT ILC_COLOR8 = 0x0008;
constexpr UINT ILC_COLOR24 = 0x0018;
constexpr UINT ILC_COLOR32 = 0x0020;

class CImageList {
public:
    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    int Width() const { return m_cx; }
    int Height() const { return m_cy; }
    int GetImageCount() const { return 0; }

private:
    int m_cx = 0;
    int m_cy = 0;
};
