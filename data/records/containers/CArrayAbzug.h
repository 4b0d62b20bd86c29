// The deduction settings of an imported project before they are written:
// owned heap copies that InsertAll stores under their own work-item ids.
#pragma once

#include "data/records/CAbzugsberechnung.h"
#include "data/records/containers/OwningPtrArray.h"

class CArrayAbzug : public korvalin::OwningPtrArray<CAbzugsberechnung> {
public:
    // Every record in order, in one transaction: false and nothing kept
    // when one insert fails.
    bool InsertAll();
};
