// The measuring points of a work item joined with their measurements, as the
// evaluation, the reports and the views read them. The loaders refill the
// whole list from the tables Messpunkt, Aufmassblatt and Messung; the
// lookups find entries by running number and compute running numbers for
// new measurements.
//
// Invariants after LoadBauleistung: one entry per measuring point of the
// work item in LfdNr order; an entry without a joined measurement has
// Aufmassblatt_ID -1 and thicknesses 0. LoadAll holds one entry per
// measurement instead, so a running number measured on two sheets occurs
// twice. The loaders catch no DAO exception: an error passes to the caller
// and the list keeps what was loaded up to then.
#pragma once

#include "data/records/CMesspunkt.h"

#include "platform/core/CArray.h"

class CAufmassblatt;
class CBauleistung;
class CMessung;
class IMesspunktStore;

class MesspunktList : public CArray<CMesspunkt, const CMesspunkt&> {
    DECLARE_DYNAMIC(MesspunktList)
public:
    // Every measuring point of the work item, joined with the measurements
    // of its sheets; the sheet leaveOut is skipped unless allSheets. A point
    // measured on several sheets keeps the values of the sheet read last.
    void LoadBauleistung(IMesspunktStore* db, LONG bauleistungId, LONG leaveOut, float stationStart, BOOL allSheets);
    // The measuring points of the sheet's work item that have a measurement
    // on the sheet, joined with it.
    void LoadAufmassblatt(IMesspunktStore* db, LONG sheetId);
    // One entry per measurement of every sheet of the work item, in sheet
    // order and LfdNr order within a sheet.
    void LoadAll(IMesspunktStore* db, LONG bauleistungId);

    // The first entry with exactly this running number; an entry whose five
    // thicknesses are 0 counts as missing unless alsoEmpty.
    bool FindStation(float lfdNr, CMesspunkt& out, bool alsoEmpty) const;
    // Overwrites the first entry with the same Bauleistung_ID and LfdNr.
    bool ReplacePoint(const CMesspunkt& point);
    // The entry at index, or a cleared record outside the list.
    void GetAtOrEmpty(int index, CMesspunkt& out) const;
    // One after the running number of the last entry before the first one
    // that has no measurement or a measurement of the sheet; 1 when there is none.
    float GetNextLfdNr(LONG sheetId) const;
    // How far the other sheets' numbers from `from` on must move so that
    // none lies below bound: the smallest LfdNr - bound over them (0 at
    // most), rounded to a whole number away from zero from .6 on.
    int GetLfdNrShift(LONG sheetId, float from, float bound) const;

    // Writes a measurement into its point: the sheet, the thicknesses with
    // the client cap, the heights and the lateral position.
    static void Join(CMesspunkt& point, const CMessung& measurement, const CAufmassblatt& sheet,
                     const CBauleistung& work);

    float StationStart = 0.0f;
    float StationMax = 0.0f;

private:
    void AppendPointRow(const Messpunkt_Data& row);
    // The entry with the running number in a list loaded in LfdNr order
    // (numbers unique), found by bisection; nullptr when there is none.
    CMesspunkt* FindLoaded(float lfdNr);
};
