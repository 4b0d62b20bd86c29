// The objects of one work item, held by value and kept sorted by start
// station. The gateway holds one list for the current work item; editors
// change it and write it back with Save.
//
// Invariant after every operation except RemoveByLfdNr: ascending
// Station_Anfang, objects with equal starts in the order they came, and
// LfdNr = position + 1. RemoveByLfdNr leaves a gap in the numbers until the
// next sort, load or save.
//
// A position argument is an index into the list, -1 before the first search.
#pragma once

#include "data/records/CBLObjekt.h"

#include "platform/core/CArray.h"

#include <vector>

class CAufmassblatt;
class IObjektRows;

class BLObjektList : public CArray<CBLObjekt, const CBLObjekt&> {
    DECLARE_DYNAMIC(BLObjektList)
public:
    void AddSorted(const CBLObjekt& object);
    // Stable sort by Station_Anfang, then renumbering.
    void SortByStation();

    // The first object after position starting inside the sheet's range (both
    // ends included) and not after x.
    bool FindNextInRange(float x, const CAufmassblatt& sheet, int& position, CBLObjekt& out) const;
    // Objects with from <= Station_Anfang <= to.
    int CountInRange(float from, float to) const;
    // The first object after position with Station_Anfang <= x.
    bool FindNextStartingBefore(float x, int& position, CBLObjekt& out) const;
    // The first object with Station_Anfang <= x < Station_Ende.
    bool FindAtStation(float x, CBLObjekt& out) const;
    // Copies the first object with the given object's LfdNr into it.
    bool FindByLfdNr(CBLObjekt& object) const;
    // Overwrites the first object with the same LfdNr; re-sorts when its start moved.
    bool UpdateByLfdNr(const CBLObjekt& object);
    // Removes the first object with that LfdNr; the others keep their numbers.
    bool RemoveByLfdNr(int number);

    // Appends the work item's stored objects, then sorts. Callers load into
    // an empty list; on a database exception what was appended stays.
    void Load(IObjektRows& rows, LONG bauleistungId);
    // Replaces the work item's stored objects by the list, numbering the list
    // and the rows 1..n and giving each the work item's id.
    void Save(IObjektRows& rows, LONG bauleistungId);

private:
    void Renumber();
};

// FindAtStation for many stations over a list that does not change while
// the index lives: a binary search over the running maximum of the ends.
// The first object with start <= x < end is the first whose running
// maximum exceeds x, provided its start is not after x; a list out of
// station order is searched as FindAtStation does.
class BLObjektStationIndex {
public:
    explicit BLObjektStationIndex(const BLObjektList& list);
    bool FindAtStation(float x, CBLObjekt& out) const;
    // As BLObjektList::FindNextStartingBefore; in station order only the
    // next object can be the one.
    bool FindNextStartingBefore(float x, int& position, CBLObjekt& out) const;

private:
    const BLObjektList& m_list;
    std::vector<float> m_maxEnde;
    bool m_sorted = true;
};
