// The reference-data reads that records make for their display texts (names
// of counter-poles, measuring methods, QS numbers, position-to-axis schemes,
// TPD rules, clients, contractors and gauge types). The database gateway
// implements it with the same signatures and registers itself once the
// document has created it; until then, and in tests without a fake, every
// lookup counts as a failed read and the records show empty texts.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

struct CAG;
struct CAN;
struct CGeraetetyp;
struct CLZA;
struct CTPD;
class CQSNr;

class IReferenceLookup {
public:
    // Reads the rule of the id held in the record; false and the record
    // unchanged when no row has it.
    virtual bool GetTPD(CTPD& record) = 0;
    // Seek the id held in the record; the text, or empty when missing; true
    // unless the database failed.
    virtual bool GetQSNr(CQSNr& record) = 0;
    virtual bool GetLZA(CLZA& record) = 0;
    // Empty texts for an id that no row has.
    virtual CString GetMessmethodeName(int id) = 0;
    virtual CString GetGegenpolName(SHORT id) = 0;
    // Empty the record, then fill id and texts; true also for a missing row.
    virtual bool GetAG(CAG& record, int id) = 0;
    virtual bool GetAN(CAN& record, int id) = 0;
    // Clears the three texts first; true also for a missing row.
    virtual bool GetGeraetetyp(CGeraetetyp& record, SHORT id) = 0;

protected:
    ~IReferenceLookup() = default;
};

// The registered gateway, or nullptr.
IReferenceLookup* GetReferenceLookup();
// Registers the gateway (nullptr unregisters); the caller keeps ownership.
void SetReferenceLookup(IReferenceLookup* lookup);

// The three address lines of a client or contractor through the registered
// gateway; empty lines when there is none or no row has the id.
void LookupAGAdresse(int id, CString& line1, CString& line2, CString& line3);
void LookupANAdresse(int id, CString& line1, CString& line2, CString& line3);
