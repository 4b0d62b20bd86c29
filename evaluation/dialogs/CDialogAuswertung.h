// CDialogAuswertung: dialog 148, the place and date of the evaluation. The
// caller sets the place text and the date (seconds since 1970, 0 = none)
// before DoModal and takes both back after IDOK; an empty place starts as
// the default evaluation place.
#pragma once

#include "platform/core/CString.h"
#include "platform/ui/controls/CDateTimeCtrl.h"
#include "platform/ui/CDialog.h"

class CDb;
class IDbDocument;

class CDialogAuswertung : public CDialog {
public:
    explicit CDialogAuswertung(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    IDbDocument* m_pDoc = nullptr;
    CDb* m_pDb = nullptr;
    LONG m_Datum = 0;
    CDateTimeCtrl m_Datumsfeld;
    CString m_strOrt;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
