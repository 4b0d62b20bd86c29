// The billing-area list of dialog 173: one row per area of a work item with
// its running numbers, stations, client and cost centre; item data is the
// area id. A click on a heading sorts by that column, a second click on it
// reverses the direction (kept in the gateway for the program run).
#pragma once

#include "platform/core/Types.h"
#include "platform/ui/controls/CImageList.h"
#include "platform/ui/controls/CListCtrl.h"

class CDb;

class CListAbrBereiche : public CListCtrl {
    DECLARE_DYNAMIC(CListAbrBereiche)
public:
    void Init(CDb* db, LONG bauleistungId);
    BOOL InitColumns();
    // FALSE when a row could not be added; the rows added until then stay.
    BOOL Fill();
    void Sort(int column);

    // The comparator of SortItems: two area ids and the column.
    static int CompareItems(LPARAM first, LPARAM second, LPARAM column);

    // The column sorted last in this program run, -1 before the first sort.
    static int s_nLetzteSpalte;

protected:
    void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    CDb* m_pDb = nullptr;
    LONG m_nBauleistungId = -1;
    CImageList m_Images;
};
