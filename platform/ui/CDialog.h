// CDialog: a modal dialog from a resource template. DoModal builds the
// window hidden, runs OnInitDialog, shows the dialog only when it has not
// ended there, and runs a nested event loop until EndDialog; the window is
// destroyed before DoModal returns the EndDialog value.
//
// Invariants:
// 1. After EndDialog no notification of the dialog's controls reaches a
//    handler, and the dialog is hidden at once; DoModal returns only after
//    the handler that called EndDialog has returned.
// 2. Modal dialogs nest: the innermost running one is the owner of boxes
//    and of dialogs opened with a NULL parent.
#pragma once

#include "platform/ui/CWnd.h"

class NativeDialog;

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // The EndDialog value; -1 when the template is missing.
    virtual INT_PTR DoModal();
    // The base exchanges data into the controls (UpdateData(FALSE)); TRUE puts
    // the focus on the first tab stop, FALSE means the handler set the focus.
    virtual BOOL OnInitDialog();
    // UpdateData(TRUE), and EndDialog(IDOK) when it succeeds.
    virtual void OnOK();
    // EndDialog(IDCANCEL) without data exchange.
    virtual void OnCancel();
    void EndDialog(int nResult);

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL IsDialogMessage(MSG* pMsg);
    void GotoDlgCtrl(CWnd* control);
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void SetDefID(UINT id);
    DWORD GetDefID() const;
    void MapDialogRect(LPRECT rect) const;

    // The innermost dialog in DoModal, else NULL.
    static CDialog* GetActiveModal();

    UINT m_nIDHelp;
    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;

protected:
    DECLARE_MESSAGE_MAP()

private:
    NativeDialog* Dialog() const;

    INT_PTR m_nModalResult = -1;
};
