/*
 * Runs a modal dialog on the caller's evaluation: the dialog gets its address, not a copy, and the
 * DoModal result goes back unchanged.
 */
#include "app/auswertung/EvaluationDialogs.h"

#include "dialogs/workitems/CDialogAbrBereich.h"
#include "dialogs/workitems/CDialogBemerkungen.h"

namespace korvalin {

INT_PTR RunBemerkungenDialog(CAuswertung& auswertung)
{
    CDialogBemerkungen dialog;
    dialog.m_pAuswertung = &auswertung;
    return dialog.DoModal();
}

INT_PTR RunAbrBereichDialog(CAuswertung& auswertung)
{
    CDialogAbrBereich dialog;
    dialog.m_pAuswertung = &auswertung;
    return dialog.DoModal();
}

} // namespace korvalin
