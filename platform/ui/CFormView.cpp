#include "platform/ui/CFormView.h"

#include "platform/ui/CDocument.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/NativeDialog.h"

#include <QResizeEvent>

IMPLEMENT_DYNAMIC(CFormView, CView)

namespace {

// Sends WM_SIZE to the form's window when the scroll area is resized.
class SizeWatcher : public QObject {
public:
    SizeWatcher(HWND hwnd, QObject* parent) : QObject(parent), m_hwnd(hwnd) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            auto* widget = static_cast<QWidget*>(watched);
            SendMessageA(m_hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(unsigned(widget->width()), unsigned(widget->height())));
        }
        return false;
    }

private:
    HWND m_hwnd;
};

} // namespace

CFormView::CFormView(UINT nIDTemplate) : m_nIDTemplate(nIDTemplate) {}

BOOL CFormView::Create(LPCTSTR, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT nID,
                       CCreateContext* context)
{
    NativeWindow* parentWindow = parent ? parent->Native() : nullptr;
    const DialogTemplate* form = AfxFindDialogTemplate(int(m_nIDTemplate));
    if (!parentWindow || !form || m_hWnd)
        return FALSE;
    NativeWindow* window =
        parentWindow->AddChild(std::make_unique<NativeDialog>(*form, parentWindow->ClientWidget(), int(nID)));
    window->Attach(this);
    window->SetText(CString(windowName));
    window->Widget()->installEventFilter(new SizeWatcher(window->Handle(), window->Widget()));
    if (rect.right > rect.left && rect.bottom > rect.top)
        window->Widget()->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    if (context && context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(this);
    CREATESTRUCT cs{context, nullptr, nullptr, parent->m_hWnd, rect.bottom - rect.top, rect.right - rect.left,
                    rect.top, rect.left, LONG(style), windowName, nullptr, 0};
    if (SendMessage(WM_CREATE, 0, LPARAM(&cs)) == -1) {
        DestroyWindow();
        return FALSE;
    }
    window->Widget()->setVisible((style & WS_VISIBLE) != 0);
    return TRUE;
}

void CFormView::OnInitialUpdate()
{
    UpdateData(FALSE);
    CView::OnInitialUpdate();
}

BOOL CFormView::PreTranslateMessage(MSG* pMsg)
{
    // The dialog keyboard would eat the frame's accelerators: the frame goes first.
    if (CFrameWnd* frame = GetParentFrame(); frame && frame->PreTranslateMessage(pMsg))
        return TRUE;
    auto* form = dynamic_cast<NativeDialog*>(Native());
    return form && form->IsDialogMessage(*pMsg);
}
