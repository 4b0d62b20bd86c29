// The first page of the deduction wizard and the base it defines: a modal
// page on the evaluation of the view, the deduction record inside it, the
// pass-through flag and the work item of the caller. Each page stores its
// data, ends with OK and runs the next page modally from its handler, so
// the pages nest and the first page's DoModal returns IDOK once it was left
// forward. With the pass-through flag a page moves on before it is shown.
#pragma once

#include "platform/core/CString.h"
#include "platform/ui/controls/CComboBox.h"
#include "platform/ui/CDialog.h"

class CAbzugsberechnung;
class CAuswertung;
class CBauleistung;
class CDb;

class CDialogAbzug : public CDialog {
public:
    CDialogAbzug(UINT nIDTemplate, CBauleistung* pBauleistung, BOOL bAutoWeiter, CWnd* pParent = nullptr);

    CAuswertung* m_pAuswertung = nullptr;
    CAbzugsberechnung* m_pAbzugsberechnung = nullptr;
    BYTE m_bAutoWeiter = 0;
    CDb* m_pDb = nullptr;
    CBauleistung* m_pBauleistung = nullptr;
};

// Page 1: the offered unit prices of the layers and the currency.
class CDialogAbzug1 : public CDialogAbzug {
public:
    CDialogAbzug1(CBauleistung* pBauleistung, BOOL bAutoWeiter, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override { Weiter(); }
    virtual void Weiter();

    CString m_strPreisBS;
    CString m_strPreisDS;
    CString m_strPreisTS1;
    CString m_strPreisTS2;
    CString m_strWaehrung;
    CString m_strEinheit;
    CComboBox m_cbWaehrung;
    BYTE m_bTS1 = 0;
    BYTE m_bTS2 = 0;
    BYTE m_bBS = 0;
    BYTE m_bDS = 0;
    BYTE m_bNeu = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSelchangeWaehrung();
    void OnKillFocusPreis();
    void SetOkState();

    DECLARE_MESSAGE_MAP()
};
