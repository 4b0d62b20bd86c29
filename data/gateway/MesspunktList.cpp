// Loading, joining and searching the measuring points of a work item.
#include "data/gateway/MesspunktList.h"

#include "data/records/CAufmassblatt.h"
#include "data/records/CBauleistung.h"
#include "data/records/CMessung.h"
#include "data/tables/CTable_Aufmassblatt.h"
#include "data/tables/CTable_Messpunkt.h"
#include "data/tables/CTable_Messung.h"
#include "data/gateway/IMesspunktStore.h"
#include "data/records/MesspunktAreas.h"
#include "data/gateway/MessungCursor.h"
#include "data/gateway/MesspunktIndex.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// Fills the list from the database and answers lookups on the result. AppendPointRow turns a point
// row into an entry, and Join lays a measurement's values over it. LoadBauleistung starts from the
// points and attaches measurements to them, LoadAufmassblatt adds only points measured on one
// sheet, and LoadAll starts from the measurements and looks up their points. The public lookups
// walk the entries from the front, whereas FindLoaded bisects and so relies on the LfdNr order
// that LoadBauleistung sets up.
IMPLEMENT_DYNAMIC(MesspunktList, CObject)

namespace {

// An entry that was never joined has five zeros as well, so this cannot tell it from a measured
// point whose values are all 0.
bool AllThicknessesZero(const CMesspunkt& point)
{
    for (float d : point.Dicke)
        if (d != 0.0f)
            return false;
    return true;
}

// Walks the measurements of one sheet in a forward-only snapshot, opened on
// the first sheet and run again on the same statement for each later one.
void WalkSheet(CTable_Messung& measurements, LONG sheetId)
{
    // Both branches run with this filter, so it has to be set first. The sort is left as the
    // caller set it: LoadAll asks for LfdNr order, LoadBauleistung needs none.
    measurements.m_strFilter.Format("Aufmassblatt_ID = %d", sheetId);
    if (measurements.IsOpen())
        measurements.Requery();
    else
        measurements.Open(dbOpenSnapshot, nullptr, dbForwardOnly);
}

} // namespace

void MesspunktList::Join(CMesspunkt& point, const CMessung& measurement, const CAufmassblatt& sheet,
                         const CBauleistung& work)
{
    // Replaces the -1 of an unjoined entry, which is how GetNextLfdNr and GetLfdNrShift recognise
    // a measured point. Station, label, remark and areas are not touched here and must already
    // come from the caller.
    point.Aufmassblatt_ID = sheet.Aufmassblatt_ID;
    point.Dicke[0] = measurement.GetDickeGekappt(sheet, work, point.Gekappt);
    point.Dicke[1] = measurement.GetDickeBinder(sheet);
    point.Dicke[2] = measurement.GetDickeTragschicht1(sheet);
    point.Dicke[3] = measurement.GetDickeTragschicht2(sheet);
    point.Dicke[4] = measurement.GetDickeFundschicht(sheet);
    point.Hoehen = measurement.Hoehen;
    point.LageZurAchse = measurement.LageZurAchse;
}

void MesspunktList::AppendPointRow(const Messpunkt_Data& row)
{
    CMesspunkt point;
    point.Bauleistung_ID = row.Bauleistung_ID;
    point.LfdNr = row.LfdNr;
    point.Station = row.Station;
    point.LZA = row.LZA;
    point.Bemerkungen = row.Bemerkungen;
    korvalin::AreasFromRow(row, point.Flaeche);
    point.Aufmassblatt_ID = -1;
    Add(point);
    // Only raises the maximum: from a start of 100, stations 50, 120 and 80 give 120, and stations
    // that all lie below 100 leave it at 100.
    if (row.Station > StationMax)
        StationMax = row.Station;
}

