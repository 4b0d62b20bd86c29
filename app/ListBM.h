// ListBM: the project list of the selection view (control 1001). It lists
// every project with its number, name, dates and remarks, selects the
// current project of the database and builds that project's info text. A
// click on a header sorts by that column; the direction is shared by all
// project lists and starts descending.
#pragma once

#include "app/CPersListCtrl.h"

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
    void Sort(int column);

    CString m_strInfo;
    int m_nLastColumn = -1;
    CDb* m_pDb = nullptr;
    CImageList m_images;
    static bool s_bAufsteigend;
};
