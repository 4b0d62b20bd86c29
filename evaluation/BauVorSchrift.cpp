// The gateway and work-item copy of an evaluation.
#include "evaluation/BauVorSchrift.h"

#include "evaluation/GatewayDaten.h"
#include "evaluation/IAuswertungDaten.h"

void BauVorSchrift::Init(CDb* db)
{
    m_pDb = db;
    m_pDaten = nullptr;
    if (IAuswertungDaten* daten = Daten())
        daten->GetCurrentBauleistung(m_Bauleistung);
}

void BauVorSchrift::Init(IAuswertungDaten* daten)
{
    m_pDaten = daten;
    if (daten != nullptr)
        daten->GetCurrentBauleistung(m_Bauleistung);
}

IAuswertungDaten* BauVorSchrift::Daten() const
{
    return m_pDaten != nullptr ? m_pDaten : korvalin::GetGatewayDaten();
}
