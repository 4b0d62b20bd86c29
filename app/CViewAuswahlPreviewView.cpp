/*
 * Raises m_bDruckAusVorschau in the selection view around the base class's printing, so that
 * OnEndPrinting neither reopens the editor nor leaves mode 1 too early.
 */
#include "app/CViewAuswahlPreviewView.h"

#include "app/CViewAuswahl.h"

IMPLEMENT_DYNCREATE(CViewAuswahlPreviewView, CPreviewView)

BEGIN_MESSAGE_MAP(CViewAuswahlPreviewView, CPreviewView)
    ON_COMMAND(AFX_ID_PREVIEW_PRINT, &CViewAuswahlPreviewView::OnPreviewPrint)
END_MESSAGE_MAP()

void CViewAuswahlPreviewView::OnPreviewPrint()
{
    auto* view = dynamic_cast<CViewAuswahl*>(GetPrintView());
    if (view)
        view->m_bDruckAusVorschau = TRUE;
    CPreviewView::OnPreviewPrint();
    // OnEndPrinting left the mode alone while the flag was set, so it goes back to 0 here.
    if (view) {
        view->m_bDruckAusVorschau = FALSE;
        view->m_nDruckModus = 0;
    }
}
