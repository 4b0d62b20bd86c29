// CPrintInfo: the state of one print job or preview: page range, current
// page, and m_rectDraw, the printable area in logical units once
// OnPrepareDC has set the mapping (under MM_LOMETRIC e.g. (0, 0, 1900, -2700)).
#pragma once

#include "platform/core/CRect.h"
#include "platform/core/Types.h"

class CPrintInfo {
public:
    void SetMinPage(UINT page) { m_nMinPage = page; }
    void SetMaxPage(UINT page) { m_nMaxPage = page; }
    UINT GetMinPage() const { return m_nMinPage; }
    // 0 = no page (an empty job); 0xFFFF = not known.
    UINT GetMaxPage() const { return m_nMaxPage; }
    UINT GetFromPage() const { return m_nFromPage; }
    UINT GetToPage() const { return m_nToPage; }

    BOOL m_bPreview = FALSE;
    BOOL m_bDirect = FALSE;
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    UINT m_nNumPreviewPages = 1;
    void* m_lpUserData = nullptr;
    CRect m_rectDraw;

    // Set by the print dialog.
    UINT m_nFromPage = 1;
    UINT m_nToPage = 0xFFFF;

private:
    UINT m_nMinPage = 1;
    UINT m_nMaxPage = 0xFFFF;
};
