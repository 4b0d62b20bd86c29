// One data line of a thickness-gauge file (*.mit), as the gauge import fills
// it: field 0 number, 1 date, 2 time, 3 "place:position", 4 depth in mm,
// 5, 6 layer code, 7.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

struct CMITPunkt {
    BYTE Auswahl = 0;
    float Nr = 0.0f;
    CString Datum;
    CString Uhrzeit;
    CString Ort;
    // Station as "%d km%d m".
    CString Position;
    // Thickness in cm.
    float Tiefe = 0.0f;
    CString Feld5;
    // "D", "B", "T" and combinations; T is base course 2.
    CString Schicht;
    CString Feld7;
    BYTE SchichtMaske = 0;

    // "%s: %s;%5.1f;%4s;%4s;%10s\r\n" of Ort, Position, Tiefe, Schicht, Feld7, Feld5.
    CString FormatVorschau() const;
    // "%04d%03d%s%s" of km, m, Feld7, Schicht.
    CString GetSortKey() const;
    // (km * 1000 + m) / 1000.
    float GetStationKm() const;
    // SchichtMaske from a known layer code; any other text leaves it.
    void ParseSchichtCode();
};
