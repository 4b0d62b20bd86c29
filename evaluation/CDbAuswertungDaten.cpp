// The evaluation's inputs read through the program's database gateway.
#include "evaluation/CDbAuswertungDaten.h"

#include "data/gateway/CDb.h"
#include "data/gateway/DbAccess.h"

#include "platform/core/CException.h"

namespace {

// The list loads pass database errors on to this caller.
template <typename F>
void Tolerant(F&& load)
{
    try {
        load();
    } catch (CException* e) {
        // The evaluation shows no error of its own: it is built from what was loaded.
        e->Delete();
    }
}

} // namespace

bool CDbAuswertungDaten::GetCurrentBauleistung(CBauleistung& out) { return m_pDb->GetCurrentBauleistung(out); }

void CDbAuswertungDaten::LoadMesspunkte(LONG bauleistungId, CMesspunktArray& out)
{
    Tolerant([&] { m_pDb->m_Messpunkte.LoadAll(m_pDb, bauleistungId); });
    const MesspunktList& list = m_pDb->m_Messpunkte;
    out.SetSize(list.GetSize());
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        out[i] = list[i];
}

void CDbAuswertungDaten::ReloadObjekte(LONG bauleistungId, BLObjektList& out)
{
    Tolerant([&] { m_pDb->ReloadObjekte(bauleistungId); });
    out.RemoveAll();
    for (INT_PTR i = 0; i < m_pDb->m_Objekte.GetSize(); ++i)
        out.Add(m_pDb->m_Objekte[i]);
}

bool CDbAuswertungDaten::GetAbrBereich(SHORT id, CAbrBereich& out)
{
    out.AbrBer_ID = id;
    return m_pDb->GetAbrBereich(out);
}

bool CDbAuswertungDaten::GetMesspunkt(LONG bauleistungId, float lfdNr, Messpunkt_Data& out)
{
    return m_pDb->ReadMesspunktData(bauleistungId, lfdNr, out);
}

namespace korvalin {

IAuswertungDaten* GetGatewayDaten()
{
    CDb* db = GetDb();
    if (db == nullptr)
        return nullptr;
    static CDbAuswertungDaten source(nullptr);
    source = CDbAuswertungDaten(db);
    return &source;
}

} // namespace korvalin
