// Dialog 210, the codes kept for the run, and the store of the chosen files.
#include "exchange/dialogs/NivellementCommand.h"

#include "exchange/NivellementImport.h"
#include "exchange/dialogs/CImpIList.h"

#include "data/gateway/CDb.h"

void ImportNivellement(CDb& db, LONG bauleistungId, CWnd* parent)
{
    CBauleistung work;
    if (!db.LoadBauleistung(work, bauleistungId))
        return;
    CImpIList dialog(parent, &work);
    dialog.m_Liste.m_Codes = GetNivCodes();
    if (dialog.DoModal() != IDOK || dialog.m_Liste.GetSize() == 0)
        return;
    GetNivCodes() = dialog.m_Liste.m_Codes;
    StoreNivellement(db, bauleistungId, dialog.m_Liste, dialog.m_FileTime);
}
