/*
 * Shows a print job on screen by running the previewed view's print calls against a Qt preview
 * widget. Create builds the toolbar and the preview, and Start must follow to supply the view, the
 * print info and the frame state. Each repaint request from Qt then draws the page range again
 * through PaintPages. Closing ends the job once, hands the frame back to the view and destroys
 * this object.
 */
#include "platform/ui/print/CPreviewView.h"

#include "platform/core/Profile.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/docview/CDocument.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/native/NativeWindow.h"
#include "platform/ui/print/PrintDialogs.h"

#include <QAction>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CPreviewView, CView)

BEGIN_MESSAGE_MAP(CPreviewView, CView)
    ON_COMMAND(AFX_ID_PREVIEW_CLOSE, &CPreviewView::OnPreviewClose)
    ON_COMMAND(AFX_ID_PREVIEW_PRINT, &CPreviewView::OnPreviewPrint)
    ON_COMMAND(AFX_ID_PREVIEW_NEXT, &CPreviewView::OnNextPage)
    ON_COMMAND(AFX_ID_PREVIEW_PREV, &CPreviewView::OnPrevPage)
    ON_COMMAND(AFX_ID_PREVIEW_NUMPAGE, &CPreviewView::OnNumPageChange)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NUMPAGE, &CPreviewView::OnUpdateNumPageChange)
    ON_COMMAND(AFX_ID_PREVIEW_ZOOMIN, &CPreviewView::OnZoomIn)
    ON_COMMAND(AFX_ID_PREVIEW_ZOOMOUT, &CPreviewView::OnZoomOut)
END_MESSAGE_MAP()

namespace {

struct PreviewButton {
    UINT id;
    const char* label;
};

const PreviewButton kButtons[] = {
    {AFX_ID_PREVIEW_PRINT, "&Drucken..."},       {AFX_ID_PREVIEW_NEXT, "&Nächste Seite"},
    {AFX_ID_PREVIEW_PREV, "&Vorherige Seite"},   {AFX_ID_PREVIEW_NUMPAGE, "&Zwei Seiten"},
    {AFX_ID_PREVIEW_ZOOMIN, "Ver&größern"},      {AFX_ID_PREVIEW_ZOOMOUT, "Ver&kleinern"},
    {AFX_ID_PREVIEW_CLOSE, "&Schließen"},
};

// Id for the returning view when Start was given no preview state.
const UINT kPreviewPaneId = AFX_IDW_PANE_FIRST;
// The closing preview moves to this id, leaving the main pane's id to the returning view when the
// frame lays itself out.
const UINT kHiddenPaneId = AFX_IDW_PANE_FIRST + 255;

} // namespace

CPreviewView::CPreviewView() = default;

CPreviewView::~CPreviewView() = default;

BOOL CPreviewView::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT nID,
                          CCreateContext* context)
{
    if (!CView::Create(className, windowName, style, rect, parent, nID, context))
        return FALSE;
    QWidget* widget = GetQWidget();
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    m_toolBar = new QToolBar(widget);
    for (const PreviewButton& button : kButtons) {
        QAction* action = m_toolBar->addAction(AfxStripMnemonics(CString(button.label)));
        action->setData(QVariant::fromValue<uint>(button.id));
    }
    QObject* signalContext = Native()->SignalContext();
    QObject::connect(m_toolBar, &QToolBar::actionTriggered, signalContext, [this](QAction* action) {
        // Posted, not sent: the close and print commands destroy this view and its toolbar, which
        // must not happen inside the toolbar's own signal.
        PostMessage(WM_COMMAND, action->data().value<uint>(), 0);
    });
    m_preview = new QPrintPreviewWidget(&AfxGetPrinter(), widget);
    QObject::connect(m_preview, &QPrintPreviewWidget::paintRequested, signalContext,
                     [this](QPrinter* printer) { PaintPages(printer); });
    layout->addWidget(m_toolBar);
    layout->addWidget(m_preview, 1);
    return TRUE;
}

