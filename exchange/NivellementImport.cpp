// A levelling list into a sheet and its measurements.
#include "exchange/NivellementImport.h"

#include "exchange/NivellementWalk.h"

#include "data/gateway/CDb.h"
#include "data/gateway/DaoError.h"
#include "data/gateway/DbTransaction.h"
#include "data/gateway/MessungCursor.h"
#include "data/records/CAufmassblatt.h"
#include "data/records/CBauleistung.h"
#include "data/records/CLZA.h"
#include "data/tables/CTable_Aufmassblatt.h"

#include "platform/core/CTime.h"
#include "platform/core/MessageBox.h"
#include "platform/dao/CDaoException.h"

#include <algorithm>

namespace {

// Turns a grouped levelling list into a new sheet of a work item and stores it with its
// measurements. StoreNivellement loads the work item, has NewSheet cut the station range to it,
// refuses a range that is empty or that FindOverlap finds taken, and then hands over to
// StoreSheet. StoreSheet numbers and adds the sheet, walks the list and writes the measurements
// inside one transaction. The measurements are keyed by the sheet's Aufmassblatt_ID, so the sheet
// has to be added before the walk. The database's m_AB_ID follows the new sheet and is set to -1
// when storing fails.
CAufmassblatt NewSheet(CDb& db, const CBauleistung& work, const d66Liste& list, LONG fileTime)
{
    const NivCodes& codes = list.m_Codes;
    CAufmassblatt sheet;
    sheet.angelegt_am = LONG(CTime::GetCurrentTime().GetTime());
    const BYTE types[5] = {1, 3, BYTE(codes.HasNivCodeTragschicht2() ? 11 : 0),
                           BYTE(codes.HasNivCodeTragschicht1() ? 15 : 0), 0};
    std::copy(std::begin(types), std::end(types), sheet.MessType);
    sheet.InitFromBauleistung(work);
    sheet.Ort = db.GetOrtText();
    sheet.Aufmassblatt_ID = -1;
    sheet.aufgestellt_am = fileTime;
    // The list's stations are millionths of a kilometre. The sheet gets the intersection with the
    // work item's range: a list of 1000000 to 1200000 against km 2.0 - 3.0 gives start 2.0 and end
    // 1.2, and a start beyond the end is how StoreNivellement recognises a list outside the work
    // item.
    sheet.Station_Anfang = std::max(float(list.m_nStart / 1000000.0), work.Station_Anfang);
    sheet.Station_Ende = std::min(float(list.m_nEnd / 1000000.0), work.Station_Ende);
    return sheet;
}

// The first stored sheet whose range the new one overlaps or encloses.
bool FindOverlap(CDb& db, const CAufmassblatt& sheet, CAufmassblatt& other)
{
    CTable_Aufmassblatt sheets(&db.m_Database);
    sheets.OpenForBauleistung(sheet.Bauleistung_ID, nullptr);
    for (; !sheets.IsEOF(); sheets.MoveNext()) {
        const float s = sheets.m_Data.Station_Anfang;
        const float e = sheets.m_Data.Station_Ende;
        // Half-open, so a sheet may begin exactly where a stored one ends: stored km 1.0 - 2.0 and
        // new km 2.0 - 3.0 do not collide.
        auto inside = [&](float x) { return x >= s && x < e; };
        if (inside(sheet.Station_Anfang) || inside(sheet.Station_Ende) ||
            (sheet.Station_Anfang < s && sheet.Station_Ende >= e)) {
            static_cast<Aufmassblatt_Data&>(other) = sheets.m_Data;
            sheets.Close();
            return true;
        }
    }
    sheets.Close();
    return false;
}

// The stored sheets that the new one orders before, which the numbering moves up.
INT_PTR CountSheetsAfter(CDb& db, const CAufmassblatt& sheet)
{
    INT_PTR count = 0;
    CTable_Aufmassblatt sheets(&db.m_Database);
    sheets.OpenForBauleistung(sheet.Bauleistung_ID, nullptr);
    for (; !sheets.IsEOF(); sheets.MoveNext()) {
        CAufmassblatt stored;
        static_cast<Aufmassblatt_Data&>(stored) = sheets.m_Data;
        if (sheet.IsBefore(stored))
            ++count;
    }
    sheets.Close();
    return count;
}

bool StoreSheet(CDb& db, const CBauleistung& work, const d66Liste& list, CAufmassblatt& sheet)
{
    korvalin::DbTransaction transaction(db.m_Database);
    // Counted before NextBlattNr renumbers anything, as the figure its moves are checked against.
    const INT_PTR later = CountSheetsAfter(db, sheet);
    BlattNrShift shifted;
    sheet.LfdNr = sheet.NextBlattNr(db, work.Bauleistung_ID, &shifted);
    // A move that failed (its error is shown) fails the import.
    if (shifted.GetSize() < later)
        return false;
    if (!db.AddAufmassblatt(sheet))
        return false;
    db.m_AB_ID = sheet.Aufmassblatt_ID;
    db.LoadMesspunkteForSheet(sheet);
    CLZA lza;
    lza.LZA_ID = work.LZA_ID;
    db.GetLZA(lza);
    const CString scheme = lza.LZA;
    // The walk numbers from 0 because the reservation needs to know first how many measurements
    // come out. The loop below adds the reserved start: 0, 1, 2 become 5, 6, 7 when ReserveLfdNr
    // returns 5.
    const std::vector<CMessung> counted =
        WalkNivellement(list, scheme, sheet.Aufmassblatt_ID, sheet.Station_Anfang, sheet.Station_Ende, 0.0f);
    const float first = db.ReserveLfdNr(work.Bauleistung_ID, sheet.Aufmassblatt_ID, int(counted.size()));
    if (first < 0)
        return false;
    MessungCursor cursor(&db, work.Bauleistung_ID);
    for (CMessung m : counted) {
        m.LfdNr += first;
        bool changed = false;
        if (!cursor.Store(m, changed))
            return false;
    }
    // Every return above skips this and so gives up the renumbering, the sheet and its
    // measurements together.
    transaction.Commit();
    db.m_bModified = true;
    return true;
}

} // namespace


