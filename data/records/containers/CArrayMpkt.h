// The measuring points of an imported project before they are written:
// owned heap copies that InsertAll stores under their own keys.
#pragma once

#include "data/records/CMesspunkt.h"
#include "data/records/containers/OwningPtrArray.h"

class CArrayMpkt : public korvalin::OwningPtrArray<CMesspunkt> {
public:
    // Failed inserts after which InsertAll gives up on the rest.
    static constexpr int kGiveUpAfter = 6;

    // Every point in order, in one transaction; the points after the sixth
    // failed insert are not tried. Any failed insert gives false and keeps
    // nothing.
    bool InsertAll();
};
