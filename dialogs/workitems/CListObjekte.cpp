/*
 * Displays the object list held by the gateway, sorted by start station. InitColumns sets up the
 * columns, has the gateway reload the objects of the work item and calls Fill; Fill alone redraws
 * from the gateway's present list without reloading. Each row carries the object's running number,
 * which GetFocusedData returns and CompareByStart uses to find the object again.
 */
#include "dialogs/workitems/CListObjekte.h"

#include "data/gateway/CDb.h"
#include "data/gateway/DbAccess.h"
#include "data/records/CBLObjekt.h"
#include "data/text/NumberText.h"

#include "platform/ui/controls/ReportListStyle.h"

namespace {

constexpr ListColumn kColumns[] = {
    {"Name", LVCFMT_LEFT, 145},
    {"Anfang [km]", LVCFMT_CENTER, 100},
    {"Ende [km]", LVCFMT_CENTER, 80},
    {"Messw. erf.", LVCFMT_CENTER, 66},
};

} // namespace

IMPLEMENT_DYNAMIC(CListObjekte, CListCtrl)

CString CListObjekte::FormatStation(float value, BOOL profilNr, BOOL plusNotation)
{
    CString text;
    // A profile number is shown whole, with any fraction cut off: 12.0 gives "12".
    if (profilNr) {
        text.Format("%d", int(value));
        return text;
    }
    // Fixed to three decimals first, so 1.25 becomes "1.250"; FormatNumberText then brings that
    // text into station or decimal form.
    text.Format("%.3f", double(value));
    FormatNumberText(text, plusNotation ? NUMBER_TEXT_STATION : NUMBER_TEXT_DECIMAL, 3);
    return text;
}

BOOL CListObjekte::InitColumns(LONG bauleistungId, BOOL profilNr, BOOL plusNotation)
{
    if (!InsertListColumns(*this, kColumns))
        return FALSE;
    SetListFullRowSelect(*this);
    SetListGridStyle(*this, m_Images);
    // The reload must come before Fill, which reads only the gateway's list. Without a gateway,
    // Fill returns FALSE.
    if (CDb* db = korvalin::GetDb())
        db->ReloadObjekte(bauleistungId);
    return Fill(profilNr, plusNotation);
}

BOOL CListObjekte::Fill(BOOL profilNr, BOOL plusNotation)
{
    SetColumnWidth(1, 80);
    SetColumnWidth(2, 80);
    DeleteAllItems();
    CDb* db = korvalin::GetDb();
    if (!db)
        return FALSE;
    for (int i = 0; i < db->GetObjektCount(); ++i) {
        CBLObjekt object;
        db->GetObjektAt(i, object);
        const int row = InsertItem(0, object.Name);
        // On failure, here or in the texts below, the rows added so far stay, unsorted.
        if (row < 0)
            return FALSE;
        if (!SetItemText(row, 1, FormatStation(object.Station_Anfang, profilNr, plusNotation)) ||
            !SetItemText(row, 2, FormatStation(object.Station_Ende, profilNr, plusNotation)) ||
            !SetItemText(row, 3, object.Messwerte_erfassen ? "ja" : "nein"))
            return FALSE;
        // Must be set before SortItems, which passes this value to the comparator instead of the
        // row index.
        SetItemData(row, DWORD_PTR(object.LfdNr));
    }
    // Also undoes the reversed order that inserting at row 0 produces.
    SortItems(&CListObjekte::CompareByStart, 0);
    return TRUE;
}

// Goes by the focused row, not the selected one; -1 means no row has the focus.
int CListObjekte::GetFocusedData() const
{
    const int row = GetNextItem(-1, LVNI_FOCUSED);
    return row < 0 ? -1 : int(GetItemData(row));
}

int CListObjekte::CompareByStart(LPARAM first, LPARAM second, LPARAM)
{
    CDb* db = korvalin::GetDb();
    if (!db)
        return 0;
    CBLObjekt a;
    CBLObjekt b;
    // Only the running number is set; FindObjekt uses it to look up the object whose start station
    // is compared below.
    a.LfdNr = SHORT(first);
    b.LfdNr = SHORT(second);
    db->FindObjekt(a);
    db->FindObjekt(b);
    return a.Station_Anfang < b.Station_Anfang ? -1 : (b.Station_Anfang < a.Station_Anfang ? 1 : 0);
}
