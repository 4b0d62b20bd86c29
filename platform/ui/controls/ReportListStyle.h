// The report-mode look shared by the lists of the selection view and of the
// editing dialogs: their columns from a table, full-row selection, rows of
// 15 pixels (set through a one-pixel-wide image list) and grid lines.
#pragma once

#include "platform/core/Types.h"

#include <cstddef>

class CImageList;
class CListCtrl;

struct ListColumn {
    const char* heading;
    int format;
    int width;
};

// Inserts the columns in their order; FALSE as soon as one is refused.
BOOL InsertListColumns(CListCtrl& list, const ListColumn* columns, int count);
template <size_t N>
BOOL InsertListColumns(CListCtrl& list, const ListColumn (&columns)[N])
{
    return InsertListColumns(list, columns, int(N));
}

void SetListFullRowSelect(CListCtrl& list);
// images must live as long as the list.
void SetListGridStyle(CListCtrl& list, CImageList& images);
