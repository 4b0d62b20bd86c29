// The gauge-type editor (dialog 191): style A on a type, a device name, the
// last calibration and a hint. A single blank is shown as "<leer>" and
// "<leer>" is stored as a blank. A type used by a sheet or a work item
// keeps its hint editable; its other fields and "Löschen" are locked.
#pragma once

#include "dialogs/CDialogDbRecords.h"

#include "data/records/CGeraetetyp.h"

class CDialogDbGeraetetyp : public CDialogDbRecords<CGeraetetyp> {
public:
    explicit CDialogDbGeraetetyp(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    bool IsInUse() override;
    void AddNewRecord() override;
    bool ValidateCurrent() override;

    CString m_strTitle;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    const int* LockedEdits(int& count) const override;

    void OnKillFocusField();
    void OnDelete();

    DECLARE_MESSAGE_MAP()

private:
    void Load();
    void Commit();
};