void MesspunktList::LoadBauleistung(IMesspunktStore* db, LONG bauleistungId, LONG leaveOut, float stationStart,
                                    BOOL allSheets)
{
    RemoveAll();
    StationStart = StationMax = stationStart;
    CBauleistung work;
    db->LoadBauleistung(work, bauleistungId);

    CTable_Messpunkt points(&db->GetDatabase());
    points.m_strFilter.Format("Bauleistung_ID = %d", bauleistungId);
    // FindLoaded bisects over the entries in the order they are added here, so without this sort
    // the second pass would miss points.
    points.m_strSort = "LfdNr";
    points.Open(dbOpenSnapshot, nullptr, dbForwardOnly);
    for (; !points.IsEOF(); points.MoveNext())
        AppendPointRow(points.m_Data);
    points.Close();

    CTable_Aufmassblatt sheets(&db->GetDatabase());
    sheets.OpenForBauleistung(bauleistungId, "");
    CTable_Messung measurements(&db->GetDatabase());
    for (; !sheets.IsEOF(); sheets.MoveNext()) {
        const CAufmassblatt sheet = sheets.m_Data;
        // The points of a skipped sheet stay in the list; they keep Aufmassblatt_ID -1 unless
        // another sheet measured them too.
        if (sheet.Aufmassblatt_ID == leaveOut && !allSheets)
            continue;
        WalkSheet(measurements, sheet.Aufmassblatt_ID);
        for (; !measurements.IsEOF(); measurements.MoveNext()) {
            // The pointer leads into the array itself. It stays valid because this pass adds no
            // entries; a measurement whose number has no point is dropped.
            CMesspunkt* point = FindLoaded(measurements.m_Data.LfdNr);
            if (!point)
                continue;
            CMessung measurement;
            measurement.Assign(measurements.m_Data, *point);
            Join(*point, measurement, sheet, work);
        }
    }
    measurements.Close();
    sheets.Close();
}

void MesspunktList::LoadAufmassblatt(IMesspunktStore* db, LONG sheetId)
{
    RemoveAll();
    CAufmassblatt sheet;
    sheet.Aufmassblatt_ID = sheetId;
    db->GetAufmassblatt(sheet);
    CBauleistung work;
    db->LoadBauleistung(work, sheet.Bauleistung_ID);

    CTable_Messpunkt points(&db->GetDatabase());
    points.m_strFilter.Format("Bauleistung_ID = %d", sheet.Bauleistung_ID);
    points.m_strSort = "LfdNr";
    points.Open(dbOpenDynaset);
    for (; !points.IsEOF(); points.MoveNext()) {
        const Messpunkt_Data row = points.m_Data;
        CMessung measurement;
        // The record carries the key into GetMessung, so sheet and number must be set before the
        // call.
        measurement.Aufmassblatt_ID = sheetId;
        measurement.LfdNr = row.LfdNr;
        if (!db->GetMessung(measurement, sheet.Bauleistung_ID))
            continue;
        AppendPointRow(row);
        // AppendPointRow has just added the point at the end, so the last index is the entry to
        // join.
        Join(ElementAt(GetSize() - 1), measurement, sheet, work);
    }
    points.Close();
}

