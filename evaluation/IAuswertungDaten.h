// What the evaluation reads of the database: the current work item with its
// rule sets, its measuring points rebuilt from all measurement sheets, its
// objects, a billing area and a stored measuring point. The gateway-backed
// source serves the program; tests hand in records held in memory.
#pragma once

#include "data/records/containers/BLObjektList.h"
#include "data/records/CAbrBereich.h"
#include "data/records/CBauleistung.h"
#include "data/records/CMesspunkt.h"

#include "platform/core/CArray.h"
#include "platform/core/Types.h"

using CMesspunktArray = CArray<CMesspunkt, const CMesspunkt&>;

class IAuswertungDaten {
public:
    virtual ~IAuswertungDaten() = default;
    // False when there is no current work item; out is then unchanged.
    virtual bool GetCurrentBauleistung(CBauleistung& out) = 0;
    // The measuring points of the work item in list order.
    virtual void LoadMesspunkte(LONG bauleistungId, CMesspunktArray& out) = 0;
    // The objects of the work item, sorted by station.
    virtual void ReloadObjekte(LONG bauleistungId, BLObjektList& out) = 0;
    virtual bool GetAbrBereich(SHORT id, CAbrBereich& out) = 0;
    // The stored measuring point with that running number.
    virtual bool GetMesspunkt(LONG bauleistungId, float lfdNr, Messpunkt_Data& out) = 0;
};
