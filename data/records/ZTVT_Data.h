// A ZTV T rule set, the row of table ZTVT: the single-value shortfall of an
// asphalt base course in cm (ED_ATS) and its mean shortfall in percent (AD_ATS).
#pragma once

#include "data/records/FieldList.h"
#include "data/records/ZTVTFields.h"

struct ZTVT_Data {
    KV_RECORD_BODY(ZTVT_Data, KV_ZTVT_FIELDS)

    // Id 0, both texts empty, flag and limits 0.
    void Clear() { *this = ZTVT_Data(); }
    bool IsSameRule(const ZTVT_Data& other) const
    {
        return Fassung == other.Fassung && Vorschrift == other.Vorschrift;
    }
    // Vorschrift, then " (Fassung <Fassung>)" when there is an edition.
    CString GetTitle() const;

    float GetED_ATS() const { return ED_ATS; }
    double GetFaktorAD_ATS() const { return (100.0 - AD_ATS) / 100.0; }
    // "%.2f x SD" of the mean factor, also for a factor of 1 or more.
    CString FormatFaktorAD_ATS() const;
    // "SD - %.1f" of ED_ATS, also for 0.
    CString FormatED_ATS() const;
};

static_assert(ZTVT_Data::kColumnCount == 6);
