// CView: a child window of a frame that shows a document. It paints through
// OnPrepareDC and OnDraw on a CDC over the widget; commands it does not
// handle go on to its document.
#pragma once

#include "platform/ui/CWnd.h"
#include "platform/ui/FrameTypes.h"

class CDC;
class CDocument;
class CFrameWnd;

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
    virtual void OnPrepareDC(CDC* pDC, void* pInfo = nullptr);
    virtual void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void PostNcDestroy() override;

    // Paints the view on dc: OnPrepareDC, then OnDraw.
    void Paint(CDC& dc);

    CDocument* m_pDocument = nullptr;
};

// The rectangle MFC's rectDefault stands for: the frame's layout decides.
extern const CRect rectDefault;
