// A measuring method (table Messmethode) and a quality-assurance number
// (table QSNr): an id and a text, polymorphic only in their destructors.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

class CMessmethode {
public:
    CMessmethode() = default;
    CMessmethode(const CMessmethode&) = default;
    CMessmethode& operator=(const CMessmethode&) = default;
    virtual ~CMessmethode();

    SHORT Messmethode_ID = -3;
    CString Messmethode;
};

class CQSNr {
public:
    CQSNr() = default;
    CQSNr(const CQSNr&) = default;
    CQSNr& operator=(const CQSNr&) = default;
    virtual ~CQSNr();

    // Whoever fills the record sets the id; 0 keeps a copy of a fresh record defined.
    SHORT QSNr_ID = 0;
    CString QSNr;
};
