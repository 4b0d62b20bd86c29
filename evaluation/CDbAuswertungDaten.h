// The evaluation's inputs read through the program's database gateway: the
// current work item with both rule sets, the measuring points rebuilt from
// the measurements of all sheets into the gateway's list, the reloaded
// objects, billing areas and stored measuring points.
#pragma once

#include "evaluation/IAuswertungDaten.h"

class CDb;

class CDbAuswertungDaten : public IAuswertungDaten {
public:
    explicit CDbAuswertungDaten(CDb* db) : m_pDb(db) {}

    bool GetCurrentBauleistung(CBauleistung& out) override;
    // A database error ends the load; what was read until then is used.
    void LoadMesspunkte(LONG bauleistungId, CMesspunktArray& out) override;
    void ReloadObjekte(LONG bauleistungId, BLObjektList& out) override;
    bool GetAbrBereich(SHORT id, CAbrBereich& out) override;
    bool GetMesspunkt(LONG bauleistungId, float lfdNr, Messpunkt_Data& out) override;

private:
    CDb* m_pDb;
};

namespace korvalin {

// The source over the document's CDb; nullptr while there is no gateway.
IAuswertungDaten* GetGatewayDaten();

} // namespace korvalin
