/*
 * Groups the measurements of a work item by sheet, counts the printed rows of each sheet and turns
 * the counts into page numbers. Build fills the array the class inherits; GetPageCount and
 * FindPage only add up PagesOf over it, so they answer for whatever the last Build left.
 */
#include "app/CAbPageList.h"

#include "data/gateway/CDb.h"
#include "data/gateway/MesspunktList.h"
#include "data/records/CAufmassblatt.h"
#include "data/records/containers/BLObjektList.h"

void CAbPageList::Build(CDb* db, LONG bauleistungId)
{
    // Emptied before the check, so a null database leaves an empty list and not the pages of an
    // earlier work item.
    RemoveAll();
    if (!db)
        return;
    MesspunktList points;
    points.LoadBauleistung(db, bauleistungId, -1, 0.0f, TRUE);
    BLObjektList objects;
    objects.Load(*db, bauleistungId);
    for (INT_PTR i = 0; i < points.GetSize(); ++i) {
        const LONG sheetId = points[i].Aufmassblatt_ID;
        // A point without a measurement belongs to no sheet.
        if (sheetId < 0)
            continue;
        INT_PTR found = -1;
        for (INT_PTR k = 0; k < GetSize() && found < 0; ++k) {
            if (ElementAt(k).Aufmassblatt_ID == sheetId)
                found = k;
        }
        if (found < 0) {
            CAufmassblatt sheet;
            sheet.Aufmassblatt_ID = sheetId;
            db->GetAufmassblatt(sheet);
            CABItem item;
            item.Aufmassblatt_ID = sheetId;
            // The objects are counted once, when the sheet is first met; each measurement, the
            // first included, then adds one row.
            item.Zeilen = objects.CountInRange(sheet.Station_Anfang, sheet.Station_Ende);
            found = Add(item);
        }
        ElementAt(found).Zeilen += 1;
    }
}

int CAbPageList::GetPageCount() const
{
    int pages = 0;
    for (INT_PTR k = 0; k < GetSize(); ++k)
        pages += PagesOf(GetAt(k));
    return pages;
}

void CAbPageList::FindPage(int n, CABItem& out) const
{
    out = CABItem {0, 1, 0};
    int total = 0;
    for (INT_PTR k = 0; k < GetSize(); ++k) {
        const CABItem& item = GetAt(k);
        // With sheets of 25 and 10 rows (2 pages and 1 page), page 3 fails 0 + 2 >= 3, passes 2 +
        // 1 >= 3 and becomes page 1 of the second sheet.
        if (total + PagesOf(item) >= n) {
            out = item;
            out.Seite = n - total;
            return;
        }
        total += PagesOf(item);
    }
}
