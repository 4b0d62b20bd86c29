// The row of table Bauleistung: one work item as stored, also the row buffer
// of its recordset. Equality compares every column, the dates included, so
// the gateway writes a work item only when something really changed.
#pragma once

#include "data/records/BauleistungFields.h"
#include "data/records/BaulosDaten.h"
#include "data/records/FieldList.h"

struct Bauleistung_Data {
    KV_RECORD_BODY(Bauleistung_Data, KV_BAULEISTUNG_FIELDS)

    // The twelve compensation remark lines in number order.
    static CString Bauleistung_Data::*const kADBemerk[12];
};

static_assert(Bauleistung_Data::kColumnCount == 81);
