// The print preview: modeless, shown by the frame in place of the previewed
// view until closed, with its own toolbar (print 58116, next 58117,
// previous 58118, one/two pages 58119, zoom in 58120, zoom out 58121,
// close 58112). Pages are drawn on demand through the previewed view's
// OnPrepareDC and OnPrint at the printer's resolution. Closing runs
// OnEndPrinting and brings the view back; the print button closes the
// preview and then sends 57607 to the view, so the whole print job has run
// when it returns.
#pragma once

#include "platform/ui/print/CPrintInfo.h"
#include "platform/ui/docview/CView.h"

#include <memory>

class QPrintPreviewWidget;
class QPrinter;
class QToolBar;

constexpr UINT AFX_IDD_PREVIEW_TOOLBAR = 30723;
constexpr UINT AFX_ID_PREVIEW_CLOSE = 58112;
constexpr UINT AFX_ID_PREVIEW_PRINT = 58116;
constexpr UINT AFX_ID_PREVIEW_NEXT = 58117;
constexpr UINT AFX_ID_PREVIEW_PREV = 58118;
constexpr UINT AFX_ID_PREVIEW_NUMPAGE = 58119;
constexpr UINT AFX_ID_PREVIEW_ZOOMIN = 58120;
constexpr UINT AFX_ID_PREVIEW_ZOOMOUT = 58121;
constexpr UINT AFX_IDS_COMMAND_FAILED = 61705;

struct CPrintPreviewState {
    UINT nIDMainPane = AFX_IDW_PANE_FIRST;
};

class CPreviewView : public CView {
    DECLARE_DYNCREATE(CPreviewView)
public:
    CPreviewView();
    ~CPreviewView() override;

    BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT nID,
                CCreateContext* context = nullptr) override;
    void OnDraw(CDC*) override {}

    // Called by CView::DoPrintPreview once the preview window exists.
    void Start(CView* printView, std::unique_ptr<CPrintInfo> info, CPrintPreviewState* state);
    CView* GetPrintView() const { return m_pPrintView; }
    CPrintInfo* GetPrintInfo() const { return m_pPreviewInfo.get(); }
    int GetPageCount() const;

    // 58112: OnEndPrinting, the view back, this preview destroyed.
    virtual void OnPreviewClose();
    // 58116: closes the preview, then prints through the view.
    virtual void OnPreviewPrint();

protected:
    void OnNextPage();
    void OnPrevPage();
    void OnNumPageChange();
    void OnZoomIn();
    void OnZoomOut();
    void OnUpdateNumPageChange(CCmdUI* ui);

    DECLARE_MESSAGE_MAP()

private:
    void PaintPages(QPrinter* printer);

    CView* m_pPrintView = nullptr;
    std::unique_ptr<CPrintInfo> m_pPreviewInfo;
    CPrintPreviewState* m_pPreviewState = nullptr;
    QPrintPreviewWidget* m_preview = nullptr;
    QToolBar* m_toolBar = nullptr;
    int m_pages = 0;
    bool m_twoPages = false;
    bool m_ended = false;
};
