/*
 * Fills a report list from the project table and sorts it by keys kept in memory. Fill stores each
 * row's project id as item data and its sort key in m_sortKeys. Sort lends those keys to the
 * static comparator through s_pSortKeys, because the callback receives only two ids and a column.
 * A header click sets the column and direction and sorts again; a refill keeps the column.
 */
#include "app/ListBM.h"

#include "app/CKorvalinApp.h"
#include "app/ListSortKeys.h"
#include "platform/ui/controls/ReportListStyle.h"

#include "data/records/CAG.h"
#include "data/records/CBaumassnahme.h"
#include "data/gateway/CDb.h"
#include "data/tables/CTable_Baumassnahme.h"
#include "data/gateway/DaoError.h"
#include "data/text/DateText.h"

#include "platform/core/WorkCount.h"
#include "platform/dao/CDaoException.h"

IMPLEMENT_DYNAMIC(ListBM, CPersListCtrl)

BEGIN_MESSAGE_MAP(ListBM, CPersListCtrl)
    ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, &ListBM::OnColumnClick)
END_MESSAGE_MAP()

bool ListBM::s_bAufsteigend = false;
const std::unordered_map<LONG, ListBM::SortKey>* ListBM::s_pSortKeys = nullptr;

namespace {

// The order fixes the column numbers that Fill writes and CompareItems switches on.
constexpr ListColumn kColumns[] = {
    {" Nr", LVCFMT_RIGHT, 30},
    {"Baumaßnahme", LVCFMT_LEFT, 200},
    {"Erstellungsdatum", LVCFMT_CENTER, 100},
    {"letzte Änderung", LVCFMT_CENTER, 100},
    {"Bemerkungen", LVCFMT_LEFT, 400},
};

} // namespace

CString ListBM::BuildInfoText(const CString& client, const CString& contractor, const CString& remarks)
{
    CString text = "AG: " + client + "\r\n" + "AN: " + contractor + "\r\n";
    if (!remarks.IsEmpty())
        text += "\r\nBemerkungen:\r\n" + remarks;
    return text;
}

BOOL ListBM::InitColumns()
{
    m_pDb = CKorvalinApp::GetDb();
    return InsertListColumns(*this, kColumns);
}

void ListBM::SetFullRowSelect() { SetListFullRowSelect(*this); }

void ListBM::InitStyle() { SetListGridStyle(*this, m_images); }

int ListBM::GetSelectedIndex() const { return GetNextItem(-1, LVNI_SELECTED); }

void ListBM::SelectItem(int row)
{
    SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    if (row >= 0)
        EnsureVisible(row, FALSE);
}

BOOL ListBM::Fill()
{
    // Fetched again in case there was no database yet at InitColumns.
    if (!m_pDb)
        m_pDb = CKorvalinApp::GetDb();
    // Rows, info text and keys are cleared together, so that a failed fill leaves nothing of the
    // previous one.
    DeleteAllItems();
    m_strInfo.Empty();
    m_sortKeys.clear();
    if (!m_pDb || !m_pDb->IsOpen())
        return FALSE;
    int current = -1;
    try {
        CTable_Baumassnahme table(&m_pDb->m_Database);
        table.Open(dbOpenDynaset);
        for (int i = 0; !table.IsEOF(); table.MoveNext(), ++i) {
            const Baumassnahme_Data& row = table.m_Data;
            CString number;
            number.Format("%3d", int(row.Baumassnahme_ID));
            if (InsertItem(i, number) != i)
                return FALSE;
            if (!SetItemText(i, 1, row.Name) || !SetItemText(i, 2, FormatDate(row.angelegt_am)) ||
                !SetItemText(i, 3, FormatDate(row.geaendert_am)) || !SetItemText(i, 4, row.Bemerkungen))
                return FALSE;
            // The comparator gets this value, not the row index, which changes during a sort.
            SetItemData(i, DWORD_PTR(row.Baumassnahme_ID));
            m_sortKeys.emplace(row.Baumassnahme_ID, KeyOf(row));
            // Only the current project's row builds the info text; without a match it stays empty.
            if (row.Baumassnahme_ID == m_pDb->m_BM_ID) {
                current = i;
                CAG client;
                CAN contractor;
                m_pDb->GetAG(client, row.Auftraggeber_ID);
                m_pDb->GetAN(contractor, row.Auftragnehmer_ID);
                m_strInfo = BuildInfoText(client.AG1, contractor.AN1, row.Bemerkungen);
            }
        }
        table.Close();
    } catch (CDaoException* e) {
        ShowDaoError(e);
        e->Delete();
        return FALSE;
    }
    // Without a current project no row is selected: a start without a last
    // selection then changes nothing until the user picks a project.
    if (current >= 0)
        SelectItem(current);
    Sort(m_nLastColumn < 0 ? 0 : m_nLastColumn);
    return TRUE;
}

void ListBM::Sort(int column)
{
    s_pSortKeys = &m_sortKeys;
    SortItems(&ListBM::CompareItems, DWORD_PTR(column));
    // The keys are lent for the sort only; a comparison without them reads both projects from the
    // database.
    s_pSortKeys = nullptr;
}

ListBM::SortKey ListBM::KeyOf(const Baumassnahme_Data& row)
{
    return {row.Baumassnahme_ID, row.Name, korvalin::DayKey(row.angelegt_am), korvalin::DayKey(row.geaendert_am)};
}

ListBM::SortKey ListBM::ReadSortKey(CDb& db, LONG id)
{
    korvalin::work::Step(korvalin::work::ListKeyRead);
    CBaumassnahme record;
    record.Baumassnahme_ID = id;
    db.GetBaumassnahme(record);
    SortKey key = KeyOf(record);
    // The id asked for stands, whatever the record holds after the read.
    key.id = id;
    return key;
}

void ListBM::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* info = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    int column = info->iSubItem;
    // A new column starts ascending, the same one reverses. If the first fill put 7 before 3, the
    // first click on column 0 still counts as new and puts 3 before 7; the second turns it back.
    s_bAufsteigend = column == m_nLastColumn ? !s_bAufsteigend : true;
    m_nLastColumn = column;
    Sort(column);
    *pResult = 0;
}

int ListBM::CompareItems(LPARAM first, LPARAM second, LPARAM column)
{
    korvalin::work::Step(korvalin::work::ListCompare);
    CDb* db = CKorvalinApp::GetDb();
    if (!db)
        return 0;
    // Two slots, since key may return a reference to the slot it filled; with one, the second read
    // would overwrite the first key.
    SortKey read[2];
    const auto key = [&](LPARAM id, SortKey& slot) -> const SortKey& {
        return korvalin::KeyOfRow(s_pSortKeys, LONG(id), slot, [db](LONG row) { return ReadSortKey(*db, row); });
    };
    const SortKey& a = key(first, read[0]);
    const SortKey& b = key(second, read[1]);
    int result = 0;
    switch (int(column)) {
    case 0: result = korvalin::CompareNumbers(a.id, b.id); break;
    case 1: result = a.name.Compare(b.name); break;
    case 2: result = korvalin::CompareNumbers(a.created, b.created); break;
    case 3: result = korvalin::CompareNumbers(a.changed, b.changed); break;
    // Remarks have no key, so all rows compare equal.
    default: break;
    }
    // For ids 3 and 7 the result is -1; descending turns it into 1, and 7 comes first.
    return s_bAufsteigend ? result : -result;
}
