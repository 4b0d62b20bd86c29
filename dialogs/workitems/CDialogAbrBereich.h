// The billing-area chooser (dialog 173): lists the areas of the current work
// item, creates, changes and deletes them at once, and on "OK" restricts the
// caller's evaluation to the chosen area.
#pragma once

#include "dialogs/CDialogDb.h"
#include "dialogs/workitems/CListAbrBereiche.h"

class CAuswertung;

class CDialogAbrBereich : public CDialogDbStd {
public:
    explicit CDialogAbrBereich(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    CAuswertung* m_pAuswertung = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnNeu();
    void OnAendern();
    void OnLoeschen();

    DECLARE_MESSAGE_MAP()

private:
    // The id of the focused area, -1 without one.
    int FocusedId() const;
    void OpenEditor(int id, const char* title);

    CListAbrBereiche m_List;
};
