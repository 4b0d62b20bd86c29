// Forwards to the gateway's own ZTVT operations.
#include "data/gateway/CDbRuleSetGateway.h"

#include "data/gateway/CDb.h"

namespace korvalin {

bool CDbRuleSetGateway::ReopenZTVT() { return m_db.ReopenZTVT(); }

// Sets the record's ZTVT_ID to the found or new id.
int CDbRuleSetGateway::FindOrAddZTVT(ZTVT_Data& record) { return m_db.FindOrAddZTVT(record); }

// Gives the first matching row's id, or -1 without a match.
int CDbRuleSetGateway::FindZTVTByVorschrift(const char* vorschrift) { return m_db.FindZTVTByVorschrift(vorschrift); }

void CDbRuleSetGateway::ReleaseZTVT() { m_db.ReleaseZTVT(); }

} // namespace korvalin
