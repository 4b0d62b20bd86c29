// Sorting, searching, loading and saving the objects of a work item.
#include "data/records/containers/BLObjektList.h"

#include "data/records/CAufmassblatt.h"
#include "data/gateway/IObjektRows.h"

#include "platform/core/WorkCount.h"

#include <algorithm>
#include <limits>
#include <utility>

// Keeps a work item's objects in station order and answers searches by station or by running
// number. Load appends the stored rows and sorts them once, the editing methods restore order and
// numbers where needed, and Save writes the list back. The searches on the list itself are plain
// scans and work in any order. BLObjektStationIndex speeds up two of them by relying on the order,
// which it checks once when it is built, and falls back to the scans if the order does not hold.
IMPLEMENT_DYNAMIC(BLObjektList, CObject)

namespace {

// Strictly less, so objects with equal starts count as equivalent; both the insertion and the
// stable sort rely on this to keep them in order of arrival.
bool StartsBefore(const CBLObjekt& a, const CBLObjekt& b)
{
    korvalin::work::Step(korvalin::work::ObjektCompare);
    return a.Station_Anfang < b.Station_Anfang;
}

} // namespace

void BLObjektList::AddSorted(const CBLObjekt& object)
{
    // The list is in order: the new object goes after every start not greater than its own.
    CBLObjekt* first = GetData();
    CBLObjekt* last = first + GetSize();
    // With starts 0, 50, 50, 100 and a new start of 50 this gives index 3, behind both equal ones.
    // It is kept as an index because inserting may move the storage that first points to.
    const INT_PTR at = std::upper_bound(first, last, object, StartsBefore) - first;
    if (at == GetSize())
        Add(object);
    else
        InsertAt(at, object);
    // Everything behind the insertion point has moved up by one, so the numbers there are stale
    // until this runs.
    Renumber();
}

void BLObjektList::SortByStation()
{
    // Stable: equal starts keep their order.
    CBLObjekt* items = GetData();
    std::stable_sort(items, items + GetSize(), StartsBefore);
    Renumber();
}

// Discards whatever numbers the objects had. LfdNr is a SHORT, so position + 1 is represented
// exactly up to 32767 objects.
void BLObjektList::Renumber()
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        ElementAt(i).LfdNr = SHORT(i + 1);
}

// Meant to be called repeatedly with the position it returned. For a sheet from 100 to 200, x =
// 150 and starts 90, 120, 160, the first call from -1 gives index 1 and the next returns false. On
// false, position and out are left as they were.
bool BLObjektList::FindNextInRange(float x, const CAufmassblatt& sheet, int& position,
                                   CBLObjekt& out) const
{
    for (INT_PTR i = position + 1; i < GetSize(); ++i) {
        const CBLObjekt& object = GetAt(i);
        if (object.Station_Anfang >= sheet.Station_Anfang &&
            object.Station_Anfang <= sheet.Station_Ende && object.Station_Anfang <= x) {
            out = object;
            position = int(i);
            return true;
        }
    }
    return false;
}

// An empty list, or from greater than to, gives 0.
int BLObjektList::CountInRange(float from, float to) const
{
    int count = 0;
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (from <= GetAt(i).Station_Anfang && GetAt(i).Station_Anfang <= to)
            ++count;
    return count;
}

// Passing the returned position back in walks through all objects starting at or before x; on
// false neither position nor out changes.
bool BLObjektList::FindNextStartingBefore(float x, int& position, CBLObjekt& out) const
{
    for (INT_PTR i = position + 1; i < GetSize(); ++i) {
        korvalin::work::Step(korvalin::work::ObjektSearch);
        if (GetAt(i).Station_Anfang <= x) {
            out = GetAt(i);
            position = int(i);
            return true;
        }
    }
    return false;
}

bool BLObjektList::FindAtStation(float x, CBLObjekt& out) const
{
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        korvalin::work::Step(korvalin::work::ObjektSearch);
        // The end is excluded so that adjoining objects do not both match: with 0 to 50 and 50 to
        // 100, station 50 belongs to the second. Where objects overlap, the one earlier in the
        // list wins.
        if (GetAt(i).Station_Anfang <= x && x < GetAt(i).Station_Ende) {
            out = GetAt(i);
            return true;
        }
    }
    return false;
}

