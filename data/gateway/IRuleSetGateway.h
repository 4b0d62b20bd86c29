// The gateway operations on the ZTV T rule sets that the upgrade's rule-set
// steps call: the gateway's own during an upgrade (CDbRuleSetGateway), a
// plain table walk when a fresh database gets its built-in rule sets.
#pragma once

struct ZTVT_Data;

namespace korvalin {

class IRuleSetGateway {
public:
    virtual ~IRuleSetGateway() = default;
    // Opens the ZTVT table for the calls below; DAO errors pass to the caller.
    virtual bool ReopenZTVT() = 0;
    // The id of the stored rule set equal to record (id aside), else record
    // inserted with the next id; -1 when that insert failed.
    virtual int FindOrAddZTVT(ZTVT_Data& record) = 0;
    // The id of the first row of that Vorschrift in ascending id order, else -1.
    virtual int FindZTVTByVorschrift(const char* vorschrift) = 0;
    virtual void ReleaseZTVT() = 0;
};

} // namespace korvalin
