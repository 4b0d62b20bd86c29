// The Baulos (contract section) of a work item and of the defaults row: its
// size decides whether the percentages for a large or a small Baulos apply.
// The dialogs offer three radio buttons: "<= 6000 m²" (0), ">   6000 m²" (1)
// and "ca." with an area (2).
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

struct BaulosDaten {
    BOOL GrossesBaulos = 0;
    // 1 "<= 6000 m²", 2 ">   6000 m²", 3 "ca." with an area; 0 not chosen.
    SHORT BaulosTyp = 0;
    float BaulosM2 = 0.0f;

    bool operator==(const BaulosDaten& other) const
    {
        return IsEqual(other.GrossesBaulos, other.BaulosTyp, other.BaulosM2);
    }
    bool IsEqual(BOOL grossesBaulos, SHORT baulosTyp, float baulosM2) const
    {
        return GrossesBaulos == grossesBaulos && BaulosTyp == baulosTyp && BaulosM2 == baulosM2;
    }

    bool IsTypNachFlaeche() const { return BaulosTyp == 3; }
    int GetRadioIndex() const;
    void SetFromDialog(int index, double area);
    CString FormatM2() const;
};
