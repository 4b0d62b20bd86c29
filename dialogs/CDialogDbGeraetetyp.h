// The gauge-type editor (dialog 191): style A on a type, a device name, the
// last calibration and a hint. A single blank is shown as "<leer>" and
// "<leer>" is stored as a blank. A type used by a sheet or a work item
// keeps its hint editable; its other fields and "Löschen" are locked.
#pragma once

#include "dialogs/CDialogDb.h"

#include "data/records/CGeraetetyp.h"

#include <vector>

class CDialogDbGeraetetyp : public CDialogDb {
public:
    explicit CDialogDbGeraetetyp(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    int GetLastIndex() override { return int(m_List.size()) - 1; }
    bool IsInUse() override;
    bool MoveTo(int index, bool validateFirst) override;
    void AddNewRecord() override;
    bool ValidateCurrent() override;

    CString m_strTitle;
    CGeraetetyp m_Buffer;
    std::vector<CGeraetetyp> m_List;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    const int* LockedEdits(int& count) const override;

    void OnKillFocusField();
    void OnDelete();

    DECLARE_MESSAGE_MAP()

private:
    void Load();
    void Commit();
    void Show();
};
