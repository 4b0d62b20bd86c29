// The objects of an imported project before they are written: owned heap
// copies that InsertAll stores under their own work-item ids and numbers.
#pragma once

#include "data/records/CBLObjekt.h"
#include "data/records/containers/OwningPtrArray.h"

class CArrayObj : public korvalin::OwningPtrArray<CBLObjekt> {
public:
    // Every object in order, in one transaction: false and nothing kept
    // when one insert fails.
    bool InsertAll();
};
