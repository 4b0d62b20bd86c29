/*
 * Builds the shared list look from CListCtrl calls, adding each style bit to those already set.
 */
#include "platform/ui/controls/ReportListStyle.h"

#include "platform/ui/controls/CImageList.h"
#include "platform/ui/controls/CListCtrl.h"

BOOL InsertListColumns(CListCtrl& list, const ListColumn* columns, int count)
{
    // Each column must land at its table index; after a refusal the columns already inserted stay.
    for (int i = 0; i < count; ++i)
        if (list.InsertColumn(i, columns[i].heading, columns[i].format, columns[i].width) != i)
            return FALSE;
    return TRUE;
}

void SetListFullRowSelect(CListCtrl& list) { list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT); }

void SetListGridStyle(CListCtrl& list, CImageList& images)
{
    // Must come before SetImageList, which would otherwise set the rows from the old height.
    images.Create(1, 15, ILC_COLOR, 0, 1);
    list.SetImageList(&images, LVSIL_SMALL);
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_GRIDLINES);
}