// Takes ownership of info and also of state, which OnPreviewClose deletes.
void CPreviewView::Start(CView* printView, std::unique_ptr<CPrintInfo> info, CPrintPreviewState* state)
{
    m_pPrintView = printView;
    m_pPreviewInfo = std::move(info);
    m_pPreviewState = state;
    // Any stored value other than 2 gives the single page view.
    m_twoPages = AfxGetProfileInt("Settings", "PreviewPages", 1) == 2;
    m_preview->setViewMode(m_twoPages ? QPrintPreviewWidget::FacingPagesView : QPrintPreviewWidget::SinglePageView);
    // Comes last because it makes Qt request painting, and PaintPages draws nothing until the view
    // and the info are set.
    m_preview->updatePreview();
}

void CPreviewView::PaintPages(QPrinter* printer)
{
    // Once closing has begun, OnEndPrinting may already have released what the view needs for
    // drawing.
    if (!m_pPrintView || !m_pPreviewInfo || m_ended)
        return;
    QPainter painter(printer);
    CDC dc(&painter);
    dc.m_bPrinting = TRUE;
    CPrintInfo& info = *m_pPreviewInfo;
    m_pages = 0;
    UINT last = info.GetMaxPage();
    for (UINT page = info.GetMinPage(); page <= last; ++page) {
        // Set before OnPrepareDC, which decides by the page number how to map the page and whether
        // it exists.
        info.m_nCurPage = page;
        m_pPrintView->OnPrepareDC(&dc, &info);
        // Tested before the page break, so a job that ends here leaves no blank last page.
        if (!info.m_bContinuePrinting)
            break;
        // The first page is already open when the painter starts. For pages 2 to 4, newPage runs
        // twice and m_pages ends at 3.
        if (m_pages > 0)
            printer->newPage();
        // Set anew for each page, because DPtoLP converts the rectangle in place with the mapping
        // OnPrepareDC has just chosen.
        info.m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
        dc.DPtoLP(&info.m_rectDraw);
        m_pPrintView->OnPrint(&dc, &info);
        ++m_pages;
    }
}

int CPreviewView::GetPageCount() const { return m_pages; }

void CPreviewView::OnPreviewClose()
{
    if (m_ended)
        return;
    // Set before the calls below, so a second close request during them returns at once and
    // OnEndPrinting runs only once.
    m_ended = true;
    CFrameWnd* frame = GetParentFrame();
    CView* view = m_pPrintView;
    if (view) {
        CDC dc;
        dc.m_bPrinting = TRUE;
        view->OnEndPrinting(&dc, m_pPreviewInfo.get());
    }
    if (frame && view) {
        // Both ids must be exchanged before RecalcLayout, so that the layout finds the view, not
        // the preview, in the main pane.
        view->SetDlgCtrlID(int(m_pPreviewState ? m_pPreviewState->nIDMainPane : kPreviewPaneId));
        SetDlgCtrlID(int(kHiddenPaneId));
        frame->SetActiveView(view);
        frame->RecalcLayout();
    }
    delete m_pPreviewState;
    m_pPreviewState = nullptr;
    DestroyWindow(); // deletes this view
}

void CPreviewView::OnPreviewPrint()
{
    // Copied to a local because OnPreviewClose deletes this object; afterwards no member may be
    // touched.
    CView* view = m_pPrintView;
    OnPreviewClose();
    if (view)
        view->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
}

void CPreviewView::OnNextPage()
{
    if (m_preview)
        m_preview->setCurrentPage(m_preview->currentPage() + 1);
}

void CPreviewView::OnPrevPage()
{
    if (m_preview)
        m_preview->setCurrentPage(m_preview->currentPage() - 1);
}

void CPreviewView::OnNumPageChange()
{
    m_twoPages = !m_twoPages;
    m_preview->setViewMode(m_twoPages ? QPrintPreviewWidget::FacingPagesView : QPrintPreviewWidget::SinglePageView);
    // Saved at once, so the next preview opens in the same mode through Start.
    AfxWriteProfileInt("Settings", "PreviewPages", m_twoPages ? 2 : 1);
}

// The label names the mode a click leads to, not the current one: with two pages showing it offers
// one.
void CPreviewView::OnUpdateNumPageChange(CCmdUI* ui) { ui->SetText(m_twoPages ? "&Eine Seite" : "&Zwei Seiten"); }

void CPreviewView::OnZoomIn()
{
    if (m_preview)
        m_preview->zoomIn();
}

void CPreviewView::OnZoomOut()
{
    if (m_preview)
        m_preview->zoomOut();
}
