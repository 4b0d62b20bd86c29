// The page list of the measurement-sheet printout of a work item: one item
// per sheet that holds at least one of the work item's measurements, in the
// order the sheets first occur along the running numbers, with the rows the
// sheet prints (its measurements and the objects starting in its range).
// Every printed page holds 20 rows.
#pragma once

#include "platform/core/CArray.h"
#include "platform/core/Types.h"

class CDb;

struct CABItem {
    LONG Aufmassblatt_ID = 0;
    // 1-based page within the sheet; 0 in the list.
    int Seite = 0;
    int Zeilen = 0;
};

class CAbPageList : public CArray<CABItem, const CABItem&> {
public:
    ~CAbPageList() override = default;

    void Build(CDb* db, LONG bauleistungId);
    int GetPageCount() const;
    // The sheet and its page for page n of the printout; sheet 0, page 1
    // beyond the last page.
    void FindPage(int n, CABItem& out) const;

    static int PagesOf(const CABItem& item) { return (item.Zeilen + 19) / 20; }
};
