/*
 * Records the image size for a list view to read.
 */
#include "platform/ui/controls/CImageList.h"

BOOL CImageList::Create(int cx, int cy, UINT, int, int)
{
    // A refused size leaves the earlier one in place.
    if (cx < 0 || cy < 0)
        return FALSE;
    m_cx = cx;
    m_cy = cy;
    return TRUE;
}
