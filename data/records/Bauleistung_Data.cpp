// Table of the compensation remark members of a work-item row.
#include "data/records/Bauleistung_Data.h"

// Gives loops indexed access to the remark lines, which are separate members, through pointers to
// members applied to a row with .* or ->*. Index i stands for remark i + 1, so kADBemerk[8]
// reaches AD_Bemerk9 although that column is bound after AD_Bemerk12. Valid indexes are 0 to 11,
// and the order here must stay numeric, independent of the binding order.
CString Bauleistung_Data::*const Bauleistung_Data::kADBemerk[12] = {
    &Bauleistung_Data::AD_Bemerk1,  &Bauleistung_Data::AD_Bemerk2,  &Bauleistung_Data::AD_Bemerk3,
    &Bauleistung_Data::AD_Bemerk4,  &Bauleistung_Data::AD_Bemerk5,  &Bauleistung_Data::AD_Bemerk6,
    &Bauleistung_Data::AD_Bemerk7,  &Bauleistung_Data::AD_Bemerk8,  &Bauleistung_Data::AD_Bemerk9,
    &Bauleistung_Data::AD_Bemerk10, &Bauleistung_Data::AD_Bemerk11, &Bauleistung_Data::AD_Bemerk12,
};
