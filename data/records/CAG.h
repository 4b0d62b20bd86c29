// Client (CAG, table Auftraggeber) and contractor (CAN, table Auftragnehmer):
// an id and three texts, the name and two address lines. Both share one
// layout and one implementation of every operation.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

struct CAG {
    SHORT Auftraggeber_ID = 0;
    CString AG1;
    CString AG2;
    CString AG3;

    // Id 0 and the three texts emptied.
    void Clear();
    // The three texts are empty; the id is ignored.
    bool IsEmpty() const;
    // The three texts pairwise equal; the id is ignored.
    bool IsSameText(const CAG& other) const;
};

struct CAN {
    SHORT Auftragnehmer_ID = 0;
    CString AN1;
    CString AN2;
    CString AN3;

    void Clear();
    bool IsEmpty() const;
    bool IsSameText(const CAN& other) const;
};
