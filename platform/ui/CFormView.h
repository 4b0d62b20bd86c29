// CFormView: a view whose face is a dialog template (without caption): its
// controls, dialog data exchange and the dialog keyboard (Tab, Enter to the
// default button as IDOK to the view, Escape as IDCANCEL). The initial
// update runs UpdateData(FALSE); a view smaller than the template scrolls.
#pragma once

#include "platform/ui/CView.h"

class CFormView : public CView {
    DECLARE_DYNAMIC(CFormView)
public:
    explicit CFormView(UINT nIDTemplate);

    BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT nID,
                CCreateContext* context = nullptr) override;
    void OnInitialUpdate() override;
    void OnDraw(CDC*) override {}
    BOOL PreTranslateMessage(MSG* pMsg) override;

    UINT m_nIDTemplate;

protected:
    // The template's dialog window, which reports its resizes as WM_SIZE.
    std::unique_ptr<NativeWindow> CreateViewWindow(DWORD style, int id, QWidget* parent) override;
};
