// The project dialog (dialog 138): name, contractor and client (the defaults
// of the project's new work items), internal remarks and cost centre. A new
// project becomes the gateway's current one once it is stored.
#pragma once

#include "dialogs/CDialogDb.h"

#include "data/records/CAG.h"
#include "data/records/CBaumassnahme.h"

#include "platform/core/CString.h"

class CDialogBaumassnahme : public CDialogDbStd {
public:
    explicit CDialogBaumassnahme(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    CString m_strTitel;
    // -1: a new project.
    LONG m_nBaumassnahmeId = -1;
    CBaumassnahme m_Baumassnahme;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSelchangeAN();
    void OnSelchangeAG();
    void FillAnCombo();
    void FillAgCombo();
    void Save();

    DECLARE_MESSAGE_MAP()

private:
    bool NameInUse(const CString& name);

    CString m_strName;
    CString m_strBemerkungen;
    CAG m_AG;
    CAN m_AN;
    int m_nAnId = -1;
    int m_nAgId = -1;
};
