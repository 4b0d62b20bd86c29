// The rule basis of an evaluation: the database gateway and the
// evaluation's own copy of the current work item, of which every rule
// accessor is asked. The inputs are read through the gateway unless a
// source of its own was given (Init with a source).
#pragma once

#include "evaluation/CDbAuswertungDaten.h"

#include "data/records/CBauleistung.h"

class CDb;

class BauVorSchrift {
public:
    // Stores the gateway and reads the current work item through it.
    void Init(CDb* db);
    // The same over any source of the evaluation's inputs.
    void Init(IAuswertungDaten* daten);

    bool IsZtva2026() const { return m_Bauleistung.GetZtvaFlagBit0(); }

    CDb* m_pDb = nullptr;
    IAuswertungDaten* m_pDaten = nullptr;
    CBauleistung m_Bauleistung;

protected:
    // Takes the application's gateway unless a source was given.
    void BindGateway();
    // The source given to Init, else the gateway's; nullptr without either.
    IAuswertungDaten* Daten() const;

private:
    mutable CDbAuswertungDaten m_GatewayDaten{nullptr};
};
