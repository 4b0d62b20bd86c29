/*
 * Shows the sheets of a work item as rows of a report list and sorts them. Fill reads the records
 * in one pass, writes a row for each, keeps a copy of the record in m_sortKeys and stores the
 * sheet id as the row's data. The sort callback receives only two such ids and the column, and
 * looks the records up by id. As the callback is static, Sort lends it the map through s_pSortKeys
 * for the length of one sort.
 */
#include "app/CListAufmassblaetter.h"

#include "app/CKorvalinApp.h"
#include "app/ListSortKeys.h"
#include "platform/ui/controls/ReportListStyle.h"

#include "data/records/CAufmassblatt.h"
#include "data/records/CBauleistung.h"
#include "data/gateway/CDb.h"
#include "data/tables/CTable_Aufmassblatt.h"
#include "data/gateway/DaoError.h"
#include "data/text/DateText.h"
#include "data/records/layertypes/LayerBits.h"
#include "data/text/NumberText.h"

#include "platform/core/WorkCount.h"
#include "platform/dao/CDaoException.h"

IMPLEMENT_DYNAMIC(CListAufmassblaetter, CPersListCtrl)

BEGIN_MESSAGE_MAP(CListAufmassblaetter, CPersListCtrl)
    ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, &CListAufmassblaetter::OnColumnClick)
END_MESSAGE_MAP()

int CListAufmassblaetter::s_nLastColumn = -1;
const std::unordered_map<LONG, CListAufmassblaetter::SortKey>* CListAufmassblaetter::s_pSortKeys = nullptr;

namespace {

// The position in this table is the column index that Fill writes to and CompareItems switches on,
// so adding or moving a column means changing both.
constexpr ListColumn kColumns[] = {
    {" Nr", LVCFMT_RIGHT, 46},          {"Station von", LVCFMT_CENTER, 110}, {"Station bis", LVCFMT_CENTER, 110},
    {"Eingaben", LVCFMT_LEFT, 200},     {"Ort", LVCFMT_LEFT, 120},           {"Datum", LVCFMT_CENTER, 103},
    {"Angelegt am", LVCFMT_CENTER, 103}, {"Letzte Änderung", LVCFMT_CENTER, 140}, {"Bemerkungen", LVCFMT_LEFT, 400},
};

// The layers of the flags in their order: the work item's layer-type id and the layer bit.
struct LayerFlag {
    // A pointer to member lets one loop in Fill read five differently named fields.
    SHORT Bauleistung_Data::*typeId;
    BYTE bit;
};
// The same index addresses m_Messwerte, so the order of these entries has to match the order
// documented there.
constexpr LayerFlag kLayerFlags[5] = {
    {&Bauleistung_Data::Deckschicht_ID, LAYER_DS},   {&Bauleistung_Data::Binderschicht_ID, LAYER_BS},
    {&Bauleistung_Data::Tragschicht2_ID, LAYER_TS2}, {&Bauleistung_Data::Tragschicht_ID, LAYER_TS1},
    {&Bauleistung_Data::Fundschicht_ID, LAYER_FS},
};

// At the first partial-work text where the sheets differ, the one that has a
// text comes first; two different texts compare equal.
int ComparePartialWork(const CAufmassblatt& a, const CAufmassblatt& b)
{
    const CString* first[3] = {&a.Teilleistung1, &a.Teilleistung2, &a.Teilleistung3};
    const CString* second[3] = {&b.Teilleistung1, &b.Teilleistung2, &b.Teilleistung3};
    // Equal texts pass on to the next pair, and the first unequal pair decides alone. For "A", ""
    // against "A", "B" the first pair is equal and the second returns 1, which puts the sheet with
    // "B" first in ascending order.
    for (int i = 0; i < 3; ++i) {
        if (*first[i] == *second[i])
            continue;
        if (first[i]->IsEmpty())
            return 1;
        if (second[i]->IsEmpty())
            return -1;
        return 0;
    }
    return 0;
}

} // namespace

