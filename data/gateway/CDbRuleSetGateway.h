// The rule-set operations of the upgrade on the gateway being opened.
#pragma once

#include "data/gateway/IRuleSetGateway.h"

class CDb;

namespace korvalin {

class CDbRuleSetGateway : public IRuleSetGateway {
public:
    explicit CDbRuleSetGateway(CDb& db) : m_db(db) {}

    bool ReopenZTVT() override;
    int FindOrAddZTVT(ZTVT_Data& record) override;
    int FindZTVTByVorschrift(const char* vorschrift) override;
    void ReleaseZTVT() override;

private:
    CDb& m_db;
};

} // namespace korvalin
