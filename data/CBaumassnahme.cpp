// Project record and its client and contractor lines.
#include "data/CBaumassnahme.h"

#include "data/CAG.h"
#include "data/IReferenceLookup.h"

// A new record starts with all three ids at -1; the address methods look the client and contractor
// up by id at each call.
CBaumassnahme::CBaumassnahme()
{
    Baumassnahme_ID = -1;
    Auftraggeber_ID = -1;
    Auftragnehmer_ID = -1;
}

CBaumassnahme::~CBaumassnahme() = default;

void CBaumassnahme::GetAGAdresse(CString& line1, CString& line2, CString& line3) const
{
    CAG ag;
    IReferenceLookup* db = GetReferenceLookup();
    // Without a registered lookup, or after a failed read, the three lines come from the cleared
    // record.
    if (db == nullptr || !db->GetAG(ag, Auftraggeber_ID))
        ag.Clear();
    line1 = ag.AG1;
    line2 = ag.AG2;
    line3 = ag.AG3;
}

void CBaumassnahme::GetANAdresse(CString& line1, CString& line2, CString& line3) const
{
    CAN an;
    IReferenceLookup* db = GetReferenceLookup();
    if (db == nullptr || !db->GetAN(an, Auftragnehmer_ID))
        an.Clear();
    line1 = an.AN1;
    line2 = an.AN2;
    line3 = an.AN3;
}
