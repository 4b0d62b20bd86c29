// The gateway and work-item copy of an evaluation.
#include "evaluation/BauVorSchrift.h"

#include "data/gateway/DbAccess.h"

// Drops a source given earlier, so that Daten() uses the gateway; with a null gateway the work
// item stays as it was.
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

void BauVorSchrift::BindGateway()
{
    if (m_pDaten == nullptr)
        m_pDb = korvalin::GetDb();
}

IAuswertungDaten* BauVorSchrift::Daten() const
{
    if (m_pDaten != nullptr)
        return m_pDaten;
    if (m_pDb == nullptr)
        return nullptr;
    // Rebuilt on each call to follow m_pDb. The returned pointer refers to this member, so the
    // caller must not delete it.
    m_GatewayDaten = CDbAuswertungDaten(m_pDb);
    return &m_GatewayDaten;
}