void MesspunktList::LoadAll(IMesspunktStore* db, LONG bauleistungId)
{
    RemoveAll();
    StationStart = StationMax = 0.0f;
    CBauleistung work;
    db->LoadBauleistung(work, bauleistungId);

    CTable_Aufmassblatt sheets(&db->GetDatabase());
    sheets.OpenForBauleistung(bauleistungId, "");
    // One ordered pass over each sheet's measurements and one over the
    // points, instead of a read and a Seek per measurement.
    MesspunktIndex points(db, bauleistungId);
    CTable_Messung measurements(&db->GetDatabase());
    // Rising numbers suit MesspunktIndex, which first tries the row after its last hit: after
    // point 4 a lookup of 5 needs no search if 5 is the next point, while a following sheet that
    // starts again at 1 costs one bisection.
    measurements.m_strSort = "LfdNr";
    for (; !sheets.IsEOF(); sheets.MoveNext()) {
        const CAufmassblatt sheet = sheets.m_Data;
        WalkSheet(measurements, sheet.Aufmassblatt_ID);
        for (; !measurements.IsEOF(); measurements.MoveNext()) {
            CMessung measurement;
            static_cast<Messung_Data&>(measurement) = measurements.m_Data;
            Messpunkt_Data row;
            // Read fills row before the body of AttachPoint runs. A measurement without a point
            // still gets an entry, with station 0 and an empty label.
            MessungCursor::AttachPoint(measurement, row, points.Read(measurement.LfdNr, row));
            CMesspunkt point;
            MessungCursor::JoinRow(point, measurement, row, sheet, work);
            Add(point);
            if (point.Station > StationMax)
                StationMax = point.Station;
        }
    }
    measurements.Close();
    sheets.Close();
}

CMesspunkt* MesspunktList::FindLoaded(float lfdNr)
{
    CMesspunkt* first = GetData();
    CMesspunkt* last = first + GetSize();
    CMesspunkt* found = std::lower_bound(first, last, lfdNr,
                                         [](const CMesspunkt& p, float n) { return p.LfdNr < n; });
    // The bisection gives the first entry not below the number: for 2.5 among 1, 2 and 3 it stops
    // at 3, and the comparison turns that into nullptr.
    return found != last && found->LfdNr == lfdNr ? found : nullptr;
}

bool MesspunktList::FindStation(float lfdNr, CMesspunkt& out, bool alsoEmpty) const
{
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        const CMesspunkt& point = GetAt(i);
        if (point.LfdNr != lfdNr)
            continue;
        // The first match decides: if it is empty the search ends here with out unchanged, even
        // when a later entry has the same number.
        if (!alsoEmpty && AllThicknessesZero(point))
            return false;
        out = point;
        return true;
    }
    return false;
}

bool MesspunktList::ReplacePoint(const CMesspunkt& point)
{
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        CMesspunkt& entry = ElementAt(i);
        if (entry.Bauleistung_ID == point.Bauleistung_ID && entry.LfdNr == point.LfdNr) {
            entry = point;
            return true;
        }
    }
    return false;
}

void MesspunktList::GetAtOrEmpty(int index, CMesspunkt& out) const
{
    if (index >= 0 && index < GetSize())
        out = GetAt(index);
    else
        out.Clear();
}

float MesspunktList::GetNextLfdNr(LONG sheetId) const
{
    float last = 0.0f;
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        const CMesspunkt& point = GetAt(i);
        // With numbers 1 to 4 on sheets 1, 1, 2 and -1, sheet 2 stops at the third entry and gets
        // 3, while sheet 5 stops at the fourth and gets 4. If nothing stops the loop, the result
        // follows the last entry.
        if (point.Aufmassblatt_ID == -1 || point.Aufmassblatt_ID == sheetId)
            break;
        last = point.LfdNr;
    }
    return last + 1.0f;
}

int MesspunktList::GetLfdNrShift(LONG sheetId, float from, float bound) const
{
    // Starting at 0 means that numbers at or above bound ask for no shift.
    double smallest = 0.0;
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        const CMesspunkt& point = GetAt(i);
        if (point.Aufmassblatt_ID == -1 || point.Aufmassblatt_ID == sheetId || point.LfdNr < from)
            continue;
        const double difference = double(point.LfdNr) - double(bound);
        if (difference < smallest)
            smallest = difference;
    }
    // Numbers 3 and 4 with bound 6 give -3, so the result is negative or 0. Adding .4 before
    // cutting off the fraction turns -2.5 into -2 and -2.7 into -3.
    const int64_t rounded = static_cast<int64_t>(smallest >= 0 ? std::trunc(smallest + 0.4) : std::trunc(smallest - 0.4));
    return int(rounded);
}
