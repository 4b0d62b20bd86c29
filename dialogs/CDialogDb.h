// The bases of the dialogs that reach the database on their own:
// CDialogDb0 keeps the gateway of the document, CDialogDbStd is the base of
// the dialogs that edit one record (the defaults), and CDialogDb is the
// record navigator of the address-like editors (style A): a list of records
// in memory, one of them shown, four arrow buttons, "Neu", the usage texts,
// and the rule that a shown record is validated before it is left.
//
// Invariants of CDialogDb:
// 1. 0 <= m_nIndex <= GetLastIndex() whenever a record is shown; the list
//    of a style-A editor is never empty while the dialog is open.
// 2. The shown controls reach the list only through MoveTo and the leave
//    handling of the edits.
#pragma once

#include "platform/ui/CDialog.h"

class CDb;

class CDialogDb0 : public CDialog {
public:
    CDialogDb0(UINT nIDTemplate, CWnd* pParent);
    ~CDialogDb0() override;

protected:
    CDb* m_pDb;
};

class CDialogDbStd : public CDialogDb0 {
public:
    using CDialogDb0::CDialogDb0;
};

class CDialogDb : public CDialogDb0 {
public:
    CDialogDb(UINT nIDTemplate, CWnd* pParent);

    virtual int GetLastIndex() = 0;
    // Whether the current record is referenced elsewhere; sets the usage texts.
    virtual bool IsInUse() = 0;
    virtual bool MoveTo(int index, bool validateFirst) = 0;
    virtual void AddNewRecord() = 0;
    virtual bool ValidateCurrent() = 0;

    int m_nIndex = 0;

protected:
    void OnFirst();
    void OnPrev();
    void OnNext();
    void OnLast();
    void OnNew();
    // Delete, edits and arrows follow the position and the usage.
    void UpdateButtons();
    // Gateway, arrow icons and the limits of the given edits.
    void InitControls(const int* limitedEdits, int count, int limit);
    void EnableButton(int id, bool enable);
    void FocusItem(int id);
    void SetUsageTexts(const char* first, const char* second);
    // The edits that a used record locks, in the order of the template.
    virtual const int* LockedEdits(int& count) const = 0;

    DECLARE_MESSAGE_MAP()
};

// Gives the four arrow buttons of an editor their icons.
void SetArrowIcons(CWnd* dialog);
