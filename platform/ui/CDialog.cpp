/*
 * Runs template dialogs modally and keeps a stack of the running ones. DoModal creates the window,
 * attaches this object, pushes it on the stack, calls OnInitDialog and, unless that ended the
 * dialog, hands over to the event loop or to an installed hook. OnOK and OnCancel arrive through
 * the message map and reach EndDialog, which records the result and ends the loop; DoModal then
 * takes the dialog off the stack and destroys the window.
 */
#include "platform/ui/CDialog.h"

#include "platform/ui/CWinApp.h"
#include "platform/ui/DialogBuilder.h"
#include "platform/ui/ModalHooks.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/native/NativeDialog.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

namespace {

std::vector<CDialog*>& ModalStack()
{
    static std::vector<CDialog*> stack;
    return stack;
}

// Tries the parent's top-level window, then the innermost modal dialog, then the main window; the
// last resort, Qt's active window, can be null.
QWidget* OwnerWidget(CWnd* parent)
{
    if (parent && parent->GetQWidget())
        return parent->GetQWidget()->window();
    if (CDialog* modal = CDialog::GetActiveModal())
        return modal->GetQWidget();
    // The main window, also when it is not shown yet.
    if (CWnd* main = AfxGetMainWnd(); main && main->GetQWidget())
        return main->GetQWidget();
    return QApplication::activeWindow();
}

} // namespace

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate), m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd)
{
}

CDialog::~CDialog()
{
    // Covers an object destroyed while still on the stack, which would otherwise keep a dangling
    // pointer; erasing an absent entry does nothing.
    auto& stack = ModalStack();
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
}

CDialog* CDialog::GetActiveModal() { return ModalStack().empty() ? nullptr : ModalStack().back(); }

NativeDialog* CDialog::Dialog() const { return dynamic_cast<NativeDialog*>(Native()); }

INT_PTR CDialog::DoModal()
{
    const DialogTemplate* dialogTemplate = AfxFindDialogTemplate(int(m_nIDTemplate));
    // An object that already has a window can't run a second time.
    if (!dialogTemplate || m_hWnd)
        return -1;
    NativeDialog* dialog = AfxCreateDialogWindow(*dialogTemplate, OwnerWidget(m_pParentWnd));
    dialog->Attach(this);
    m_nModalResult = -1;
    // Pushed before OnInitDialog, so that a dialog opened there with a null parent gets this one
    // as its owner.
    ModalStack().push_back(this);
    BOOL focusFirst = OnInitDialog();
    if (!dialog->Ended()) {
        dialog->ShowModal();
        if (focusFirst)
            dialog->GotoControl(dialog->NextTabItem(nullptr, false));
        if (const DialogModalHook& hook = AfxDialogModalHook())
            hook(this, int(m_nIDTemplate));
        else
            dialog->RunModalLoop();
    }
    auto& stack = ModalStack();
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
    // Copied before DestroyWindow, so nothing that runs during the destruction changes the
    // returned value.
    INT_PTR result = m_nModalResult;
    DestroyWindow();
    return result;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // A failed exchange leaves the dialog open with no result recorded.
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(int nResult)
{
    NativeDialog* dialog = Dialog();
    if (!dialog)
        return;
    m_nModalResult = nResult;
    dialog->EndModal();
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg) { return IsDialogMessage(pMsg); }

BOOL CDialog::IsDialogMessage(MSG* pMsg)
{
    NativeDialog* dialog = Dialog();
    return dialog && pMsg ? dialog->IsDialogMessage(*pMsg) : FALSE;
}

void CDialog::GotoDlgCtrl(CWnd* control)
{
    if (NativeDialog* dialog = Dialog(); dialog && control)
        dialog->GotoControl(control->Native());
}

void CDialog::NextDlgCtrl() const
{
    if (NativeDialog* dialog = Dialog())
        dialog->GotoControl(dialog->NextTabItem(NativeWindow::FromHandle(::GetFocus()), false));
}

void CDialog::PrevDlgCtrl() const
{
    if (NativeDialog* dialog = Dialog())
        dialog->GotoControl(dialog->NextTabItem(NativeWindow::FromHandle(::GetFocus()), true));
}

void CDialog::SetDefID(UINT id) { SendMessage(DM_SETDEFID, id); }

DWORD CDialog::GetDefID() const { return DWORD(SendMessage(DM_GETDEFID)); }

void CDialog::MapDialogRect(LPRECT rect) const
{
    // The helper takes a position and a size, the RECT holds edges: left 10 and right 60 pass a
    // width of 50. The way back adds the width to left because QRect::right() is one less than
    // that sum.
    QRect r = AfxDialogRectToPixels(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
    *rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}
