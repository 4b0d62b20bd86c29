// The deduction settings of one work item: the record the wizard and the
// evaluation use (CAbzugsberechnung, arrays by billing index) and the row of
// table Abzugsberechnung (Abzugsberechnung_Data, one column per entry).
//
// Billing index: 0 base course 1 (TS), 1 binder course (BS), 2 surface
// course (DS), 3 "Decke" (DS + BS), 4 all layers ("Gesamt"), 5 base course 2
// (TS2). The mean-value entry of index 4 has no column: it lives in memory only.
#pragma once

#include "data/records/AbzugsberechnungFields.h"
#include "data/records/CWaehrung.h"
#include "data/records/FieldList.h"

#include "platform/core/CString.h"
#include "platform/core/Types.h"

enum : int {
    ABR_TS = 0,
    ABR_BS = 1,
    ABR_DS = 2,
    ABR_DECKE = 3,
    ABR_GESAMT = 4,
    ABR_TS2 = 5,
    ABR_COUNT = 6,
};

class CAbzugsberechnung;

struct Abzugsberechnung_Data {
    KV_RECORD_BODY(Abzugsberechnung_Data, KV_ABZUGSBERECHNUNG_FIELDS)

    // Every column from the record; the mean-value entry of index 4 is not stored.
    void AssignFrom(const CAbzugsberechnung& record);
    // All 39 columns equal the record's fields; the mean-value entry of index 4 is ignored.
    bool operator==(const CAbzugsberechnung& record) const;
};

static_assert(Abzugsberechnung_Data::kColumnCount == 39);

class CAbzugsberechnung {
public:
    LONG Bauleistung_ID = -1;
    BOOL Ausgleich_nur1Schicht = 1;
    BOOL Teilflaeche_berechnen = 0;
    float AEP_TS = 0.0f;
    float AEP_TS2 = 0.0f;
    float AEP_BS = 0.0f;
    float AEP_DS = 0.0f;
    float Flaeche_GesamtesLos = 0.0f;
    float Flaeche_TS = 0.0f;
    float Flaeche_TS2 = 0.0f;
    float Flaeche_BS = 0.0f;
    float Flaeche_DS = 0.0f;
    float Flaeche_Decke = 0.0f;
    float Teilflaeche_GesamtesLos = 0.0f;
    float Teilflaeche_TS = 0.0f;
    float Teilflaeche_TS2 = 0.0f;
    float Teilflaeche_BS = 0.0f;
    float Teilflaeche_DS = 0.0f;
    float Teilflaeche_Decke = 0.0f;
    float Teilflaeche_DeckePlusTS = 0.0f;
    BYTE Waehrungs_ID = WAEHRUNG_NONE;
    BOOL Mittel[ABR_COUNT] = {};
    BOOL Einzel[ABR_COUNT] = {};
    SHORT Anz[ABR_COUNT] = {};
    BOOL EP_berechnen = 0;
    // Single-value deduction sums of TS1, TS2, BS, DS, "Decke" and
    // "Decke + TS" as the result page formatted them; not stored.
    CString EinzelSummen[6];

    // Every column of the row into the record; the mean-value entry of index 4 stays.
    void SetAll(const Abzugsberechnung_Data& row);
};
