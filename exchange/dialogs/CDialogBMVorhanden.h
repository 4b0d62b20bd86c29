// The name conflict of an import (dialog 158) and the renaming of the
// imported project (dialog 159). CDialogBMVorhanden ends with m_nResult 0
// (renamed: m_strName holds the new name), 1 (replace the existing project,
// confirmed) or 2 (cancel, also by Escape); it has no system menu.
#pragma once

#include "platform/core/CString.h"
#include "platform/ui/CDialog.h"

class CDialogBMVorhanden : public CDialog {
public:
    explicit CDialogBMVorhanden(CWnd* pParent = nullptr);

    CString m_strName;
    int m_nResult = -1;

protected:
    void OnUmbenennen();
    void OnErsetzen();
    void OnAbbrechen();
    void OnCancel() override;

    DECLARE_MESSAGE_MAP()
};

class CDialogBMUmbenennen : public CDialog {
public:
    explicit CDialogBMUmbenennen(CWnd* pParent = nullptr);

    CString m_strNeu;
    CString m_strVorhanden;

    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
