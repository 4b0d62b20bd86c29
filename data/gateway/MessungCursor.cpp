// Walking, joining, storing and removing the measurements of one sheet.
#include "data/gateway/MessungCursor.h"

#include "data/records/CAufmassblatt.h"
#include "data/records/CBauleistung.h"
#include "data/tables/CTable_Messung.h"
#include "data/gateway/IMesspunktStore.h"
#include "data/records/MesspunktAreas.h"
#include "data/gateway/MesspunktList.h"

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
    if (m_pMessung->IsEOF())
        return;
    static_cast<Messung_Data&>(m_Messung) = m_pMessung->m_Data;
    if (m_pDb->ReadMesspunktData(m_BL_ID, m_Messung.LfdNr, m_Punkt)) {
        m_Messung.Station = m_Punkt.Station;
        m_Messung.LZA = m_Punkt.LZA;
    } else {
        m_Messung.Station = 0.0f;
        m_Messung.LZA.Empty();
        m_Punkt.Clear();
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
    out = CMesspunkt();
    out.Bauleistung_ID = sheet.Bauleistung_ID;
    out.LfdNr = m_Messung.LfdNr;
    out.Station = m_Messung.Station;
    out.LZA = m_Messung.LZA;
    out.Bemerkungen = m_Messung.Bemerkungen;
    korvalin::AreasFromRow(m_Punkt, out.Flaeche);
    MesspunktList::Join(out, m_Messung, sheet, work);
}

bool MessungCursor::Store(const CMessung& measurement, bool& changed)
{
    if (!m_pDb->UpdateMessung(measurement, &changed)) {
        m_pDb->AddMessung(measurement);
        changed = true;
    }
    // The stored point keeps its areas and remark; only station and label follow the measurement.
    Messpunkt_Data row;
    if (m_pDb->ReadMesspunktData(m_BL_ID, measurement.LfdNr, row)) {
        row.Station = measurement.Station;
        row.LZA = measurement.LZA;
        return m_pDb->UpdateMesspunktData(row, &changed);
    }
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
    m_pDb->DeleteMessung(sheetId, lfdNr);
    m_pDb->DeleteMesspunkt(m_BL_ID, lfdNr);
    return true;
}
