// Printing and preview of the evaluation view: the report of m_Modus, its
// page count, and the hand-back to the dialog that asked for the preview.
#include "app/auswertung/CViewAuswertung.h"

#include "app/auswertung/CAuswPreviewView.h"

#include "print/CDruck.h"

#include "data/gateway/CDb.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/print/CPreviewView.h"
#include "platform/ui/print/CPrintInfo.h"
#include "platform/ui/docview/CDocument.h"
#include "res/resource.h"

// OnPrint passes the same 49 when it prints mode 1, so the two values must change together.
int CViewAuswertung::CountPages()
{
    switch (m_Modus) {
    case 0: return 1;
    case 1: return CDruck::GetAbzugPageCount(m_Auswertung, 49);
    default: break;
    }
    int remaining = int(m_Auswertung.LetzteZeile - m_Auswertung.ErsteZeile + 1);
    int pages = 0;
    // Page numbers count from 1, and each page takes off the rows it holds. For ErsteZeile 3 and
    // LetzteZeile 12 the loop starts with 10 rows; a range without rows gives 0 pages.
    while (remaining > 0)
        remaining -= GetAuswertungRowsOnPage(++pages);
    return pages;
}

BOOL CViewAuswertung::OnPreparePrinting(CPrintInfo* pInfo)
{
    static const char* const kTitles[] = {"Ausgleichsberechnung", "Abzugsberechnung", "Auswertung"};
    const int modus = m_Modus >= 0 && m_Modus <= 2 ? m_Modus : 2;
    if (CDocument* doc = GetDocument())
        doc->SetTitle(kTitles[modus]);
    // The count has to be known before DoPreparePrinting, and OnPrint later reads m_Seiten to
    // recognise the last page.
    m_Seiten = CountPages();
    pInfo->SetMaxPage(UINT(m_Seiten));
    if (DoPreparePrinting(pInfo))
        return TRUE;
    // Without a started job OnEndPrinting does not run, so mode 0 goes back to its dialog and
    // m_Modus to 2 here.
    if (m_Modus == 0)
        OnAusgleich();
    m_Modus = 2;
    return FALSE;
}

void CViewAuswertung::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    CDruck page;
    const int current = int(pInfo->m_nCurPage);
    switch (m_Modus) {
    case 0:
        page.Init(pDC, pInfo->m_rectDraw, 63, false);
        break;
    case 1:
        page.Init(pDC, pInfo->m_rectDraw, 63, false);
        break;
    default:
        // With 3 pages, pages 1 and 2 get 56 and page 3 gets 63.
        page.Init(pDC, pInfo->m_rectDraw, current < m_Seiten ? 56 : 63, true);
        break;
    }
    if (m_pDb) {
        page.SetFlag(1, m_pDb->m_Standard.Ausw_AG);
        page.SetFlag(2, m_pDb->m_Standard.Ausw_AN);
    }
    switch (m_Modus) {
    case 0: page.PrintBillingThickness(pDC, &m_Auswertung, &m_Ausgleich); break;
    case 1: page.PrintDeduction(pDC, &m_Auswertung, current, m_Seiten, 49); break;
    default: page.PrintEvaluationPage(pDC, &m_Auswertung, current, m_Seiten); break;
    }
}

void CViewAuswertung::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    // A preview or job that a dialog started hands back to that dialog,
    // except when it was printed from the preview: that job keeps the mode.
    if (!m_DruckAusVorschau) {
        if (m_Modus == 0) {
            // Posted, not called: the command is handled after this method has returned, with
            // m_Modus already back at 2.
            PostMessage(WM_COMMAND, ID_AUSGLEICH, 0);
        } else if (m_Modus == 1) {
            m_AbzugErneut = true;
            PostMessage(WM_COMMAND, ID_ABZUG, 0);
        }
        m_Modus = 2;
    }
    CScrollView::OnEndPrinting(pDC, pInfo);
}

void CViewAuswertung::ZeigeAbzugVorschau()
{
    // OnPreparePrinting and OnPrint read the mode, so it must be set before the preview starts.
    m_Modus = 1;
    OnFilePrintPreview();
}

void CViewAuswertung::OnFilePrintPreview()
{
    // The preview goes on after this call returns, so its state lives on the heap; it is freed
    // here when the preview fails to start.
    auto* state = new CPrintPreviewState;
    if (!DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, this, RUNTIME_CLASS(CAuswPreviewView), state)) {
        AfxMessageBox(AFX_IDS_COMMAND_FAILED);
        delete state;
    }
}
