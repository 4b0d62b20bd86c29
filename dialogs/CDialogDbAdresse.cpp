/*
 * Edits address records of an id and three text lines in memory and writes them back only on OK.
 * OnInitDialog fills m_List through the derived class's Load and shows the first record; m_Buffer
 * holds the shown record, and DoDataExchange ties it to the three edits. Leaving a line and
 * deleting run through KeepShown and DeleteShown of the base. OnOK validates and then calls
 * Commit, while OnCancel drops the list without it.
 */
#include "dialogs/CDialogDbAdresse.h"

#include "dialogs/ReferenceCommit.h"
#include "dialogs/ReferenceUsage.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/DialogHelpers.h"
#include "platform/ui/MessageMap.h"
#include "res/resource.h"

namespace {

const int kLines[] = {IDC_DB_AG1, IDC_DB_AG2, IDC_DB_AG3};

} // namespace

BEGIN_MESSAGE_MAP(CDialogDbAdresse, CDialogDb)
    ON_EN_KILLFOCUS(IDC_DB_AG1, &CDialogDbAdresse::OnKillFocusLine)
    ON_EN_KILLFOCUS(IDC_DB_AG2, &CDialogDbAdresse::OnKillFocusLine)
    ON_EN_KILLFOCUS(IDC_DB_AG3, &CDialogDbAdresse::OnKillFocusLine)
    ON_BN_CLICKED(IDC_DB_LOESCHEN, &CDialogDbAdresse::OnDelete)
END_MESSAGE_MAP()

CDialogDbAdresse::CDialogDbAdresse(UINT nIDTemplate, CWnd* pParent) : CDialogDbRecords(nIDTemplate, pParent) {}

void CDialogDbAdresse::DoDataExchange(CDataExchange* pDX)
{
    CDialogDb::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DB_AG1, m_Buffer.AG1);
    DDX_Text(pDX, IDC_DB_AG2, m_Buffer.AG2);
    DDX_Text(pDX, IDC_DB_AG3, m_Buffer.AG3);
}

const int* CDialogDbAdresse::LockedEdits(int& count) const
{
    count = 3;
    return kLines;
}

BOOL CDialogDbAdresse::OnInitDialog()
{
    CDialogDb::OnInitDialog();
    SetWindowText(m_strTitle);
    InitControls(kLines, 3, 35);
    Load();
    // An empty table still gets one record, because m_List[0] below must exist.
    if (m_List.empty())
        AddNewRecord();
    m_Buffer = m_List[0];
    m_nIndex = 0;
    Show();
    return TRUE;
}

void CDialogDbAdresse::AddNewRecord()
{
    CAG record;
    // The id is picked against m_List, not the table, so records added but not yet committed count
    // as taken.
    record.Auftraggeber_ID = SHORT(korvalin::LowestFreeId(m_List, [](const CAG& r) { return r.Auftraggeber_ID; }));
    m_List.push_back(record);
}

bool CDialogDbAdresse::ValidateCurrent()
{
    UpdateData(TRUE);
    // Only the first line is compulsory; the second and third may stay empty.
    if (m_Buffer.AG1.IsEmpty()) {
        AfxMessageBox("Das 1. Eingabefeld darf nicht leer sein!\n", MB_ICONWARNING);
        return false;
    }
    return !ShowsDuplicate(&CAG::IsSameText);
}

bool CDialogDbAdresse::IsInUse()
{
    // Usage is looked up by the id in the list, so m_nIndex must be valid here; unsaved text in
    // m_Buffer plays no part.
    const korvalin::Usage usage =
        korvalin::FindAddressUsage(m_pDb, IdColumn(), m_List[size_t(m_nIndex)].Auftraggeber_ID);
    CString names;
    switch (usage.where) {
    case 1:
        names.Format("%s, %s", usage.project.GetString(), usage.workItem.GetString());
        SetUsageTexts("Wird u. a. verwendet in Bauleistung:", names);
        break;
    case 2:
        SetUsageTexts("Wird u. a. verwendet in Baumaßnahme:", usage.project);
        break;
    case 3:
        names.Format("%s, %s", usage.project.GetString(), usage.workItem.GetString());
        SetUsageTexts("Wird u. a. verwendet in Abrechnungsbereich:", names);
        break;
    default:
        SetUsageTexts("", "");
    }
    return bool(usage);
}

void CDialogDbAdresse::OnKillFocusLine()
{
    KeepShown();
}

void CDialogDbAdresse::OnDelete()
{
    DeleteShown(InUseWarning());
}

void CDialogDbAdresse::OnOK()
{
    // The edit that still has the focus is committed first, then the shown record is validated by
    // moving to its own index. If either fails, the dialog stays open and nothing is written.
    if (!CommitFocusedEdit(this) || !MoveTo(m_nIndex, true))
        return;
    Commit();
    m_List.clear();
    EndDialog(IDOK);
}

void CDialogDbAdresse::OnCancel()
{
    m_List.clear();
    EndDialog(IDCANCEL);
}
