// The client and contractor editors (dialogs 133 and 189): style A of the
// reference-data editors on records of an id and three lines. The two share
// everything but their table, column names and warning text, which
// CDialogDbAg and CDialogDbAn give.
#pragma once

#include "dialogs/CDialogDbRecords.h"

#include "data/records/CAG.h"

class CDialogDbAdresse : public CDialogDbRecords<CAG> {
public:
    CDialogDbAdresse(UINT nIDTemplate, CWnd* pParent);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    bool IsInUse() override;
    void AddNewRecord() override;
    bool ValidateCurrent() override;

    CString m_strTitle;
    // m_Buffer and m_List: client and contractor alike in the client's layout.

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    const int* LockedEdits(int& count) const override;

    // The id column of the referencing tables, "Auftraggeber_ID" or "Auftragnehmer_ID".
    virtual const char* IdColumn() const = 0;
    virtual const char* InUseWarning() const = 0;
    virtual void Load() = 0;
    virtual void Commit() = 0;

    void OnKillFocusLine();
    void OnDelete();

    DECLARE_MESSAGE_MAP()

private:
};
