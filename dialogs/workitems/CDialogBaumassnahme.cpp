/*
 * Loads a project or starts one with the gateway's standard contractor and client, checks the
 * entries in OnOK and stores them in Save. Name, remarks and the two ids are edited in members of
 * their own, so m_Baumassnahme keeps the stored name until Save; the duplicate check depends on
 * that. m_AN and m_AG follow the selected ids and serve both for display and as the test whether a
 * choice was made.
 */
#include "dialogs/workitems/CDialogBaumassnahme.h"

#include "dialogs/ComboFill.h"
#include "dialogs/workitems/ColumnLimit.h"

#include "data/gateway/CDb.h"
#include "data/tables/CTable_AG.h"
#include "data/tables/CTable_Baumassnahme.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/DialogHelpers.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/controls/CComboBox.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CDialogBaumassnahme, CDialogDbStd)
    ON_CBN_SELCHANGE(IDC_BM_AN, &CDialogBaumassnahme::OnSelchangeAN)
    ON_CBN_SELCHANGE(IDC_BM_AG, &CDialogBaumassnahme::OnSelchangeAG)
END_MESSAGE_MAP()

CDialogBaumassnahme::CDialogBaumassnahme(CWnd* pParent) : CDialogDbStd(IDD_BAUMASSNAHME, pParent) {}

void CDialogBaumassnahme::DoDataExchange(CDataExchange* pDX)
{
    CDialogDbStd::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_BM_NAME, m_strName);
    // The ids are int members for the exchange; Save narrows them to the SHORT fields of the
    // record.
    DDX_CBItemData(pDX, IDC_BM_AN, m_nAnId);
    DDX_Text(pDX, IDC_BM_AN2, m_AN.AN2);
    DDX_Text(pDX, IDC_BM_AN3, m_AN.AN3);
    DDX_CBItemData(pDX, IDC_BM_AG, m_nAgId);
    DDX_Text(pDX, IDC_BM_AG2, m_AG.AG2);
    DDX_Text(pDX, IDC_BM_AG3, m_AG.AG3);
    DDX_Text(pDX, IDC_BM_BEMERKUNGEN, m_strBemerkungen);
    // Bound to the record itself, which is why Save does not copy it.
    DDX_Text(pDX, IDC_BM_KOSTENSTELLE, m_Baumassnahme.Kostenstelle);
}

BOOL CDialogBaumassnahme::OnInitDialog()
{
    CDialogDbStd::OnInitDialog();
    SetWindowText(m_strTitel);
    LimitToColumn(this, IDC_BM_NAME, "Baumassnahme", "Name");
    LimitToColumn(this, IDC_BM_BEMERKUNGEN, "Baumassnahme", "Bemerkungen");
    LimitToColumn(this, IDC_BM_KOSTENSTELLE, "Baumassnahme", "Kostenstelle");
    // Ids from 0 upwards are stored projects; a negative one means new. The caller must set
    // m_nBaumassnahmeId before the dialog opens.
    if (m_nBaumassnahmeId >= 0) {
        m_Baumassnahme.Baumassnahme_ID = m_nBaumassnahmeId;
        m_pDb->GetBaumassnahme(m_Baumassnahme);
        m_strName = m_Baumassnahme.Name;
        m_strBemerkungen = m_Baumassnahme.Bemerkungen;
        m_nAnId = m_Baumassnahme.Auftragnehmer_ID;
        m_nAgId = m_Baumassnahme.Auftraggeber_ID;
    } else {
        m_Baumassnahme.Baumassnahme_ID = -1;
        // These are only presets: they pass through the same combos and checks as a choice made by
        // hand.
        m_nAnId = m_pDb->m_Standard.AN_ID;
        m_nAgId = m_pDb->m_Standard.AG_ID;
    }
    // Both fills come before UpdateData(FALSE), which needs the entries to select the ids and the
    // loaded records to show their second and third lines.
    FillAnCombo();
    FillAgCombo();
    UpdateData(FALSE);
    return TRUE;
}

