/*
 * Gives a view its native window, connects it with its document and drives painting, printing and
 * print preview through the same virtual methods. Screen painting runs OnPrepareDC and OnDraw;
 * printing puts the same pair, by way of OnPrint, into a page loop between OnBeginPrinting and
 * OnEndPrinting. Preview runs only the opening part of that sequence and then hands the job
 * description to a preview view. A command goes to the view's own handlers first and then to the
 * document.
 */
#include "platform/ui/docview/CView.h"

#include "platform/gdi/CDC.h"
#include "platform/ui/docview/CDocument.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/print/CPreviewView.h"
#include "platform/ui/print/CPrintInfo.h"
#include "platform/ui/native/NativeWindow.h"
#include "platform/ui/native/ViewWindow.h"
#include "platform/ui/print/PrintDialogs.h"

#include <QPainter>
#include <QPrinter>

IMPLEMENT_DYNAMIC(CView, CWnd)

const CRect rectDefault(0, 0, 0, 0);


CView::~CView()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

BOOL CView::Create(LPCTSTR, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT nID,
                   CCreateContext* context)
{
    NativeWindow* parentWindow = parent ? parent->Native() : nullptr;
    if (!parentWindow || m_hWnd)
        return FALSE;
    NativeWindow* window = parentWindow->AddChild(CreateViewWindow(style | WS_CHILD, int(nID), parentWindow->ClientWidget()));
    window->Attach(this);
    window->SetText(CString(windowName));
    // An empty rectangle such as rectDefault sets no geometry, which leaves the placement to the
    // frame's layout.
    if (rect.right > rect.left && rect.bottom > rect.top)
        window->Widget()->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    // Attached before WM_CREATE is sent, so that a creation handler can already use GetDocument.
    if (context && context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(this);
    CREATESTRUCT cs{context, nullptr, nullptr, parent->m_hWnd, rect.bottom - rect.top, rect.right - rect.left,
                    rect.top, rect.left, LONG(style), windowName, nullptr, 0};
    // A handler that answers -1 refuses the creation. The window is made visible only after this
    // check, so a refused view never shows up.
    if (SendMessage(WM_CREATE, 0, LPARAM(&cs)) == -1) {
        DestroyWindow();
        return FALSE;
    }
    window->Widget()->setVisible((style & WS_VISIBLE) != 0);
    return TRUE;
}

std::unique_ptr<NativeWindow> CView::CreateViewWindow(DWORD style, int id, QWidget* parent)
{
    return std::make_unique<NativeView>(style, id, parent, false);
}

CFrameWnd* CView::GetParentFrame() const
{
    for (CWnd* w = GetParent(); w; w = w->GetParent()) {
        if (auto* frame = dynamic_cast<CFrameWnd*>(w))
            return frame;
    }
    return nullptr;
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(TRUE); }

// With a known last page the flag stays TRUE on each call. With 0xFFFF as the maximum, page 1
// passes and page 2 sets FALSE, which ends the loop in OnFilePrint. An override that decides the
// end itself must set the flag after calling this base version, since the base overwrites it.
void CView::OnPrepareDC(CDC*, CPrintInfo* pInfo)
{
    // A job of unknown length prints only its first page unless the view says more.
    if (pInfo)
        pInfo->m_bContinuePrinting = pInfo->GetMaxPage() != 0xFFFF || pInfo->m_nCurPage == 1;
}

BOOL CView::OnPreparePrinting(CPrintInfo*) { return TRUE; }

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    if (pInfo->m_bPreview)
        return TRUE;
    // The dialog starts with the job's full page range. The choice is copied to pInfo only after
    // the dialog was accepted, so cancelling leaves pInfo as it was.
    UINT from = pInfo->GetMinPage();
    UINT to = pInfo->GetMaxPage();
    QWidget* owner = GetQWidget() ? GetQWidget()->window() : nullptr;
    if (!AfxPrintDialogs().Print(owner, AfxGetPrinter(), pInfo->GetMinPage(), pInfo->GetMaxPage(), from, to))
        return FALSE;
    pInfo->m_nFromPage = from;
    pInfo->m_nToPage = to;
    return TRUE;
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnPrint(CDC* pDC, CPrintInfo*) { OnDraw(pDC); }

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

BOOL CView::DoPrintPreview(UINT, CView* pPrintView, CRuntimeClass* pPreviewViewClass, CPrintPreviewState* pState)
{
    CFrameWnd* frame = GetParentFrame();
    if (!frame || !pPrintView || !pPreviewViewClass)
        return FALSE;
    auto info = std::make_unique<CPrintInfo>();
    info->m_bPreview = TRUE;
    if (!pPrintView->OnPreparePrinting(info.get()))
        return FALSE;
    CObject* object = pPreviewViewClass->CreateObject();
    auto* preview = dynamic_cast<CPreviewView*>(object);
    if (!preview) {
        delete object;
        return FALSE;
    }
    CCreateContext context;
    context.m_pCurrentDoc = pPrintView->GetDocument();
    // Frees the id AFX_IDW_PANE_FIRST, which the preview is created with next. If that creation
    // fails, the printed view gets the id back.
    pPrintView->SetDlgCtrlID(int(AFX_IDW_PANE_FIRST + 255));
    if (!preview->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rectDefault, frame, AFX_IDW_PANE_FIRST, &context)) {
        pPrintView->SetDlgCtrlID(int(AFX_IDW_PANE_FIRST));
        delete preview;
        return FALSE;
    }
    // Create attached the preview through the context. Left in the list, it would receive the
    // document's UpdateAllViews calls.
    if (context.m_pCurrentDoc)
        context.m_pCurrentDoc->RemoveView(preview); // the preview is no view of the document's data
    // This DC has no painter and only reports the printer's resolution and printable area, so that
    // OnBeginPrinting can count pages as it would for paper. At 600 dpi a printable width of 7
    // inches is reported as 4200 pixels. It ends with this function, so an override must not keep
    // the pointer.
    CDC measuring;
    measuring.m_bPrinting = TRUE;
    QPrinter& printer = AfxGetPrinter();
    QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    measuring.SetDeviceCaps(printer.resolution(), printer.resolution(), page.width(), page.height());
    pPrintView->OnBeginPrinting(&measuring, info.get());
    frame->SetActiveView(preview);
    frame->RecalcLayout();
    // Ownership of info passes to the preview here; it is empty afterwards, so everything that
    // needs it has to come before.
    preview->Start(pPrintView, std::move(info), pState);
    return TRUE;
}

