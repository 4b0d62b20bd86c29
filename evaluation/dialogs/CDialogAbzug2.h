// Page 2 of the deduction wizard: the total area and the layers and
// packages of the deduction by mean value with their areas. "Weiter" is
// enabled only while some package is checked and every checked one has an
// area.
#pragma once

#include "platform/core/CString.h"
#include "platform/ui/CDialog.h"

class CAbzugsberechnung;
class CAuswertung;
class CBauleistung;
class CDb;

class CDialogAbzug2 : public CDialog {
public:
    CDialogAbzug2(CBauleistung* pBauleistung, BOOL bAutoWeiter, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override { OnWeiter(); }

    CAuswertung* m_pAuswertung = nullptr;
    CAbzugsberechnung* m_pAbzugsberechnung = nullptr;
    CString m_strGesamtflaeche;
    CString m_strFlaecheTS1;
    CString m_strFlaecheTS2;
    CString m_strFlaecheDS;
    CString m_strFlaecheBS;
    CString m_strFlaecheDecke;
    BOOL m_bMittelTS1 = 0;
    BOOL m_bMittelTS2 = 0;
    BOOL m_bMittelBS = 0;
    BOOL m_bMittelDS = 0;
    BOOL m_bMittelDecke = 0;
    BYTE m_bAutoWeiter = 0;
    CDb* m_pDb = nullptr;
    CBauleistung* m_pBauleistung = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnWeiter();
    void OnZurueck();
    void OnBox(UINT id);
    void OnKillFocusGesamtflaeche();
    void OnKillFocusFlaeche();
    void SetOkState();
    void Speichern();

    DECLARE_MESSAGE_MAP()
};
