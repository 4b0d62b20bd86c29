// A construction project: its stored row (Baumassnahme_Data) and the client's
// and contractor's display lines, which the gateway fills when it reads the
// project and which are not stored in the row.
#pragma once

#include "data/records/BaumassnahmeFields.h"
#include "data/records/FieldList.h"

struct Baumassnahme_Data {
    KV_RECORD_BODY(Baumassnahme_Data, KV_BAUMASSNAHME_FIELDS)
};

static_assert(Baumassnahme_Data::kColumnCount == 13);

class CBaumassnahme : public Baumassnahme_Data {
public:
    // The three ids -1 (none), the texts empty.
    CBaumassnahme();
    CBaumassnahme(const CBaumassnahme&) = default;
    CBaumassnahme& operator=(const CBaumassnahme&) = default;
    virtual ~CBaumassnahme();

    CString AG1;
    CString AG2;
    CString AG3;
    CString AN1;
    CString AN2;
    CString AN3;

    // The three lines of the client (contractor) named by the project, read
    // through the gateway; empty lines when the read fails.
    void GetAGAdresse(CString& line1, CString& line2, CString& line3) const;
    void GetANAdresse(CString& line1, CString& line2, CString& line3) const;
};