BOOL CListAufmassblaetter::InitColumns()
{
    m_pDb = CKorvalinApp::GetDb();
    return InsertListColumns(*this, kColumns);
}

void CListAufmassblaetter::SetFullRowSelect() { SetListFullRowSelect(*this); }

void CListAufmassblaetter::InitStyle() { SetListGridStyle(*this, m_images); }

LONG CListAufmassblaetter::GetSelectedData() const
{
    // Starting at -1 makes the search include row 0.
    int row = GetNextItem(-1, LVNI_SELECTED);
    return row < 0 ? -1 : LONG(GetItemData(row));
}

CString CListAufmassblaetter::FormatStation(float value, BOOL profileNr, BOOL plusNotation)
{
    CString text;
    if (profileNr) {
        text.Format("%d", int(value));
        return text;
    }
    // The plain "%f" text is only the input; FormatNumberText rewrites it in place in the wanted
    // notation.
    text.Format("%f", double(value));
    FormatNumberText(text, plusNotation ? NUMBER_TEXT_STATION : NUMBER_TEXT_DECIMAL, 3);
    return text;
}

BOOL CListAufmassblaetter::Fill(LONG bauleistungId)
{
    // The database may not have been there when the columns were set up, so the pointer is fetched
    // again as long as it is null.
    if (!m_pDb)
        m_pDb = CKorvalinApp::GetDb();
    // Rows and keys go together and before the check, so a closed database leaves an empty list
    // instead of the rows of another work item.
    DeleteAllItems();
    m_sortKeys.clear();
    if (!m_pDb || !m_pDb->IsOpen())
        return FALSE;
    for (BYTE& flag : m_Messwerte)
        flag = 0;
    CBauleistung work;
    // The station notation and the layer types come from the current work item, the rows from
    // bauleistungId. They fit together when the caller passes the current one.
    m_pDb->GetCurrentBauleistung(work);
    try {
        m_pDb->ReloadObjekte(m_pDb->m_BL_ID);
        CTable_Aufmassblatt table(&m_pDb->m_Database);
        table.OpenForBauleistung(bauleistungId, nullptr);
        for (int i = 0; !table.IsEOF(); table.MoveNext(), ++i) {
            // This refers to the table's own record, which changes with MoveNext; KeyOf therefore
            // copies the sheet for the sort.
            const CAufmassblatt& sheet = table.m_Data;
            CString number;
            number.Format("%3d", int(sheet.LfdNr));
            // The cell texts and the row data below are written to row i, so a row that was
            // refused or landed elsewhere ends the fill.
            if (InsertItem(i, number) != i)
                return FALSE;
            CString inputs;
            for (unsigned slot = 0; slot < 5; ++slot) {
                CString name = sheet.GetMessTypeName(slot);
                if (!name.IsEmpty())
                    inputs += name + " ";
            }
            SetItemText(i, 1, FormatStation(sheet.Station_Anfang, work.ProfilNr, work.PlusNotation));
            SetItemText(i, 2, FormatStation(sheet.Station_Ende, work.ProfilNr, work.PlusNotation));
            SetItemText(i, 3, inputs);
            SetItemText(i, 4, sheet.Ort);
            SetItemText(i, 5, FormatDate(sheet.aufgestellt_am));
            SetItemText(i, 6, FormatDate(sheet.angelegt_am));
            SetItemText(i, 7, FormatDate(sheet.geaendert_am));
            SetItemText(i, 8, sheet.Bemerkungen);
            // Sorting moves rows, so the id and not the row index identifies a sheet in
            // GetSelectedData and CompareItems.
            SetItemData(i, DWORD_PTR(sheet.Aufmassblatt_ID));
            m_sortKeys.emplace(sheet.Aufmassblatt_ID, KeyOf(sheet));
            for (int layer = 0; layer < 5; ++layer) {
                // The first sheet with the layer's bit raises the flag, and later sheets cannot
                // lower it. A layer whose type id is 0 in the work item is skipped and stays 0
                // even when a sheet has the bit.
                if (work.*kLayerFlags[layer].typeId != 0 && !m_Messwerte[layer])
                    m_Messwerte[layer] = sheet.HasMessTypeBit(kLayerFlags[layer].bit) ? 1 : 0;
            }
        }
        table.Close();
    } catch (CDaoException* e) {
        ShowDaoError(e);
        // The exception is caught as a pointer and has to be released through its own Delete,
        // after its message has been shown.
        e->Delete();
        return FALSE;
    }
    // A fill goes back to the number column, in the direction held by the database object;
    // s_nLastColumn still names the column clicked last.
    Sort(0);
    return TRUE;
}

