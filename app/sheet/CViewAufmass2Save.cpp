// The sheet view: committing the head, and saving the sheet with one
// measurement per data row in one transaction.
#include "app/sheet/CViewAufmass2.h"

#include "data/gateway/CDb.h"
#include "data/gateway/DaoError.h"
#include "data/gateway/DbTransaction.h"
#include "data/gateway/MessungCursor.h"
#include "data/records/CMessung.h"
#include "data/text/MesswertText.h"
#include "data/text/Today.h"
#include "platform/core/MessageBox.h"
#include "platform/dao/CDaoException.h"
#include "platform/ui/CWaitCursor.h"

#include <vector>

namespace {

// Takes the sheet's head from the form and stores it together with its measurements as one unit.
// CommitForm refuses measurements without a station, then runs SaveSheet inside a transaction;
// SaveSheet writes the head first, because WriteMeasurements stamps the head's id on the rows.
// ParseRow decides for both the station check and the write which grid rows count as measurements,
// so the two agree. m_WrittenNumbers holds the numbers of the running save and replaces
// m_StoredNumbers only after the commit.
constexpr const char kSaveFailed[] = "Das Aufmaßblatt konnte nicht bearbeitet werden!";

} // namespace

CString CViewAufmass2::ResolvedStationText(int row) const
{
    const CString own = m_Grid.GetItemText(row, COL_STATION);
    if (!own.IsEmpty() && !IsDitto(own))
        return own;
    for (int above = row - 1; above >= FIXED_ROWS; --above) {
        const CString text = m_Grid.GetItemText(above, COL_STATION);
        if (text.IsEmpty())
            break;
        if (!IsDitto(text))
            return text;
    }
    return own;
}

// A new row counts only with a lane and at least one entered reading; a stored row passes even
// without a lane. Without a lane, a new row returns before m is touched.
bool CViewAufmass2::ParseRow(int row, CMessung& m)
{
    const bool stored = m_Grid.GetItemData(row, COL_NR) == kRowStored;
    const CString lane = m_Grid.GetItemText(row, COL_LZA);
    if (lane.IsEmpty() && !stored)
        return false;
    const CString station = ResolvedStationText(row);
    BYTE entered = 0;
    for (int slot = 0; slot < 5; ++slot)
        m.Schicht[slot] = ParseMesswert(m_Grid.GetItemText(row, COL_MESSWERT + slot), entered);
    m.Bemerkungen = m_Grid.GetItemText(row, COL_BEMERKUNG);
    m.Station = ParseStation(station);
    m.LZA = lane;
    // A stored measurement stays a measurement, even with its readings cleared.
    return entered != 0 || stored;
}

int CViewAufmass2::FindUnresolvedStation()
{
    for (int row = FIXED_ROWS; row < m_Grid.GetRowCount(); ++row) {
        CMessung m;
        if (!ParseRow(row, m))
            continue;
        const CString station = ResolvedStationText(row);
        if (station.IsEmpty() || IsDitto(station))
            return row;
    }
    return -1;
}

bool CViewAufmass2::CommitForm()
{
    CWaitCursor wait;
    m_Grid.EndEditing();
    if (!UpdateData(TRUE))
        return false;
    m_Blatt.Ort = m_Ort;
    m_Blatt.PruefOK = m_PruefOK ? TRUE : FALSE;
    m_Blatt.Bemerkungen = m_Bemerkung;
    CTime time;
    if (m_DatumAufgestellt.GetTime(time) == GDT_VALID)
        m_Blatt.aufgestellt_am = LONG(time.GetTime());
    m_Blatt.GetGeraetetyp(m_Geraet);
    // The form's calibration date is used only when the gauge has none of its own.
    if (m_Geraet.Lastcalib.IsEmpty() && m_DatumKalibrierung.GetTime(time) == GDT_VALID)
        m_Blatt.LastKalDate = LONG(time.GetTime());

    const int unresolved = FindUnresolvedStation();
    if (unresolved >= 0) {
        CString text;
        text.Format("Zeile %d: Die Station fehlt.", unresolved - 2);
        AfxMessageBox(text, MB_OK | MB_ICONWARNING);
        m_Grid.SetSelectedRange(unresolved, COL_STATION, unresolved, COL_STATION);
        m_Grid.SetFocusCell(unresolved, COL_STATION);
        m_Grid.EnsureVisible(unresolved, COL_STATION);
        return false;
    }

    const bool wasNew = m_Neu;
    // Abandoning the transaction does not restore members, so the old id is kept for a failed
    // save.
    const LONG previousSheetId = m_pDb->m_AB_ID;
    bool saved = false;
    try {
        korvalin::DbTransaction transaction(m_pDb->m_Database);
        m_Shift.RemoveAll();
        if (m_Neu)
            m_Blatt.NextBlattNr(*m_pDb, m_Bauleistung.Bauleistung_ID, &m_Shift);
        saved = SaveSheet();
        if (saved)
            transaction.Commit();
    } catch (CDaoException* e) {
        ShowDaoError(e);
        e->Delete();
        // Commit itself may throw after saved has already become true.
        saved = false;
    }
    if (!saved) {
        // Nothing of the save is stored: a new sheet is new again.
        if (wasNew) {
            m_Blatt.Aufmassblatt_ID = -1;
            m_pDb->m_AB_ID = previousSheetId;
        }
        return false;
    }
    m_StoredNumbers = m_WrittenNumbers;
    // The set is ordered, so its last element is the highest number.
    m_LfdNrMax = m_StoredNumbers.empty() ? 0.0f : *m_StoredNumbers.rbegin();
    m_Neu = false;
    return true;
}

