// Gauge-file points into sheets and measurements.
#include "exchange/GaugeImport.h"

#include "data/gateway/CDb.h"
#include "data/gateway/DaoError.h"
#include "data/gateway/DbTransaction.h"
#include "data/gateway/MessungCursor.h"
#include "data/records/CAufmassblatt.h"
#include "data/records/containers/LZAList.h"

#include "platform/core/CTime.h"
#include "platform/core/MessageBox.h"
#include "platform/dao/CDaoException.h"

#include <cstring>
#include <string>
#include <unordered_map>

namespace korvalin::mit {

namespace {

// Masks found among a place's points are added to its slots in this order, whatever order the file
// has; 3, 9 and 11 are combinations of the single bits 1, 2 and 8.
constexpr BYTE kCanonicalMasks[] = {1, 2, 8, 3, 9, 11};

// Measurement lookup by exact station and lane, in place of a linear search.
struct StationLaneKey {
    uint32_t stationBits;
    std::string lane;
    bool operator==(const StationLaneKey&) const = default;
};
struct StationLaneHash {
    size_t operator()(const StationLaneKey& key) const noexcept
    {
        return std::hash<std::string>()(key.lane) ^ (size_t(key.stationBits) * 0x9E3779B97F4A7C15ull);
    }
};
StationLaneKey KeyOf(float station, const CString& lane)
{
    // 0.0 and -0.0 are the same station.
    if (station == 0.0f)
        station = 0.0f;
    uint32_t bits = 0;
    std::memcpy(&bits, &station, sizeof bits);
    return {bits, lane.Str()};
}

// The first measurement of each station and lane index, in order: what the
// container's own sort keeps, found through an index instead of pairwise.
void KeepFirstPerStationAndIndex(CArrayME& list)
{
    std::unordered_map<StationLaneKey, bool, StationLaneHash> seen;
    CArrayME kept;
    for (int i = 0; i < list.GetCount(); ++i) {
        const CMessung& m = list.GetAt(i);
        CString index;
        index.Format("%d", int(m.LZAIndex));
        // try_emplace reports true only for a new key, so indexes 0, 1, 0 at one station keep the
        // first two rows. LZAIndex must have been assigned before.
        if (seen.try_emplace(KeyOf(m.Station, index), true).second)
            kept.Add(m);
    }
    list = kept;
}

} // namespace

bool FirstSelectedPlace(const CArrayMITPkt& points, CString& place)
{
    for (int i = 0; i < points.GetCount(); ++i)
        if (points.GetAt(i)->Auswahl) {
            place = points.GetAt(i)->Ort;
            return true;
        }
    return false;
}

// Has to run before AssembleMitPlace, which reads the SchichtMaske prepared here. An existing
// partial selection is kept.
bool PrepareMitPoints(CArrayMITPkt& points)
{
    bool any = false;
    for (int i = 0; i < points.GetCount(); ++i) {
        points.GetAt(i)->ParseSchichtCode();
        any = any || points.GetAt(i)->Auswahl;
    }
    if (!any)
        for (int i = 0; i < points.GetCount(); ++i)
            points.GetAt(i)->Auswahl = 1;
    return points.GetCount() > 0;
}

// Works in three passes over the selected points of the place: collect the masks, build range and
// remark, then fill the measurements. Only the last pass clears Auswahl, because all three filter
// by it.
MitPlace AssembleMitPlace(CArrayMITPkt& points, const CString& place, CBauleistung& work, bool& widened)
{
    MitPlace result;
    result.ort = place;
    SchichtCodeSet seen;
    for (int i = 0; i < points.GetCount(); ++i)
        if (points.GetAt(i)->Auswahl && points.GetAt(i)->Ort == place)
            seen.Add(points.GetAt(i)->SchichtMaske);
    for (BYTE mask : kCanonicalMasks)
        if (seen.Contains(mask))
            result.slots.Add(mask);

    result.remark = "MIT Import " + place;
    CString lastLabel;
    bool first = true;
    for (int i = 0; i < points.GetCount(); ++i) {
        const CMITPunkt& point = *points.GetAt(i);
        if (!point.Auswahl || point.Ort != place)
            continue;
        // A label is added only when it differs from the one before: A, A, B, A gives "A B A".
        if (point.Feld5 != lastLabel) {
            lastLabel = point.Feld5;
            result.remark += " " + point.Feld5;
        }
        const float station = point.GetStationKm();
        if (first || station < result.stationMin)
            result.stationMin = station;
        if (first || station > result.stationMax)
            result.stationMax = station;
        first = false;
        // Changes work at once, before anything is stored, so the caller has to keep the old range
        // for a failure. A range of 1.0 to 2.0 with readings from 0.8 to 2.3 ends as 0.8 to 2.3.
        if (result.stationMin < work.Station_Anfang) {
            work.Station_Anfang = result.stationMin;
            widened = true;
        }
        if (result.stationMax > work.Station_Ende) {
            work.Station_Ende = result.stationMax;
            widened = true;
        }
        // Also offers masks that kCanonicalMasks lacks, such as 4, in the order of the points.
        result.slots.Add(point.SchichtMaske);
    }

    // Without a Binderschicht slot 1 is vacated: codes 1, 2, 8, 3, 0 become 1, 0, 2, 8, 3. Copying
    // from the back moves each code before its place is overwritten, and the shift must precede
    // the IndexOf calls below.
    if (work.Binderschicht_ID == 0) {
        BYTE* s = result.slots.m_Codes;
        s[4] = s[3];
        s[3] = s[2];
        s[2] = s[1];
        s[1] = 0;
    }

    std::unordered_map<StationLaneKey, int, StationLaneHash> index;
    for (int i = 0; i < points.GetCount(); ++i) {
        CMITPunkt& point = *points.GetAt(i);
        if (!point.Auswahl || point.Ort != place)
            continue;
        // Deselected even if the lane turns out blank; otherwise Run would find this place again
        // without end.
        point.Auswahl = 0;
        if (point.Feld7.IsEmpty())
            continue;
        const float station = point.GetStationKm();
        // The count before the insertion is the index the new measurement will get. An index stays
        // valid when the list grows, where a pointer might not.
        const auto [found, added] = index.try_emplace(KeyOf(station, point.Feld7), result.measurements.GetCount());
        if (added) {
            CMessung measurement;
            measurement.Aufmassblatt_ID = -1;
            measurement.LfdNr = float(result.measurements.GetCount());
            measurement.Station = station;
            measurement.LZA = point.Feld7;
            for (float& value : measurement.Schicht)
                value = 0.0f;
            result.measurements.Add(measurement);
        }
        // A mask without a slot leaves the measurement in the list but records no thickness.
        const int slot = result.slots.IndexOf(point.SchichtMaske);
        if (slot < 0)
            continue;
        CMessung& measurement = result.measurements.GetAt(found->second);
        float& value = measurement.Schicht[slot];
        if (value != 0.0f && value != point.Tiefe) {
            if (!measurement.Bemerkungen.IsEmpty())
                measurement.Bemerkungen += " ";
            CString note;
            note.Format("?? %.1f", double(value));
            measurement.Bemerkungen += note;
        }
        value = point.Tiefe;
    }
    return result;
}

// Each round handles one place, and the loop ends because AssembleMitPlace deselects its points
// whether or not they get stored. A failed place puts the old range back and the next one follows.
bool MitImport::Run(CArrayMITPkt& points)
{
    CString place;
    bool allStored = true;
    while (FirstSelectedPlace(points, place)) {
        // A place that is not stored does not widen the work item.
        const float start = m_work.Station_Anfang;
        const float end = m_work.Station_Ende;
        bool widened = false;
        MitPlace contents = AssembleMitPlace(points, place, m_work, widened);
        m_db.LoadMesspunkte(m_work.Bauleistung_ID, TRUE);
        if (StorePlace(contents)) {
            ++m_nStored;
            m_bWidened = m_bWidened || widened;
        } else {
            ++m_nFailed;
            allStored = false;
            m_work.Station_Anfang = start;
            m_work.Station_Ende = end;
        }
    }
    // The work item is written once, after all places. If that fails the result is false and the
    // sheets already committed stay.
    if (m_bWidened) {
        if (!m_db.UpdateBauleistung(m_work))
            return false;
        CString text;
        text.Format("Die Stationierung der Bauleistung wurde auf %s - %s angepasst\n",
                    m_work.FormatStation(m_work.Station_Anfang), m_work.FormatStation(m_work.Station_Ende));
        AfxMessageBox(text, MB_OK);
    }
    return allStored;
}

bool MitImport::StorePlace(MitPlace& place)
{
    try {
        const LONG now = LONG(CTime::GetCurrentTime().GetTime());
        CAufmassblatt sheet;
        sheet.Aufmassblatt_ID = -1;
        sheet.Bauleistung_ID = m_work.Bauleistung_ID;
        sheet.LfdNr = SHORT(m_db.GetAufmassblattCount(m_work.Bauleistung_ID) + 1);
        for (int i = 0; i < 5; ++i)
            sheet.MessType[i] = place.slots.m_Codes[i];
        sheet.Ort = place.ort;
        sheet.Station_Anfang = place.stationMin;
        sheet.Station_Ende = place.stationMax;
        sheet.aufgestellt_am = sheet.LastKalDate = sheet.angelegt_am = sheet.geaendert_am = now;
        sheet.Bemerkungen = place.remark;

        // Leaving before Commit keeps nothing of the place, neither the sheet nor rows already
        // written.
        DbTransaction transaction(m_db.m_Database);
        if (!m_db.AddAufmassblatt(sheet))
            return false;
        CArrayME& list = place.measurements;
        // Needs the id the sheet has after AddAufmassblatt. The count is taken before duplicates
        // are dropped, so fewer numbers may be used than reserved; a negative result means
        // failure.
        const float first = m_db.ReserveLfdNr(m_work.Bauleistung_ID, sheet.Aufmassblatt_ID, list.GetCount());
        if (first < 0)
            return false;
        CStringArray items;
        m_db.GetLZAItems(m_work.LZA_ID, items);
        LZAList labels;
        for (int i = 0; i < items.GetSize(); ++i)
            labels.Add(items[i]);
        auto hasLabel = [&](const char* label) {
            for (int i = 0; i < labels.GetSize(); ++i)
                if (labels[i] == label)
                    return true;
            return false;
        };
        for (int i = 0; i < list.GetCount(); ++i) {
            CMessung& m = list.GetAt(i);
            m.Aufmassblatt_ID = sheet.Aufmassblatt_ID;
            // L, M and R from the file become li, mi and re only if the work item's labels contain
            // them, compared exactly; otherwise the lane stays as read.
            if (m.LZA == "L" && hasLabel("li"))
                m.LZA = "li";
            else if (m.LZA == "M" && hasLabel("mi"))
                m.LZA = "mi";
            else if (m.LZA == "R" && hasLabel("re"))
                m.LZA = "re";
        }
        // The order matters: indexes come from the translated labels, duplicates are dropped by
        // index, and only the sorted remainder is numbered.
        list.AssignLZAIndex(labels);
        KeepFirstPerStationAndIndex(list);
        list.SortByStationKeepingAll(m_work.HasOption16());
        MessungCursor cursor(&m_db, m_work.Bauleistung_ID);
        for (int i = 0; i < list.GetCount(); ++i) {
            CMessung& m = list.GetAt(i);
            // Replaces the provisional 0, 1, ... by consecutive numbers in sorted order: a first
            // of 10 and three rows give 10, 11, 12.
            m.LfdNr = first + float(i);
            bool changed = false;
            if (!cursor.Store(m, changed))
                return false;
        }
        transaction.Commit();
        m_db.m_bModified = true;
        return true;
    } catch (CDaoException* e) {
        ShowDaoError(e);
        e->Delete();
        return false;
    }
}

} // namespace korvalin::mit
