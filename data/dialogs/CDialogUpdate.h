// CDialogUpdate: the modal dialog 161 that CDb::Open runs on the freshly
// opened working copy. Its initialisation checks the stored version and ends
// at once for a current file (IDOK) or an unreadable or unknown one
// (IDCANCEL, failed); for an outdated file it asks. "Ja" runs the upgrade
// (UpdateSession) with the status line showing each version step, "Nein"
// ends with IDCANCEL. A failed upgrade ends with IDCANCEL and the failed
// flag, the file rolled back.
#pragma once

#include "data/upgrade/UpdateSession.h"

#include "platform/core/CString.h"
#include "platform/ui/CDialog.h"

#include <memory>

class CDb;

class CDialogUpdate : public CDialog, public korvalin::IUpdateProgress {
public:
    explicit CDialogUpdate(CWnd* pParent = nullptr);
    ~CDialogUpdate() override;

    BOOL OnInitDialog() override;
    void ShowStatus(const CString& text) override;

    // Set by the caller before DoModal.
    CDb* m_pDb = nullptr;
    // Read by the caller after DoModal.
    bool m_bFailed = false;
    CString m_strText1 = "Die Datenbank ist veraltet!";
    CString m_strStatus;
    CString m_strText2 = "Soll ein Update durchgeführt werden?";
    int m_nVersion = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnButtonJa();
    void OnButtonNein();

    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<korvalin::UpdateSession> m_session;
};
