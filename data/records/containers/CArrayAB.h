// The measurement sheets of an imported project before they are written:
// owned heap copies that InsertAll stores, each with the smallest sheet id
// not yet used in table Aufmassblatt.
#pragma once

#include "data/records/CAufmassblatt.h"
#include "data/records/containers/OwningPtrArray.h"

class CArrayAB : public korvalin::OwningPtrArray<CAufmassblatt> {
public:
    // The smallest Aufmassblatt_ID not in the table; DAO errors throw.
    int NextFreeId() const;
    // Index of the first sheet with the id; GetCount() when there is none.
    int FindIndexById(LONG id) const;
    LONG GetIdAt(int index) const { return GetAt(index)->Aufmassblatt_ID; }
    // Each sheet in order gets a fresh id (searched anew before each insert)
    // and is inserted; all in one transaction: false and nothing kept when
    // one insert fails.
    bool InsertAll();
};
