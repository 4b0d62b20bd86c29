// The defaults dialog (dialog 143): the single defaults row of the gateway,
// edited on a copy that becomes the gateway's record, and is written, only
// on "OK". Every choice is selected and read back by the id of its entry,
// so entries with equal texts cannot swap a default.
#pragma once

#include "dialogs/CDialogDb.h"
#include "dialogs/JCComboBox.h"

#include "data/records/CAG.h"
#include "data/records/Standard_Data.h"

class CDialogStandard : public CDialogDbStd {
public:
    explicit CDialogStandard(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The defaults as the dialog shows them; the gateway's record after "OK".
    Standard_Data m_Standard;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    void OnSelchangeAN();
    void OnSelchangeAG();
    void OnSelchangeZtva();
    void OnExchange();
    void UpdateOptionControls();

    DECLARE_MESSAGE_MAP()

private:
    void FillAllCombos();
    void ShowLines();

    CAG m_AG;
    CAN m_AN;
    int m_nZtva = -1;
    int m_nZtvt = -1;
    int m_nTpd = -1;
    int m_nQSNr = -1;
    int m_nWaehrung = -1;
    int m_nOrt = -1;
    int m_nBaulos = 0;
    CString m_strBaulosM2;
    int m_nEP = 0;
    int m_nAusgleich = 0;
    int m_nTeilflaeche = 0;
    int m_nSpAuswertung = 0;
    int m_bAuswAG = 0;
    int m_bAuswAN = 0;
    int m_bAufmAG = 0;
    int m_bAufmAN = 0;
    int m_bFlags[5] = {};
    JCComboBox m_ComboZtva;
    JCComboBox m_ComboZtvt;
    JCComboBox m_ComboTpd;
    JCComboBox m_ComboQSNr;
    JCComboBox m_ComboWaehrung;
    CComboBox m_ComboOrt;
};
