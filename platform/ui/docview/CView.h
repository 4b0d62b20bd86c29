// CView: a child window of a frame that shows a document. It paints through
// OnPrepareDC and OnDraw on a CDC over the widget; commands it does not
// handle go on to its document.
#pragma once

#include "platform/ui/CWnd.h"
#include "platform/ui/FrameTypes.h"

#include <memory>

class CDC;
class CDocument;
class CFrameWnd;
class CPrintInfo;
class NativeWindow;
class QWidget;

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CView() = default;
    ~CView() override;

    // A child of parent with control id nID; FALSE when parent has no window.
    virtual BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                        UINT nID, CCreateContext* context = nullptr);

    CDocument* GetDocument() const { return m_pDocument; }
    CFrameWnd* GetParentFrame() const;

    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject);
    virtual void OnDraw(CDC* pDC) = 0;
    // Also called for screen painting, with pInfo NULL.
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);

    // The print loop (57607): OnPreparePrinting; when TRUE OnBeginPrinting,
    // for each page OnPrepareDC, m_rectDraw, OnPrint; then OnEndPrinting.
    void OnFilePrint();
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    // Printing: the print dialog (FALSE when cancelled). Preview: TRUE.
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    // 57609: OnPreparePrinting and OnBeginPrinting at once, then the preview
    // shows in the frame in place of this view, and this returns at once.
    // FALSE (OnPreparePrinting refused): the caller reports and deletes state.
    BOOL DoPrintPreview(UINT nIDResource, CView* pPrintView, CRuntimeClass* pPreviewViewClass,
                        struct CPrintPreviewState* pState);
    // The base 57609 handler: DoPrintPreview with CPreviewView; on failure
    // "Befehl fehlgeschlagen." (61705).
    void OnFilePrintPreview();
    virtual void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void PostNcDestroy() override;

    // Paints the view on dc: OnPrepareDC, then OnDraw.
    void Paint(CDC& dc);

    CDocument* m_pDocument = nullptr;

protected:
    // The window behind the view; scroll views make a scrolling one.
    virtual std::unique_ptr<NativeWindow> CreateViewWindow(DWORD style, int id, QWidget* parent);
};

// The rectangle MFC's rectDefault stands for: the frame's layout decides.
extern const CRect rectDefault;