// Ends 30, 80, 60, 90 give the running maximum 30, 80, 80, 90. The list is held by reference and
// must outlive the index; a later change to it would leave the maxima and the order check out of
// date.
BLObjektStationIndex::BLObjektStationIndex(const BLObjektList& list) : m_list(list)
{
    m_maxEnde.reserve(size_t(list.GetSize()));
    // An end that is not a number never matches, so it never raises the maximum.
    float maximum = -std::numeric_limits<float>::infinity();
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        const CBLObjekt& object = list[i];
        // Written as a negated <= so that a start that is not a number also counts as out of
        // order.
        if (i > 0 && !(list[i - 1].Station_Anfang <= object.Station_Anfang))
            m_sorted = false;
        if (object.Station_Ende > maximum)
            maximum = object.Station_Ende;
        m_maxEnde.push_back(maximum);
    }
}

// Every object before the found position ends at or before x and cannot contain it. The found one
// raised the maximum above x, so its own end lies after x and only its start is left to check.
// With starts 0, 20, 50 and ends 30, 80, 60, station 55 leads to index 1, and 20 <= 55 < 80
// matches.
bool BLObjektStationIndex::FindAtStation(float x, CBLObjekt& out) const
{
    if (!m_sorted)
        return m_list.FindAtStation(x, out);
    // First i with m_maxEnde[i] > x; the running maximum never decreases.
    size_t low = 0;
    size_t high = m_maxEnde.size();
    while (low < high) {
        korvalin::work::Step(korvalin::work::ObjektSearch);
        const size_t middle = low + (high - low) / 2;
        if (m_maxEnde[middle] > x)
            high = middle;
        else
            low = middle + 1;
    }
    // No end lies after x, which also covers the empty list.
    if (low == m_maxEnde.size())
        return false;
    const CBLObjekt& object = m_list[INT_PTR(low)];
    // If this object starts after x, so do all later ones, and the search can stop here.
    if (!(object.Station_Anfang <= x && x < object.Station_Ende))
        return false;
    out = object;
    return true;
}

bool BLObjektStationIndex::FindNextStartingBefore(float x, int& position, CBLObjekt& out) const
{
    if (!m_sorted)
        return m_list.FindNextStartingBefore(x, position, out);
    // Every later object starts at or after the next one.
    const INT_PTR next = position + 1;
    // Covers the end of the list as well as a position below -1, which would give a negative
    // index.
    if (next < 0 || next >= m_list.GetSize())
        return false;
    korvalin::work::Step(korvalin::work::ObjektSearch);
    if (!(m_list[next].Station_Anfang <= x))
        return false;
    out = m_list[next];
    position = int(next);
    return true;
}

// The argument is both key and result. The number is searched for, not turned into an index,
// because RemoveByLfdNr leaves gaps.
bool BLObjektList::FindByLfdNr(CBLObjekt& object) const
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (GetAt(i).LfdNr == object.LfdNr) {
            object = GetAt(i);
            return true;
        }
    return false;
}

bool BLObjektList::UpdateByLfdNr(const CBLObjekt& object)
{
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        CBLObjekt& stored = ElementAt(i);
        if (stored.LfdNr != object.LfdNr)
            continue;
        // Must be compared before the assignment below overwrites the old start.
        const bool moved = stored.Station_Anfang != object.Station_Anfang;
        stored = object;
        // Sorting also renumbers, so the object may come out under another number: with starts 0,
        // 10, 20, moving number 1 to 15 makes it number 2. Callers must not go on using the old
        // number.
        if (moved)
            SortByStation();
        return true;
    }
    return false;
}

// Keeping the other numbers lets a caller remove several objects by numbers read beforehand: after
// removing 2 from 1, 2, 3, number 3 still finds the same object.
bool BLObjektList::RemoveByLfdNr(int number)
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (GetAt(i).LfdNr == number) {
            RemoveAt(i);
            return true;
        }
    return false;
}

// Rows are appended unsorted and put in order once at the end, which also replaces their stored
// numbers by positions.
void BLObjektList::Load(IObjektRows& rows, LONG bauleistungId)
{
    rows.ForEachRow(bauleistungId, [this](const CBLObjekt& object) { Add(object); });
    SortByStation();
}

void BLObjektList::Save(IObjektRows& rows, LONG bauleistungId)
{
    // The old rows go first, so that rows of objects no longer in the list disappear too; an empty
    // list therefore just clears the work item's rows.
    rows.DeleteRows(bauleistungId);
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        CBLObjekt& object = ElementAt(i);
        // Id and number are set in the list as well as in the row, which closes gaps left by
        // RemoveByLfdNr.
        object.Bauleistung_ID = bauleistungId;
        object.LfdNr = SHORT(i + 1);
        rows.AddRow(object);
    }
}
