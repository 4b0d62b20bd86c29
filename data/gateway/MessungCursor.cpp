// Walking, joining, storing and removing the measurements of one sheet.
#include "data/gateway/MessungCursor.h"

#include "data/records/CAufmassblatt.h"
#include "data/records/CBauleistung.h"
#include "data/gateway/DaoError.h"
#include "data/tables/CTable_Aufmassblatt.h"
#include "data/tables/CTable_Messung.h"
#include "data/gateway/IMesspunktStore.h"
#include "data/records/MesspunktAreas.h"
#include "data/gateway/MesspunktList.h"

// Steps through one sheet's measurements in LfdNr order and keeps the current one, with its
// measuring point, in m_Messung and m_Punkt. Open and MoveNext both end in ReadCurrent, which
// refills the pair, and ReadPoint joins it into a CMesspunkt; so Open comes first and IsEOF is
// asked before each read. AttachPoint and JoinRow work only on their arguments, which lets
// MesspunktList::LoadAll use them without a cursor. Store and Remove go through the store and do
// not move the cursor.
MessungCursor::MessungCursor(IMesspunktStore* db, LONG bauleistungId)
    : m_pDb(db), m_BL_ID(bauleistungId), m_pMessung(std::make_unique<CTable_Messung>(&db->GetDatabase()))
{
}

MessungCursor::~MessungCursor() { Close(); }

void MessungCursor::Open(LONG sheetId)
{
    m_pMessung->m_strFilter.Format("Aufmassblatt_ID = %d", sheetId);
    m_pMessung->m_strSort = "LfdNr";
    if (m_pMessung->IsOpen())
        m_pMessung->Requery();
    else
        m_pMessung->Open(dbOpenDynaset);
    ReadCurrent();
}

void MessungCursor::ReadCurrent()
{
    // Past the last row the two records keep their old values, so only IsEOF tells that the sheet
    // is finished.
    if (m_pMessung->IsEOF())
        return;
    static_cast<Messung_Data&>(m_Messung) = m_pMessung->m_Data;
    AttachPoint(m_Messung, m_Punkt, m_pDb->ReadMesspunktData(m_BL_ID, m_Messung.LfdNr, m_Punkt));
}

void MessungCursor::AttachPoint(CMessung& measurement, Messpunkt_Data& point, bool found)
{
    if (found) {
        measurement.Station = point.Station;
        measurement.LZA = point.LZA;
    } else {
        // The caller reuses the same point record from row to row; without the reset, the areas of
        // the preceding point would be joined to this measurement.
        measurement.Station = 0.0f;
        measurement.LZA.Empty();
        point.Clear();
    }
}

void MessungCursor::MoveNext()
{
    m_pMessung->MoveNext();
    ReadCurrent();
}

bool MessungCursor::IsEOF() const { return m_pMessung->IsEOF() != FALSE; }

void MessungCursor::Close()
{
    if (m_pMessung && m_pMessung->IsOpen())
        m_pMessung->Close();
}

void MessungCursor::ReadPoint(CMesspunkt& out, const CAufmassblatt& sheet, const CBauleistung& work) const
{
    JoinRow(out, m_Messung, m_Punkt, sheet, work);
}

void MessungCursor::JoinRow(CMesspunkt& out, const CMessung& measurement, const Messpunkt_Data& point,
                            const CAufmassblatt& sheet, const CBauleistung& work)
{
    out = CMesspunkt();
    out.Bauleistung_ID = sheet.Bauleistung_ID;
    out.LfdNr = measurement.LfdNr;
    out.Station = measurement.Station;
    out.LZA = measurement.LZA;
    // The remark comes from the measurement here, while the areas come from the point;
    // MesspunktList::AppendPointRow takes both from the point.
    out.Bemerkungen = measurement.Bemerkungen;
    korvalin::AreasFromRow(point, out.Flaeche);
    MesspunktList::Join(out, measurement, sheet, work);
}

bool MessungCursor::Store(const CMessung& measurement, bool& changed)
{
    if (m_pDb->HasMessung(measurement.Aufmassblatt_ID, measurement.LfdNr)) {
        if (!m_pDb->UpdateMessung(measurement, &changed))
            return false;
    } else {
        if (!m_pDb->AddMessung(measurement))
            return false;
        // An added row counts as a change, but only once AddMessung has succeeded. Nothing here
        // resets the flag, so the caller chooses its starting value.
        changed = true;
    }
    // The stored point keeps its areas and remark; only station and label follow the measurement.
    Messpunkt_Data row;
    if (m_pDb->ReadMesspunktData(m_BL_ID, measurement.LfdNr, row)) {
        row.Station = measurement.Station;
        row.LZA = measurement.LZA;
        return m_pDb->UpdateMesspunktData(row, &changed);
    }
    // Starts from a fresh record, so the new point has only its key, station and label set.
    row = Messpunkt_Data();
    row.Bauleistung_ID = m_BL_ID;
    row.LfdNr = measurement.LfdNr;
    row.Station = measurement.Station;
    row.LZA = measurement.LZA;
    changed = true;
    return m_pDb->AppendMesspunktData(row);
}

bool MessungCursor::Remove(LONG sheetId, float lfdNr)
{
    try {
        if (!m_MeasuredElsewhere) {
            // Collected in a local set and moved into the member after the last sheet, so an
            // exception half way leaves the member unset and the next call reads again.
            std::set<float> numbers;
            CTable_Aufmassblatt sheets(&m_pDb->GetDatabase());
            sheets.OpenForBauleistung(m_BL_ID, nullptr);
            for (; !sheets.IsEOF(); sheets.MoveNext()) {
                if (sheets.m_Data.Aufmassblatt_ID == sheetId)
                    continue;
                CTable_Messung rows(&m_pDb->GetDatabase());
                rows.m_strFilter.Format("Aufmassblatt_ID = %d", int(sheets.m_Data.Aufmassblatt_ID));
                rows.Open(dbOpenDynaset);
                for (; !rows.IsEOF(); rows.MoveNext())
                    numbers.insert(rows.m_Data.LfdNr);
                rows.Close();
            }
            sheets.Close();
            m_MeasuredElsewhere = std::move(numbers);
        }
    } catch (CDaoException* e) {
        ShowDaoError(e);
        e->Delete();
        return false;
    }
    if (!m_pDb->DeleteMessung(sheetId, lfdNr))
        return false;
    // A point belongs to the work item and not to one sheet, so it stays when the set holds its
    // number.
    if (m_MeasuredElsewhere->count(lfdNr))
        return true;
    Messpunkt_Data point;
    // With no point to delete the removal is already complete, which counts as success.
    if (!m_pDb->ReadMesspunktData(m_BL_ID, lfdNr, point))
        return true;
    return m_pDb->DeleteMesspunkt(m_BL_ID, lfdNr);
}
