// File choice, check and import of a gauge file.
#include "exchange/dialogs/GaugeImportCommand.h"

#include "exchange/GaugeImport.h"
#include "exchange/dialogs/CFileDialogImportMIT.h"

#include "data/gateway/CDb.h"
#include "dialogs/GaugeImportHook.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/CWaitCursor.h"

// Runs one gauge-file import for a work item, from the file dialog through the check to the store.
// Cancelling, a failed check or a choice without points ends it before MitImport is created.
// InstallGaugeImport registers the function with the hook through which the editor reaches it.
bool ImportMitDatei(CDb& db, CBauleistung& work)
{
    db.LoadMesspunkte(work.Bauleistung_ID, TRUE);
    CFileDialogImportMIT dialog;
    if (dialog.DoModal() != IDOK)
        return false;
    if (!dialog.m_bCheckOK) {
        AfxMessageBox(CString("Die ausgewählte Datei hat nicht das richtige Format!\n") +
                          "Die Messwerte können nicht importiert werden!",
                      MB_OK);
        return false;
    }
    CWaitCursor wait;
    if (!korvalin::mit::PrepareMitPoints(dialog.m_Punkte)) {
        AfxMessageBox("Keinen Ort ausgewählt !!!\nzunächst nur über Vorschau und Auswahl!", MB_OK);
        return false;
    }
    korvalin::mit::MitImport import(db, work);
    import.Run(dialog.m_Punkte);
    // A run that stores no point counts as nothing imported, even though the file was accepted.
    return import.m_nStored > 0;
}

void InstallGaugeImport()
{
    SetGaugeImport(&ImportMitDatei);
}
