// Page 4 of the deduction wizard: the offered and billing unit prices, the
// deduction from the single values and from the mean value, their maxima
// and total (computed by AbzugErgebnis), and the choice of how the package
// prices are obtained. "Beenden", "Druckvorschau" and "Zurück" store the
// record; "Druckvorschau" also requests the print preview of the deduction
// report from the gateway (m_bAbzugVorschau), which the evaluation view
// reads after the wizard.
//
// Invariant: "Abbrechen" leaves the record in memory with the price mode
// and single-value sums it had when the page opened.
#pragma once

#include "evaluation/AbzugErgebnis.h"
#include "evaluation/CEinheitsPreisDaten.h"

#include "platform/core/CString.h"
#include "platform/ui/CDialog.h"

class CAuswertung;
class CBauleistung;
class CDb;

class CDialogAbzug4 : public CEinheitsPreise, public CDialog {
public:
    explicit CDialogAbzug4(CBauleistung* pBauleistung, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    CAuswertung* m_pAuswertung = nullptr;
    CString m_strWaehrung1;
    CString m_strWaehrung2;
    CString m_strWaehrung3;
    CString m_strWaehrung4;
    AbzugErgebnis m_Ergebnis;
    CString m_strWaehrungAEP;
    CString m_strWaehrungEP;
    int m_nEPModus = -1;
    BYTE m_bLSA = 0;
    CDb* m_pDb = nullptr;
    CBauleistung* m_pBauleistung = nullptr;

    void BerechneErgebnis();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnDruckvorschau();
    void OnZurueck();
    void OnEPModus();

    DECLARE_MESSAGE_MAP()

private:
    CString m_EinzelSummenBeimOeffnen[6];
    BOOL m_EPBerechnenBeimOeffnen = 0;
};
