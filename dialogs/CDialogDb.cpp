/*
 * Shared behaviour of dialogs that page through database records: arrow buttons, adding a record
 * and locking the controls of a record in use. The button handlers turn a click into a target
 * index and pass it to MoveTo. UpdateButtons derives the state of the buttons from m_nIndex,
 * GetLastIndex and IsInUse, so it has to run again whenever one of these changes.
 */
#include "dialogs/CDialogDb.h"

#include "data/gateway/DbAccess.h"

#include "platform/ui/CWinApp.h"
#include "platform/ui/DialogHelpers.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/controls/CButton.h"
#include "res/resource.h"

CDialogDb0::CDialogDb0(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent), m_pDb(korvalin::GetDb()) {}

CDialogDb0::~CDialogDb0() = default;

void SetArrowIcons(CWnd* dialog)
{
    static const struct {
        int button;
        UINT icon;
    } kArrows[] = {
        {IDC_DB_ERSTER, IDI_PFEIL_ANFANG},
        {IDC_DB_VORIGER, IDI_PFEIL_ZURUECK},
        {IDC_DB_NAECHSTER, IDI_PFEIL_VOR},
        {IDC_DB_LETZTER, IDI_PFEIL_ENDE},
    };
    for (const auto& arrow : kArrows) {
        // The cast gives null when the dialog has no such button, and that arrow is then skipped.
        auto* button = dynamic_cast<CButton*>(dialog->GetDlgItem(arrow.button));
        HICON icon = AfxLoadIcon(arrow.icon);
        if (button && icon)
            button->SetIcon(icon);
    }
}

BEGIN_MESSAGE_MAP(CDialogDb, CDialogDb0)
    ON_BN_CLICKED(IDC_DB_ERSTER, &CDialogDb::OnFirst)
    ON_BN_CLICKED(IDC_DB_VORIGER, &CDialogDb::OnPrev)
    ON_BN_CLICKED(IDC_DB_NAECHSTER, &CDialogDb::OnNext)
    ON_BN_CLICKED(IDC_DB_LETZTER, &CDialogDb::OnLast)
    ON_BN_CLICKED(IDC_DB_NEU, &CDialogDb::OnNew)
END_MESSAGE_MAP()

CDialogDb::CDialogDb(UINT nIDTemplate, CWnd* pParent) : CDialogDb0(nIDTemplate, pParent) {}

void CDialogDb::OnFirst() { MoveTo(0, true); }
// At index 0 this would ask for -1; UpdateButtons keeps the button disabled there, as it does for
// OnNext at the last index.
void CDialogDb::OnPrev() { MoveTo(m_nIndex - 1, true); }
void CDialogDb::OnNext() { MoveTo(m_nIndex + 1, true); }
void CDialogDb::OnLast() { MoveTo(GetLastIndex(), true); }

void CDialogDb::OnNew()
{
    // Checked before anything is added, so a rejected entry leaves the records and the position
    // unchanged.
    if (!ValidateCurrent())
        return;
    AddNewRecord();
    MoveTo(GetLastIndex(), false);
    int count = 0;
    // The first id in the list gets the focus, so LockedEdits must supply at least one.
    FocusItem(LockedEdits(count)[0]);
}

void CDialogDb::UpdateButtons()
{
    const bool used = IsInUse();
    EnableButton(IDC_DB_LOESCHEN, !used);
    int count = 0;
    const int* edits = LockedEdits(count);
    for (int i = 0; i < count; ++i)
        EnableButton(edits[i], !used);
    // With a single record both ends coincide at index 0 and the four arrows are disabled.
    const bool atEnd = m_nIndex == GetLastIndex();
    EnableButton(IDC_DB_NAECHSTER, !atEnd);
    EnableButton(IDC_DB_LETZTER, !atEnd);
    EnableButton(IDC_DB_ERSTER, m_nIndex != 0);
    EnableButton(IDC_DB_VORIGER, m_nIndex != 0);
}

void CDialogDb::InitControls(const int* limitedEdits, int count, int limit)
{
    // Fetched again, replacing the pointer taken in the constructor.
    m_pDb = korvalin::GetDb();
    SetArrowIcons(this);
    for (int i = 0; i < count; ++i)
        SendDlgItemMessage(limitedEdits[i], EM_LIMITTEXT, WPARAM(limit));
}

void CDialogDb::EnableButton(int id, bool enable) { EnableDlgItem(this, id, enable ? TRUE : FALSE); }

void CDialogDb::FocusItem(int id)
{
    if (CWnd* item = GetDlgItem(id))
        item->SetFocus();
}

void CDialogDb::SetUsageTexts(const char* first, const char* second)
{
    SetDlgItemText(IDC_DB_VERWENDUNG1, first);
    SetDlgItemText(IDC_DB_VERWENDUNG2, second);
}
