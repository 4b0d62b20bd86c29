// The object list of the work-item editor (control 1000): one row per object
// of the gateway's object list, in station order; item data is the object's
// running number. It holds no objects of its own.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"
#include "platform/ui/controls/CImageList.h"
#include "platform/ui/controls/CListCtrl.h"

class CListObjekte : public CListCtrl {
    DECLARE_DYNAMIC(CListObjekte)
public:
    // Columns, full-row selection and grid lines; reloads the gateway's list
    // for the work item and fills. FALSE when a column cannot be made.
    BOOL InitColumns(LONG bauleistungId, BOOL profilNr, BOOL plusNotation);
    // FALSE when a row could not be added; the rows added until then stay.
    BOOL Fill(BOOL profilNr, BOOL plusNotation);
    // Item data of the focused row, -1 without one.
    int GetFocusedData() const;

    // Orders two rows by the start station of their objects, stably.
    static int CompareByStart(LPARAM first, LPARAM second, LPARAM unused);
    static CString FormatStation(float value, BOOL profilNr, BOOL plusNotation);

private:
    CImageList m_Images;
};