void CDialogBaumassnahme::FillAnCombo()
{
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_BM_AN));
    FillComboFromTable(RUNTIME_CLASS(CTable_AN), combo);
    // No entry is chosen here; m_nAnId holds the preset, and the next line loads the record that
    // belongs to it.
    combo->SetCurSel(-1);
    m_pDb->GetAN(m_AN, m_nAnId);
}

void CDialogBaumassnahme::FillAgCombo()
{
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_BM_AG));
    FillComboFromTable(RUNTIME_CLASS(CTable_AG), combo);
    combo->SetCurSel(-1);
    m_pDb->GetAG(m_AG, m_nAgId);
}

void CDialogBaumassnahme::OnSelchangeAN()
{
    // Reads the new id and keeps text typed so far, as the UpdateData(FALSE) below writes all
    // bound fields back.
    UpdateData(TRUE);
    m_pDb->GetAN(m_AN, m_nAnId);
    UpdateData(FALSE);
}

void CDialogBaumassnahme::OnSelchangeAG()
{
    UpdateData(TRUE);
    m_pDb->GetAG(m_AG, m_nAgId);
    UpdateData(FALSE);
}

// Reads the table until the first equal name. The project being edited is not left out, so the
// caller must not ask about a name that has stayed the same.
bool CDialogBaumassnahme::NameInUse(const CString& name)
{
    CTable_Baumassnahme table(&m_pDb->m_Database);
    table.Open(dbOpenDynaset);
    bool used = false;
    for (; !table.IsEOF() && !used; table.MoveNext())
        used = table.m_Data.Name == name;
    table.Close();
    return used;
}

void CDialogBaumassnahme::OnOK()
{
    UpdateData(TRUE);
    if (m_strName.IsEmpty()) {
        AfxMessageBox("Sie müssen der Baumaßnahme einen Namen geben!", MB_ICONWARNING);
        return;
    }
    // A stored project "A" that is still called "A" skips the search, which would find the project
    // itself. Renamed to "B", it is searched for. A new project is always searched for, since
    // there is no stored name to compare with.
    if ((m_nBaumassnahmeId < 0 || m_strName != m_Baumassnahme.Name) && NameInUse(m_strName)) {
        AfxMessageBox("Der Name der Baumaßnahme ist bereits\nfür eine andere Baumaßnahme vergeben!\n\n"
                      "Wählen Sie bitte einen anderen Namen aus.",
                      MB_ICONWARNING);
        return;
    }
    // Tests the loaded record rather than the combo: an empty first line counts as no contractor,
    // whatever m_nAnId holds. The client is tested the same way below.
    if (m_AN.AN1.IsEmpty()) {
        AfxMessageBox("Sie müssen einen Auftragnehmer wählen!", MB_ICONWARNING);
        return;
    }
    if (m_AG.AG1.IsEmpty()) {
        AfxMessageBox("Sie müssen einen Auftraggeber wählen!", MB_ICONWARNING);
        return;
    }
    Save();
    EndDialog(IDOK);
}

// Expects the checks of OnOK to have passed. From the first line on, the record no longer holds
// the old name.
void CDialogBaumassnahme::Save()
{
    m_Baumassnahme.Name = m_strName;
    m_Baumassnahme.Auftraggeber_ID = SHORT(m_nAgId);
    m_Baumassnahme.Auftragnehmer_ID = SHORT(m_nAnId);
    m_Baumassnahme.Bemerkungen = m_strBemerkungen;
    if (m_nBaumassnahmeId < 0) {
        // The field is -1 going into the insert; after a successful one it is read as the new
        // project's id.
        m_Baumassnahme.Baumassnahme_ID = -1;
        // A failed insert leaves the current project as it was.
        if (m_pDb->AddBaumassnahme(m_Baumassnahme))
            m_pDb->m_BM_ID = m_Baumassnahme.Baumassnahme_ID;
        else
            AfxMessageBox("Die Baumaßnahme konnte nicht hinzugefügt werden!", MB_ICONWARNING);
    } else if (!m_pDb->UpdateBaumassnahme(m_Baumassnahme)) {
        AfxMessageBox("Die Baumaßnahme konnte nicht aktualisiert werden!", MB_ICONWARNING);
    }
}
