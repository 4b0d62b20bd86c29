/*
 * Checks the selection against the ends of the text before the edit control itself handles the
 * key, and hands on the focus when a left or right arrow has no further to go.
 */
#include "app/CEditEx.h"

IMPLEMENT_DYNAMIC(CEditEx, CEdit)

BEGIN_MESSAGE_MAP(CEditEx, CEdit)
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

void CEditEx::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    int start = 0;
    int end = 0;
    GetSel(start, end);
    // Fully selected text meets both tests, so repeated arrow keys run from field to field through
    // the selection made below.
    bool previous = key == UINT(VK_LEFT) && start == 0;
    bool next = key == UINT(VK_RIGHT) && end == GetWindowTextLength();
    CWnd* parent = GetParent();
    if ((previous || next) && parent) {
        if (CWnd* neighbour = parent->GetNextDlgTabItem(this, previous ? TRUE : FALSE)) {
            neighbour->SetFocus();
            neighbour->SendMessage(EM_SETSEL, 0, -1);
        }
    }
    CEdit::OnKeyDown(key, repeat, flags);
}
