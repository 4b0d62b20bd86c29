/*
 * Raises m_DruckAusVorschau on the evaluation view around the base class's print call, then lowers
 * it and sets m_Modus to 2; other views just print.
 */
#include "app/auswertung/CAuswPreviewView.h"

#include "app/auswertung/CViewAuswertung.h"

IMPLEMENT_DYNCREATE(CAuswPreviewView, CPreviewView)

BEGIN_MESSAGE_MAP(CAuswPreviewView, CPreviewView)
    ON_COMMAND(AFX_ID_PREVIEW_PRINT, &CAuswPreviewView::OnPreviewPrint)
END_MESSAGE_MAP()

void CAuswPreviewView::OnPreviewPrint()
{
    auto* view = dynamic_cast<CViewAuswertung*>(GetPrintView());
    if (view)
        view->m_DruckAusVorschau = TRUE;
    CPreviewView::OnPreviewPrint();
    if (view) {
        view->m_DruckAusVorschau = FALSE;
        view->m_Modus = 2;
    }
}
