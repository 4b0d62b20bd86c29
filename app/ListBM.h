// ListBM: the project list of the selection view (control 1001). It lists
// every project with its number, name, dates and remarks, selects the
// current project of the database and builds that project's info text. A
// click on a header sorts by that column; the direction is shared by all
// project lists and starts descending.
#pragma once

#include "app/CPersListCtrl.h"

#include "data/records/CBaumassnahme.h"

#include <unordered_map>

class CDb;

class ListBM : public CPersListCtrl {
    DECLARE_DYNAMIC(ListBM)
public:
    BOOL InitColumns();
    // FALSE when a row could not be added or a database error was shown;
    // the rows added until then stay.
    BOOL Fill();
    const CString& GetInfoText() const { return m_strInfo; }
    int GetSelectedIndex() const;
    void SelectItem(int row);
    void SetFullRowSelect();
    void InitStyle();

    // The comparator of SortItems: two project ids and the column.
    static int CompareItems(LPARAM first, LPARAM second, LPARAM column);

    // "AG: <client>\r\nAN: <contractor>\r\n" and, with remarks,
    // "\r\nBemerkungen:\r\n<remarks>".
    static CString BuildInfoText(const CString& client, const CString& contractor, const CString& remarks);

protected:
    void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    // What the comparator compares of one project, taken from its row at
    // the fill.
    struct SortKey {
        LONG id = 0;
        CString name;
        long created = 0;
        long changed = 0;
    };
    static SortKey KeyOf(const Baumassnahme_Data& row);
    // A row the fill did not see, read from the database.
    static SortKey ReadSortKey(CDb& db, LONG id);
    void Sort(int column);

    std::unordered_map<LONG, SortKey> m_sortKeys;
    // The keys of the list being sorted; rows without a key are read.
    static const std::unordered_map<LONG, SortKey>* s_pSortKeys;

    CString m_strInfo;
    int m_nLastColumn = -1;
    CDb* m_pDb = nullptr;
    CImageList m_images;
    static bool s_bAufsteigend;
};
