// The measuring-point list of the current work item held by the gateway, and
// the reservation of running numbers for the new points of a sheet, which
// moves the numbers of the other sheets' measurements and of the work
// item's measuring points out of the way.
#include "data/gateway/CDb.h"

#include "data/records/CAufmassblatt.h"
#include "data/tables/CTable_Aufmassblatt.h"
#include "data/tables/CTable_Messpunkt.h"
#include "data/tables/CTable_Messung.h"
#include "data/gateway/DaoError.h"
#include "data/gateway/DbTransaction.h"

#include "platform/dao/CDaoException.h"

namespace {

// Adds shift to every LfdNr from start on, visiting the rows from the
// highest number down so that no raised number meets one still to be
// raised. Returns the number of rows moved; DAO errors throw.
template <typename Table>
int RaiseLfdNr(CDaoDatabase& database, const char* filterColumn, LONG id, float start, int shift)
{
    Table table(&database);
    table.m_strFilter.Format("%s = %d", filterColumn, id);
    table.m_strSort = "LfdNr DESC";
    table.Open(dbOpenDynaset);
    int moved = 0;
    for (; !table.IsEOF(); table.MoveNext()) {
        if (table.m_Data.LfdNr < start)
            continue;
        table.Edit();
        table.m_Data.LfdNr += float(shift);
        table.Update();
        ++moved;
    }
    table.Close();
    return moved;
}

} // namespace

void CDb::LoadMesspunkte(LONG bauleistungId, BOOL allSheets)
{
    m_Messpunkte.LoadBauleistung(this, bauleistungId, m_AB_ID, 0.0f, allSheets);
}

void CDb::LoadMesspunkteForSheet(const CAufmassblatt& sheet)
{
    m_Messpunkte.LoadBauleistung(this, sheet.Bauleistung_ID, sheet.Aufmassblatt_ID, 0.0f, FALSE);
}

void CDb::LoadMesspunkteOfCurrentSheet()
{
    try {
        m_Messpunkte.LoadAufmassblatt(this, m_AB_ID);
    } catch (CDaoException* e) {
        ShowDaoError(e);
        e->Delete();
    }
}

int CDb::GetMesspunktCount() const { return int(m_Messpunkte.GetSize()); }

void CDb::GetMesspunktAt(int index, CMesspunkt& point) const { m_Messpunkte.GetAtOrEmpty(index, point); }

bool CDb::FindMesspunkt(CMesspunkt& point, BOOL alsoEmpty) const
{
    return m_Messpunkte.FindStation(point.LfdNr, point, alsoEmpty != FALSE);
}

float CDb::ReserveLfdNr(LONG bauleistungId, LONG sheetId, int count)
{
    const float start = m_Messpunkte.GetNextLfdNr(sheetId);
    return ShiftLfdNr(bauleistungId, sheetId, start, count) ? start : -1.0f;
}

bool CDb::ShiftLfdNr(LONG bauleistungId, LONG sheetId, float start, LONG count)
{
    if (count < 0)
        return true;
    const int d = m_Messpunkte.GetLfdNrShift(sheetId, start, start + float(count));
    if (d == 0)
        return true;
    if (!m_pMesspunkt)
        return false;
    const int shift = -d;
    int moved = 0;
    try {
        korvalin::DbTransaction transaction(m_Database);
        CTable_Aufmassblatt sheets(&m_Database);
        sheets.OpenForBauleistung(bauleistungId, "LfdNr DESC");
        for (; !sheets.IsEOF(); sheets.MoveNext())
            if (sheets.m_Data.Aufmassblatt_ID != sheetId)
                moved += RaiseLfdNr<CTable_Messung>(m_Database, "Aufmassblatt_ID", sheets.m_Data.Aufmassblatt_ID,
                                                    start, shift);
        sheets.Close();
        moved += RaiseLfdNr<CTable_Messpunkt>(m_Database, "Bauleistung_ID", bauleistungId, start, shift);
        transaction.Commit();
    } catch (CDaoException* e) {
        ShowDaoError(e);
        e->Delete();
        return false;
    }
    if (moved > 0)
        m_bModified = true;
    return true;
}
