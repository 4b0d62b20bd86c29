// The remark dialog (dialog 167): the remark of one measurement of the
// evaluation, chosen by its running number. A remark is written as soon as
// its edit is left; "OK" only closes.
#pragma once

#include "dialogs/CDialogDb.h"

#include "platform/core/CString.h"
#include "platform/ui/controls/CComboBox.h"
#include "platform/ui/controls/CEdit.h"

class CAuswertung;

class CDialogBemerkungen : public CDialogDbStd {
public:
    explicit CDialogBemerkungen(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    CAuswertung* m_pAuswertung = nullptr;
    CString m_strBemerkung;

    // The last chosen point of this program run.
    static int s_nLetzterIndex;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSelchangeMesspunkt();
    void OnKillfocusMesspunkt();
    void OnKillfocusBemerkung();

    DECLARE_MESSAGE_MAP()

private:
    // The evaluation row of the chosen point, -1 when none is chosen.
    int SelectedRow() const;

    CComboBox m_ComboMesspunkt;
    CEdit m_EditBemerkung;
};
