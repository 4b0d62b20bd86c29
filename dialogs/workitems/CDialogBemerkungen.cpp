/*
 * Shows and stores remarks by way of the combo's item data: each entry carries the index of its
 * evaluation row, and SelectedRow turns the choice back into that index. Leaving the edit writes
 * the text to the row in memory and then to the measurement in the database. The caller sets
 * m_pAuswertung before opening; if it is null, the combo stays empty and the edit is read-only.
 */
#include "dialogs/workitems/CDialogBemerkungen.h"

#include "dialogs/JCComboBox.h"

#include "evaluation/CAuswertung.h"

#include "data/gateway/CDb.h"
#include "data/records/CMessung.h"
#include "data/text/NumberText.h"

#include "platform/ui/CDataExchange.h"
#include "platform/ui/DialogHelpers.h"
#include "platform/ui/MessageMap.h"
#include "res/resource.h"

namespace {
// Used twice, as the edit's typing limit and as the check during the exchange, so both stay equal.
constexpr int kRemarkChars = 50;
}

// A position in the combo, not an evaluation row.
int CDialogBemerkungen::s_nLetzterIndex = 0;

BEGIN_MESSAGE_MAP(CDialogBemerkungen, CDialogDbStd)
    ON_CBN_SELCHANGE(IDC_BEM_MESSPUNKT, &CDialogBemerkungen::OnSelchangeMesspunkt)
    ON_CBN_KILLFOCUS(IDC_BEM_MESSPUNKT, &CDialogBemerkungen::OnKillfocusMesspunkt)
    ON_EN_KILLFOCUS(IDC_BEM_TEXT, &CDialogBemerkungen::OnKillfocusBemerkung)
END_MESSAGE_MAP()

CDialogBemerkungen::CDialogBemerkungen(CWnd* pParent) : CDialogDbStd(IDD_BEMERKUNGEN, pParent) {}

void CDialogBemerkungen::DoDataExchange(CDataExchange* pDX)
{
    CDialogDbStd::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BEM_MESSPUNKT, m_ComboMesspunkt);
    DDX_Control(pDX, IDC_BEM_TEXT, m_EditBemerkung);
    DDX_Text(pDX, IDC_BEM_TEXT, m_strBemerkung);
    DDV_MaxChars(pDX, m_strBemerkung, kRemarkChars);
}

BOOL CDialogBemerkungen::OnInitDialog()
{
    CDialogDbStd::OnInitDialog();
    m_EditBemerkung.LimitText(kRemarkChars);
    if (m_pAuswertung)
        for (int r = 0; r < m_pAuswertung->GetZeilenCount(); ++r) {
            // Object rows are left out, so combo positions and row indices drift apart: if row 0
            // is an object row, the entry for row 1 carries 1 as its data although one entry fewer
            // stands before it.
            const CAuswertungszeile& row = m_pAuswertung->GetZeile(r);
            if (!row.IstObjektzeile)
                ComboAddStringWithData(m_ComboMesspunkt, row.LfdNr, r);
        }
    // If the list is now shorter than the remembered position, nothing gets selected and the edit
    // is locked below.
    m_ComboMesspunkt.SetCurSel(s_nLetzterIndex);
    // Selecting by code sends no CBN_SELCHANGE, so the handler is called directly to load the
    // remark.
    OnSelchangeMesspunkt();
    return TRUE;
}

int CDialogBemerkungen::SelectedRow() const
{
    if (!m_pAuswertung || m_ComboMesspunkt.GetCurSel() < 0)
        return -1;
    return int(m_ComboMesspunkt.GetItemData(m_ComboMesspunkt.GetCurSel()));
}

void CDialogBemerkungen::OnSelchangeMesspunkt()
{
    UpdateData(TRUE);
    const int index = m_ComboMesspunkt.GetCurSel();
    // An empty selection does not overwrite the remembered position.
    if (index >= 0)
        s_nLetzterIndex = index;
    const int row = SelectedRow();
    if (row < 0) {
        m_strBemerkung.Empty();
        SetItemReadOnly(this, IDC_BEM_TEXT, TRUE);
    } else {
        m_strBemerkung = m_pAuswertung->GetZeile(row).Bemerkung;
        SetItemReadOnly(this, IDC_BEM_TEXT, FALSE);
    }
    UpdateData(FALSE);
}

void CDialogBemerkungen::OnKillfocusMesspunkt() { UpdateData(FALSE); }

void CDialogBemerkungen::OnKillfocusBemerkung()
{
    // The text must be fetched before it is stored; the combo still shows the point it belongs to.
    UpdateData(TRUE);
    const int r = SelectedRow();
    if (r < 0)
        return;
    CAuswertungszeile& row = m_pAuswertung->GetZeile(r);
    row.Bemerkung = m_strBemerkung;
    // The evaluation shows the measurement's remark, so that is the one written.
    CMessung measurement;
    measurement.Aufmassblatt_ID = row.Aufmassblatt_ID;
    // The row holds the running number as text, while the measurement is looked up by a float.
    measurement.LfdNr = float(StrToDouble(row.LfdNr));
    if (!m_pDb->GetMessung(measurement, m_pDb->m_BL_ID))
        return;
    // Set after the record was loaded, so its other fields go back as they were read.
    measurement.Bemerkungen = m_strBemerkung;
    bool changed = false;
    m_pDb->UpdateMessung(measurement, &changed);
}

void CDialogBemerkungen::OnOK()
{
    // Pressing Enter triggers "OK" without taking the focus from the edit, so a remark just typed
    // has to be committed first.
    if (!CommitFocusedEdit(this))
        return;
    CDialogDbStd::OnOK();
}
