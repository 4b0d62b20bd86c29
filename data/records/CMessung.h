// One measurement of a sheet: the stored row (Messung_Data: up to five
// gauge readings, one per sheet slot, the levelling heights, the lateral
// position) and, in CMessung, the station and position-to-axis label of the
// measuring point with the same running number.
//
// A reading of -1 means not determinable (entered as "#"), 0 no value.
#pragma once

#include "data/records/FieldList.h"
#include "data/records/Hoehen_Data.h"
#include "data/records/MessungFields.h"

class CAufmassblatt;
class CBauleistung;
class CMesspunkt;

struct Messung_Data {
    KV_RECORD_BODY(Messung_Data, KV_MESSUNG_FIELDS)
};

static_assert(Messung_Data::kColumnCount == 14);

class CMessung : public Messung_Data {
public:
    CMessung() { Aufmassblatt_ID = -1; }

    float Station = 0.0f;
    CString LZA;
    // Index of LZA in the work item's label list; -1 unknown.
    LONG LZAIndex = -1;

    // Thickness of the given layers from the readings and the sheet's MessType.
    double GetDicke(BYTE layers, const CAufmassblatt& sheet) const;
    float GetDickeBinder(const CAufmassblatt& sheet) const;
    float GetDickeTragschicht1(const CAufmassblatt& sheet) const;
    float GetDickeTragschicht2(const CAufmassblatt& sheet) const;
    float GetDickeFundschicht(const CAufmassblatt& sheet) const;
    // Surface course after the client cap; capped is 1 when the cap applied.
    float GetDickeGekappt(const CAufmassblatt& sheet, const CBauleistung& work, BYTE& capped) const;
    // The surface course as the sheet view shows it: the cap text or the value.
    CString FormatDickeGekappt(const CAufmassblatt& sheet, const CBauleistung& work) const;
    CString FormatDicke(BYTE layers, const CAufmassblatt& sheet) const;
    // One layer for the sheet report: index 0 FS, 1 TS1, 2 TS2, 3 BS, 4 DS
    // (above 4 counts as 4, below 0 as 0); belowMinimum when the thickness is
    // positive and below target times the surface-course factor.
    CString FormatSchicht(const CAufmassblatt& sheet, const CBauleistung& work, int index,
                          BYTE& belowMinimum) const;
    CString FormatSchicht1() const;
    CString FormatStation(const CBauleistung& work) const;
    // The station text, or the ditto mark "" when it equals previous; previous
    // becomes the station text.
    CString FormatStationOrDitto(const CBauleistung& work, CString& previous) const;
    // Equal to the metre: both rounded to thousandths.
    bool IsStation(float x) const;
    void Assign(const Messung_Data& row, const CMesspunkt& point);
    static bool IsPositive(float value) { return value > 0; }
};
