// CFormView: a view whose face is a dialog template (without caption): its
// controls, dialog data exchange and the dialog keyboard (Tab, Enter to the
// default button as IDOK to the view, Escape as IDCANCEL). The initial
// update runs UpdateData(FALSE).
//
// The template's size is the form's scroll size: a view smaller than the
// template scrolls, a larger one widens the form. WM_SIZE reports the
// form's size, so it is never smaller than the template, and the first
// WM_SIZE, sent when the view is created, is the template's own size: a
// layout recorded then fits the controls where the template put them.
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
    // The template's dialog window, which reports the form's resizes as WM_SIZE.
    std::unique_ptr<NativeWindow> CreateViewWindow(DWORD style, int id, QWidget* parent) override;
};
