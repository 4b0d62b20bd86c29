// Measurements held by value, as the gauge import and the sheet view collect
// them: duplicate removal and sorting by station and label index, lookups,
// and insertion through the gateway.
#pragma once

#include "data/records/CMessung.h"

#include "platform/core/CArray.h"

class CDb;
class LZAList;

class CArrayME {
public:
    CArrayME() = default;
    CArrayME(const CArrayME&) = default;
    CArrayME& operator=(const CArrayME&) = default;
    virtual ~CArrayME() = default;

    bool Add(const CMessung& measurement)
    {
        m_Array.Add(measurement);
        return true;
    }
    void RemoveAll() { m_Array.RemoveAll(); }
    int GetCount() const { return int(m_Array.GetSize()); }
    // The array's invalid-argument exception outside 0..GetCount()-1.
    CMessung& GetAt(int index) { return m_Array.ElementAt(index); }
    const CMessung& GetAt(int index) const { return m_Array.GetAt(index); }

    // Every measurement in order through CDb::AddMessung, in one
    // transaction: false and nothing kept when one insert fails.
    bool InsertAll(CDb* db);
    // Each measurement whose label is in the list gets the index of its
    // first occurrence (exact comparison); the others keep theirs.
    void AssignLZAIndex(const LZAList& labels);
    // Keeps the first measurement of each (station, label index) and sorts
    // by station (descending with the flag), label index ascending within a
    // station; each position keeps its LfdNr while the contents move.
    void SortByStation(bool descending);
    // The same order without dropping anything: equal (station, label
    // index) pairs stay in the order they came.
    void SortByStationKeepingAll(bool descending);
    // A copy of the first measurement at exactly the station with the label.
    bool FindByStationAndName(float station, const CString& label, CMessung& out) const;
    // Overwrites the first measurement with the same sheet and LfdNr.
    bool ReplaceById(const CMessung& measurement);

    CArray<CMessung, const CMessung&> m_Array;

private:
    void RemoveDuplicates();
};
