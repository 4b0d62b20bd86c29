#include "platform/ui/CFormView.h"

#include "platform/ui/CDocument.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/native/NativeDialog.h"

#include <QResizeEvent>

IMPLEMENT_DYNAMIC(CFormView, CView)

namespace {

// Sends WM_SIZE to the form's window when its canvas is resized.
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

BOOL CFormView::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT nID,
                       CCreateContext* context)
{
    if (!AfxFindDialogTemplate(int(m_nIDTemplate)))
        return FALSE;
    if (!CView::Create(className, windowName, style, rect, parent, nID, context))
        return FALSE;
    // As a window gets WM_SIZE when it is created; the canvas has the template's size yet.
    QWidget* canvas = Native()->ClientWidget();
    SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(unsigned(canvas->width()), unsigned(canvas->height())));
    return TRUE;
}

std::unique_ptr<NativeWindow> CFormView::CreateViewWindow(DWORD, int id, QWidget* parent)
{
    auto window = std::make_unique<NativeDialog>(*AfxFindDialogTemplate(int(m_nIDTemplate)), parent, id);
    window->ClientWidget()->installEventFilter(new SizeWatcher(window->Handle(), window->ClientWidget()));
    return window;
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