void CView::OnFilePrintPreview()
{
    auto* state = new CPrintPreviewState;
    if (!DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, this, RUNTIME_CLASS(CPreviewView), state)) {
        AfxMessageBox(AFX_IDS_COMMAND_FAILED);
        delete state;
    }
}

void CView::OnFilePrint()
{
    CPrintInfo info;
    if (!OnPreparePrinting(&info))
        return;
    QPrinter& printer = AfxGetPrinter();
    printer.setDocName(m_pDocument ? AfxToQString(m_pDocument->GetTitle()) : QString());
    QPainter painter;
    // The page count is tested first because painter.begin would already open a job on the
    // printer. A begin that fails takes the same path.
    if (info.GetMaxPage() == 0 || !painter.begin(&printer)) {
        // An empty job: nothing goes to the printer, the bracket still closes.
        CDC measuring;
        measuring.m_bPrinting = TRUE;
        OnBeginPrinting(&measuring, &info);
        OnEndPrinting(&measuring, &info);
        return;
    }
    CDC dc(&painter);
    dc.m_bPrinting = TRUE;
    OnBeginPrinting(&dc, &info);
    // The maximum is read again after OnBeginPrinting, which may have set it. A chosen range of 1
    // to 10 with a maximum of 3 ends at page 3.
    UINT last = info.GetToPage() < info.GetMaxPage() ? info.GetToPage() : info.GetMaxPage();
    for (UINT page = info.GetFromPage(); page <= last; ++page) {
        // Set before OnPrepareDC, which decides by this number whether to go on.
        info.m_nCurPage = page;
        OnPrepareDC(&dc, &info);
        if (!info.m_bContinuePrinting)
            break;
        // begin has already opened the first sheet. For later pages the new sheet comes only after
        // OnPrepareDC agreed to continue, otherwise the job would end with a blank page.
        if (page != info.GetFromPage())
            printer.newPage();
        // The page rectangle is converted after OnPrepareDC because it depends on the mapping mode
        // set there. In MM_LOMETRIC a printable width of 190 mm gives 1900 units.
        info.m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
        dc.DPtoLP(&info.m_rectDraw);
        OnPrint(&dc, &info);
    }
    OnEndPrinting(&dc, &info);
    painter.end();
}

void CView::OnActivateView(BOOL, CView*, CView*) {}

void CView::Paint(CDC& dc)
{
    OnPrepareDC(&dc, nullptr);
    OnDraw(&dc);
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CView::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The virtual OnInitialUpdate is called only when the class has no message map entry for
    // WM_INITIALUPDATE; with an entry, the normal dispatch below finds the handler.
    if (msg == WM_INITIALUPDATE && !AfxFindMessageEntry(GetMessageMap(), msg, 0, 0)) {
        OnInitialUpdate();
        *pResult = 0;
        return TRUE;
    }
    return CWnd::OnWndMsg(msg, wParam, lParam, pResult);
}

// The view deletes itself here, so it must have been created with new, and nothing may touch it
// afterwards.
void CView::PostNcDestroy() { delete this; }