NivImportResult StoreNivellement(CDb& db, LONG bauleistungId, const d66Liste& list, LONG fileTime)
{
    CBauleistung work;
    if (!db.LoadBauleistung(work, bauleistungId))
        return NivImportResult::Failed;
    CAufmassblatt sheet = NewSheet(db, work, list, fileTime);
    if (sheet.Station_Anfang > sheet.Station_Ende) {
        CString text;
        text.Format("Der Stationsbereich km %.3f - %.3f der Dateien liegt außerhalb der Bauleistung (km %.3f - %.3f).",
                    list.m_nStart / 1000000.0, list.m_nEnd / 1000000.0, double(work.Station_Anfang),
                    double(work.Station_Ende));
        AfxMessageBox(text, MB_ICONWARNING);
        return NivImportResult::OutsideRange;
    }
    try {
        CAufmassblatt other;
        if (FindOverlap(db, sheet, other)) {
            CString text;
            text.Format("Der Stationsbereich km %.3f - %.3f ist von:\nAufmaßblatt %d Stationen km %.3f - %.3f belegt",
                        double(sheet.Station_Anfang), double(sheet.Station_Ende), int(other.LfdNr),
                        double(other.Station_Anfang), double(other.Station_Ende));
            AfxMessageBox(text, MB_ICONWARNING);
            return NivImportResult::Overlap;
        }
        db.ReloadObjekte(bauleistungId);
        db.LoadMesspunkteForSheet(sheet);
        const bool stored = StoreSheet(db, work, list, sheet);
        // StoreSheet may already have pointed m_AB_ID at a sheet that was then given up with the
        // transaction.
        if (!stored)
            db.m_AB_ID = -1;
        db.LoadMesspunkteForSheet(sheet);
        return stored ? NivImportResult::Stored : NivImportResult::Failed;
    } catch (CDaoException* e) {
        ShowDaoError(e);
        // Caught by pointer, so the exception has to be deleted here, after its text was shown.
        e->Delete();
        db.m_AB_ID = -1;
        return NivImportResult::Failed;
    }
}
