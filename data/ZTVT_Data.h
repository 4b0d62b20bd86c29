// A ZTV T rule set, the row of table ZTVT: the single-value shortfall of an
// asphalt base course in cm (ED_ATS) and its mean shortfall in percent (AD_ATS).
#pragma once

#include "data/FieldList.h"
#include "data/ZTVTFields.h"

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
};

static_assert(ZTVT_Data::kColumnCount == 6);
