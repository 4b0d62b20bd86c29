// The result of the price deduction of one work item, as the result page of
// the deduction wizard shows it: per layer or package the deduction from
// the single values (the sums of the single-value tables), the deduction
// from the mean value, the larger of the two, and the total of the maxima.
// Columns in the order TS1, TS2, BS, DS, "Decke", "Decke + TS".
#pragma once

#include "platform/core/CString.h"

class CAuswertung;
class CEinheitsPreisDaten;

// Billing index of each result column.
inline constexpr int ERGEBNIS_INDEX[6] = {0, 5, 1, 2, 3, 4};

class AbzugErgebnis {
public:
    CString Einzel[6];
    CString Mittel[6];
    CString Maximum[6];
    CString Summe;

    // All texts from the evaluation (its deduction record, columns and
    // deduction list) and the billing prices already computed; the six
    // single-value sums also go into the record's EinzelSummen.
    void Berechne(CAuswertung& auswertung, const CEinheitsPreisDaten& preise);

    void BerechneEinzelwertAbzug(CAuswertung& auswertung);
    void BerechneMittelwertAbzug(const CAuswertung& auswertung, const CEinheitsPreisDaten& preise);
    void BerechneMaxima();
};
