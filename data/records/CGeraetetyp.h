// A gauge type (table Geraetetyp), also the row buffer of its recordset.
// == compares the four texts (skips an unchanged update); IsEqual leaves out
// Info as well (finds an existing gauge type with the same content).
#pragma once

#include "data/records/FieldList.h"
#include "data/records/GeraetetypFields.h"

struct CGeraetetyp {
    KV_RECORD_BODY(CGeraetetyp, KV_GERAETETYP_FIELDS)

    // Empties Geraetetyp, Geraetename and Lastcalib; the id and Info stay.
    void Clear()
    {
        Geraetetyp.Empty();
        Geraetename.Empty();
        Lastcalib.Empty();
    }
    bool IsEqual(const CGeraetetyp& other) const
    {
        return Geraetetyp == other.Geraetetyp && Geraetename == other.Geraetename &&
               Lastcalib == other.Lastcalib;
    }
};

static_assert(CGeraetetyp::kColumnCount == 5);
