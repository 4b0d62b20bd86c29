// A measuring point of a work item (row Messpunkt_Data) and, in CMesspunkt,
// a measuring point joined with one measurement as the evaluation uses it.
// Measuring points and measurements are linked by the running number LfdNr;
// a fractional number marks an intermediate point.
#pragma once

#include "data/records/FieldList.h"
#include "data/records/Hoehen_Data.h"
#include "data/records/MesspunktFields.h"
#include "data/records/MessungFields.h"

struct Messpunkt_Data {
    KV_RECORD_BODY(Messpunkt_Data, KV_MESSPUNKT_FIELDS)

    void Clear() { *this = Messpunkt_Data(); }
};

static_assert(Messpunkt_Data::kColumnCount == 11);

class CMesspunkt {
public:
    LONG Bauleistung_ID = -1;
    // Sheet of the joined measurement; -1: the point has no measurement.
    LONG Aufmassblatt_ID = 0;
    float LfdNr = 0.0f;
    float Station = 0.0f;
    CString LZA;
    // Surface course (after the client cap), binder course, base course 1,
    // base course 2, foundation layer.
    float Dicke[5] = {};
    CString Bemerkungen;
    // By billing index: Flaeche_TS, _BS, _DS, _Decke, _Gesamt, _TS2.
    float Flaeche[6] = {};
    // The surface course was capped by the client rule.
    BYTE Gekappt = 0;
    Hoehen_Data Hoehen;
    LONG LageZurAchse = LAGE_ZUR_ACHSE_NONE;

    // Every number, flag and height 0, the texts empty, no lateral position.
    void Clear();
    bool HasLageZurAchse() const { return LageZurAchse >= LAGE_ZUR_ACHSE_NONE + 1; }
    bool IsZwischenpunkt() const;
};

// The station text of the point unless it equals the previous station, which
// then becomes the point's; else the ditto mark (one double quote).
CString FormatDitto(const CMesspunkt& point, int type, float& previousStation);
// The same, with the number the station text reads as after
// NormalizeNumberText (0 for the ditto mark).
CString FormatDitto(const CMesspunkt& point, int type, float& previousStation, double& normalizedValue);
