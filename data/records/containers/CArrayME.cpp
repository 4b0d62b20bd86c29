// Measurements by value: duplicates, sorting, lookups and insertion.
#include "data/records/containers/CArrayME.h"

#include "data/gateway/CDb.h"
#include "data/gateway/InsertAllTransaction.h"
#include "data/records/containers/LZAList.h"

#include <algorithm>
#include <utility>
#include <vector>

// Holds measurements by value, removes duplicates, sorts them and stores them in one transaction.
// Removal and both sorts compare LZAIndex and not the label text, so AssignLZAIndex should run
// first when the indexes are not yet set. Both sorts treat LfdNr as belonging to the position, not
// to the measurement. FindByStationAndName compares the label text itself and needs no index.
bool CArrayME::InsertAll(CDb* db)
{
    if (GetCount() == 0)
        return true;
    return korvalin::InsertAllInTransaction(db, [this, db] {
        for (int i = 0; i < GetCount(); ++i)
            if (!db->AddMessung(GetAt(i)))
                return false;
        return true;
    });
}

// The first equal label decides the index. A measurement whose label is not in the list keeps the
// index it had.
void CArrayME::AssignLZAIndex(const LZAList& labels)
{
    for (int i = 0; i < GetCount(); ++i) {
        CMessung& m = GetAt(i);
        for (INT_PTR k = 0; k < labels.GetSize(); ++k)
            if (labels.GetAt(k) == m.LZA) {
                m.LZAIndex = LONG(k);
                break;
            }
    }
}

// The first of several equal entries stays, but the order of the rest may change: in A, B, A, C, D
// the second A is replaced by D, giving A, B, D, C. Stations must be exactly equal to count as
// duplicates.
void CArrayME::RemoveDuplicates()
{
    // A later duplicate is replaced by the last entry, which is compared in its turn.
    for (int i = 0; i < GetCount(); ++i) {
        int j = i + 1;
        while (j < GetCount()) {
            const CMessung& first = GetAt(i);
            const CMessung& later = GetAt(j);
            if (later.Station == first.Station && later.LZAIndex == first.LZAIndex) {
                const int last = GetCount() - 1;
                if (j != last)
                    GetAt(j) = GetAt(last);
                // The index j does not advance here, because the entry moved into its place has
                // not been compared yet.
                m_Array.RemoveAt(last);
            } else {
                ++j;
            }
        }
    }
}

// Exchanges neighbours until a pass changes nothing. Duplicates go first, so the count is taken
// only afterwards; use SortByStationKeepingAll where no measurement may be lost.
void CArrayME::SortByStation(bool descending)
{
    RemoveDuplicates();
    const int count = GetCount();
    for (int pass = 0; pass < count; ++pass) {
        bool exchanged = false;
        for (int k = 0; k + 1 < count; ++k) {
            CMessung& a = GetAt(k);
            CMessung& b = GetAt(k + 1);
            const bool stationOrder = descending ? b.Station > a.Station : a.Station > b.Station;
            // At equal stations the label index ascends in both directions; descending affects the
            // stations alone.
            const bool labelOrder = a.Station == b.Station && b.LZAIndex < a.LZAIndex;
            if (!stationOrder && !labelOrder)
                continue;
            // The running numbers stay with their positions.
            std::swap(a, b);
            // The first swap carried the numbers along, and this one puts them back.
            std::swap(a.LfdNr, b.LfdNr);
            exchanged = true;
        }
        if (!exchanged)
            break;
    }
}

// Sorts copies, so the original entries are still there to supply their numbers when the result is
// written back. Measurements equal in station and label index keep their order.
void CArrayME::SortByStationKeepingAll(bool descending)
{
    const int count = GetCount();
    std::vector<CMessung> sorted;
    sorted.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        sorted.push_back(GetAt(i));
    std::stable_sort(sorted.begin(), sorted.end(), [descending](const CMessung& a, const CMessung& b) {
        if (a.Station != b.Station)
            return descending ? a.Station > b.Station : a.Station < b.Station;
        return a.LZAIndex < b.LZAIndex;
    });
    // The running numbers stay with their positions, as in SortByStation.
    for (int i = 0; i < count; ++i) {
        // Must be read before the next assignment overwrites the entry and its number with it.
        const float number = GetAt(i).LfdNr;
        GetAt(i) = sorted[size_t(i)];
        GetAt(i).LfdNr = number;
    }
}

bool CArrayME::FindByStationAndName(float station, const CString& label, CMessung& out) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (GetAt(i).Station == station && GetAt(i).LZA == label) {
            out = GetAt(i);
            return true;
        }
    return false;
}

// The key is the sheet id together with LfdNr. The entry is replaced where it stands, so a changed
// station does not move it until the next sort.
bool CArrayME::ReplaceById(const CMessung& measurement)
{
    for (int i = 0; i < GetCount(); ++i) {
        CMessung& m = GetAt(i);
        if (m.Aufmassblatt_ID == measurement.Aufmassblatt_ID && m.LfdNr == measurement.LfdNr) {
            m = measurement;
            return true;
        }
    }
    return false;
}
