// One row of an evaluation: a measuring point with its layer thicknesses in
// eight columns, or an object along the road. Column texts are the values as
// shown ("%.1f", "* %.1f" for capped or substituted values); GetWert gives
// the number each text reads as, kept beside it when it is written, so sums
// of columns use the one-decimal values. The texts change only through the
// setters below.
//
// Columns: 0 TS1, 1 BS, 2 unused, 3 DS, 4 DS + BS ("Decke"), 5 all layers,
// 6 TS2, 7 FS. Evaluation layer types 0 TS1, 1 TS2, 2 BS, 3 DS, 4 FS,
// 5 DS + BS, 6 all map to the columns 0, 6, 1, 3, 7, 4, 5.
#pragma once

#include "data/records/CBauleistung.h"

#include "platform/core/CString.h"
#include "platform/core/Types.h"

enum : int {
    SPALTE_TS1 = 0,
    SPALTE_BS = 1,
    SPALTE_LEER = 2,
    SPALTE_DS = 3,
    SPALTE_DECKE = 4,
    SPALTE_GESAMT = 5,
    SPALTE_TS2 = 6,
    SPALTE_FS = 7,
    SPALTEN_ANZAHL = 8,
    SPALTE_KEINE = 999,
};

// The column of an evaluation layer type; 999 for any other type.
int SchichtTypToColumn(int schichtTyp);

inline constexpr double STATION_NICHT_GESETZT = -9999.99;

class CAuswertungszeile {
public:
    explicit CAuswertungszeile(const CBauleistung* bauleistung);

    CString LfdNr;
    CString Station;
    double StationWert = STATION_NICHT_GESETZT;
    // The number the station text reads as (separators as points); 0 for
    // the ditto mark and an empty text.
    double StationTextWert = 0.0;
    CString LZA;
    CString Spalte[SPALTEN_ANZAHL];
    float Wert[SPALTEN_ANZAHL] = {};
    CString Bemerkung;
    // The sheet of the row's measurement; -1 for object rows.
    LONG Aufmassblatt_ID = -1;
    CString Objekt;
    CString Hoehe1;
    CString Hoehe2;
    CString Hoehe3;
    CString Hoehe4;
    CString Hoehe5;
    CString LageZurAchse;
    BYTE IstObjektzeile = 0;
    BOOL UnterGrenzwert[SPALTEN_ANZAHL] = {};
    BOOL WertFehlt[SPALTEN_ANZAHL] = {};
    BOOL WertNull[SPALTEN_ANZAHL] = {};
    BOOL SchichtFehlt[SPALTEN_ANZAHL] = {};
    const CBauleistung* Bauleistung = nullptr;

    // A fractional number makes an object row with an empty number.
    void SetLfdNr(float x);
    void SetLZA(const CString& text) { LZA = text; }
    // "%.1f" above 0, else an empty text and 0.
    void SetWert(int c, double x);
    // The layer value with its absent / not determinable / zero / below-limit
    // flags; the limit compares with the one-decimal text.
    void SetSchichtWert(int c, SHORT layerId, float x, const CString& limitText);
    // The same with the limit already read from its text.
    void SetSchichtWert(int c, SHORT layerId, float x, double limit);
    // "* %.1f"; the flags stay.
    void SetWertMarkiert(int c, double x);
    // The shown value, a leading "* " skipped; 0 outside 0..7.
    double GetWert(int c) const;
    double SummeSpalten(int a, int b) const { return GetWert(b) + GetWert(a); }
    bool IsSpalteGueltig(int c) const;
    // Column 4 from columns 1 and 3.
    void BerechneDecke(const CString& limitText);
    void BerechneDecke(double limit);
    // Column 5 from columns 0, 6, 1 and 3; its below-limit flag is the
    // caller's.
    void BerechneGesamt();

    bool IsWertNull(int schichtTyp) const;
    bool IsWertFehlt(int schichtTyp) const;
    bool IsUnterGrenzwert(int schichtTyp) const;
    CString GetColumnText(int schichtTyp) const;

private:
    // The number of each column text, a leading "* " skipped.
    double m_shown[SPALTEN_ANZAHL] = {};
};
