/*
 * Guards the start of the wizard on an open database and acts on its outcome once the nested pages
 * have returned.
 */
#include "evaluation/dialogs/AbzugWizard.h"

#include "evaluation/CAuswertung.h"
#include "evaluation/dialogs/CDialogAbzug.h"

#include "data/gateway/CDb.h"
#include "data/gateway/DbAccess.h"

namespace korvalin {

INT_PTR RunAbzugWizard(CAuswertung& auswertung, CBauleistung& bauleistung, bool autoWeiter, IAbzugVorschau* vorschau)
{
    CDb* db = GetDb();
    // The pages use GetDb() unchecked, so none may open without a gateway.
    if (!db)
        return IDCANCEL;
    CDialogAbzug1 page1(&bauleistung, autoWeiter ? TRUE : FALSE);
    page1.m_pAuswertung = &auswertung;
    const INT_PTR result = page1.DoModal();
    if (result == IDOK) {
        if (db->m_bAbzugVorschau && vorschau)
            vorschau->ZeigeAbzugVorschau();
        db->LoadBauleistung(bauleistung, bauleistung.Bauleistung_ID);
    }
    return result;
}

} // namespace korvalin
