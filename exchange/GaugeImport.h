// The import of a thickness-gauge file's points into a work item: per place
// one new sheet with one measurement per station and lane, the work item's
// range widened to the readings. AssembleMitPlace is the part without a
// database; MitImport stores each place in one transaction of its own, so a
// failed place keeps nothing and the places before it stay.
#pragma once

#include "exchange/SchichtCodeSet.h"

#include "data/records/CBauleistung.h"
#include "data/records/containers/CArrayME.h"
#include "data/records/containers/CArrayMITPkt.h"

class CDb;

namespace korvalin::mit {

// One place's sheet contents before anything is stored.
struct MitPlace {
    CString ort;
    // The sheet's measured layers, slot order DS, BS, TS2, TS1, FS.
    SchichtCodeSet slots;
    float stationMin = 0.0f;
    float stationMax = 0.0f;
    CString remark;
    // Sheet id -1, LfdNr 0, 1, ... in order of first reading; lanes as read.
    CArrayME measurements;
};

// The place of the first selected point; false when none is selected.
bool FirstSelectedPlace(const CArrayMITPkt& points, CString& place);
// Gives every point its layer mask and selects all when none is selected;
// false when there is no point at all.
bool PrepareMitPoints(CArrayMITPkt& points);
// The selected points of the place into a sheet's contents; they are
// deselected. The work item's range grows to the readings (widened set).
MitPlace AssembleMitPlace(CArrayMITPkt& points, const CString& place, CBauleistung& work, bool& widened);

class MitImport {
public:
    MitImport(CDb& db, CBauleistung& work) : m_db(db), m_work(work) {}

    // Every selected place of the prepared points; when the stored places
    // widened the work item's range it is written and the new range shown.
    // False when a place could not be stored (its
    // gateway box has been shown; the other places are stored).
    bool Run(CArrayMITPkt& points);

    bool m_bWidened = false;
    int m_nStored = 0;
    int m_nFailed = 0;

private:
    bool StorePlace(MitPlace& place);

    CDb& m_db;
    CBauleistung& m_work;
};

} // namespace korvalin::mit
