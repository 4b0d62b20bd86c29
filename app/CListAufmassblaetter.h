// CListAufmassblaetter: the sheet list of the selection view (control 1000).
// It lists the sheets of one work item and works out, from their measured
// layer sets, the five layer-has-values flags that the work-item editor
// receives (surface, binder, base course 2, base course 1, foundation). A
// click on a header sorts by that column; the last sorted column is shared
// by all sheet lists, the direction lives in the database gateway.
#pragma once

#include "app/CPersListCtrl.h"

#include "data/records/CAufmassblatt.h"

#include <unordered_map>

class CDb;

class CListAufmassblaetter : public CPersListCtrl {
    DECLARE_DYNAMIC(CListAufmassblaetter)
public:
    BOOL InitColumns();
    // FALSE when a row could not be added or a database error was shown;
    // the rows added until then stay.
    BOOL Fill(LONG bauleistungId);
    // The sheet id of the first selected row, -1 when none.
    LONG GetSelectedData() const;
    void SetFullRowSelect();
    void InitStyle();

    // With profileNr "%d" of the truncated value, else three decimals in the
    // station notation " + " (plusNotation) or with a decimal comma.
    static CString FormatStation(float value, BOOL profileNr, BOOL plusNotation);
    static int CompareItems(LPARAM first, LPARAM second, LPARAM column);

    // In the order DS, BS, TS2, TS1, FS.
    BYTE m_Messwerte[5] = {};

protected:
    void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    // What the comparator compares of one sheet, taken from its row at the
    // fill.
    struct SortKey {
        CAufmassblatt sheet;
        long set = 0;
    };
    static SortKey KeyOf(const CAufmassblatt& sheet);
    // A row the fill did not see, read from the database.
    static SortKey ReadSortKey(CDb& db, LONG id);
    void Sort(int column);

    std::unordered_map<LONG, SortKey> m_sortKeys;
    // The keys of the list being sorted; rows without a key are read.
    static const std::unordered_map<LONG, SortKey>* s_pSortKeys;
    CDb* m_pDb = nullptr;
    CImageList m_images;
    static int s_nLastColumn;
};
