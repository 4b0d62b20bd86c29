/*
 * Lists the areas of one work item and sorts them by reading the records again. Init comes first,
 * then InitColumns, then Fill, which collects the ids, adds one row per area that can be loaded
 * and sorts by running number. Rows carry only the area id; CompareItems, being static, gets its
 * gateway from korvalin::GetDb() and loads both areas by id. The sort direction is shared through
 * the gateway, the last clicked column through a static member.
 */
#include "dialogs/workitems/CListAbrBereiche.h"

#include "data/gateway/CDb.h"
#include "data/gateway/DbAccess.h"
#include "data/records/CAG.h"
#include "data/records/CAbrBereich.h"
#include "data/records/CBauleistung.h"
#include "data/tables/CTable_AbrBer.h"

#include "platform/ui/MessageMap.h"
#include "platform/ui/controls/ReportListStyle.h"

#include <vector>

namespace {

// A Windows list view always left-aligns its first column, so an empty one of width 0 takes that
// place and "LfdNr" can be centred. The visible columns therefore count from 1, in Fill as in
// CompareItems.
constexpr ListColumn kColumns[] = {
    {"", LVCFMT_CENTER, 0},
    {"LfdNr", LVCFMT_CENTER, 50},
    {"von Station", LVCFMT_CENTER, 100},
    {"bis Statión", LVCFMT_CENTER, 100},
    {"Auftraggeber", LVCFMT_LEFT, 172},
    {"Kostenstelle", LVCFMT_LEFT, 172},
};

// More rows than the list shows without a scroll bar.
constexpr int kRowsWithoutScrollBar = 6;

// Compares instead of subtracting: stations 0.2 and 0.1 differ by less than 1, and the difference
// cast to int would be 0, meaning equal.
template <typename T>
int Compare(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

int CListAbrBereiche::s_nLetzteSpalte = -1;

IMPLEMENT_DYNAMIC(CListAbrBereiche, CListCtrl)

BEGIN_MESSAGE_MAP(CListAbrBereiche, CListCtrl)
    ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, &CListAbrBereiche::OnColumnClick)
END_MESSAGE_MAP()

void CListAbrBereiche::Init(CDb* db, LONG bauleistungId)
{
    m_pDb = db;
    m_nBauleistungId = bauleistungId;
}

BOOL CListAbrBereiche::InitColumns()
{
    if (!InsertListColumns(*this, kColumns))
        return FALSE;
    SetListFullRowSelect(*this);
    SetListGridStyle(*this, m_Images);
    return TRUE;
}

BOOL CListAbrBereiche::Fill()
{
    // Comes before the gateway test, so a failed call leaves an empty list and not the old rows.
    DeleteAllItems();
    if (!m_pDb)
        return FALSE;
    CBauleistung work;
    // Loaded once, as its FormatStation writes the stations of every row.
    m_pDb->GetBauleistung(work, m_nBauleistungId);
    CTable_AbrBer table(&m_pDb->m_Database);
    table.m_strFilter.Format("Bauleistung_ID = %d", int(m_nBauleistungId));
    table.Open(dbOpenDynaset);
    // The ids are collected first because the number of areas decides the column widths before any
    // row is added.
    std::vector<SHORT> ids;
    for (; !table.IsEOF(); table.MoveNext())
        ids.push_back(table.AbrBer_ID);
    table.Close();
    const bool scrolls = int(ids.size()) > kRowsWithoutScrollBar;
    // Makes room for the scroll bar: with 7 areas the last two columns lose 5 and 11 pixels, 16
    // together; with 6 they keep their full width.
    SetColumnWidth(4, scrolls ? 167 : 172);
    SetColumnWidth(5, scrolls ? 161 : 172);
    for (SHORT id : ids) {
        CAbrBereich area;
        area.AbrBer_ID = id;
        // An area that cannot be loaded is skipped and does not make Fill fail.
        if (!m_pDb->GetAbrBereich(area))
            continue;
        CString range;
        range.Format("%d - %d", int(area.LfdNr_von), int(area.LfdNr_bis));
        // Each row goes in at the top, so the order is reversed until Sort runs; the returned
        // index is used for the other columns.
        const int row = InsertItem(0, "");
        if (row < 0)
            return FALSE;
        CAG client;
        area.GetAG(client);
        SetItemText(row, 1, range);
        SetItemText(row, 2, work.FormatStation(area.Station_Anfang));
        SetItemText(row, 3, work.FormatStation(area.Station_Ende));
        SetItemText(row, 4, client.AG1);
        SetItemText(row, 5, area.Kostenstelle);
        SetItemData(row, DWORD_PTR(id));
    }
    // Uses the direction last set in the gateway, so a refilled list can also come out descending.
    Sort(1);
    return TRUE;
}

void CListAbrBereiche::Sort(int column) { SortItems(&CListAbrBereiche::CompareItems, DWORD_PTR(column)); }

void CListAbrBereiche::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    const int column = reinterpret_cast<NMLISTVIEW*>(pNMHDR)->iSubItem;
    // Needs the previous column, so s_nLetzteSpalte is updated afterwards. Clicking column 2, 2, 3
    // gives ascending, descending, ascending.
    if (m_pDb)
        m_pDb->m_bAbrBerAufsteigend = column == s_nLetzteSpalte ? !m_pDb->m_bAbrBerAufsteigend : true;
    s_nLetzteSpalte = column;
    Sort(column);
    *pResult = 0;
}

// Loads both areas anew for every comparison. Without a gateway all rows count as equal.
int CListAbrBereiche::CompareItems(LPARAM first, LPARAM second, LPARAM column)
{
    CDb* db = korvalin::GetDb();
    if (!db)
        return 0;
    CAbrBereich a;
    CAbrBereich b;
    a.AbrBer_ID = SHORT(first);
    b.AbrBer_ID = SHORT(second);
    db->GetAbrBereich(a);
    db->GetAbrBereich(b);
    int result = 0;
    switch (int(column)) {
    // The start numbers as numbers, so 1000 comes after 999.
    case 1: result = Compare(int(a.LfdNr_von), int(b.LfdNr_von)); break;
    case 2: result = Compare(a.Station_Anfang, b.Station_Anfang); break;
    case 3: result = Compare(a.Station_Ende, b.Station_Ende); break;
    case 4: {
        // Sorted by the client's name, which the column shows, and not by the id.
        CAG ca;
        CAG cb;
        db->GetAG(ca, a.Auftraggeber_ID);
        db->GetAG(cb, b.Auftraggeber_ID);
        result = ca.AG1.CompareNoCase(cb.AG1);
        break;
    }
    case 5: result = a.Kostenstelle.CompareNoCase(b.Kostenstelle); break;
    // A column without a case, such as the hidden column 0, treats all rows as equal.
    default: break;
    }
    // Negating reverses the order and leaves equal rows at 0.
    return db->m_bAbrBerAufsteigend ? result : -result;
}