void CListAufmassblaetter::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* info = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    int column = info->iSubItem;
    // The clicked column is compared before s_nLastColumn is overwritten. After a first click on
    // column 1 sorts ascending, a second one reverses it, and a click on column 2 starts ascending
    // again.
    if (m_pDb)
        m_pDb->m_bAufmassblattAufsteigend = column == s_nLastColumn ? !m_pDb->m_bAufmassblattAufsteigend : true;
    s_nLastColumn = column;
    Sort(column);
    *pResult = 0;
}

void CListAufmassblaetter::Sort(int column)
{
    // SortItems makes all its comparisons before it returns, so the pointer is needed only around
    // this call and cannot outlast the list that owns the map.
    s_pSortKeys = &m_sortKeys;
    SortItems(&CListAufmassblaetter::CompareItems, DWORD_PTR(column));
    s_pSortKeys = nullptr;
}

CListAufmassblaetter::SortKey CListAufmassblaetter::KeyOf(const CAufmassblatt& sheet)
{
    // The day key is worked out here once per sheet and not again in each comparison.
    return {sheet, korvalin::DayKey(sheet.aufgestellt_am)};
}

CListAufmassblaetter::SortKey CListAufmassblaetter::ReadSortKey(CDb& db, LONG id)
{
    korvalin::work::Step(korvalin::work::ListKeyRead);
    CAufmassblatt sheet;
    sheet.Aufmassblatt_ID = id;
    db.GetAufmassblatt(sheet);
    return KeyOf(sheet);
}

int CListAufmassblaetter::CompareItems(LPARAM first, LPARAM second, LPARAM column)
{
    korvalin::work::Step(korvalin::work::ListCompare);
    CDb* db = CKorvalinApp::GetDb();
    if (!db)
        return 0;
    // One buffer for each side, because the two references below may both point into them at the
    // same time.
    SortKey read[2];
    const auto key = [&](LPARAM id, SortKey& slot) -> const SortKey& {
        return korvalin::KeyOfRow(s_pSortKeys, LONG(id), slot, [db](LONG row) { return ReadSortKey(*db, row); });
    };
    const SortKey& keyA = key(first, read[0]);
    const SortKey& keyB = key(second, read[1]);
    const CAufmassblatt& a = keyA.sheet;
    const CAufmassblatt& b = keyB.sheet;
    int result = 0;
    // One key per visible column; the others leave every pair equal.
    switch (int(column)) {
    case 0: result = korvalin::CompareNumbers(a.LfdNr, b.LfdNr); break;
    case 1: result = korvalin::CompareNumbers(a.Station_Anfang, b.Station_Anfang); break;
    case 2: result = korvalin::CompareNumbers(a.Station_Ende, b.Station_Ende); break;
    case 3: result = ComparePartialWork(a, b); break;
    case 5: result = korvalin::CompareNumbers(keyA.set, keyB.set); break;
    default: break;
    }
    // Descending order negates the result, so pairs that compare equal stay equal in both
    // directions.
    return db->m_bAufmassblattAufsteigend ? result : -result;
}
