// The further settings of a work item (dialog 196): client and contractor,
// cost centre, QS number, ordinal numbers per layer, gauge, counter-pole,
// measuring method, Baulos size and five flags, on a copy of the work item
// that the caller takes back on "OK". Nothing is checked.
#pragma once

#include "dialogs/CDialogDb.h"
#include "dialogs/JCComboBox.h"

#include "data/records/CAG.h"
#include "data/records/CBauleistung.h"

#include "platform/core/CString.h"

class CDialogBauleistungWeitereEinstellungen : public CDialogDbStd {
public:
    explicit CDialogBauleistungWeitereEinstellungen(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    CBauleistung m_Bauleistung;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSelchangeAN();
    void OnSelchangeAG();
    void OnBaulosRadio();

    DECLARE_MESSAGE_MAP()

private:
    void InitControls();
    void FillQsnrCombo();

    CAG m_AG;
    CAN m_AN;
    CString m_strKostenstelle;
    CString m_strOZ[5];
    int m_nBaulos = -1;
    CString m_strBaulosM2;
    int m_bFlags[5] = {};
    JCComboBox m_ComboQSNr;
};
