// The billing areas of an imported project before they are written: owned
// heap copies that InsertAll stores, each with the smallest AbrBer_ID not
// yet used in table Abrechnungsbereich.
#pragma once

#include "data/records/CAbrBereich.h"
#include "data/records/containers/OwningPtrArray.h"

class CArrayAbrBer : public korvalin::OwningPtrArray<CAbrBereich> {
public:
    // The smallest AbrBer_ID not in the table; DAO errors throw.
    int NextFreeId() const;
    // Each area in order gets a fresh id and is inserted, in one
    // transaction: false and nothing kept when one insert fails.
    bool InsertAll();
};
