// The five levelling heights of a measurement, in memory order. The table
// Messung binds them in another order (HoeheDecke, HoeheDeckbuch, Hoehe3,
// Hoehe4, Hoehe5); see data/MessungFields.h.
#pragma once

#include "platform/core/CString.h"

struct Hoehen_Data {
    double Hoehe3 = 0.0;
    double HoeheDeckbuch = 0.0;
    double HoeheDecke = 0.0;
    double Hoehe4 = 0.0;
    double Hoehe5 = 0.0;

    bool operator==(const Hoehen_Data&) const = default;
    void Clear() { *this = Hoehen_Data(); }

    // "%.3lf" of the first .. fifth height; empty when not above 0.
    CString FormatHoehe1() const;
    CString FormatHoehe2() const;
    CString FormatHoehe3() const;
    CString FormatHoehe4() const;
    CString FormatHoehe5() const;
};
