// The six areas of a measuring point: the columns of table Messpunkt by
// billing index (0 TS1, 1 BS, 2 DS, 3 Decke, 4 Gesamt, 5 TS2), and the
// copies between a point row and the area array of a joined point.
#pragma once

#include "data/records/CMesspunkt.h"

namespace korvalin {

inline constexpr float Messpunkt_Data::*kFlaecheColumn[6] = {
    &Messpunkt_Data::Flaeche_TS,    &Messpunkt_Data::Flaeche_BS,     &Messpunkt_Data::Flaeche_DS,
    &Messpunkt_Data::Flaeche_Decke, &Messpunkt_Data::Flaeche_Gesamt, &Messpunkt_Data::Flaeche_TS2,
};

inline void AreasFromRow(const Messpunkt_Data& row, float (&areas)[6])
{
    for (int i = 0; i < 6; ++i)
        areas[i] = row.*kFlaecheColumn[i];
}

inline void AreasToRow(const float (&areas)[6], Messpunkt_Data& row)
{
    for (int i = 0; i < 6; ++i)
        row.*kFlaecheColumn[i] = areas[i];
}

} // namespace korvalin
