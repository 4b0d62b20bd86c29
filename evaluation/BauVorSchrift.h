// The rule basis of an evaluation: the database gateway and the
// evaluation's own copy of the current work item, of which every rule
// accessor is asked.
#pragma once

#include "data/CBauleistung.h"

class CDb;
class IAuswertungDaten;

class BauVorSchrift {
public:
    // Stores the gateway and reads the current work item through it.
    void Init(CDb* db);
    // The same over any source of the evaluation's inputs.
    void Init(IAuswertungDaten* daten);

    bool IsZtva2026() const { return m_Bauleistung.GetZtvaFlagBit0(); }

    CDb* m_pDb = nullptr;
    // Where Berechne reads; the gateway's source unless set by Init.
    IAuswertungDaten* m_pDaten = nullptr;
    CBauleistung m_Bauleistung;

protected:
    IAuswertungDaten* Daten() const;
};