bool CViewAufmass2::SaveSheet()
{
    for (int slot = 0; slot < 5; ++slot)
        m_Blatt.MessType[slot] = BYTE(m_MessType[slot]);
    m_Blatt.ResetLayerFlags(m_Bauleistung);
    m_Seiten = 1;
    bool written;
    if (m_Neu) {
        m_Blatt.Aufmassblatt_ID = -1;
        written = m_pDb->AddAufmassblatt(m_Blatt);
        if (written) {
            m_pDb->m_AB_ID = m_Blatt.Aufmassblatt_ID;
        } else {
            RevertBlattNrShift(*m_pDb, m_Shift);
        }
    } else {
        written = m_pDb->UpdateAufmassblatt(m_Blatt, false);
    }
    bool changed = false;
    if (!written || !WriteMeasurements(changed)) {
        AfxMessageBox(kSaveFailed, MB_OK | MB_ICONWARNING);
        return false;
    }
    if (changed) {
        m_Blatt.geaendert_am = LONG(GetToday());
        if (!m_pDb->UpdateAufmassblatt(m_Blatt, true)) {
            AfxMessageBox(kSaveFailed, MB_OK | MB_ICONWARNING);
            return false;
        }
    }
    const int objects = m_pDb->m_Objekte.CountInRange(m_Blatt.Station_Anfang, m_Blatt.Station_Ende);
    // Twenty entries fill a page: 20 give 1 + 19/20 = 1, 21 give 2, and none still give 1 because
    // -1/20 truncates to zero.
    m_Seiten = 1 + (objects + int(m_WrittenNumbers.size()) - 1) / 20;
    return true;
}

// The rows are collected first because reserving numbers needs their count. They are then numbered
// consecutively in grid order, and stored numbers not written this time are removed: with 5, 6, 7
// stored and 5, 6 written, 7 goes. A false return keeps CommitForm from committing.
bool CViewAufmass2::WriteMeasurements(bool& changed)
{
    std::vector<CMessung> rows;
    for (int row = FIXED_ROWS; row < m_Grid.GetRowCount(); ++row) {
        CMessung m;
        if (ParseRow(row, m))
            rows.push_back(m);
    }
    m_pDb->LoadMesspunkteForSheet(m_Blatt);
    const float first = m_pDb->ReserveLfdNr(m_Bauleistung.Bauleistung_ID, m_Blatt.Aufmassblatt_ID, int(rows.size()));
    if (first < 0)
        return false;
    m_WrittenNumbers.clear();
    MessungCursor cursor(m_pDb, m_Bauleistung.Bauleistung_ID);
    float number = first;
    for (CMessung& m : rows) {
        m.LfdNr = number;
        m.Aufmassblatt_ID = m_Blatt.Aufmassblatt_ID;
        if (!cursor.Store(m, changed))
            return false;
        m_WrittenNumbers.insert(number);
        number += 1.0f;
    }
    for (float old : m_StoredNumbers) {
        if (m_WrittenNumbers.count(old))
            continue;
        if (!cursor.Remove(m_Blatt.Aufmassblatt_ID, old))
            return false;
        changed = true;
    }
    return true;
}
