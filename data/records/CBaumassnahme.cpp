// Project record and its client and contractor lines.
#include "data/records/CBaumassnahme.h"

#include "data/records/IReferenceLookup.h"

CBaumassnahme::CBaumassnahme()
{
    Baumassnahme_ID = -1;
    Auftraggeber_ID = -1;
    Auftragnehmer_ID = -1;
}

CBaumassnahme::~CBaumassnahme() = default;

void CBaumassnahme::GetAGAdresse(CString& line1, CString& line2, CString& line3) const
{
    // Looks the client up by id into the caller's strings; the lines held in AG1 to AG3 are
    // neither used nor changed.
    LookupAGAdresse(Auftraggeber_ID, line1, line2, line3);
}

void CBaumassnahme::GetANAdresse(CString& line1, CString& line2, CString& line3) const
{
    LookupANAdresse(Auftragnehmer_ID, line1, line2, line3);
}
